// The client side of NTRIP for tests of a caster on loopback: a request as a client sends it, its
// answer read through a plain socket until the test has what it needs or the caster closes, and
// str2str (Debian package rtklib) as a real NTRIP client writing the stream to a file, stopped by
// its process id. Real time bounds every wait only as a hang guard; tests judge by the bytes.
//
// Thread safety: one owner each.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "simulator/lib/ntrip/ntripwire.h"
#include "support/loopback_socket.h"

namespace ferrox::test {

// A loopback port nothing listens on now.
inline std::uint16_t FreeLoopbackPort() {
  return LoopbackSocket(false).port();
}

// The settings of the simulated receiver's client or server for a caster on 127.0.0.1:port.
inline sim::ntrip::CLIENT_SETTINGS LoopbackSettings(std::uint16_t port, std::string mountpoint = {},
                                                    std::string user = {}, std::string password = {}) {
  sim::ntrip::CLIENT_SETTINGS s;
  s.casterAddress = "127.0.0.1";
  s.casterPort = port;
  s.mountpoint = std::move(mountpoint);
  s.user = std::move(user);
  s.password = std::move(password);
  return s;
}

// "GET /<mountpoint>" in version 1 or 2, with Basic credentials unless user is empty.
inline std::string NtripGet(const std::string& mountpoint, const std::string& user, const std::string& password,
                            bool v2 = false) {
  std::string r = "GET /" + mountpoint + (v2 ? " HTTP/1.1\r\nNtrip-Version: Ntrip/2.0\r\n" : " HTTP/1.0\r\n");
  r += "User-Agent: NTRIP FerroxTest/1.0\r\n";
  if (!user.empty()) r += "Authorization: Basic " + sim::ntrip::Base64(user + ":" + password) + "\r\n";
  return r + "\r\n";
}

// Sends the request to 127.0.0.1:port and reads the answer until enough(bytes) holds, the caster
// closes or guardMs of real time pass; the bytes read.
inline std::string AskCaster(std::uint16_t port, const std::string& request,
                             const std::function<bool(const std::string&)>& enough, int guardMs = 10000) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  std::string got;
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || !sim::ntrip::SendAll(fd, request)) {
    if (fd >= 0) ::close(fd);
    return got;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(guardMs);
  while (!enough(got)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || sim::ntrip::ReadSome(fd, got, nullptr, static_cast<int>(left.count())) <= 0) break;
  }
  ::close(fd);
  return got;
}

// str2str fetching a mountpoint into a file: "str2str -in ntrip://USER:PASS@127.0.0.1:PORT/MP
// -out file://OUT". Present tells whether the program is installed (tests skip without it).
class Str2Str {
 public:
  static constexpr const char* kPath = "/usr/bin/str2str";
  static bool Present() { return ::access(kPath, X_OK) == 0; }

  Str2Str(const std::string& user, const std::string& password, std::uint16_t port, const std::string& mountpoint,
          const std::string& outFile) {
    const std::string in = "ntrip://" + user + ":" + password + "@127.0.0.1:" + std::to_string(port) + "/" + mountpoint;
    const std::string out = "file://" + outFile;
    m_pid = ::fork();
    if (m_pid == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
      }
      ::execl(kPath, kPath, "-in", in.c_str(), "-out", out.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  // Asks it to end; the destructor waits for that. Several clients asked at once end together.
  void Signal() const {
    if (m_pid > 0) ::kill(m_pid, SIGTERM);
  }
  ~Str2Str() {
    if (m_pid <= 0) return;
    Signal();
    // A hang guard only: str2str ends on SIGTERM at once; one that does not is killed.
    int status = 0;
    for (int i = 0; i < 500 && ::waitpid(m_pid, &status, WNOHANG) == 0; ++i) ::usleep(10000);
    if (::waitpid(m_pid, &status, WNOHANG) == 0) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, &status, 0);
    }
  }
  Str2Str(const Str2Str&) = delete;
  Str2Str& operator=(const Str2Str&) = delete;

  bool Started() const { return m_pid > 0; }

 private:
  pid_t m_pid = -1;
};

}  // namespace ferrox::test
