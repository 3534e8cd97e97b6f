// NtripTestCaster: a small NTRIP caster on loopback for the tests: it answers "GET /" with its
// source table ("SOURCETABLE 200 OK", the table, "ENDSOURCETABLE") and "GET /<mountpoint>" with
// "ICY 200 OK" and the mountpoint's bytes, when the request carries the mountpoint's Basic
// credentials ("HTTP/1.0 401 Unauthorized" otherwise; an unknown mountpoint gets the table, as a
// version 1 caster answers). A stream stays open until the caster stops. Every request is kept,
// byte for byte, for the tests to look at.
//
// Thread safety: every member may be called from any thread; one thread accepts, each connection
// has its own.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "simulator/lib/wakefd.h"

namespace ferrox::test {

class NtripTestCaster {
 public:
  // table: the records, each line ended by CR LF.
  explicit NtripTestCaster(std::string table) : m_table(std::move(table)) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(m_listen, 8) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
      throw std::runtime_error("the test caster cannot listen");
    }
    m_port = ntohs(a.sin_port);
    m_accept = std::thread([this] { Accept(); });
  }
  ~NtripTestCaster() { Stop(); }
  NtripTestCaster(const NtripTestCaster&) = delete;
  NtripTestCaster& operator=(const NtripTestCaster&) = delete;

  std::uint16_t Port() const { return m_port; }
  // credentials: the Base64 text of "user:password" the request must carry.
  void AddMountpoint(const std::string& name, const std::string& credentials, std::string bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mountpoints[name] = {credentials, std::move(bytes)};
  }
  std::vector<std::string> Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
  }
  // Ends every connection and stops listening: the caster is gone.
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_stopped) return;
      m_stopped = true;
      for (const int fd : m_open) ::shutdown(fd, SHUT_RDWR);
    }
    m_wake.Signal();
    if (m_accept.joinable()) m_accept.join();
    for (std::thread& t : m_connections) t.join();
    ::close(m_listen);
  }

 private:
  struct MOUNTPOINT {
    std::string credentials;
    std::string bytes;
  };

  void Accept() {
    while (true) {
      if (m_wake.Wait(m_listen, POLLIN) == 0) return;
      const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_stopped) {
        ::close(fd);
        return;
      }
      m_open.push_back(fd);
      m_connections.emplace_back([this, fd] { Serve(fd); });
    }
  }

  static bool Send(int fd, const std::string& bytes) {
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }

  void Serve(int fd) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return Close(fd);
      request.append(buffer, static_cast<std::size_t>(n));
    }
    MOUNTPOINT mount;
    bool found = false;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_requests.push_back(request);
      const std::string line = request.substr(0, request.find("\r\n"));
      const std::size_t slash = line.find(" /");
      const std::string name = slash == std::string::npos ? "" : line.substr(slash + 2, line.find(' ', slash + 1) - slash - 2);
      const auto it = m_mountpoints.find(name);
      if (it != m_mountpoints.end()) {
        mount = it->second;
        found = true;
      }
    }
    if (!found) {
      Send(fd, "SOURCETABLE 200 OK\r\nServer: NtripTestCaster/1.0\r\nContent-Type: text/plain\r\nContent-Length: " +
                   std::to_string(m_table.size()) + "\r\n\r\n" + m_table + "ENDSOURCETABLE\r\n");
      return Close(fd);
    }
    if (request.find("Authorization: Basic " + mount.credentials + "\r\n") == std::string::npos) {
      Send(fd, "HTTP/1.0 401 Unauthorized\r\n\r\n");
      return Close(fd);
    }
    Send(fd, "ICY 200 OK\r\n" + mount.bytes);
    // The stream stays open until the client or the caster ends it.
    while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
    Close(fd);
  }

  void Close(int fd) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open.remove(fd);
    ::close(fd);
  }

  std::string m_table;
  int m_listen = -1;
  std::uint16_t m_port = 0;
  ferrox::sim::CWakeFd m_wake;
  mutable std::mutex m_mutex;
  std::map<std::string, MOUNTPOINT> m_mountpoints;
  std::vector<std::string> m_requests;
  std::list<int> m_open;
  bool m_stopped = false;
  std::thread m_accept;
  std::list<std::thread> m_connections;  // joined by Stop
};

}  // namespace ferrox::test
