// The detector's runs on a handheld pty with models of the tests' own registry: escape groups,
// shared identify commands, the primary modem, a failing scan, Stop and a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "support/placeholder_model.h"
#include "support_sim/modem_rig.h"
#include "pellard/exception.h"
#include "sendrel/detector/modemdetector.h"
#include "sendrel/registry/modemregistry.h"

namespace {

using corvel::CModem;
using corvel::CModemDetector;
using corvel::CModemRegistry;
using ferrox::test::OnPty;
using ferrox::test::TestRadio;

// A detectable test radio: its own id in "UID", every rate or only 9600, on the handheld's port,
// and the secondary of "Sim|P" only.
class Radio : public TestRadio {
 public:
  Radio(const wchar_t* id, std::string escape, bool anyRate, bool accepts)
      : TestRadio(InfoOf(id, std::move(escape))), m_anyRate(anyRate), m_accepts(accepts) {}
  // Static because it runs in the constructor's initializer list, before the object exists.
  static MODEMINFO InfoOf(const wchar_t* id, std::string escape) {
    MODEMINFO info = Info();
    info.id = id;
    info.escapeSequence = std::move(escape);
    return info;
  }
  CModem* Clone() const override { return new Radio(*this); }
  // A kShared model is a candidate at a single rate, while the mask with every bit set lets
  // kDeaf's model take part at each rate the scan comes to.
  void GetPortCapabilities(PORT_CAPABILITIES& c) const override {
    c.baudRates = m_anyRate ? 0xFFFFFFFFu : 0x800;
    c.dataBits = 0x8;
    c.stopParity = 0x101;
  }
  // Null means the answer is not this model's. With m_accepts false that holds for whatever comes
  // back, which is how a scan over kDeaf is made to fail. Otherwise the model's own id goes out as
  // "UID", and Log::Signal copies it into the event the tests compare.
  std::shared_ptr<corvel::IPropertySet> CreateIdentityProperties(const std::string& answer) const override {
    if (!m_accepts || CheckIdentification(answer) != 0) return nullptr;
    return ferrox::test::Set({{L"UID", pellard::Variant(GetId())}});
  }
  bool IsSupportedBy(const wchar_t* model, bool) const override { return std::wstring(model) == L"EXT"; }
  bool CanBeSecondaryOf(const wchar_t* primary) const override { return std::wstring(primary) == L"Sim|P"; }

 private:
  // Rebuilds the base from the model info and copies the two flags, so no other state of the
  // source's base comes along. A new field has to be added here by hand, or clones lose it.
  Radio(const Radio& other) : TestRadio(other.GetModemInfo()), m_anyRate(other.m_anyRate), m_accepts(other.m_accepts) {}
  bool m_anyRate;
  bool m_accepts;
};

// B stands before A, yet the run over these rows expects "Sim|A" as the hit, so the outcome does
// not follow the order of the rows. C has an escape of its own, whose bytes can be told apart in
// what the modem received.
constexpr CModemRegistry::ModelRow kShared[] = {
    {L"Sim|B", [] { return static_cast<CModem*>(new Radio(L"Sim|B", "+\t+\t+", false, true)); }},
    {L"Sim|A", [] { return static_cast<CModem*>(new Radio(L"Sim|A", "+\t+\t+", false, true)); }},
    {L"Sim|C", [] { return static_cast<CModem*>(new Radio(L"Sim|C", "@@@", false, true)); }},
    ferrox::test::PlaceholderRow<L"Sim|Placeholder">(),
};
// Takes part at every rate and accepts no answer, so a run over this table ends by failing or by
// Stop.
constexpr CModemRegistry::ModelRow kDeaf[] = {
    {L"Sim|Deaf", [] { return static_cast<CModem*>(new Radio(L"Sim|Deaf", "+\t+\t+", true, false)); }},
};

// rate and uid are filled for event 1 only, and stay 0 and empty where the results hold no such
// value. In the shared run the first event 1 is a try and the second, with a uid, is the hit.
struct Event {
  unsigned event;
  std::uint32_t rate;
  std::wstring uid;
};

class Log : public corvel::INotice {
 public:
  explicit Log(CModemDetector& detector) : m_detector(detector) {}
  // The results are read before the lock is taken, so m_mutex is not held during calls into the
  // detector. Only event 1 asks for them: after a failed run GetResults throws, as
  // DetectorRun::Error expects.
  void Signal(unsigned event, std::uint32_t) override {
    Event e{event, 0, {}};
    if (event == 1) {
      const auto r = m_detector.GetResults();
      pellard::Variant v;
      if (r->GetPortSettings() && r->GetPortSettings()->GetValueById(L"BaudRate", &v)) e.rate = v.ulVal();
      if (r->GetDeviceInfo() && r->GetDeviceInfo()->GetValueById(L"UID", &v)) e.uid = v.bstrVal();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(e);
    // The && keeps other events out of the count, and the test is for equality: with 3 set, the
    // third event 1 sets m_reached and the fourth does not. A limit of 0 matches nothing, since
    // the count is at least 1 here.
    if (event == 1 && ++m_tries == m_stopAfter) m_reached.Set();
  }
  std::vector<Event> Events() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
  }
  // Call it before the wanted try can come, because a count already passed no longer matches.
  void SignalAfter(unsigned tries) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopAfter = tries;
  }
  pellard::CEvent& Reached() { return m_reached; }

