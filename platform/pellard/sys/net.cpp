#include "pellard/net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "pellard/exception.h"

namespace pellard {

namespace {

constexpr const wchar_t* kNetCategory = L"Network";

[[noreturn]] void NetRaise(std::uint32_t code) {
  throw CWinException(PELLARD_HERE, kNetCategory, code);
}

// Address texts are ASCII; anything else cannot be one.
bool Narrow(std::wstring_view text, std::string& out) {
  out.clear();
  for (wchar_t c : text) {
    if (c <= 0 || c >= 0x7F) return false;
    out += static_cast<char>(c);
  }
  return true;
}

bool ParseIPv4(std::wstring_view text, std::uint8_t out[4]) {
  int part = 0;
  std::size_t i = 0;
  for (;;) {
    if (i >= text.size() || text[i] < L'0' || text[i] > L'9') return false;
    const std::size_t start = i;
    unsigned value = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
      value = value * 10 + static_cast<unsigned>(text[i] - L'0');
      if (value > 255 || i - start >= 3) return false;
      ++i;
    }
    if (i - start > 1 && text[start] == L'0') return false;
    out[part++] = static_cast<std::uint8_t>(value);
    if (part == 4) return i == text.size();
    if (i >= text.size() || text[i] != L'.') return false;
    ++i;
  }
}

bool ParseIPv6(std::wstring_view text, std::uint8_t out[16]) {
  std::string narrow;
  if (text.empty() || !Narrow(text, narrow)) return false;
  // Zones ("%eth0") and prefixes are not part of an address.
  if (narrow.find_first_of("%/") != std::string::npos) return false;
  in6_addr a{};
  if (::inet_pton(AF_INET6, narrow.c_str(), &a) != 1) return false;
  std::memcpy(out, &a, 16);
  return true;
}

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

bool DefaultLookup(const std::string& host, std::array<std::uint8_t, 4>& out) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || !list) return false;
  bool found = false;
  for (addrinfo* p = list; p; p = p->ai_next) {
    if (p->ai_family == AF_INET && p->ai_addr) {
      const auto* sin = reinterpret_cast<const sockaddr_in*>(p->ai_addr);
      std::memcpy(out.data(), &sin->sin_addr, 4);
      found = true;
      break;
    }
  }
  ::freeaddrinfo(list);
  return found;
}

// Runs job on a detached worker and waits for it, the cancel event or the time-out. The worker's
// state is shared, so an abandoned worker finishes safely on its own.
template <class State>
void WaitForWorker(const std::shared_ptr<State>& state, std::uint32_t timeoutMs, Waitable* cancel,
                   void (*job)(State&)) {
  try {
    std::thread([state, job] {
      job(*state);
      state->done.Set();
    }).detach();
  } catch (const std::system_error& e) {
    NetRaise(ErrnoToCode(e.code().value()));
  }
  WaitHandle done = state->done;
  Waitable* const both[] = {&done, cancel};
  const std::uint32_t r = WaitAny(std::span<Waitable* const>(both, cancel ? 2 : 1), timeoutMs);
  if (r == WAIT_OBJECT_0) return;
  state->Abandon();
  if (r == WAIT_OBJECT_0 + 1) NetRaise(1223);
  if (r == WAIT_TIMEOUT) NetRaise(1460);
  NetRaise(1359);
}

struct LookupState {
  WaitHandle done = WaitHandle::Create(true, false);
  HostLookup lookup;
  std::string host;
  std::array<std::uint8_t, 4> address{};
  bool found = false;
  void Abandon() {}
};

struct ConnectState {
  WaitHandle done = WaitHandle::Create(true, false);
  int socket = -1;
  int wake = -1;  // eventfd: ends the worker's poll when the caller gives up
  int error = 0;
  ~ConnectState() {
    if (socket >= 0) ::close(socket);
    if (wake >= 0) ::close(wake);
  }
  void Abandon() {
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wake, &one, sizeof one);
  }
};

void RunLookup(LookupState& s) {
  try {
    s.found = s.lookup(s.host, s.address);
  } catch (...) {
    s.found = false;
  }
}

