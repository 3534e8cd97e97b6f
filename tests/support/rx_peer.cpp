#include "support/rx_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace ferrox::test {
namespace {

// Writes all of n bytes to fd as it takes them; false when the descriptor is gone or stop is
// readable (a line nobody reads any more must not hold the relay when the test ends).
bool WriteAll(int fd, int stop, const char* data, ssize_t n) {
  while (n > 0) {
    pollfd p[2] = {{fd, POLLOUT, 0}, {stop, POLLIN, 0}};
    if (::poll(p, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (p[1].revents) return false;
    if (!(p[0].revents & POLLOUT)) {
      if (p[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
      continue;
    }
    const ssize_t w = ::write(fd, data, static_cast<size_t>(n));
    if (w < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (w <= 0) return false;
    data += w;
    n -= w;
  }
  return true;
}

// Whether the process is asleep in a read of its standard input, or has ended: what
// /proc/<pid>/syscall names while it waits in a call ("<number> <first argument> ...").
bool ReadingItsLineOrGone(pid_t pid) {
  const std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream stat(proc + "/stat");
  std::string field;
  for (int i = 0; i < 3 && stat >> field; ++i) {
  }
  if (!stat || field == "Z" || field == "X") return true;
  std::ifstream call(proc + "/syscall");
  long number = -1;
  std::string fd;
  if (!(call >> number >> fd)) return !std::filesystem::exists(proc);
  return number == SYS_read && fd == "0x0";
}

}  // namespace

bool RxPeer::Available() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (!dir.empty() && ::access((std::filesystem::path(dir) / "rx").c_str(), X_OK) == 0) return true;
  }
  return false;
}

RxPeer::RxPeer(const std::string& dir, const std::string& name, bool startNow) : m_dir(dir), m_name(name) {
  if (startNow) Start();
}

void RxPeer::Start() {
  if (m_pid > 0 || ::pipe(m_stop) != 0 || ::pipe(m_out) != 0) return;
  const std::string& dir = m_dir;
  const std::string& name = m_name;
  // Everything the child needs is made before the fork: it may only call async-signal-safe
  // functions until exec.
  const std::string slave = m_rx.SlavePath();
  // A long time-out: under load the sender may pause longer than rx waits by default.
  std::vector<std::string> args = {"rx", "-b", "-X", "-q", "-t", "300", name};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Its own session, but the line is not its controlling terminal: a controlling terminal is
    // hung up when rx exits, and the hang-up would drop rx's last answer (the ACK of the EOT)
    // before the relay has read it.
    ::setsid();
    const int line = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
    const int null = ::open("/dev/null", O_WRONLY);
    if (line < 0 || null < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
    ::dup2(line, 0);
    ::dup2(m_out[1], 1);
    ::dup2(null, 2);
    // Nothing else of this process goes with rx: an inherited descriptor of the system's own
    // line would keep it open behind the test's back.
    ::close_range(3, ~0u, 0);
    ::execvp("rx", argv.data());
    ::_exit(127);
  }
  m_pid = pid;
  ::close(m_out[1]);
  m_out[1] = -1;
  // Only the relay writes rx's line; it must never block there (see WriteAll).
  ::fcntl(m_rx.MasterFd(), F_SETFL, ::fcntl(m_rx.MasterFd(), F_GETFL) | O_NONBLOCK);
  if (m_pid > 0) m_relay = std::thread([this] { Relay(); });
}

RxPeer::~RxPeer() {
  if (m_pid > 0 && !m_status) Wait(0);
  if (m_stop[1] >= 0) (void)!::write(m_stop[1], "x", 1);
  if (m_relay.joinable()) m_relay.join();
  for (int fd : {m_stop[0], m_stop[1], m_out[0], m_out[1]}) {
    if (fd >= 0) ::close(fd);
  }
}

void RxPeer::Relay() {
  // rx's answers come from its pipe, what the system sends goes to rx's line.
  const int fromRx = m_out[0], toRx = m_rx.MasterFd(), b = m_system.MasterFd();
  char buffer[4096];
  bool rxOpen = true;
  for (;;) {
    pollfd p[3] = {{rxOpen ? fromRx : -1, POLLIN, 0}, {b, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
    if (::poll(p, 3, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (p[2].revents) return;
    for (int i = 0; i < 2; ++i) {
      if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(p[i].fd, buffer, sizeof buffer);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) {
        if (i == 0) {
          rxOpen = false;  // rx has ended; the system's line stays up
          continue;
        }
        return;
      }
      if (i == 0 && !AwaitRxReading()) return;
      if (!WriteAll(i == 0 ? b : toRx, m_stop[0], buffer, n)) return;
    }
  }
}

bool RxPeer::AwaitRxReading() {
  // rx empties its line's input right after each answer: a block the sender sends back at once
  // would be dropped whenever rx is slow to get there, and rx then waits its full time-out (13 s
  // for the first block, longer than the sender waits for the answer) before it asks again. An
  // answer therefore reaches the sender only once rx reads its line again. The guard of real time
  // only bounds a wait that something else went wrong in.
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!ReadingItsLineOrGone(m_pid) && std::chrono::steady_clock::now() < guard) {
    pollfd stop{m_stop[0], POLLIN, 0};
    if (::poll(&stop, 1, 1) > 0) return false;
  }
  return true;
}

std::optional<int> RxPeer::Wait(int guardMs) {
  if (m_status || m_pid <= 0) return m_status;
  const auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
  int status = 0;
  for (;;) {
    const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid) {
      m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return m_status;
    }
    if (std::chrono::steady_clock::now() >= guard) break;
    // Woken by the child's end or, at the latest, the next check of the guard.
    pollfd none{-1, 0, 0};
    ::poll(&none, 0, 5);
  }
  ::kill(m_pid, SIGKILL);
  ::waitpid(m_pid, &status, 0);
  m_status = -1;
  return std::nullopt;
}

}  // namespace ferrox::test
