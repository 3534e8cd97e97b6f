#include "support/thread_states.h"

#include <atomic>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace ferrox::test {

namespace {

pid_t ThreadStatesThisThread() {
  return static_cast<pid_t>(::gettid());
}

int OpenTaskFile(pid_t tid, const char* name) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/task/%d/%s", static_cast<int>(tid), name);
  return ::open(path, O_RDONLY | O_CLOEXEC);
}

// The number after `key` in text, 0 when it is missing.
std::uint64_t Field(const char* text, const char* key) {
  const char* at = std::strstr(text, key);
  return at ? std::strtoull(at + std::strlen(key), nullptr, 10) : 0;
}

}  // namespace

ThreadStates::~ThreadStates() {
  for (const auto& [tid, thread] : m_threads) {
    if (thread.stat >= 0) ::close(thread.stat);
    if (thread.schedstat >= 0) ::close(thread.schedstat);
  }
  if (m_io >= 0) ::close(m_io);
  if (m_tasks) ::closedir(m_tasks);
}

namespace {
// The reads of every look of every instance: a time runner and its gate each hold one on the same
// thread, and the gate counting the runner's reads as the process's own would never see the
// process still.
std::atomic<std::uint64_t> g_lookReads{0};
}  // namespace

bool ThreadStates::ReadAt(int fd, char* text, std::size_t size) {
  ++g_lookReads;
  const ssize_t n = ::pread(fd, text, size - 1, 0);
  if (n <= 0) return false;
  text[n] = 0;
  return true;
}

ThreadStates::Thread& ThreadStates::Files(pid_t tid) {
  auto it = m_threads.find(tid);
  if (it == m_threads.end()) {
    Thread thread;
    thread.stat = OpenTaskFile(tid, "stat");
    thread.schedstat = OpenTaskFile(tid, "schedstat");
    it = m_threads.emplace(tid, thread).first;
    it->second.runs = Runs(it->second);
  }
  return it->second;
}

bool ThreadStates::Asleep(pid_t tid) {
  const Thread& thread = Files(tid);
  if (thread.stat < 0) return true;  // the thread has ended
  char text[512];
  if (!ReadAt(thread.stat, text, sizeof text)) return true;  // the thread has ended
  // The state follows the name, which is in parentheses and may itself hold any character.
  const char* close = std::strrchr(text, ')');
  if (!close || close[1] == 0 || close[2] == 0) return false;
  return std::strchr("SZXTtIP", close[2]) != nullptr;
}

std::uint64_t ThreadStates::Runs(Thread& thread) {
  if (thread.schedstat < 0) return 0;
  char text[128];
  if (!ReadAt(thread.schedstat, text, sizeof text)) return 0;
  // Time on a processor, time waiting for one, and the count of times it got one.
  unsigned long long onCpu = 0, waited = 0, runs = 0;
  if (std::sscanf(text, "%llu %llu %llu", &onCpu, &waited, &runs) != 3) return 0;
  return runs;
}

std::uint64_t ThreadStates::Calls() {
  if (m_io < 0) m_io = ::open("/proc/self/io", O_RDONLY | O_CLOEXEC);
  if (m_io < 0) return 0;
  // The counts read now hold every earlier look's reads, not this one.
  const std::uint64_t own = g_lookReads.load();
  char text[512];
  if (!ReadAt(m_io, text, sizeof text)) return 0;
  return Field(text, "syscr: ") + Field(text, "syscw: ") - own;
}

bool ThreadStates::EachThread(const std::function<bool(pid_t)>& visit) {
  if (!m_tasks) {
    m_tasks = ::opendir("/proc/self/task");
    if (!m_tasks) return false;
  } else {
    ::rewinddir(m_tasks);
  }
  while (dirent* entry = ::readdir(m_tasks)) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    if (!visit(static_cast<pid_t>(std::strtol(entry->d_name, nullptr, 10)))) return false;
  }
  return true;
}

void ThreadStates::Forget(const std::set<pid_t>& present) {
  for (auto it = m_threads.begin(); it != m_threads.end();) {
    if (present.count(it->first)) {
      ++it;
      continue;
    }
    if (it->second.stat >= 0) ::close(it->second.stat);
    if (it->second.schedstat >= 0) ::close(it->second.schedstat);
    it = m_threads.erase(it);
  }
}

bool ThreadStates::AnyAwake(const std::set<pid_t>& skip) {
  const pid_t self = ThreadStatesThisThread();
  std::set<pid_t> present;
  bool awake = false;
  const bool whole = EachThread([&](pid_t tid) {
    present.insert(tid);
    awake = tid != self && !skip.count(tid) && !Asleep(tid);
    return !awake;
  });
  if (whole) Forget(present);
  return awake;
}

ThreadStates::Look ThreadStates::LookAgain(const std::set<pid_t>& skip) {
  Look look;
  const pid_t self = ThreadStatesThisThread();
  std::set<pid_t> present;
  const bool whole = EachThread([&](pid_t tid) {
    if (tid == self || skip.count(tid)) return true;
    present.insert(tid);
    const bool known = m_threads.count(tid) > 0;
    Thread& thread = Files(tid);
    if (!Asleep(tid)) look.awake = true;
    // The count is read after the state: a thread that woke another one after the other's state
    // was read has run since the last look.
    const std::uint64_t runs = Runs(thread);
    if (!known || runs != thread.runs) look.ran = true;
    thread.runs = runs;
    return true;
  });
  if (!whole) return look;
  const std::size_t before = m_threads.size();
  Forget(present);
  if (m_threads.size() != before) look.ran = true;
  look.calls = Calls();
  return look;
}

}  // namespace ferrox::test
