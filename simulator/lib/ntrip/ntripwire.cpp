/*
 * Builds NTRIP requests from a connection's settings and carries them over non-blocking IPv4
 * sockets. A caller connects, sends a request, then reads the header, which also hands over the
 * stream bytes that arrived with it. FetchSourceTable runs that whole sequence itself and closes
 * its socket, while Connect leaves the descriptor to its caller. The waits for a connection and
 * for input share one helper, driven either by a wake descriptor or by a time limit.
 */
#include "simulator/lib/ntrip/ntripwire.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace ferrox::sim::ntrip {

namespace {

constexpr char kNtripwireAgent[] = "NTRIP FerroxSimulator/1.0";
constexpr std::string_view kEndOfTable = "ENDSOURCETABLE";

// Waits for the events on fd: the revents, 0 when woken or out of time.
int WaitFor(int fd, short events, CWakeFd* wake, int guardMs) {
  // With a wake given, guardMs is ignored and the wait has no time limit from here.
  if (wake) return wake->Wait(fd, events);
  pollfd p{fd, events, 0};
  const int n = ::poll(&p, 1, guardMs);
  return n > 0 ? p.revents : 0;
}

std::string Credentials(const CLIENT_SETTINGS& s) {
  // With both empty the header is left out entirely. User "a" and password "b" encode "a:b" as
  // "YTpi".
  if (s.user.empty() && s.password.empty()) return {};
  return "Authorization: Basic " + Base64(s.user + ":" + s.password) + "\r\n";
}

std::string NtripwireTarget(const CLIENT_SETTINGS& s, std::string_view path) {
  // A proxy needs the absolute URL to know which caster to contact; a direct connection sends just
  // the path.
  if (s.proxyAddress.empty()) return std::string(path);
  return "http://" + s.casterAddress + ":" + std::to_string(s.casterPort) + std::string(path);
}

std::string Request(const CLIENT_SETTINGS& s, std::string_view path) {
  const bool v2 = s.protocol == "http";
  std::string r = "GET " + NtripwireTarget(s, path) + (v2 ? " HTTP/1.1\r\n" : " HTTP/1.0\r\n");
  // Host names the caster even when the socket goes to a proxy.
  if (v2) r += "Host: " + s.casterAddress + ":" + std::to_string(s.casterPort) + "\r\nNtrip-Version: Ntrip/2.0\r\n";
  r += std::string("User-Agent: ") + kNtripwireAgent + "\r\n";
  r += Credentials(s);
  r += "\r\n";
  return r;
}

}  // namespace

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (const int shift : {18, 12, 6, 0}) out += kDigits[(v >> shift) & 0x3F];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes are left over. They sit at the top of the 24 bits and "=" fills the missing
    // digits: "M" (0x4D) gives digits 19 and 16, so "TQ==".
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kDigits[(v >> 18) & 0x3F];
    out += kDigits[(v >> 12) & 0x3F];
    out += rest == 2 ? kDigits[(v >> 6) & 0x3F] : '=';
    out += '=';
  }
  return out;
}

bool FromBase64(std::string_view text, std::string& bytes) {
  bytes.clear();
  unsigned v = 0;
  int bits = 0;
  std::size_t padding = 0;
  for (const char c : text) {
    int digit = -1;
    if (c >= 'A' && c <= 'Z') digit = c - 'A';
    else if (c >= 'a' && c <= 'z') digit = c - 'a' + 26;
    else if (c >= '0' && c <= '9') digit = c - '0' + 52;
    else if (c == '+') digit = 62;
    else if (c == '/') digit = 63;
    else if (c == '=') {
      ++padding;
      continue;
    }
    // Padding may stand only at the end, so a digit after "=" refuses the text. The bytes decoded
    // so far stay in the output.
    if (digit < 0 || padding > 0) return false;
    // Older bits shift out of the top of v harmlessly: fewer than 8 bits are pending between
    // digits, and the mask below takes just the next byte.
    v = (v << 6) | static_cast<unsigned>(digit);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((v >> bits) & 0xFF);
    }
  }
  // Empty text passes and gives no bytes.
  return padding <= 2 && (text.size() % 4) == 0;
}

std::string Chunk(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string size;
  // Hex digits are put in front, lowest first: 26 bytes give "A", then "1A". The size.empty() test
  // forces one digit for no bytes, giving "0", which in chunked encoding marks the end of the
  // body. Don't pass empty data while the stream should go on.
  for (std::size_t n = bytes.size(); size.empty() || n != 0; n >>= 4) size.insert(size.begin(), kHex[n & 0xF]);
  return size + "\r\n" + bytes + "\r\n";
}

std::string StreamRequest(const CLIENT_SETTINGS& settings) {
  return Request(settings, "/" + settings.mountpoint);
}

std::string TableRequest(const CLIENT_SETTINGS& settings) {
  return Request(settings, "/");
}

std::string UploadRequest(const CLIENT_SETTINGS& s) {
  const std::string path = NtripwireTarget(s, "/" + s.mountpoint);
  // Any protocol other than "http" takes this form, which sends the password without the user
  // name.
  if (s.protocol != "http") {
    return "SOURCE " + s.password + " " + path + "\r\nSource-Agent: " + kNtripwireAgent + "\r\n\r\n";
  }
  return "POST " + path + " HTTP/1.1\r\nHost: " + s.casterAddress + ":" + std::to_string(s.casterPort) +
         "\r\nNtrip-Version: Ntrip/2.0\r\nUser-Agent: " + kNtripwireAgent + "\r\n" + Credentials(s) +
         "Content-Type: gnss/data\r\nTransfer-Encoding: chunked\r\n\r\n";
}

