// The start's device option: which texts name a device, and where applying one puts it.
#include <gtest/gtest.h>

#include "corvelui/ConnectDlg.h"
#include "corvelui/PortRegistry.h"
#include "ferrox/ConnectSpec.h"
#include "qwl/harness/services.h"

namespace ferrox::testing {
namespace {

// A row table drives Parse through its accepted forms, tcp:host:port and a /dev/ path with an
// optional @rate, and through near misses of each. Ports 1 below and above the range matter here:
// 65535 is taken, while 0 and 70000 are refused. The second test follows an accepted text on into
// the port registry of the context it is applied to.
TEST(ConnectSpecTest, ParsesTcpAndSerialDevicesAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool valid;
    corvel::IPortAddr::EPortType type;
    const wchar_t* physical;
    // Zero stands for a text that gives no rate: "/dev/ttyUSB0" expects 0, "/dev/ttyUSB0@115200"
    // expects 115200.
    unsigned baud;
  } cases[] = {
      {"tcp:127.0.0.1:4001", true, corvel::IPortAddr::TCP, nullptr, 0},
      {"tcp:survey-base.local:65535", true, corvel::IPortAddr::TCP, nullptr, 0},
      {"/dev/ttyUSB0", true, corvel::IPortAddr::Serial, L"/dev/ttyUSB0", 0},
      {"/dev/ttyUSB0@115200", true, corvel::IPortAddr::Serial, L"/dev/ttyUSB0", 115200},
      {"tcp:127.0.0.1:0", false, {}, nullptr, 0},
      {"tcp:127.0.0.1:70000", false, {}, nullptr, 0},
      {"tcp:127.0.0.1", false, {}, nullptr, 0},
      {"tcp::4001", false, {}, nullptr, 0},
      {"tcp:\t\t:128", false, {}, nullptr, 0},
      {"tcp:host:40x1", false, {}, nullptr, 0},
      {"/dev/ttyUSB0@fast", false, {}, nullptr, 0},
      {"/dev/ttyUSB0@", false, {}, nullptr, 0},
      {"/dev/", false, {}, nullptr, 0},
      {"COM1", false, {}, nullptr, 0},
      {"", false, {}, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto spec = CConnectSpec::Parse(c.text);
    ASSERT_EQ(spec.has_value(), c.valid);
    // A refused text leaves the optional empty, so nothing below may dereference it; the type in
    // those rows is only a filler.
    if (!c.valid) continue;
    ASSERT_NE(spec->address, nullptr);
    EXPECT_EQ(spec->address->GetType(), c.type);
    EXPECT_EQ(spec->baudRate, c.baud);
    if (c.physical) {
      EXPECT_EQ(spec->address->GetPhysicalName(), c.physical);
    }
  }
}

TEST(ConnectSpecTest, ApplyingMakesItTheContextsChosenDevice) {
  qwl::testing::WindowTestEnv env{480, 640, 1.0};
  const auto spec = CConnectSpec::Parse("tcp:127.0.0.1:4001");
  ASSERT_TRUE(spec);
  spec->Apply(L"Receiver");
  CPortRegistry& registry = g_PortRegistries.at(L"Receiver");
  std::shared_ptr<const corvel::IPortAddr> chosen;
  EXPECT_EQ(registry.RegGetPortAddr(chosen), corvel::IPortAddr::TCP);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->GetService(), L"4001");
  // The registries are global and would carry the chosen device into later tests.
  ReleasePortRegistries();
}

}  // namespace
}  // namespace ferrox::testing
