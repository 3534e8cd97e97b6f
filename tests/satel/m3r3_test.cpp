// The SATELLINE M3-R3: its identity and the real driver against the simulated Satel radio in its
// M3-R3 profile on a pty (detection with its "+" and "-" sequences, the range-bounded frequency,
// answers matched by value or description, writes) and behind the default simulated receiver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvel/IModemDetector.h"
#include "pellard/exception.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/satel/m3r3.h"
#include "simulator/lib/modems/simsatelradio.h"
#include "support_sim/detector_run.h"
#include "support_sim/satel_rig.h"

namespace {

using corvel::SATELLINE_M3_R3::CSATELLINE_M3_R3;
using ferrox::test::Burst;

// Has to be handed to ProfileWith by name, since that helper falls back to the SATELLINE-3AS
// profile when no file is given.
constexpr const char* kM3r3Profile = "satel-m3r3.json";

// The detection test passes open as false, because the detector has to find the radio before the
// driver is opened on the port.
struct M3Rig : ferrox::test::SlRadioRig<CSATELLINE_M3_R3> {
  explicit M3Rig(std::string state = {}, std::vector<ferrox::sim::ModemFault> faults = {}, bool open = true)
      : SlRadioRig<CSATELLINE_M3_R3>("SATELLINE_M3-R3", std::move(state), std::move(faults), open) {}
};

// Without a profile it starts from the M3-R3 file; with one it edits the text it is given, so
// calls can be chained to change several keys. The key must stand in the profile as a quoted name,
// a colon, one space and a quoted value.
std::string M3r3With(const std::string& key, const std::string& value, std::string profile = {}) {
  if (profile.empty()) return ferrox::test::ProfileWith(key, value, kM3r3Profile);
  const std::string at = "\"" + key + "\": \"";
  // The first character of the value, just past its opening quote. The replacement runs up to the
  // closing quote, so the new value may be longer or shorter than the old.
  const std::size_t from = profile.find(at) + at.size();
  return profile.replace(from, profile.find('"', from) - from, value);
}

// The text has to be one the parser accepts, because the result is dereferenced at once and the
// error string is dropped.
ferrox::sim::ModemFault M3r3Fault(const char* text) {
  std::string error;
  return *ferrox::sim::ParseModemFault(text, error);
}

TEST(SatellineM3R3Model, IdentityRecordAndHosts) {
  CSATELLINE_M3_R3 radio;
  const auto& info = radio.GetModemInfo();
  EXPECT_EQ(std::wstring(info.id), L"Satel|SATELLINE_M3-R3");
  EXPECT_EQ(std::wstring(info.model), L"SATELLINE M3-R3");
  EXPECT_EQ(info.identifyCommand, "SL%D?");
  // The tabs are pauses, not bytes to send: the detection test sees each plus as a burst of its
  // own, 100 ms after the one before.
  EXPECT_EQ(info.escapeSequence, "+\t+\t+");
  EXPECT_EQ(info.exitCommand, "-\t-\t-\t");
  // Milliseconds of silence on either side of the escape sequence. The detection test measures
  // both on the wire.
  EXPECT_EQ(info.guardTimeBefore, 1000u);
  EXPECT_EQ(info.guardTimeAfter, 1000u);
  // 0 means the answer matches and 1 that it does not. A trailing carriage return is tolerated,
  // but letter case counts, so a lower-case "r3" fails.
  EXPECT_EQ(radio.CheckIdentification("SATELLINE M3-R3\r"), 0);
  EXPECT_EQ(radio.CheckIdentification("SATELLINE M3-r3"), 1);
  // The stored identification loses its carriage return.
  radio.SetIdentification(L"SATELLINE M3-R3\r");
  EXPECT_EQ(std::wstring(radio.GetIdentification()), L"SATELLINE M3-R3");
  corvel::CModem::PORT_CAPABILITIES caps;
  radio.GetPortCapabilities(caps);
  EXPECT_EQ(caps.first, 2u);
  EXPECT_EQ(caps.baudRates, 0x66B40u);
  EXPECT_EQ(caps.rtsCts, 0u);
  for (const wchar_t* host : {L"EXT", L"arvex_q4", L"PLS3"}) EXPECT_TRUE(radio.IsSupportedBy(host, false)) << host;
  // This host is turned down whichever way the second argument is set.
  EXPECT_FALSE(radio.IsSupportedBy(L"HZ5", false));
  EXPECT_FALSE(radio.IsSupportedBy(L"HZ5", true));
  EXPECT_FALSE(radio.HasSecondaryModem());
  EXPECT_FALSE(radio.SwitchToSecondary());
}

TEST(SatellineM3R3Detector, ThreePlusesInAndThreeMinusesOut) {
  M3Rig rig({}, {}, false);
  auto detector = corvel::IModemDetector::CreateInstance(rig.port, 0, nullptr);
  EXPECT_EQ(ferrox::test::DetectedUid(detector, [&](const std::function<void()>& f) { rig.clock->Idle(f); }),
            L"Satel|SATELLINE_M3-R3");
  // The hit: "+", "+", "+" 100 ms apart, then "\r\n" and "SL%D?"; after it "-", "-", "-".
  const std::vector<Burst> bursts = rig.Timed();
  // The size stands for "not found", which the ASSERT_LT below turns into a failure before hit is
  // used as an index.
  std::size_t hit = bursts.size();
  // Starts at 1 because the burst before the hit is read later for the guard time. There is no
  // break, so the last matching run wins over earlier attempts. Writing the bound as i + 4 avoids
  // an unsigned underflow on a short list.
  for (std::size_t i = 1; i + 4 < bursts.size(); ++i) {
    if (bursts[i].bytes == "+" && bursts[i + 1].bytes == "+" && bursts[i + 2].bytes == "+" &&
        bursts[i + 3].bytes == "\r\n" && bursts[i + 4].bytes == "SL%D?") {
      hit = i;
    }
  }
  // The whole timeline as "ms:bytes|", printed only when one of the checks fails.
  std::string shown;
  for (const Burst& b : bursts) shown += std::to_string(b.timeMs) + ":" + b.bytes + "|";
  ASSERT_LT(hit, bursts.size()) << shown;
  EXPECT_GE(bursts[hit].timeMs - bursts[hit - 1].timeMs, 1000u);
  EXPECT_EQ(bursts[hit + 1].timeMs - bursts[hit].timeMs, 100u);
  EXPECT_EQ(bursts[hit + 2].timeMs - bursts[hit + 1].timeMs, 100u);
  // The silence after the third plus has to last the guard time before the line end and the
  // identify command go out.
  EXPECT_GE(bursts[hit + 3].timeMs - bursts[hit + 2].timeMs, 1000u);
  // Five bursts make up the hit and three minuses follow, so this also proves that nothing else
  // was sent after identification.
  ASSERT_EQ(bursts.size(), hit + 8) << shown;
  EXPECT_EQ(bursts[bursts.size() - 3].bytes, "-");
  // Two gaps of 100 ms lie between the first and the last minus.
  EXPECT_EQ(bursts.back().timeMs - bursts[bursts.size() - 3].timeMs, 200u);
  EXPECT_EQ(bursts[bursts.size() - 2].bytes, "-");
  EXPECT_EQ(bursts.back().bytes, "-");
  EXPECT_FALSE(rig.Radio().InCommandMode());
  // The detector has left command mode, so the driver must be able to enter it again by itself and
  // identify the radio.
  rig.clock->Idle([&] { rig.satel->Open(); });
  EXPECT_EQ(std::wstring(rig.satel->GetIdentification()), L"SATELLINE M3-R3");
}

TEST(SatellineM3R3Read, RangeAndProtocolsFirstThenTheListTheFrequencyAndTheRate) {
  M3Rig rig;
  // Marks the end of the traffic from opening, so that only the queries of the read are compared.
  const std::size_t before = rig.modem.Wire().Received().size();
  const auto set = rig.Read();
  // An exact comparison: order and repeats count, including the two SL%D? in a row. The four range
  // queries lead, because the frequency item takes its limits from their answers.
  EXPECT_EQ(rig.Queries(before),
            (std::vector<std::string>{"SL!D?", "SL!U?", "SL!W?", "SL!Y?", "SL@E?", "SL%D?", "SL%D?", "SL!H?", "SL%V?",
                                      "SL%C?", "SL%S?", "SL@S?", "SL&W?", "SL%F?", "SL#A?", "SL#W?", "SL&F?",
                                      "SL%B?"}));
  EXPECT_EQ(set->GetCount(), 16u);
  // SL#A? is queried, yet this address is not offered as a parameter. The write test shows that
  // the queried text goes back to the radio unchanged.
  EXPECT_FALSE(set->GetItemById(L"TX1 Address, hex"));
  EXPECT_EQ(rig.Text(set, L"Model"), L"SATELLINE M3-R3");
  EXPECT_EQ(rig.Text(set, L"Frequency, MHz"), L"438.125");
  EXPECT_EQ(rig.Text(set, L"Spacing, kHz"), L"1250");
  const auto* rates = set->GetItemById(L"Baud Rate, baud")->GetOptions();
  ASSERT_EQ(rates->GetCount(), 8u);
  EXPECT_EQ(std::wstring(rates->GetAt(6)->GetText(pellard::LCID_EN_US)), L"57600");
  EXPECT_EQ(std::wstring(rates->GetAt(7)->GetText(pellard::LCID_EN_US)), L"115200");
  // The three lowest entries need level 2, the other five level 0.
  for (unsigned i = 0; i < rates->GetCount(); ++i) EXPECT_EQ(rates->GetAt(i)->GetPL(), i < 3 ? 2 : 0) << i;
}

TEST(SatellineM3R3Read, TheFrequencyRangeSpansBothRanges) {
  struct Case {
    const char *d, *u, *w, *y;
    float low, high;
    bool silentD;
  };
  // The lower limit is the smaller of SL!D and SL!W, the upper the larger of SL!U and SL!Y. So 410
  // to 430 with 400 to 450 gives 400 to 450. An unanswered SL!D counts as 0 and pulls the lower
  // limit down to 0, but the read still completes.
  for (const Case& c : {Case{"403", "473", "410", "470", 403, 473, false},
                        Case{"410", "430", "400", "450", 400, 450, false},
                        Case{"410", "430", "400", "450", 0, 450, true}}) {
    SCOPED_TRACE(std::string(c.d) + (c.silentD ? " silent" : ""));
    std::string profile = M3r3With("SL!D", c.d);
    profile = M3r3With("SL!U", c.u, profile);
    profile = M3r3With("SL!W", c.w, profile);
    profile = M3r3With("SL!Y", c.y, profile);
    std::vector<ferrox::sim::ModemFault> faults;
    if (c.silentD) faults.push_back(M3r3Fault("silence@SL!D"));
    M3Rig rig(profile, faults);
    const auto set = rig.Read();
    const auto frequency = set->GetItemById(L"Frequency, MHz");
    EXPECT_EQ(frequency->GetMin().fltVal(), c.low);
    EXPECT_EQ(frequency->GetMax().fltVal(), c.high);
  }
}

TEST(SatellineM3R3Read, AnAnswerIsMatchedByValueOrDescription) {
  struct Case {
    const char* key;
    const char* answer;
    const wchar_t* id;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {"SL&W", "12.5 kHz", L"Spacing, kHz", L"1250"},  // the description
      {"SL&W", "2500", L"Spacing, kHz", L"2500"},      // the value text
      {"SL&W", "20.0", L"Spacing, kHz", L""},          // no option: kept (none yet)
      {"SL%F", "1", L"Satel FEC", L"1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    M3Rig rig(M3r3With(c.key, c.answer));
    const auto set = rig.Read();
    const auto item = set->GetItemById(c.id);
    // The item has to be there even when the answer matches no option; only its value is then
    // empty.
    ASSERT_TRUE(item);
    EXPECT_EQ(std::wstring(item->GetValueString(pellard::LCID_EN_US)), c.shown);
  }
  // The value string of FEC is "1" while its option reads "On", so the description is looked up in
  // the options and the item's value must equal that option's value.
  M3Rig rig(M3r3With("SL%F", "1"));
  const auto fec = rig.Read()->GetItemById(L"Satel FEC");
  const auto* on = fec->GetOptions()->GetAt(1);
  EXPECT_EQ(std::wstring(on->GetText(pellard::LCID_EN_US)), L"On");
  EXPECT_TRUE(pellard::VariantEqual(on->GetValue(), fec->GetValue()));
}

TEST(SatellineM3R3Write, TheValuesAsTheirTablesHoldThemTheAddressesUnchangedTheRateLast) {
  // Four addresses that are easy to recognise, so that finding them in the sent text proves they
  // came from the read.
  M3Rig rig(M3r3With("SL#A", "00FF,0000,0001,0002"));
  const auto set = rig.Read();
  ASSERT_TRUE(set->GetItemById(L"Baud Rate, baud")->SetValue(pellard::Variant::Int(115200), pellard::LCID_EN_US));
  ASSERT_TRUE(set->GetItemById(L"Frequency, MHz")->SetValue(pellard::Variant(L"465.5"), pellard::LCID_EN_US));
  // A value outside the frequency range is rejected and leaves the item as it was: 465.5 is what
  // goes out below.
  EXPECT_FALSE(set->GetItemById(L"Frequency, MHz")->SetValue(pellard::Variant(L"480"), pellard::LCID_EN_US));
  const std::size_t before = rig.modem.Wire().Received().size();
  rig.clock->Idle([&] { rig.satel->WriteParameters(set); });
  const std::string sent = rig.modem.Wire().Received().substr(before);
  // The spacing is written as its value text, 1250, and not as the description "12.5 kHz".
  EXPECT_NE(sent.find("SL&W=1250"), std::string::npos) << sent;
  EXPECT_NE(sent.find("SL#A=00FF,0000,0001,0002"), std::string::npos) << sent;
  const std::size_t frequency = sent.find("SL&F=465.5");
  EXPECT_NE(frequency, std::string::npos) << sent;
  const std::size_t rate = sent.find("SL%B=115200,8,N,1");
  ASSERT_NE(rate, std::string::npos) << sent;
  EXPECT_LT(frequency, rate);
  // The save is searched for from the rate onwards, so it has to follow the last setting.
  EXPECT_NE(sent.find("SL**>", rate), std::string::npos);
  pellard::Variant host;
  rig.port->GetSettings()->GetValueById(L"BaudRate", &host);
  // The host's port has to move to the new rate along with the radio, or the two could no longer
  // talk.
  EXPECT_EQ(host.ulVal(), 115200u);
  EXPECT_EQ(rig.Radio().SavedValues().at("SL%B"), "115200,8,N,1");
  EXPECT_EQ(rig.Radio().SavedValues().at("SL&F"), "465.5");
}

TEST(SatellineM3R3Write, BaudRateFormAndARefusal) {
  // The fault names the command only up to the equals sign, so it hits whatever value is written;
  // here that is 0.
  M3Rig rig({}, {M3r3Fault("error@SL%F=")});
  const auto set = rig.Read();
  const std::size_t before = rig.modem.Wire().Received().size();
  try {
    rig.clock->Idle([&] { rig.satel->WriteParameters(set); });
    FAIL() << "a refused setting";
  } catch (const pellard::CCommException& e) {
    EXPECT_EQ(std::wstring(e.GetCommand()), L"SL%F=0");
    EXPECT_EQ(std::wstring(e.GetReply()), L"ERROR");
  }
  const std::string sent = rig.modem.Wire().Received().substr(before);
  // The rate and the save come after the other settings, so a refusal leaves both unsent and the
  // radio's saved values are not replaced.
  EXPECT_EQ(sent.find("SL%B="), std::string::npos);
  EXPECT_EQ(sent.find("SL**>"), std::string::npos);
  // With the fault gone, the same driver and the same parameter set can write again without
  // reopening.
  rig.Radio().SetFaults({});
  const std::size_t again = rig.modem.Wire().Received().size();
  rig.clock->Idle([&] { rig.satel->WriteParameters(set); });
  // The rate was not changed, yet it is still written, with the data bits, parity and stop bit
  // appended.
  EXPECT_NE(rig.modem.Wire().Received().find("SL%B=9600,8,N,1", again), std::string::npos);
}

// The radio on serial A of the default simulated receiver (an "ARVEX_Q4"), the handheld on its serial B.
TEST(SatellineM3R3BehindReceiver, FoundReadAndItsNewRateFollowedThenThePortsAsBefore) {
  // The scenario lives in a shared template; this test supplies the driver type, the port, the
  // names to expect, and one parameter with its value.
  ferrox::test::FoundReadAndRateFollowedBehindReceiver<CSATELLINE_M3_R3>(
      L"dev/ser/a", "SATELLINE_M3-R3", L"ARVEX_Q4", L"Satel|SATELLINE_M3-R3", L"Model", L"SATELLINE M3-R3");
}

}  // namespace
