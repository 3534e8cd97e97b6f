// A modem placed on a receiver port, as ferrox-simrcv --modem places it: its slot names it, and
// holds the driver the program's shipped templates have for it, as after an installation; a slot
// whose modem no template is named for keeps the driver it had.
#include <gtest/gtest.h>

#include <string>

#include "simulator/lib/bridge/serialbridge.h"
#include "simulator/lib/modems/receivermodems.h"
#include "simulator/lib/simreceiver.h"

namespace {

std::string Driver(ferrox::sim::CSimReceiver& sim, const wchar_t* slot) {
  const auto bytes = sim.Files().Read(std::wstring(L"/com/") + slot + L"/script/version");
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
}

TEST(SimReceiverModems, ASlotHoldsTheShippedDriverForItsModemWhereOneIsNamedForIt) {
  using namespace std::string_literals;
  ferrox::sim::CSimReceiver sim;
  ferrox::sim::CSimSerialBridge bridge(sim);
  ferrox::sim::CReceiverModems modems(sim, bridge);
  const std::string before = Driver(sim, L"b");
  std::string error;
  for (const char* text : {"dev/ser/a=SATELLINE_M3-R3", "dev/ser/b=SATELLINE-3AS"}) {
    const auto spec = ferrox::sim::ParseReceiverModem(text, error);
    ASSERT_TRUE(spec) << error;
    ASSERT_TRUE(modems.Add(*spec, error)) << error;
  }
  EXPECT_EQ(sim.GetValue(L"/par/com/a/id").value_or(L""), L"\"/dev/ser/a;Satel|SATELLINE_M3-R3@9600\"");
  EXPECT_EQ(Driver(sim, L"a"), "name=Satel|SATELLINE_M3-R3;\0version=1.0\0description=SATELLINE M3-R3 UHF radio on a "
                               "serial port\0id=/dev/ser/a;Satel|SATELLINE_M3-R3@9600\0"s);
  EXPECT_EQ(Driver(sim, L"b"), before);
}

}  // namespace
