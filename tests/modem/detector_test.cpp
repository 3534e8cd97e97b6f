// The modem detector behind a simulated "PLC6" whose Bluetooth Smart module is cabled to serial D,
// and its runs: stopped, restarted, on a port that refuses settings.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "corvel/IModemDetector.h"
#include "support_sim/detector_run.h"
#include "support_sim/modem_rig.h"
#include "pellard/exception.h"
#include "sendrel/detector/modemdetector.h"

namespace {

using ferrox::test::BehindReceiver;

using ferrox::test::RunLog;

// Runs the detector to its end under the rig's clock.
std::vector<RunLog::Entry> RunToEnd(ferrox::test::AutoClock& clock, const std::shared_ptr<corvel::IModemDetector>& d) {
  // The callback lets RunDetector make its calls inside the clock's Idle. With INFINITE there is
  // no time-out to end a run that hangs.
  return ferrox::test::RunDetector(d, pellard::INFINITE, [&](const std::function<void()>& f) { clock.Idle(f); });
}

// Drops the times but keeps the order, so a test can search for one command after another.
std::vector<std::wstring> DetectorTexts(const std::vector<ferrox::test::TimedCommand>& commands) {
  std::vector<std::wstring> texts;
  for (const auto& c : commands) texts.push_back(c.text);
  return texts;
}

// Taken before and after a run to show that a port was given back; the defaulted comparison covers
// all three values.
struct PortState {
  std::wstring rate, rtscts, imode;
  bool operator==(const PortState&) const = default;
};
PortState StateOf(BehindReceiver& rig, const std::wstring& port) {
  return {rig.Value((L"/par/dev/ser/" + port + L"/rate").c_str()), rig.Value((L"/par/dev/ser/" + port + L"/rtscts").c_str()),
          rig.Value((L"/par/dev/ser/" + port + L"/imode").c_str())};
}

// The remembered entry names port, model and rate. Three entries are all that may come: the try at
// 115200, the hit and the end, so no scan took place.
TEST(DetectorBehindReceiver, TriesTheRememberedModuleFirst) {
  BehindReceiver rig{BehindReceiver::Plc6{}};
  rig.sim.SetValue(L"/par/com/d/id", L"\"/dev/ser/d;Orvanta|CC2541_BLE@115200\"");
  // Both ports are recorded, d with the modem and b, which the run joins to it, since the run must
  // restore the two of them.
  const PortState d = StateOf(rig, L"d"), b = StateOf(rig, L"b");
  auto detector = corvel::IModemDetector::CreateInstance(rig.receiver, L"dev/ser/d", 0, nullptr);
  const auto entries = RunToEnd(rig.clock.clock(), detector);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].rate, 115200u);
  EXPECT_FALSE(entries[0].hit);
  EXPECT_TRUE(entries[1].hit);
  EXPECT_EQ(entries[2].event, 8u);
  pellard::Variant uid;
  ASSERT_TRUE(detector->GetResults()->GetDeviceInfo()->GetValueById(L"UID", &uid));
  EXPECT_EQ(std::wstring(uid.bstrVal()), L"Orvanta|CC2541_BLE");
  const auto texts = DetectorTexts(rig.Commands());
  // The second search starts at the reset, not at the beginning, and so proves the order of the
  // two commands as well as their presence.
  const auto reset = std::find(texts.begin(), texts.end(), L"set,spc/ble/reset,on");
  ASSERT_NE(reset, texts.end());
  // The reset goes out before the ports are joined; "#OFF#" then ends the join at the receiver.
  EXPECT_NE(std::find(reset, texts.end(), L"set,dev/ser/b/eoff,\"#OFF#\""), texts.end());
  // The join is gone, the receiver is in use again and the module has left command mode.
  EXPECT_NE(rig.Value(L"/par/dev/ser/b/echo"), L"/dev/ser/d");
  EXPECT_FALSE(rig.receiver->IsSuspended());
  EXPECT_FALSE(rig.ble->Wire().InCommandMode());
  EXPECT_EQ(StateOf(rig, L"d"), d);
  EXPECT_EQ(StateOf(rig, L"b"), b);
  EXPECT_EQ(rig.Value(L"/par/com/d/id"), L"\"/dev/ser/d;Orvanta|CC2541_BLE@115200\"");
}

// The module is remembered at 9600 but answers at 115200, so the first try meets silence and the
// scan has to find it.
TEST(DetectorBehindReceiver, ScansWhenTheRememberedModemIsSilentAndForgetsItOnlyThen) {
  BehindReceiver rig{BehindReceiver::Plc6{}};
  rig.sim.SetValue(L"/par/com/d/id", L"\"/dev/ser/d;Orvanta|CC2541_BLE@9600\"");
  auto detector = corvel::IModemDetector::CreateInstance(rig.receiver, L"dev/ser/d", 0, nullptr);
  const auto entries = RunToEnd(rig.clock.clock(), detector);
  // The remembered 9600, then of the scan only 115200 with RTS/CTS has a candidate.
  std::vector<std::uint32_t> rates;
  // The hit is left out, so 115200 counts once, as a try.
  for (const auto& e : entries) {
    if (e.event == 1 && !e.hit) rates.push_back(e.rate);
  }
  EXPECT_EQ(rates, (std::vector<std::uint32_t>{9600, 115200}));
  EXPECT_TRUE(entries[entries.size() - 2].hit);
  // Checks only that the outdated rate is gone, not what was stored in its place.
  EXPECT_EQ(rig.Value(L"/par/com/d/id").find(L"@9600"), std::wstring::npos);
}

// Here the scan fails as well as the remembered try, so the run ends with 9 and 8. The entry must
// survive unchanged: a modem that is silent for now can then still be tried first next time.
TEST(DetectorBehindReceiver, KeepsTheRememberedModemWhenNothingAnswers) {
  ferrox::sim::BleModuleState state;
  state.inBootLoader = true;  // answers nothing the models send
  BehindReceiver rig{BehindReceiver::Plc6{}, state};
  rig.sim.SetValue(L"/par/com/d/id", L"\"/dev/ser/d;Orvanta|CC2541_BLE@115200\"");
  auto detector = corvel::IModemDetector::CreateInstance(rig.receiver, L"dev/ser/d", 0, nullptr);
  const auto entries = RunToEnd(rig.clock.clock(), detector);
  EXPECT_EQ(entries.back().event, 8u);
  EXPECT_EQ(entries[entries.size() - 2].event, 9u);
  EXPECT_EQ(rig.Value(L"/par/com/d/id"), L"\"/dev/ser/d;Orvanta|CC2541_BLE@115200\"");
  EXPECT_FALSE(rig.receiver->IsSuspended());
}

}  // namespace
