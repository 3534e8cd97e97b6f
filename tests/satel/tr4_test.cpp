// The TR4 radio modules on the survey driver: identity and hosts, the list with the positions
// they fill, the TR4+'s operation mode limits, the power of 0 never written, the port rate up to
// 115200 followed by the host, and the TR4+ behind a simulated "Arvex Q5", on the test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvel/IModemDetector.h"
#include "sendrel/satel/tr4.h"
#include "simulator/lib/modems/simsatelradio.h"
#include "support_sim/detector_run.h"
#include "support_sim/satel_rig.h"

namespace {

using corvel::SATEL_TR4PLUS::CSatelTR4Plus;
using corvel::SATELLINE_M3_TR4::CSATELLINE_M3_TR4;

using ferrox::test::Ids;

// The option texts with the level each needs ("10:2").
std::vector<std::wstring> Levels(const std::shared_ptr<corvel::IPropertySet>& set, const wchar_t* id) {
  return ferrox::test::OptionTexts(set, id, true);
}

// Each driver gets its own reply and the other's: here 0 means the reply is its own, 1 that it is
// not. Both names contain "TR4", so a match on that part alone would fail.
TEST(Tr4Identity, TheM3TR4AndTheTR4PlusTellEachOtherApart) {
  const CSATELLINE_M3_TR4 m3;
  const CSatelTR4Plus plus;
  EXPECT_EQ(m3.CheckIdentification("SATELLINE-M3-TR4\r\n"), 0);
  EXPECT_EQ(m3.CheckIdentification("SATEL-TR4+\r\n"), 1);
  EXPECT_EQ(plus.CheckIdentification("SATEL-TR4+\r\n"), 0);
  EXPECT_EQ(plus.CheckIdentification("SATELLINE-M3-TR4\r\n"), 1);
  EXPECT_EQ(std::wstring(m3.GetId()), L"Satel|SATELLINE_M3-TR4");
  EXPECT_EQ(std::wstring(plus.GetModel()), L"SATEL-TR4+");
  EXPECT_EQ(plus.GetIdentifyCommand(), "SL%D?");
  EXPECT_EQ(plus.GetEscapeSequence(), "+\t+\t+\t");
  EXPECT_EQ(plus.GetExitCommand(), "-\t-\t-\t");
  corvel::CModem::PORT_CAPABILITIES caps;
  plus.GetPortCapabilities(caps);
  // The mask is compared whole, so a rate gained or lost fails here; the next line names one rate
  // that must stay out.
  EXPECT_EQ(caps.baudRates, 0x66B40u);
  EXPECT_EQ(caps.baudRates & pellard::BAUD_14400, 0u);
  // Each tuple holds a host, the flag passed with it and the expected answer. The flag does not
  // decide alone: PLX6 and HZ5 both get true, yet HZ5 is refused. A model name in lower case is
  // accepted, while its first word by itself is not.
  for (const auto& [host, any, supported] :
       {std::tuple{L"EXT", false, true}, std::tuple{L"arvex q5", false, true}, std::tuple{L"PLX6", true, true},
        std::tuple{L"HZ5", true, false}, std::tuple{L"ARVEX", false, false}}) {
    EXPECT_EQ(m3.IsSupportedBy(host, any), supported) << host;
    EXPECT_EQ(plus.IsSupportedBy(host, any), supported) << host;
  }
  EXPECT_EQ(m3.GetProtocolTable().size(), 9u);
  EXPECT_EQ(plus.GetProtocolTable().size(), 19u);
  // Clone hands over a raw pointer, which the unique_ptr owns and deletes. The cast checks that
  // the copy keeps its derived class and is not just a CModem.
  std::unique_ptr<corvel::CModem> clone(plus.Clone());
  EXPECT_TRUE(dynamic_cast<CSatelTR4Plus*>(clone.get()));
}

TEST(Tr4Read, TheM3TR4FillsItsPositionsAndHidesThePowerOfItsChannels) {
  ferrox::test::SlRadioRig<CSATELLINE_M3_TR4> rig("SATELLINE_M3-TR4", {}, {}, true);
  EXPECT_EQ(std::wstring(rig.satel->GetIdentification()), L"SATELLINE-M3-TR4");
  const auto set = rig.Read();
  const auto ids = Ids(set);
  // Gives the id that directly follows the given one. A missing id and one at the very end both
  // give an empty string, so the comparison simply fails; the test for the end must come first,
  // because at + 1 is not valid there.
  const auto after = [&](const wchar_t* a) {
    const auto at = std::find(ids.begin(), ids.end(), a);
    return at == ids.end() || at + 1 == ids.end() ? std::wstring() : *(at + 1);
  };
  EXPECT_EQ(after(L"Protocol"), L"Repeater");
  EXPECT_EQ(after(L"Repeater"), L"Power, mW");
  EXPECT_EQ(after(L"Satel FEC"), L"CRC Checking");
  EXPECT_EQ(after(L"TX Delay, ms"), L"TX/RX Priority");
  // Firmware 3.58, and still the call sign.
  EXPECT_EQ(rig.Text(set, L"Firmware Version"), L"V07.21.3.58");
  EXPECT_TRUE(set->GetItemById(L"Call Sign"));
  EXPECT_EQ(rig.Text(set, L"Power, mW"), L"500");
  EXPECT_EQ(Levels(set, L"Power, mW"), (std::vector<std::wstring>{L"100:0", L"200:0", L"500:0", L"1000:0"}));
  // The second entry says CH 3: the text shows the channel's own number, not its position in the
  // list.
  EXPECT_EQ(Levels(set, L"Channel"), (std::vector<std::wstring>{L"CH 1, 438.12500 MHz:0", L"CH 3, 445.12500 MHz:0"}));
  EXPECT_EQ(Levels(set, L"TX/RX Priority"), (std::vector<std::wstring>{L"TX Priority:2", L"RX Priority:2"}));
  EXPECT_EQ(set->GetItemById(L"CRC Checking")->GetPL(), 2u);
  EXPECT_EQ(Levels(set, L"Baud Rate, baud").back(), L"115200:0");
  // This model has no operation mode, and the next line shows that its protocol sets no limit on
  // the power either.
  EXPECT_FALSE(set->GetItemById(L"Operation Mode"));
  EXPECT_FALSE(set->GetItemById(L"Protocol")->GetDependencies()->GetItemById(L"Power, mW"));
}

TEST(Tr4Read, TheTR4PlusOperationModeLimitsPowerAndRepeater) {
  ferrox::test::SlRadioRig<CSatelTR4Plus> rig("SATEL_TR4+", {}, {}, true);
  const auto set = rig.Read();
  // 0 is a listed power here, unlike on the other model, because the receive-only mode needs a
  // value it can allow. Only 10, 20 and 50 need level 2.
  EXPECT_EQ(Levels(set, L"Power, mW"), (std::vector<std::wstring>{L"0:0", L"10:2", L"20:2", L"50:2", L"100:0",
                                                                  L"200:0", L"500:0", L"1000:0"}));
  // The radio enables ten of the nineteen protocols; they come in table order.
  const auto protocols = Levels(set, L"Protocol");
  // Asserted, not just expected, because front and back on an empty vector are undefined.
  ASSERT_EQ(protocols.size(), 10u);
  EXPECT_EQ(protocols.front(), L"Satel 3AS:0");
  EXPECT_EQ(protocols.back(), L"RTCM SC135:0");
  const auto limits = set->GetItemById(L"Operation Mode")->GetDependencies();
  ASSERT_TRUE(limits);
  const auto power = limits->GetItemById(L"Power, mW");
  const auto repeater = limits->GetItemById(L"Repeater");
  ASSERT_TRUE(power && repeater);
  const pellard::Variant txRx(std::uint8_t{0});
  const pellard::Variant rxOnly(std::uint8_t{1});
  // The two modes split these powers with no overlap. For 0 the receive-only mode says yes and the
  // other no; for 10, 500 and 1000 it is the reverse.
  for (const int mW : {0, 10, 500, 1000}) {
    EXPECT_EQ(power->IsAllowed(rxOnly, pellard::Variant(std::uint16_t(mW))), mW == 0) << mW;
    EXPECT_EQ(power->IsAllowed(txRx, pellard::Variant(std::uint16_t(mW))), mW != 0) << mW;
  }
  // Repeating needs the transmitter, so R goes with mode 0 and is refused in mode 1, where O must
  // stay allowed.
  EXPECT_TRUE(repeater->IsAllowed(txRx, pellard::Variant(L"R")));
  EXPECT_FALSE(repeater->IsAllowed(rxOnly, pellard::Variant(L"R")));
  EXPECT_TRUE(repeater->IsAllowed(rxOnly, pellard::Variant(L"O")));
  // FEC On only with the Satel protocol or RTCM SC135.
  const auto fec = set->GetItemById(L"Protocol")->GetDependencies()->GetItemById(L"Satel FEC");
  EXPECT_TRUE(fec->IsAllowed(pellard::Variant(std::uint8_t{14}), pellard::Variant(std::uint8_t{1})));
  EXPECT_FALSE(fec->IsAllowed(pellard::Variant(std::uint8_t{24}), pellard::Variant(std::uint8_t{1})));
}

TEST(Tr4Write, APowerOfZeroIsNeverWrittenAnd115200IsFollowedByTheHost) {
  ferrox::test::SlRadioRig<CSatelTR4Plus> rig("SATEL_TR4+", {}, {}, true);
  const auto set = rig.Read();
  ASSERT_TRUE(set->GetItemById(L"Operation Mode")->SetValue(pellard::Variant::Int(1), pellard::LCID_EN_US));
  ASSERT_TRUE(set->GetItemById(L"Power, mW")->SetValue(pellard::Variant::Int(0), pellard::LCID_EN_US));
  ASSERT_TRUE(set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant::Int(115200), pellard::LCID_EN_US));
  // The radio's log already holds the bytes of the read. Its length is kept so that only what the
  // write sent is searched, and the search for "SL@P=" cannot hit an earlier command.
  const std::size_t before = rig.modem.Wire().Received().size();
  rig.clock->Idle([&] { rig.satel->WriteParameters(set); });
  const std::string sent = rig.modem.Wire().Received().substr(before);
  EXPECT_NE(sent.find("SL%N=1"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("SL@P="), std::string::npos) << sent;
  // The rate command and "SL**>" are searched as one string, which proves that they follow each
  // other with nothing between them.
  EXPECT_NE(sent.find("SL%B=115200,8,N,1SL**>"), std::string::npos) << sent;
  pellard::Variant host;
  // The host's own port must have moved to the new rate as well, or the two ends would no longer
  // understand each other.
  rig.port->GetSettings()->GetValueById(L"BaudRate", &host);
  EXPECT_EQ(host.ulVal(), 115200u);
  EXPECT_EQ(rig.Radio().SavedValues().at("SL%N"), "1");
  // A power the radio transmits with is written, once it transmits.
  ASSERT_TRUE(set->GetItemById(L"Operation Mode")->SetValue(pellard::Variant::Int(0), pellard::LCID_EN_US));
  // The same set is written again with mode 0 and 200, a pair the limits allow. This shows that
  // the power was left out for being 0 and is not left out in general.
  ASSERT_TRUE(set->GetItemById(L"Power, mW")->SetValue(pellard::Variant::Int(200), pellard::LCID_EN_US));
  rig.clock->Idle([&] { rig.satel->WriteParameters(set); });
  EXPECT_EQ(rig.Radio().SavedValues().at("SL@P"), "200");
}

// The TR4+ on serial D of a simulated "Arvex Q5", the handheld on its serial B.
TEST(Tr4BehindReceiver, TheTR4PlusIsFoundAndReadBehindAnArvexQ5) {
  ferrox::test::BehindReceiver rig(L"dev/ser/d", "SATEL_TR4+");
  EXPECT_EQ(rig.Value(L"/par/rcv/model"), L"Arvex Q5");
  auto detector = corvel::IModemDetector::CreateInstance(rig.receiver, L"dev/ser/d", 0, nullptr);
  ferrox::test::RunDetector(detector, pellard::INFINITE, [&](const std::function<void()>& f) { rig.clock->Idle(f); });
  ASSERT_TRUE(detector->GetResults()->GetDeviceInfo());
  pellard::Variant uid;
  ASSERT_TRUE(detector->GetResults()->GetDeviceInfo()->GetValueById(L"UID", &uid));
  // The UID spells the name with an underscore, while the Model property read below has a hyphen;
  // the two strings are not interchangeable.
  EXPECT_EQ(std::wstring(uid.bstrVal()), L"Satel|SATEL_TR4+");
  auto plus = std::make_shared<CSatelTR4Plus>();
  plus->Attach(rig.handheld.System(), rig.receiver, ferrox::test::Description(nullptr, rig.device));
  rig.clock->Idle([&] { plus->Open(); });
  // Reading starts from the command state, so a failed Open ends the test here rather than inside
  // ReadParameters.
  ASSERT_EQ(plus->GetState(), corvel::IModem::STATE_COMMAND);
  std::shared_ptr<corvel::IPropertySet> set;
  rig.clock->Idle([&] { set = plus->ReadParameters(); });
  EXPECT_EQ(std::wstring(set->GetItemById(L"Model")->GetValueString(pellard::LCID_EN_US)), L"SATEL-TR4+");
  EXPECT_EQ(set->GetItemById(L"Baud Rate, baud")->GetAccess(), corvel::CProperty::ACCESS_FULL);
  // Closing and releasing run inside Idle like the other driver calls, so the work of letting the
  // driver go also runs on the test clock, while the rig is alive.
  rig.clock->Idle([&] {
    plus->Close(false);
    plus.reset();
  });
}

}  // namespace
