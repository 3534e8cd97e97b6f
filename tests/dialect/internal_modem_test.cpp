// What the Sodrin2 and the UHF460 share, run against each one's simulated modem: bad values
// refused before they go out, and behind the simulated "WQ2"'s internal modem port a port rate
// that is the receiver's (read-only, never written).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pellard/exception.h"
#include "sendrel/dialect/sodrin2.h"
#include "sendrel/dialect/uhf460.h"
#include "dialect/dialect_rig.h"

namespace {

using corvel::Sodrin2::CSodrin2Modem;
using corvel::UHF460::CUHF460Modem;

// The id finds the property in the set, while the key is the setting's name in the modem's
// command, used to look for the bad value on the line.
struct BadValue {
  const wchar_t* id;
  pellard::Variant value;
  const char* key;
};

template <class Driver>
void BadValuesAre87(const char* model, const std::vector<BadValue>& cases) {
  for (const auto& c : cases) {
    // Each case gets a new rig, so a bad value left in one set can't cause the failure of the
    // next.
    ferrox::test::DialectRig<Driver> rig(model);
    const auto set = rig.Read();
    // The property itself accepts the bad value; the refusal is expected only from the write.
    ASSERT_TRUE(set->GetItemById(c.id)->SetValue(c.value, pellard::LCID_EN_US)) << c.key;
    const std::size_t from = rig.Radio().Commands().size();
    // Stays 0 if the write throws nothing, which fails the check for 87.
    std::uint32_t code = 0;
    rig.clock->Idle([&] {
      try {
        rig.driver->WriteParameters(set);
      } catch (const pellard::CWinException& e) {
        code = e.GetErrorCode();
      }
    });
    EXPECT_EQ(code, 87u) << c.key;
    // Only the bad setting's own line must be absent; lines for other settings are allowed.
    for (const std::string& line : rig.CommandsFrom(from)) {
      EXPECT_EQ(line.find(std::string("set,modem/uhf/") + c.key), std::string::npos) << line;
    }
    EXPECT_EQ(rig.modem.Wire().HostRate(), 9600u) << c.key;
  }
}

// Read and written behind port 1100; channel: the RX channel's text as the modem's list gives it.
template <class Driver>
void BehindTheInternalModemPort(const char* model, const wchar_t* rateId, const wchar_t* rxId, const wchar_t* channel) {
  ferrox::sim::ModemSetup setup;
  setup.rate = 115200;
  ferrox::test::BehindReceiver rig(L"dev/modem/a", model, setup);
  EXPECT_EQ(rig.Value(L"/par/rcv/model"), L"WQ2");
  auto modem = std::make_shared<Driver>();
  EXPECT_TRUE(modem->IsSupportedBy(L"WQ2", false));
  modem->Attach(rig.handheld.System(), rig.receiver, ferrox::test::Description(nullptr, rig.device));
  rig.clock->Idle([&] { modem->Open(); });
  // Without this port the access and "brport" checks below would prove nothing, so the test stops
  // here.
  ASSERT_EQ(modem->GetReceiverPortId(), 1100);
  std::shared_ptr<corvel::IPropertySet> set;
  rig.clock->Idle([&] { set = modem->ReadParameters(); });
  EXPECT_EQ(set->GetItemById(rateId)->GetAccess(), 1);
  EXPECT_EQ(ferrox::test::TextOf(set, rxId), channel);
  // The cast is to a reference, so a wire of another type throws instead of giving null.
  auto& peer = dynamic_cast<ferrox::sim::CSimDialectRadio&>(rig.hosted->Wire());
  const std::size_t from = peer.Commands().size();
  rig.clock->Idle([&] { modem->WriteParameters(set); });
  const auto commands = peer.Commands();
  // Makes sure the write sent something; otherwise back() could return a line from the read and
  // the loop would have nothing to check.
  ASSERT_GT(commands.size(), from);
  // The write got to its last setting, so a missing "brport" is not just the result of a write cut
  // short.
  EXPECT_EQ(commands.back(), "set,modem/uhf/gsmsndtime,5");
  for (std::size_t i = from; i < commands.size(); ++i) EXPECT_EQ(commands[i].find("brport"), std::string::npos);
  // The driver's reference is dropped inside the callback too, so its clean-up runs with the test
  // clock and while the rig still exists.
  rig.clock->Idle([&] {
    modem->Close(false);
    modem.reset();
  });
}

TEST(Sodrin2Write, BadValuesAre87AndNothingGoesOut) {
  // A PIN with a letter or a sign is refused. The line break in the dial text would end the
  // command early and start a second one with "set".
  BadValuesAre87<CSodrin2Modem>("Sodrin2", {{L"PIN", pellard::Variant(L"12a4"), "gsmpin"},
                                            {L"PIN", pellard::Variant(L"-123"), "gsmpin"},
                                            {L"Dial", pellard::Variant(L"55\r\nset"), "gsmdial"}});
}

TEST(Uhf460Write, BadValuesAre87AndNothingGoesOut) {
  // Here a blank inside the PIN is tested as well as a letter.
  BadValuesAre87<CUHF460Modem>("Sodrin1", {{L"GsmPin", pellard::Variant(L"12a4"), "gsmpin"},
                                           {L"GsmPin", pellard::Variant(L"12 4"), "gsmpin"},
                                           {L"GsmDial", pellard::Variant(L"55\r\nset"), "gsmdial"}});
}

TEST(Sodrin2BehindReceiver, OnTheInternalModemPortTheRateIsReadOnlyAndNeverWritten) {
  BehindTheInternalModemPort<CSodrin2Modem>("Sodrin2", L"Baud Rate, baud", L"RX Frequecny, MHz", L"450.1000");
}

TEST(Uhf460BehindReceiver, OnTheInternalModemPortTheRateIsReadOnlyAndNeverWritten) {
  // Channels are compared as text, so the decimals count: three here, four for the Sodrin2.
  BehindTheInternalModemPort<CUHF460Modem>("Sodrin1", L"BaudRate", L"RxChannel, MHz", L"450.250");
}

}  // namespace