 private:
  CModemDetector& m_detector;
  std::mutex m_mutex;
  std::vector<Event> m_events;
  unsigned m_tries = 0;
  unsigned m_stopAfter = 0;
  pellard::CEvent m_reached;
};

// The test must declare the rig first, since the destructor still uses its clock. Member order
// counts too: log is built from *detector and has to follow it, and done gets its value before the
// constructor's body subscribes it.
struct DetectorRun {
  DetectorRun(OnPty& rig, std::span<const CModemRegistry::ModelRow> rows, std::shared_ptr<const corvel::IModem> primary = nullptr)
      : rig(rig),
        detector(std::make_shared<CModemDetector>(rig.port, 0, std::move(primary),
                                                  std::make_shared<const CModemRegistry>(rows))),
        log(std::make_shared<Log>(*detector)) {
    for (unsigned e : {1u, 8u, 9u}) detector->Subscribe(log, e);
    detector->Subscribe(done, 8);
  }
  // Also runs when an ASSERT leaves the test early, so the detector is stopped while the rig and
  // the log still exist. After WaitDone this is a second Stop.
  ~DetectorRun() {
    rig.clock->Idle([&] { detector->Stop(); });
  }
  // The wait has no time-out: a run that does not signal 8 hangs the test.
  void WaitDone() {
    pellard::WaitAny({done.get()}, pellard::INFINITE);
    rig.clock->Idle([&] { detector->Stop(); });
  }
  // A failed run shows itself when GetResults throws. The prefix tells a modem-level reply
  // ("comm") from a system error code ("win"), and "none" means that results were returned.
  std::string Error() {
    try {
      detector->GetResults();
    } catch (const pellard::CCommException& e) {
      return "comm " + e.GetReply().toUtf8();
    } catch (const pellard::CWinException& e) {
      return "win " + std::to_string(e.GetErrorCode());
    }
    return "none";
  }

  OnPty& rig;
  std::shared_ptr<CModemDetector> detector;
  std::shared_ptr<Log> log;
  std::shared_ptr<corvel::INoticeOverlapped> done = corvel::INoticeOverlapped::CreateInstance(nullptr, true, false, nullptr);
};

// One "ATI" for two models shows that a single answer was put to both, and the absence of "@@@"
// that C's escape was not sent before the hit ended the run. "ATO" as the last command puts the
// modem back in data mode.
TEST(DetectorRuns, ModelsSharingAnEscapeAndIdentifyJudgeOneAnswer) {
  OnPty rig;
  DetectorRun run(rig, kShared);
  run.detector->Start();
  run.WaitDone();
  const auto events = run.log->Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].rate, 9600u);  // the port's present settings: the first try
  EXPECT_EQ(events[1].uid, L"Sim|A");
  EXPECT_EQ(events[2].event, 8u);
  const std::string received = rig.modem.Received();
  EXPECT_EQ(ferrox::test::Count(received, "ATI\r\n"), 1u);
  EXPECT_EQ(received.find("@@@"), std::string::npos);
  EXPECT_EQ(received.substr(received.size() - 5), "ATO\r\n");
}

// Each Radio in kShared can be secondary to "Sim|P" only, so "Sim|Q" leaves none of them to ask.
// The run then fails without sending a byte, not even an escape.
TEST(DetectorRuns, WithAPrimaryOnlyItsSecondariesAreAsked) {
  OnPty rig;
  const auto other = std::make_shared<Radio>(L"Sim|Q", "", false, false);
  DetectorRun run(rig, kShared, other);
  run.detector->Start();
  run.WaitDone();
  EXPECT_EQ(run.Error(), "comm The modem cannot be detected.");
  EXPECT_TRUE(rig.modem.Received().empty());
}

