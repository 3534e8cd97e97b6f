#include "internal/netsocket.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>

#include "corvelport/netports.h"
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

struct NetsocketLookup {
  std::mutex mutex;
  int rc = 0;
  int err = 0;
  addrinfo* result = nullptr;
  UniqueFd done;
  ~NetsocketLookup() {
    if (result) ::freeaddrinfo(result);
  }
};

// getaddrinfo cannot be interrupted, so it runs on its own thread; an abort or time-out leaves it
// to finish alone (it owns a share of the lookup).
std::shared_ptr<NetsocketLookup> Resolve(const std::string& host, const std::string& service, int socketType,
                                int flags, AbortToken& token, std::uint64_t deadlineMs) {
  auto lookup = std::make_shared<NetsocketLookup>();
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

}  // namespace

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

int FinishConnect(int fd, AbortToken& token, std::uint64_t deadlineMs) {
  if (WaitFdOrAbort(fd, POLLOUT, token, deadlineMs) == 0) return ETIMEDOUT;
  int err = 0;
  socklen_t len = sizeof err;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return errno;
  return err;
}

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

UniqueFd ConnectAddress(const IPortAddr& address, int socketType, AbortToken& token) {
  return ConnectSocket(Utf8(address.GetPhysicalName()), Utf8(address.GetService()), socketType,
                       Utf8(address.GetAdapter()), token,
                       pellard::GetClock()->DeadlineAfter(kConnectTimeoutMs));
}

}  // namespace corvel::detail
