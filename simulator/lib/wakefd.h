// A thread's wait on one descriptor that another thread can end at once (an eventfd beside it),
// for the simulated receiver's link and server threads.
//
// Thread safety: Signal from any thread; Wait from the one thread that owns the loop.
#pragma once

namespace ferrox::sim {

class CWakeFd {
 public:
  // Raises std::runtime_error when no eventfd can be made.
  CWakeFd();
  ~CWakeFd();
  CWakeFd(const CWakeFd&) = delete;
  CWakeFd& operator=(const CWakeFd&) = delete;

  void Signal();
  // Waits until fd is ready for the poll events or Signal was called (since the last Wait), then
  // returns fd's revents, or 0 when woken (whether fd is ready too or not: the caller looks at its
  // reason to stop first and waits again for fd); -1 when poll fails for another reason than a
  // signal handler.
  int Wait(int fd, short events);
  // The same, and timeoutMs (real time) ends the wait with 0 too; fd -1 waits for the signal only.
  int Wait(int fd, short events, int timeoutMs);

 private:
  int m_fd = -1;
};

}  // namespace ferrox::sim
