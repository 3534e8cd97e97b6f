#include "corvelport/netports.h"

#include <dirent.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "corvel/IPortAddr.h"
#include "pellard/clock.h"

namespace corvel::detail {

namespace {

// Name-lookup failures as the program's codes (the platform's socket codes).
std::uint32_t LookupCode(int rc) {
  switch (rc) {
    case EAI_AGAIN:
      return 11002;
    case EAI_SERVICE:
      return 10109;
    case EAI_SYSTEM:
      return pellard::ErrnoToCode(errno);
    case EAI_MEMORY:
      return 8;
    default:
      return 11001;
  }
}

[[noreturn]] void Throw(std::uint32_t code, pellard::ustring context) {
  throw pellard::CWinException(PELLARD_HERE, kPortCategory, code, std::move(context));
}

struct Lookup {
  std::mutex mutex;
  int rc = 0;
  int err = 0;
  addrinfo* result = nullptr;
  UniqueFd done;
  ~Lookup() {
    if (result) ::freeaddrinfo(result);
  }
};

// getaddrinfo cannot be interrupted, so it runs on its own thread; an abort or time-out leaves it
// to finish alone (it owns a share of the lookup).
std::shared_ptr<Lookup> Resolve(const std::string& host, const std::string& service, int socketType,
                                int flags, AbortToken& token, std::uint64_t deadlineMs) {
  auto lookup = std::make_shared<Lookup>();
  lookup->done.Reset(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
  if (!lookup->done) Throw(pellard::ErrnoToCode(errno), L"eventfd");
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = socketType;
  hints.ai_flags = flags;
  std::thread([lookup, host, service, hints] {
    addrinfo* result = nullptr;
    const int rc = ::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &result);
    const int err = errno;
    {
      std::lock_guard<std::mutex> lock(lookup->mutex);
      lookup->rc = rc;
      lookup->err = err;
      lookup->result = result;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t w = ::write(lookup->done.Get(), &one, sizeof one);
  }).detach();
  if (WaitFdOrAbort(lookup->done.Get(), POLLIN, token, deadlineMs) == 0) {
    Throw(1460, pellard::ustring::fromUtf8("looking up " + host));
  }
  std::lock_guard<std::mutex> lock(lookup->mutex);
  if (lookup->rc != 0) {
    errno = lookup->err;
    Throw(LookupCode(lookup->rc),
          pellard::ustring::fromUtf8("cannot resolve \"" + host + ":" + service + "\""));
  }
  return lookup;
}

void BindAdapter(int fd, int family, const std::string& adapter) {
  addrinfo hints{};
  hints.ai_family = family;
  hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
  addrinfo* local = nullptr;
  if (::getaddrinfo(adapter.c_str(), nullptr, &hints, &local) == 0) {
    const int rc = ::bind(fd, local->ai_addr, local->ai_addrlen);
    const int err = errno;
    ::freeaddrinfo(local);
    if (rc != 0)
      Throw(pellard::ErrnoToCode(err), pellard::ustring::fromUtf8("binding to adapter " + adapter));
    return;
  }
  // Not an address: an interface name.
  if (::setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, adapter.c_str(),
                   static_cast<socklen_t>(adapter.size())) != 0) {
    Throw(pellard::ErrnoToCode(errno), pellard::ustring::fromUtf8("binding to interface " + adapter));
  }
}

std::string Utf8(const pellard::ustring& s) {
  pellard::ustring t = s;
  t.trim(L" \t");
  return t.toUtf8();
}

pellard::ustring NetDisplay(const std::shared_ptr<const IPortAddr>& address) {
  if (!address) return L"network port";
  const pellard::ustring host = address->GetPhysicalName();
  const pellard::ustring service = address->GetService();
  if (host.find(L':') != pellard::ustring::npos) return L"[" + host + L"]:" + service;
  return host + L":" + service;
}

// Waits for a non-blocking connect to finish; returns 0 or the socket error.
int FinishConnect(int fd, AbortToken& token, std::uint64_t deadlineMs) {
  if (WaitFdOrAbort(fd, POLLOUT, token, deadlineMs) == 0) return ETIMEDOUT;
  int err = 0;
  socklen_t len = sizeof err;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return errno;
  return err;
}

// The kernel's RFCOMM socket address (no Bluetooth headers are needed for it).
constexpr int kAfBluetooth = 31;
constexpr int kBtProtoRfcomm = 3;
struct SockAddrRc {
  sa_family_t family;
  std::uint8_t bdaddr[6];  // least significant byte first
  std::uint8_t channel;
};

}  // namespace

UniqueFd ConnectSocket(const std::string& host, const std::string& service, int socketType,
                       const std::string& adapter, AbortToken& token, std::uint64_t deadlineMs) {
  if (host.empty() || service.empty()) Throw(87, L"no host or service");
  auto lookup = Resolve(host, service, socketType, 0, token, deadlineMs);
  int lastError = ECONNREFUSED;
  for (addrinfo* ai = lookup->result; ai; ai = ai->ai_next) {
    UniqueFd fd(::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol));
    if (!fd) {
      lastError = errno;
      continue;
    }
    if (!adapter.empty()) BindAdapter(fd.Get(), ai->ai_family, adapter);
    int err = 0;
    if (::connect(fd.Get(), ai->ai_addr, ai->ai_addrlen) != 0) {
      err = errno;
      if (err == EINPROGRESS) err = FinishConnect(fd.Get(), token, deadlineMs);
    }
    if (err == 0) return fd;
    lastError = err;
    if (err == ETIMEDOUT) break;  // the deadline is spent
  }
  Throw(pellard::ErrnoToCode(lastError), pellard::ustring::fromUtf8("connecting to " + host + ":" + service));
}