void RunConnectWait(ConnectState& s) {
  pollfd fds[2] = {{s.socket, POLLOUT, 0}, {s.wake, POLLIN, 0}};
  for (;;) {
    const int n = ::poll(fds, 2, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      s.error = errno;
      return;
    }
    if (fds[1].revents) {
      s.error = ECANCELED;
      return;
    }
    if (fds[0].revents) break;
  }
  int err = 0;
  socklen_t len = sizeof err;
  if (::getsockopt(s.socket, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
  s.error = err;
}

}  // namespace

int ValidateIPv4(std::wstring_view text) {
  std::uint8_t b[4];
  return ParseIPv4(text, b) ? ADDRESS_FAMILY_IPV4 : 0;
}

int ValidateIPv6(std::wstring_view text) {
  std::uint8_t b[16];
  return ParseIPv6(text, b) ? ADDRESS_FAMILY_IPV6 : 0;
}

int CompareIPv4(std::wstring_view a, std::wstring_view b) {
  std::uint8_t x[4] = {}, y[4] = {};
  if (!ParseIPv4(a, x)) std::memset(x, 0, 4);
  if (!ParseIPv4(b, y)) std::memset(y, 0, 4);
  const int order = std::memcmp(x, y, 4);  // network order compares like the numbers
  return (order > 0) - (order < 0);
}

bool SOCKET_ADDRESS_EX::StringToAddress(std::wstring_view text) {
  family = 0;
  bytes.fill(0);
  if (ParseIPv4(text, bytes.data())) {
    family = ADDRESS_FAMILY_IPV4;
    return true;
  }
  std::wstring_view inner = text;
  if (inner.size() >= 2 && inner.front() == L'[' && inner.back() == L']')
    inner = inner.substr(1, inner.size() - 2);
  if (ParseIPv6(inner, bytes.data())) {
    family = ADDRESS_FAMILY_IPV6;
    return true;
  }
  bytes.fill(0);
  return false;
}

ustring SOCKET_ADDRESS_EX::ToString() const {
  char buf[INET6_ADDRSTRLEN] = {};
  if (family == ADDRESS_FAMILY_IPV4) {
    if (!::inet_ntop(AF_INET, bytes.data(), buf, sizeof buf)) return {};
  } else if (family == ADDRESS_FAMILY_IPV6) {
    if (!::inet_ntop(AF_INET6, bytes.data(), buf, sizeof buf)) return {};
  } else {
    return {};
  }
  return ustring::fromUtf8(buf);
}

std::vector<std::uint8_t> String2MAC(std::wstring_view text) {
  std::vector<std::uint8_t> out;
  wchar_t sep = 0;
  if (text.size() == 17) {
    sep = text[2];
    if (sep != L':' && sep != L'-') return {};
  } else if (text.size() != 12) {
    return {};
  }
  const std::size_t step = sep ? 3 : 2;
  for (std::size_t i = 0; i < 6; ++i) {
    const std::size_t at = i * step;
    if (sep && i > 0 && text[at - 1] != sep) return {};
    const int hi = HexDigit(text[at]), lo = HexDigit(text[at + 1]);
    if (hi < 0 || lo < 0) return {};
    out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return out;
}

ustring MAC2String(std::span<const std::uint8_t> mac, wchar_t separator, int letterCase) {
  const wchar_t* digits = letterCase == 0 ? L"0123456789abcdef" : L"0123456789ABCDEF";
  ustring out;
  for (std::size_t i = 0; i < mac.size(); ++i) {
    if (i > 0 && separator) out += separator;
    out += digits[mac[i] >> 4];
    out += digits[mac[i] & 0xF];
  }
  return out;
}

SOCKET_ADDRESS_EX ResolveHostIPv4(std::wstring_view host, std::uint32_t timeoutMs, Waitable* cancel,
                                  const HostLookup& lookup) {
  SOCKET_ADDRESS_EX result;
  if (ParseIPv4(host, result.bytes.data())) {
    result.family = ADDRESS_FAMILY_IPV4;
    return result;
  }
  if (host.empty()) NetRaise(ERROR_HOST_NOT_FOUND);
  auto state = std::make_shared<LookupState>();
  state->lookup = lookup ? lookup : HostLookup(DefaultLookup);
  state->host = ustring(host).toUtf8();
  WaitForWorker(state, timeoutMs, cancel, &RunLookup);
  if (!state->found) NetRaise(ERROR_HOST_NOT_FOUND);
  result.family = ADDRESS_FAMILY_IPV4;
  std::memcpy(result.bytes.data(), state->address.data(), 4);
  return result;
}

void TestTcpConnect(const SOCKET_ADDRESS_EX& address, std::uint16_t port, std::uint32_t timeoutMs,
                    Waitable* cancel) {
  sockaddr_storage ss{};
  socklen_t len = 0;
  int domain;
  if (address.family == ADDRESS_FAMILY_IPV4) {
    auto* sin = reinterpret_cast<sockaddr_in*>(&ss);
    sin->sin_family = AF_INET;
    sin->sin_port = htons(port);
    std::memcpy(&sin->sin_addr, address.bytes.data(), 4);
    len = sizeof(sockaddr_in);
    domain = AF_INET;
  } else if (address.family == ADDRESS_FAMILY_IPV6) {
    auto* sin6 = reinterpret_cast<sockaddr_in6*>(&ss);
    sin6->sin6_family = AF_INET6;
    sin6->sin6_port = htons(port);
    std::memcpy(&sin6->sin6_addr, address.bytes.data(), 16);
    len = sizeof(sockaddr_in6);
    domain = AF_INET6;
  } else {
    NetRaise(87);
  }

  auto state = std::make_shared<ConnectState>();
  state->socket = ::socket(domain, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
  if (state->socket < 0) NetRaise(ErrnoToCode(errno));
  if (::connect(state->socket, reinterpret_cast<const sockaddr*>(&ss), len) == 0) return;
  if (errno != EINPROGRESS) NetRaise(ErrnoToCode(errno));

  state->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (state->wake < 0) NetRaise(ErrnoToCode(errno));
  WaitForWorker(state, timeoutMs, cancel, &RunConnectWait);
  if (state->error != 0) NetRaise(ErrnoToCode(state->error));
}

ustring FormatServicePort(std::uint16_t port, const char* protocol) {
  servent entry{};
  servent* found = nullptr;
  char buf[1024];
  const ustring number = ustring::format(L"%u", static_cast<unsigned>(port));
  if (::getservbyport_r(htons(port), protocol, &entry, buf, sizeof buf, &found) != 0 || !found ||
      !found->s_name)
    return number;
  return ustring::format(L"%ls (%ls)", number, ustring::fromUtf8(found->s_name));
}

}  // namespace pellard
