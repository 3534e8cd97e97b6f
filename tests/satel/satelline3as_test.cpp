// The SATELLINE-3AS: its SL forms and identity, and the real driver against the simulated Satel
// radio on a pty (detection, routing) on the test clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvel/IModemDetector.h"
#include "pellard/exception.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/satel/satelline3as.h"
#include "sendrel/satel/slprotocol.h"
#include "simulator/lib/modems/simsatelradio.h"
#include "support_sim/detector_run.h"
#include "support_sim/satel_rig.h"

namespace {

using corvel::SATELLINE_3AS::CSATELLINE_3AS;
using corvel::SATELLINE_3AS::ParseVersion;
using corvel::SATELLINE_3AS::SoftVersion;
using ferrox::test::SatelRig;

// Two numbers are major and minor, with an optional letter after them. With five numbers the last
// three count: "1.0.3.61.2" gives major 3, minor 61, build 2. One number, six numbers or an empty
// text are refused.
TEST(SlProtocol, ParsesVersionTexts) {
  struct Case {
    const wchar_t* text;
    bool ok;
    unsigned major, minor, build;
    wchar_t letter;
  };
  const Case cases[] = {
      {L"V3.59", true, 3, 59, 0, 0},         {L"3.44N", true, 3, 44, 0, L'N'},
      {L"1.0.3.61.2", true, 3, 61, 2, 0},    {L"V3", false, 0, 0, 0, 0},
      {L"1.2.3.4.5.6", false, 0, 0, 0, 0},   {L"", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A new object for each case, so the zeros expected after a refusal show that the parser left
    // nothing half filled.
    SoftVersion v;
    EXPECT_EQ(ParseVersion(pellard::ustring(c.text), v), c.ok) << c.text;
    EXPECT_EQ(v.major, c.major) << c.text;
    EXPECT_EQ(v.minor, c.minor) << c.text;
    EXPECT_EQ(v.build, c.build) << c.text;
    EXPECT_EQ(v.letter, c.letter) << c.text;
  }
  SoftVersion v;
  ASSERT_TRUE(ParseVersion(pellard::ustring(L"V3.59"), v));
  // Above is strict: 3.59 is above 3.58 but not above itself. A feature that starts with 3.59 is
  // therefore tested against 3.58.
  EXPECT_TRUE(v.Above(3, 58));
  EXPECT_FALSE(v.Above(3, 59));
  // A carriage return makes a text unfit to send, while letters, digits and spaces pass.
  EXPECT_FALSE(corvel::SATELLINE_3AS::IsPlainText(L"AB\rSL*R>"));
  EXPECT_TRUE(corvel::SATELLINE_3AS::IsPlainText(L"ABC 1"));
}

TEST(Satelline3AsModel, IdentityRecordAndHosts) {
  const CSATELLINE_3AS radio;
  // Zero means a match and 1 none. The name may stand anywhere in the answer, but it must be
  // complete: "SATELLINE-3" is not enough.
  EXPECT_EQ(radio.CheckIdentification("xx SATELLINE-3AS yy"), 0);
  EXPECT_EQ(radio.CheckIdentification("SATELLINE-3"), 1);
  EXPECT_EQ(radio.CheckIdentification(""), 1);
  const auto set = radio.CreateIdentityProperties("SATELLINE-3AS\r\n");
  ASSERT_TRUE(set);
  for (const auto& [id, value] : {std::pair{L"UID", L"Satel|SATELLINE-3AS"}, std::pair{L"Manufacturer", L"Satel"},
                                  std::pair{L"Model", L"SATELLINE-3AS"}}) {
    pellard::Variant v;
    ASSERT_TRUE(set->GetValueById(id, &v)) << id;
    EXPECT_EQ(std::wstring(v.bstrVal()), value);
  }
  // An answer without the model name gives no property set at all, so callers have to test the
  // result before using it.
  EXPECT_FALSE(radio.CreateIdentityProperties("OK"));
  corvel::CModem::PORT_CAPABILITIES caps;
  radio.GetPortCapabilities(caps);
  EXPECT_EQ(caps.first, 2u);
  EXPECT_EQ(caps.baudRates, 0x6B40u);
  EXPECT_EQ(caps.dataBits, 8u);
  EXPECT_EQ(caps.stopParity, 0x0101u);
  EXPECT_EQ(caps.rtsCts, 0u);
  EXPECT_TRUE(radio.IsSupportedBy(L"EXT", false));
  EXPECT_TRUE(radio.IsSupportedBy(L"wq-4+", false));
  EXPECT_FALSE(radio.IsSupportedBy(L"PLC6", false));
  // The second argument decides here: PLC6 is refused with false and accepted with true.
  EXPECT_TRUE(radio.IsSupportedBy(L"PLC6", true));
}

TEST(Satelline3AsDetector, FindsTheRadioOnAPtyAndLeavesItInDataMode) {
  // The last argument leaves the driver unopened, because the detector works on the port itself.
  SatelRig rig({}, {}, false);
  auto detector = corvel::IModemDetector::CreateInstance(rig.port, 0, nullptr);
  // The detector has no time limit of its own here. Its waits run inside Idle, which keeps them on
  // the test clock.
  ferrox::test::RunDetector(detector, pellard::INFINITE, [&](const std::function<void()>& f) { rig.clock->Idle(f); });
  const auto result = detector->GetResults();
  ASSERT_TRUE(result->GetDeviceInfo());
  for (const auto& [id, value] : {std::pair{L"UID", L"Satel|SATELLINE-3AS"}, std::pair{L"Manufacturer", L"Satel"},
                                  std::pair{L"Model", L"SATELLINE-3AS"}}) {
    pellard::Variant v;
    ASSERT_TRUE(result->GetDeviceInfo()->GetValueById(id, &v)) << id;
    EXPECT_EQ(std::wstring(v.bstrVal()), value);
  }
  const std::string received = rig.modem.Wire().Received();
  // Takes the last escape that is directly followed by the identity query, since a detector may
  // try more than once before the radio answers.
  const std::size_t hit = received.rfind("SL+++\r\nSL%D?");
  ASSERT_NE(hit, std::string::npos) << received;
  // Searched from the hit onwards, so a leave command sent during an earlier try cannot satisfy
  // the check.
  EXPECT_NE(received.find("SL++O", hit), std::string::npos);
  EXPECT_FALSE(rig.Radio().InCommandMode());
}

TEST(Satelline3AsRouting, RoutesThePortToTheModuleAndBack) {
  SatelRig rig({}, {}, false);
  rig.clock->Idle([&] { rig.satel->Open(); });
  ASSERT_EQ(rig.satel->GetState(), corvel::IModem::STATE_COMMAND);
  EXPECT_TRUE(rig.satel->SwitchToPrimary());  // already there: nothing sent
  // Taken after the first call, so the comparison covers the second call alone.
  const std::size_t before = rig.modem.Wire().Received().size();
  EXPECT_TRUE(rig.satel->SwitchToPrimary());
  EXPECT_EQ(rig.modem.Wire().Received().size(), before);
  EXPECT_TRUE(rig.satel->SwitchToSecondary());
  EXPECT_EQ(rig.satel->GetState(), corvel::IModem::STATE_SECONDARY);
  // The driver's state and the radio's own routing flag are checked separately, because the driver
  // could change its state without the radio having switched.
  EXPECT_TRUE(rig.Radio().Routed());
  EXPECT_TRUE(rig.satel->SwitchToPrimary());
  EXPECT_EQ(rig.satel->GetState(), corvel::IModem::STATE_COMMAND);
  EXPECT_FALSE(rig.Radio().Routed());
  rig.clock->Idle([&] { rig.satel->Close(false); });
}

TEST(Satelline3AsRouting, ErrorRefusesAndSilenceKeepsTheState) {
  ferrox::sim::ModemSetup setup;
  std::string error;
  // "SL@G=1" is the command that routes the port to the module. The fault touches nothing that
  // Open needs, so the driver still reaches command mode first.
  setup.faults.push_back(*ferrox::sim::ParseModemFault("error@SL@G=1", error));
  SatelRig rig({}, setup.faults, false);
  rig.clock->Idle([&] { rig.satel->Open(); });
  ASSERT_EQ(rig.satel->GetState(), corvel::IModem::STATE_COMMAND);
  // On "ERROR" the switch returns false and the driver stays in command mode, where settings can
  // still be read and written.
  EXPECT_FALSE(rig.satel->SwitchToSecondary());
  EXPECT_EQ(rig.satel->GetState(), corvel::IModem::STATE_COMMAND);
  rig.clock->Idle([&] { rig.satel->Close(false); });
}

TEST(Satelline3AsRouting, SilenceToTheWayBackKeepsTheModule) {
  std::string error;
  // The way back depends on "+++". Open and the switch to the module succeed with this fault set,
  // so only the return is cut off.
  SatelRig rig({}, {*ferrox::sim::ParseModemFault("silence@+++", error)}, false);
  rig.clock->Idle([&] { rig.satel->Open(); });
  ASSERT_TRUE(rig.satel->SwitchToSecondary());
  EXPECT_FALSE(rig.satel->SwitchToPrimary());
  // Without an answer the driver must not assume command mode: the port may still lead to the
  // module, and commands would go there.
  EXPECT_EQ(rig.satel->GetState(), corvel::IModem::STATE_SECONDARY);
  rig.clock->Idle([&] { rig.satel->Close(false); });
}

TEST(Satelline3AsRead, ASilentRadioGivesUpAfterFiveTriesAndKeepsTheValues) {
  SatelRig rig;
  const auto set = rig.Read();
  ASSERT_EQ(rig.Text(set, L"Power, mW"), L"500");
  std::string error;
  // Set only after a complete read, because the test needs an earlier value that the silent query
  // can leave in place.
  rig.Radio().SetFaults({*ferrox::sim::ParseModemFault("silence@SL@P", error)});
  const std::size_t before = rig.modem.Wire().Received().size();
  const auto again = rig.Read();
  // Five is the total, the first send included.
  EXPECT_EQ(ferrox::test::Count(rig.modem.Wire().Received().substr(before), "SL@P?"), 5u);
  // The driver carries the 500 over from the first read, and the unanswered query neither clears
  // it nor makes the read throw.
  EXPECT_EQ(rig.Text(again, L"Power, mW"), L"500");
  EXPECT_EQ(rig.Text(again, L"Baud Rate, baud"), L"9600");
}

// The radio on serial D of a simulated HZ5, the handheld on its serial B.
TEST(Satelline3AsBehindReceiver, FoundReadAndItsNewRateFollowedByTheReceiverPort) {
  ferrox::test::FoundReadAndRateFollowedBehindReceiver<CSATELLINE_3AS>(L"dev/ser/d", "SATELLINE-3AS", L"HZ5",
                                                                       L"Satel|SATELLINE-3AS", L"Model", L"SATELLINE-3AS");
}

}  // namespace