// --- TCP -----------------------------------------------------------------------------------------

CTcpPort::CTcpPort(std::shared_ptr<const IPortAddr> address) : CFdPort(address, NetDisplay(address)) {}

CTcpPort::~CTcpPort() {
  Close();
}

std::unique_ptr<Channel> CTcpPort::Connect(AbortToken& token) {
  auto address = GetAddress();
  if (!address) ThrowError(87, L"no address");
  auto channel = std::make_unique<FdChannel>();
  channel->fd = ConnectSocket(Utf8(address->GetPhysicalName()), Utf8(address->GetService()), SOCK_STREAM,
                              Utf8(address->GetAdapter()), token,
                              pellard::GetClock()->DeadlineAfter(kConnectTimeoutMs));
  const int one = 1;
  ::setsockopt(channel->fd.Get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  ::setsockopt(channel->fd.Get(), SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
  return channel;
}

ssize_t CTcpPort::ReadSome(int fd, void* buffer, std::size_t n) {
  return ::recv(fd, buffer, n, 0);
}

ssize_t CTcpPort::WriteSome(int fd, const void* data, std::size_t n) {
  return ::send(fd, data, n, MSG_NOSIGNAL);
}

// --- UDP -----------------------------------------------------------------------------------------

namespace {
PortLimits DatagramLimits() {
  PortLimits limits;
  limits.datagrams = true;
  return limits;
}
}  // namespace

CUdpPort::CUdpPort(std::shared_ptr<const IPortAddr> address)
    : CFdPort(address, NetDisplay(address), DatagramLimits()) {}

CUdpPort::~CUdpPort() {
  Close();
}

std::unique_ptr<Channel> CUdpPort::Connect(AbortToken& token) {
  auto address = GetAddress();
  if (!address) ThrowError(87, L"no address");
  auto channel = std::make_unique<FdChannel>();
  channel->fd = ConnectSocket(Utf8(address->GetPhysicalName()), Utf8(address->GetService()), SOCK_DGRAM,
                              Utf8(address->GetAdapter()), token,
                              pellard::GetClock()->DeadlineAfter(kConnectTimeoutMs));
  return channel;
}

ssize_t CUdpPort::ReadSome(int fd, void* buffer, std::size_t n) {
  return ::recv(fd, buffer, n, 0);
}

ssize_t CUdpPort::WriteSome(int fd, const void* data, std::size_t n) {
  return ::send(fd, data, n, MSG_NOSIGNAL);
}

bool CUdpPort::IsTransientError(int err) const {
  if (err == ECONNREFUSED) {
    ++m_refused;
    return true;
  }
  return CFdPort::IsTransientError(err);
}

// --- Bluetooth RFCOMM ----------------------------------------------------------------------------

CRfcommPort::CRfcommPort(std::shared_ptr<const IPortAddr> address)
    : CFdPort(address, address ? address->GetPhysicalName() : pellard::ustring(L"Bluetooth port")) {}

CRfcommPort::~CRfcommPort() {
  Close();
}

std::unique_ptr<Channel> CRfcommPort::Connect(AbortToken& token) {
  auto address = GetAddress();
  if (!address) ThrowError(87, L"no address");
  const std::uint64_t device = CBluetoothPortAddr::Str2BluetoothAddr(address->GetPhysicalName());
  if (device == 0) ThrowError(87, L"no Bluetooth address");
  unsigned channelNumber = 1;
  const pellard::ustring service = address->GetService();
  if (!service.empty()) {
    bool ok = false;
    const double v = pellard::strtod(service, &ok);
    if (!ok || v < 1 || v > 30 || v != static_cast<unsigned>(v))
      ThrowError(87, L"RFCOMM channel out of range");
    channelNumber = static_cast<unsigned>(v);
  }
  auto channel = std::make_unique<FdChannel>();
  channel->fd.Reset(::socket(kAfBluetooth, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, kBtProtoRfcomm));
  if (!channel->fd) {
    const int err = errno;
    if (err == EAFNOSUPPORT || err == EPROTONOSUPPORT) ThrowError(1167, L"this machine has no Bluetooth");
    ThrowError(pellard::ErrnoToCode(err));
  }
  SockAddrRc sa{};
  sa.family = kAfBluetooth;
  for (int i = 0; i < 6; ++i) sa.bdaddr[i] = static_cast<std::uint8_t>(device >> (8 * i));
  sa.channel = static_cast<std::uint8_t>(channelNumber);
  int err = 0;
  if (::connect(channel->fd.Get(), reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
    err = errno;
    if (err == EINPROGRESS) {
      err = FinishConnect(channel->fd.Get(), token, pellard::GetClock()->DeadlineAfter(kConnectTimeoutMs));
    }
  }
  if (err != 0) ThrowError(pellard::ErrnoToCode(err), L"connecting");
  return channel;
}

ssize_t CRfcommPort::WriteSome(int fd, const void* data, std::size_t n) {
  return ::send(fd, data, n, MSG_NOSIGNAL);
}

// --- Bluetooth LE ------------------------------------------------------------------------------------

CBlePort::CBlePort(std::shared_ptr<const IPortAddr> address)
    : CPortCore(address, address ? address->GetPhysicalName() : pellard::ustring(L"Bluetooth LE port")) {}

std::unique_ptr<Channel> CBlePort::Connect(AbortToken& token) {
  (void)token;
  ThrowError(50, L"no Bluetooth LE serial profile is known");
}

bool HasBluetoothAdapter() {
  DIR* dir = ::opendir("/sys/class/bluetooth");
  if (!dir) return false;
  bool found = false;
  while (dirent* e = ::readdir(dir)) {
    if (std::strncmp(e->d_name, "hci", 3) == 0) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace corvel::detail