TEST(DetectorRuns, AFailingScanTriesEveryRateThePortTakesAndGivesThePortBack) {
  OnPty rig(std::vector<ferrox::sim::CSimModem::Rule>{});
  const termios before = rig.Master();
  DetectorRun run(rig, kDeaf);
  run.detector->Start();
  run.WaitDone();
  std::vector<std::uint32_t> rates;
  for (const Event& e : run.log->Events()) {
    if (e.event == 1) rates.push_back(e.rate);
  }
  ASSERT_FALSE(rates.empty());
  EXPECT_EQ(rates.front(), 9600u);
  // The list in its order; a rate the port refuses (87) is skipped without ending the run.
  const std::vector<std::uint32_t> list = {921600, 460800, 230400, 153600, 128000, 115200, 57600, 56000,
                                           38400,  19200,  14400,  9600,   7200,   4800,   2400,  1800,
                                           1200,   600,    300,    150,    134,    110,    75};
  // Checks that the tries after the first follow the list's order with gaps allowed. If 921600 is
  // refused and 460800 comes first, at moves from 0 to 1 and stays there for the next search; a
  // rate out of order drives it to the end.
  std::size_t at = 0;
  for (std::size_t i = 1; i < rates.size(); ++i) {
    while (at < list.size() && list[at] != rates[i]) ++at;
    EXPECT_LT(at, list.size()) << rates[i];
  }
  // Without a lower bound, a run that gave up after a few rates would pass the order check.
  EXPECT_GE(rates.size(), 12u);
  const auto events = run.log->Events();
  EXPECT_EQ(events[events.size() - 2].event, 9u);
  EXPECT_EQ(events.back().event, 8u);
  // Asked twice: reading the failure must not use it up.
  EXPECT_EQ(run.Error(), "comm The modem cannot be detected.");
  EXPECT_EQ(run.Error(), "comm The modem cannot be detected.");
  // The speed and frame are back. (After a try at a rate outside the standard table the port
  // layer leaves its input-speed field marked as a custom rate, which the terminal compare
  // would see: not the detector's doing.)
  const termios after = rig.Master();
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
  EXPECT_EQ(after.c_cflag & ~CIBAUD, before.c_cflag & ~CIBAUD);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
}

TEST(DetectorRuns, StopEndsTheRunWithNineThenEightAndThePortBack) {
  OnPty rig(std::vector<ferrox::sim::CSimModem::Rule>{});
  const termios before = rig.Master();
  DetectorRun run(rig, kDeaf);
  // Set before Start, so the third try cannot slip by uncounted.
  run.log->SignalAfter(3);
  run.detector->Start();
  pellard::WaitAny({&run.log->Reached()}, pellard::INFINITE);
  rig.clock->Idle([&] { run.detector->Stop(); });
  const auto events = run.log->Events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2].event, 9u);
  EXPECT_EQ(events.back().event, 8u);
  // Three tries are counted before the wait ends, and one more may be signalled before Stop takes
  // hold.
  EXPECT_LE(std::count_if(events.begin(), events.end(), [](const Event& e) { return e.event == 1; }), 4);
  EXPECT_NE(run.Error(), "none");
  EXPECT_FALSE(run.detector->IsRunning());
  EXPECT_TRUE(ferrox::test::SameTerminal(rig.Master(), before));
}

TEST(DetectorRuns, StartOnARunningDetectorEndsTheFirstRunFirst) {
  OnPty rig(std::vector<ferrox::sim::CSimModem::Rule>{});
  DetectorRun run(rig, kDeaf);
  run.log->SignalAfter(2);
  run.detector->Start();
  pellard::WaitAny({&run.log->Reached()}, pellard::INFINITE);
  // Inside Idle like Stop, because this Start also has to end the run in progress.
  rig.clock->Idle([&] { run.detector->Start(); });
  // The second run may already have said something; the first run's end must be there too.
  const auto atReturn = run.log->Events();
  EXPECT_TRUE(std::any_of(atReturn.begin(), atReturn.end(), [](const Event& e) { return e.event == 8; }))
      << "the first run has ended when Start returns";
  // Turns the signal off, as the log goes on counting tries across both runs.
  run.log->SignalAfter(0);
  rig.clock->Idle([&] { run.detector->Stop(); });
  const auto events = run.log->Events();
  EXPECT_EQ(events.back().event, 8u);
  // One end for each run: the restart must neither swallow the first nor report it twice.
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const Event& e) { return e.event == 8; }), 2);
}

}  // namespace
