// ThreadStates: what the kernel says the threads of this process are doing, for test clocks that
// may move time only while nothing but time can end a wait.
//
// A thread counts as asleep while it is blocked in the kernel (sleeping, stopped or gone); running,
// ready to run and disk waits count as work. Each thread's status files stay open between looks,
// so a look is a few reads a thread.
//
// Thread safety: one thread at a time (the clock's or the time runner's own).
#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>

namespace ferrox::test {

class ThreadStates {
 public:
  ThreadStates() = default;
  ~ThreadStates();
  ThreadStates(const ThreadStates&) = delete;
  ThreadStates& operator=(const ThreadStates&) = delete;

  // Whether a thread of the process other than the caller and those in skip is running or ready
  // to run.
  bool AnyAwake(const std::set<pid_t>& skip = {});

  // One look at every thread but the caller and those in skip. A look that finds them all asleep
  // may still have missed work handed from one thread to the next while it went from thread to
  // thread (a helper that wakes the UI thread, read before, and then ends); a second look that
  // finds none awake and none run since the first one saw a moment when all of them slept.
  struct Look {
    bool awake = false;      // one is running or ready to run
    bool ran = false;        // one has run, started or ended since the last look
    std::uint64_t calls = 0;  // the read and write calls of the process so far, the looks' own left out
  };
  Look LookAgain(const std::set<pid_t>& skip = {});

 private:
  struct Thread {
    int stat = -1;
    int schedstat = -1;
    std::uint64_t runs = 0;  // how often the thread has been put on a processor
  };
  bool Asleep(pid_t tid);
  Thread& Files(pid_t tid);
  // How often the thread has been put on a processor; 0 when it has ended.
  std::uint64_t Runs(Thread& thread);
  std::uint64_t Calls();
  // Calls visit with the id of each thread of the process until it returns false; false when it
  // did so or the list cannot be read.
  bool EachThread(const std::function<bool(pid_t)>& visit);
  void Forget(const std::set<pid_t>& present);
  // Reads the file's start into text (at most size - 1 bytes, terminated); false when gone.
  bool ReadAt(int fd, char* text, std::size_t size);

  DIR* m_tasks = nullptr;
  std::map<pid_t, Thread> m_threads;
  int m_io = -1;
};

}  // namespace ferrox::test
