#include "pellard/thread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

#include "pellard/wait.h"

namespace pellard {

struct CThread::State {
  WaitHandle done = WaitHandle::Create(true, false);
  std::atomic<std::uint32_t> exitCode{STILL_ACTIVE};
  std::mutex mutex;  // guards the members below
  ExceptionPtr error;
  std::thread::id id;
  pid_t tid = 0;     // 0 until the thread runs
  int baseNice = 0;  // the nice value the thread started with
  int priority = THREAD_PRIORITY_NORMAL;
};

namespace {

constexpr std::uint32_t kErrorBusy = 170;
constexpr std::uint32_t kThreadErrorInternal = 1359;

// Lower priorities make the thread nicer; normal and above keep the start value (raising needs
// privileges that the program does not have).
int NiceFor(int priority, int baseNice) {
  static constexpr int kExtra[] = {0, 0, 0, 0, 5, 10, 15, 19};
  const int p = priority < 0 ? 0 : priority > 7 ? 7 : priority;
  const int nice = baseNice + kExtra[p];
  return nice > 19 ? 19 : nice;
}

// With the state's mutex held.
void ApplyPriority(CThread::State& s) {
  if (s.tid == 0) return;
  const int target = NiceFor(s.priority, s.baseNice);
  errno = 0;
  const int current = getpriority(PRIO_PROCESS, static_cast<id_t>(s.tid));
  if (errno != 0 || target <= current) return;
  (void)setpriority(PRIO_PROCESS, static_cast<id_t>(s.tid), target);
}

}  // namespace

CThread::CThread() = default;

CThread::~CThread() = default;

void CThread::Start(Procedure procedure, void* argument, int priority) {
  Start(std::function<std::uint32_t()>([procedure, argument] { return procedure(argument); }), priority);
}

void CThread::Start(std::function<std::uint32_t()> fn, int priority) {
  if (IsRunning()) throw CWinException(PELLARD_HERE, L"Thread", kErrorBusy);
  auto state = std::make_shared<State>();
  state->priority = priority;
  // Published before the thread runs: a thread that stops itself at once lets go of its own
  // handle, and that must find the handle already there rather than have it assigned after it.
  m_state = state;
  try {
    std::thread t([state, fn = std::move(fn)] {
      {
        std::lock_guard<std::mutex> g(state->mutex);
        state->id = std::this_thread::get_id();
        state->tid = static_cast<pid_t>(::syscall(SYS_gettid));
        errno = 0;
        const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(state->tid));
        state->baseNice = errno == 0 ? nice : 0;
        ApplyPriority(*state);
      }
      std::uint32_t code = kThreadErrorInternal;
      try {
        code = fn();
      } catch (...) {
        ExceptionPtr e = CaptureCurrentException("Thread");
        std::lock_guard<std::mutex> g(state->mutex);
        state->error = std::move(e);
      }
      {
        // The id may be reused once the thread is gone: no priority change may reach it.
        std::lock_guard<std::mutex> g(state->mutex);
        state->tid = 0;
      }
      state->exitCode.store(code);
      state->done.Set();
    });
    t.detach();
  } catch (const std::system_error& e) {
    m_state.reset();
    throw CWinException(PELLARD_HERE, L"Thread", ErrnoToCode(e.code().value()), L"CreateThread");
  }
}

bool CThread::IsRunning() const {
  return m_state && !m_state->done.IsSignalled();
}

bool CThread::IsCurrent() const {
  if (!m_state) return false;
  std::lock_guard<std::mutex> g(m_state->mutex);
  return m_state->id == std::this_thread::get_id();
}

std::uint32_t CThread::GetExitCode() const {
  return m_state ? m_state->exitCode.load() : 0;
}

ExceptionPtr CThread::GetUnhandledError() const {
  if (!m_state) return nullptr;
  std::lock_guard<std::mutex> g(m_state->mutex);
  return m_state->error;
}

bool CThread::Join(std::uint32_t timeoutMs) {
  if (!m_state) return true;
  return WaitFor(m_state->done, timeoutMs) == WAIT_OBJECT_0;
}

void CThread::Join() {
  if (!m_state) return;
  if (IsUiThread())
    throw CWinException(PELLARD_HERE, L"Thread", kThreadErrorInternal, L"Unbounded join on the UI thread");
  if (IsCurrent()) throw CWinException(PELLARD_HERE, L"Thread", kThreadErrorInternal, L"A thread cannot join itself");
  WaitFor(m_state->done, INFINITE);
}

void CThread::Release() {
  m_state.reset();
}

void CThread::SetPriority(int priority) {
  if (!m_state) return;
  std::lock_guard<std::mutex> g(m_state->mutex);
  m_state->priority = priority;
  ApplyPriority(*m_state);
}

int CThread::GetPriority() const {
  if (!m_state) return THREAD_PRIORITY_NORMAL;
  std::lock_guard<std::mutex> g(m_state->mutex);
  return m_state->priority;
}

WaitHandle CThread::GetHandle() const {
  return m_state ? m_state->done : WaitHandle();
}

}  // namespace pellard