bool Accepted(std::string_view answer) {
  return answer.starts_with("ICY 200") || answer.starts_with("HTTP/1.1 200") || answer.starts_with("HTTP/1.0 200");
}

int Connect(const CLIENT_SETTINGS& settings, CWakeFd* wake, int guardMs, std::string& error) {
  const bool proxy = !settings.proxyAddress.empty();
  const std::string host = proxy ? settings.proxyAddress : settings.casterAddress;
  const std::uint16_t port = proxy ? settings.proxyPort : settings.casterPort;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // The host is tested first, so an empty address is refused without a lookup.
  if (host.empty() || ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
    error = "caster address not resolved";
    return -1;
  }
  // Non-blocking, so that connect returns at once and the wait for it can be cut short by the wake
  // or the guard.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    ::freeaddrinfo(found);
    error = "no socket";
    return -1;
  }
  int rc = ::connect(fd, found->ai_addr, found->ai_addrlen);
  ::freeaddrinfo(found);
  if (rc != 0 && errno == EINPROGRESS) {
    const int revents = WaitFor(fd, POLLOUT, wake, guardMs);
    // Writable means that the attempt has ended, not that it succeeded; SO_ERROR tells which. A
    // wait that was woken or timed out has no events and counts as unreachable too.
    int soError = 0;
    socklen_t len = sizeof soError;
    rc = revents != 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) == 0 && soError == 0 ? 0 : -1;
  }
  if (rc != 0) {
    ::close(fd);
    error = proxy ? "proxy unreachable" : "caster unreachable";
    return -1;
  }
  // The descriptor stays non-blocking, which SendAll and ReadSome handle through EAGAIN.
  return fd;
}

bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE could end the
    // process.
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      // A full send buffer gets one second to drain each time. This wait does not watch a wake
      // descriptor.
      if (::poll(&p, 1, 1000) <= 0) return false;
      continue;
    }
    if (n <= 0) return false;
    // send may take part of the data, so the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

int ReadSome(int fd, std::string& into, CWakeFd* wake, int guardMs) {
  if (WaitFor(fd, POLLIN, wake, guardMs) == 0) return -2;
  char buffer[4096];
  const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
  // Readiness can prove false by the time of the read; the wait then starts again with the full
  // guard.
  if (n < 0) return errno == EAGAIN ? ReadSome(fd, into, wake, guardMs) : -1;
  into.append(buffer, static_cast<std::size_t>(n));
  return static_cast<int>(n);
}

bool ReadHeader(int fd, std::string& header, std::string& body, CWakeFd* wake, int guardMs) {
  std::string got;
  while (true) {
    // A version 1 caster ends a stream's answer with one line ("ICY 200 OK" and CR LF) only when
    // it sends data at once; the blank line ends every other answer.
    std::size_t end = got.find("\r\n\r\n");
    if (end != std::string::npos) {
      header = got.substr(0, end);
      body = got.substr(end + 4);
      return true;
    }
    if (got.rfind("ICY 200 OK\r\n", 0) == 0) {
      header = "ICY 200 OK";
      // 12 is the length of "ICY 200 OK" with its CR LF; what follows already belongs to the
      // stream.
      body = got.substr(12);
      if (body.rfind("\r\n", 0) == 0) body.erase(0, 2);
      return true;
    }
    // Closed, failed, woken and timed out all end here alike, with header and body left untouched.
    if (ReadSome(fd, got, wake, guardMs) <= 0) return false;
  }
}

bool FetchSourceTable(const CLIENT_SETTINGS& settings, int guardMs, std::string& table, std::string& error) {
  const int fd = Connect(settings, nullptr, guardMs, error);
  if (fd < 0) {
    // Connect gives a bare reason; it is wrapped here in the form the receiver's errors have.
    error = "{6,," + error + "}";
    return false;
  }
  std::string header, body;
  bool ok = SendAll(fd, TableRequest(settings)) && ReadHeader(fd, header, body, nullptr, guardMs);
  if (!ok) {
    error = "{6,,no answer from the caster}";
  } else if (header.rfind("SOURCETABLE 200", 0) != 0 && header.rfind("HTTP/1.1 200", 0) != 0) {
    ok = false;
    error = "{6,,caster refused the request}";
  } else {
    // The first table bytes may have come with the header, so body is searched before reading
    // more.
    while (body.find(kEndOfTable) == std::string::npos) {
      const int n = ReadSome(fd, body, nullptr, guardMs);
      // A peer that closes without the end line still counts as success, with the lines received
      // so far.
      if (n == 0) break;
      if (n < 0) {
        ok = false;
        error = "{6,,no answer from the caster}";
        break;
      }
    }
  }
  ::close(fd);
  // table is cleared only after this point, so a failure leaves the caller's text as it was.
  if (!ok) return false;
  // The lines as the receiver gives them: joined by CR LF, without the end line.
  table.clear();
  std::size_t start = 0;
  while (start < body.size()) {
    // Lines end at LF and lose a trailing CR; blank ones are dropped. "A", an empty line, "B" and
    // the end line give "A", CR LF, "B".
    std::size_t end = body.find('\n', start);
    if (end == std::string::npos) end = body.size();
    std::string line = body.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
    if (line.empty()) continue;
    if (line == kEndOfTable) break;
    if (!table.empty()) table += "\r\n";
    table += line;
  }
  return true;
}

}  // namespace ferrox::sim::ntrip
