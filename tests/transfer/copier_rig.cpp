/*
 * Opens a receiver over a simulated link and runs one file copy on it from start to end, gathering
 * events, progress, statistics and the stored error. RunCopy subscribes its watchers before the
 * start so that no event is missed, waits for the thread-ended event, and then reads the results.
 * Events may arrive on another thread than the test's, so the record is kept under a mutex.
 */
#include "copier_rig.h"

#include "pellard/wait.h"

namespace ferrox::test {

CopierRig::CopierRig() : m_link(m_clock.clock()), m_simLink(m_sim, m_link.Peer(), L"dev/ser/a") {
  m_receiver = corvel::IReceiver::CreateInstance(m_link.System());
  // Time stands still until the receiver's new I/O thread has shown itself to the clock.
  const TimeHold hold(m_clock.clock());
  m_receiver->Open(nullptr, corvel::IReceiver::INIT_PARAMETERS{});
  pellard::WaitFor(m_link.FirstReader(corvel::test::PortPair::A), pellard::INFINITE);
}

CopierRig::~CopierRig() {
  if (m_receiver) m_receiver->Close();
}

std::vector<std::wstring> CopierRig::Commands() const {
  std::vector<std::wstring> texts;
  for (const auto& record : m_sim.GetLog()) texts.push_back(record.text);
  return texts;
}

// Finds the last command that begins with the word, then looks for an empty one anywhere after it:
// get, print, empty gives true. Earlier matches are not tried, and no match gives false.
bool CopierRig::PingedAfter(std::wstring_view word) const {
  const std::vector<std::wstring> texts = Commands();
  for (std::size_t i = texts.size(); i-- > 0;) {
    if (texts[i].rfind(word, 0) == 0) {
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        if (texts[j].empty()) return true;
      }
      return false;
    }
  }
  return false;
}

namespace {

// Records each event and, with a progress event, the progress at that moment.
class CopyWatch final : public corvel::INotice {
 public:
  explicit CopyWatch(corvel::IFileCopier& copier) : m_copier(copier) {}
  void Signal(unsigned event, std::uint32_t) override {
    std::lock_guard<std::mutex> g(m_mutex);
    run.events.push_back(event);
    if (event == corvel::IFileCopier::EVENT_PROGRESS) run.progress.push_back(m_copier.GetProgress());
  }
  CopyRun Take() {
    std::lock_guard<std::mutex> g(m_mutex);
    return run;
  }

 private:
  corvel::IFileCopier& m_copier;
  std::mutex m_mutex;
  CopyRun run;
};

}  // namespace

CopyRun RunCopy(corvel::IFileCopier& copier, AutoClock& clock,
                const std::shared_ptr<corvel::IDataAccessor>& local, const std::wstring& path,
                unsigned timeLimitS, unsigned blockSize, unsigned direction, unsigned mode,
                const std::function<void()>& during) {
  // A new watcher for each run, so its lists start empty.
  auto watch = std::make_shared<CopyWatch>(copier);
  auto ended = corvel::INoticeOverlapped::CreateInstance(nullptr, true, false, nullptr);
  for (unsigned event : {1u, 8u, 9u}) copier.Subscribe(watch, event);
  copier.Subscribe(ended, corvel::IFileCopier::EVENT_THREAD_ENDED);
  clock.RegisterThisThread();
  copier.Start(local, path.c_str(), timeLimitS, blockSize, direction, mode);
  if (during) during();
  pellard::WaitFor(*ended, pellard::INFINITE);
  copier.Stop();
  copier.Unsubscribe(watch, 0);
  copier.Unsubscribe(ended, 0);
  CopyRun run = watch->Take();
  run.statistics = copier.GetStatistics();
  // RethrowError throws the stored error, if there is one; without one, failed stays false and
  // code stays empty. A CWinException gives its own code, and a CStdException is recorded as 0.
  try {
    copier.RethrowError();
  } catch (const pellard::CWinException& e) {
    run.failed = true;
    run.code = e.GetErrorCode();
  } catch (const pellard::CStdException&) {
    run.failed = true;
    run.code = 0;
  }
  return run;
}

}  // namespace ferrox::test
