#include "support/rx_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace ferrox::test {
namespace {

// Writes all of n bytes to a blocking descriptor; false when the descriptor is gone.
bool WriteAll(int fd, const char* data, ssize_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, static_cast<size_t>(n));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    n -= w;
  }
  return true;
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

RxPeer::RxPeer(const std::string& dir, const std::string& name) {
  if (::pipe(m_stop) != 0) return;
  // Everything the child needs is made before the fork: it may only call async-signal-safe
  // functions until exec.
  const std::string slave = m_rx.SlavePath();
  std::vector<std::string> args = {"rx", "-b", "-X", "-q", name};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    const int line = ::open(slave.c_str(), O_RDWR);
    const int null = ::open("/dev/null", O_WRONLY);
    if (line < 0 || null < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
    ::dup2(line, 0);
    ::dup2(line, 1);
    ::dup2(null, 2);
    ::execvp("rx", argv.data());
    ::_exit(127);
  }
  m_pid = pid;
  if (m_pid > 0) m_relay = std::thread([this] { Relay(); });
}

RxPeer::~RxPeer() {
  if (m_pid > 0 && !m_status) Wait(0);
  if (m_stop[1] >= 0) (void)!::write(m_stop[1], "x", 1);
  if (m_relay.joinable()) m_relay.join();
  for (int fd : m_stop) {
    if (fd >= 0) ::close(fd);
  }
}

void RxPeer::Relay() {
  const int a = m_rx.MasterFd(), b = m_system.MasterFd();
  char buffer[4096];
  for (;;) {
    pollfd p[3] = {{a, POLLIN, 0}, {b, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
    if (::poll(p, 3, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (p[2].revents) return;
    for (int i = 0; i < 2; ++i) {
      if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(p[i].fd, buffer, sizeof buffer);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) return;
      if (!WriteAll(i == 0 ? b : a, buffer, n)) return;
    }
  }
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
