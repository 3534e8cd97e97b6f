// NtripTestCaster: a small NTRIP caster on loopback for the tests: it answers "GET /" with its
// source table ("SOURCETABLE 200 OK", the table, "ENDSOURCETABLE") and "GET /<mountpoint>" with
// "ICY 200 OK" and the mountpoint's bytes, when the request carries the mountpoint's Basic
// credentials ("HTTP/1.0 401 Unauthorized" otherwise; an unknown mountpoint gets the table, as a
// version 1 caster answers). A stream stays open until the caster stops. Every request is kept,
// byte for byte, for the tests to look at.
//
// It also records uploads: a server's "SOURCE <password> /<mountpoint>" (version 1) or "POST
// /<mountpoint>" with Basic credentials (version 2) to a mountpoint added for uploads is answered
// "ICY 200 OK" (version 1) or "HTTP/1.1 200 OK" (version 2), and every byte of the stream that
// follows is kept (a version 2 stream's chunks joined); a wrong password gets "ERROR - Bad
// Password" or "HTTP/1.1 401 Unauthorized", an unknown mountpoint "ERROR - Bad Mountpoint" or
// "HTTP/1.1 404 Not Found".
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

#include "simulator/lib/tcplisten.h"
#include "simulator/lib/wakefd.h"

namespace ferrox::test {

class NtripTestCaster {
 public:
  // table: the records, each line ended by CR LF.
  explicit NtripTestCaster(std::string table) : m_table(std::move(table)) {
    m_listen = sim::ListenTcp(in_addr{htonl(INADDR_LOOPBACK)}, 0, m_port);
    if (m_listen < 0) throw std::runtime_error("the test caster cannot listen");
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
  // An upload mountpoint: password is what a version 1 SOURCE must carry, credentials the Base64
  // text of "user:password" of a version 2 POST.
  void AddUpload(const std::string& name, const std::string& password, const std::string& credentials) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_uploads[name] = {password, credentials, {}};
  }
  // The bytes uploaded to the mountpoint so far.
  std::string Uploaded(const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_uploads.find(name);
    return it == m_uploads.end() ? std::string() : it->second.bytes;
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
  struct UPLOAD {
    std::string password;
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
    const std::size_t headerEnd = request.find("\r\n\r\n") + 4;
    if (request.rfind("SOURCE ", 0) == 0 || request.rfind("POST ", 0) == 0) {
      return Upload(fd, request.substr(0, headerEnd), request.substr(headerEnd));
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

  // The first line's mountpoint: the word that starts with "/" (a proxy's URL cut to its path).
  static std::string MountpointOf(const std::string& line) {
    const std::size_t slash = line.find(" /");
    if (slash == std::string::npos) return {};
    const std::size_t end = line.find(' ', slash + 1);
    return line.substr(slash + 2, end == std::string::npos ? std::string::npos : end - slash - 2);
  }

  void Upload(int fd, const std::string& header, std::string body) {
    const bool v2 = header.rfind("POST ", 0) == 0;
    const std::string line = header.substr(0, header.find("\r\n"));
    const std::string name = MountpointOf(line);
    std::string answer = v2 ? "HTTP/1.1 404 Not Found\r\n\r\n" : "ERROR - Bad Mountpoint\r\n";
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_requests.push_back(header);
      const auto it = m_uploads.find(name);
      if (it != m_uploads.end()) {
        const bool allowed =
            v2 ? header.find("Authorization: Basic " + it->second.credentials + "\r\n") != std::string::npos
               : line == "SOURCE " + it->second.password + " /" + name;
        if (allowed) {
          answer = v2 ? "HTTP/1.1 200 OK\r\nNtrip-Version: Ntrip/2.0\r\n\r\n" : "ICY 200 OK\r\n";
        } else {
          answer = v2 ? "HTTP/1.1 401 Unauthorized\r\n\r\n" : "ERROR - Bad Password\r\n";
        }
      }
    }
    Send(fd, answer);
    if (answer.find(" 200 ") == std::string::npos) return Close(fd);
    // The stream until the server or the caster ends it; a version 2 stream comes in chunks.
    std::string raw = std::move(body);
    char buffer[1024];
    while (true) {
      Keep(name, v2, raw);
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      raw.append(buffer, static_cast<std::size_t>(n));
    }
    Close(fd);
  }

  // Moves the whole bytes of raw into the mountpoint's record (chunks only once complete).
  void Keep(const std::string& name, bool chunked, std::string& raw) {
    std::string data;
    if (!chunked) {
      data.swap(raw);
    } else {
      while (true) {
        const std::size_t sizeEnd = raw.find("\r\n");
        if (sizeEnd == std::string::npos) break;
        const std::size_t size = std::stoul(raw.substr(0, sizeEnd), nullptr, 16);
        if (raw.size() < sizeEnd + 2 + size + 2) break;
        data += raw.substr(sizeEnd + 2, size);
        raw.erase(0, sizeEnd + 2 + size + 2);
      }
    }
    if (data.empty()) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_uploads[name].bytes += data;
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
  std::map<std::string, UPLOAD> m_uploads;
  std::vector<std::string> m_requests;
  std::list<int> m_open;
  bool m_stopped = false;
  std::thread m_accept;
  std::list<std::thread> m_connections;  // joined by Stop
};

}  // namespace ferrox::test
