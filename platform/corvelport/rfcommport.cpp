/*
 * Connects a Bluetooth RFCOMM stream socket and hands it over as the port's channel. Connect takes
 * the device and channel number from the port address, starts a non-blocking connect and lets
 * FinishConnect wait under a deadline and the abort token. A separate check looks for an adapter
 * in sysfs.
 */
#include <dirent.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "corvelport/netports.h"
#include "internal/netsocket.h"
#include "pellard/clock.h"

namespace corvel::detail {

namespace {

// The kernel's RFCOMM socket address (no Bluetooth headers are needed for it).
constexpr int kRfcommportAfBluetooth = 31;
constexpr int kBtProtoRfcomm = 3;
// Passed to connect as raw memory, so the order and types of the fields must match the kernel's
// layout.
struct SockAddrRc {
  sa_family_t family;
  std::uint8_t bdaddr[6];  // least significant byte first
  std::uint8_t channel;
};

}  // namespace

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
    // Only whole numbers from 1 to 30 pass: 2.5 truncates to 2, differs from v and is refused.
    if (!ok || v < 1 || v > 30 || v != static_cast<unsigned>(v))
      ThrowError(87, L"RFCOMM channel out of range");
    channelNumber = static_cast<unsigned>(v);
  }
  auto channel = std::make_unique<FdChannel>();
  channel->fd.Reset(::socket(kRfcommportAfBluetooth, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, kBtProtoRfcomm));
  if (!channel->fd) {
    const int err = errno;
    if (err == EAFNOSUPPORT || err == EPROTONOSUPPORT) ThrowError(1167, L"this machine has no Bluetooth");
    ThrowError(pellard::ErrnoToCode(err));
  }
  SockAddrRc sa{};
  sa.family = kRfcommportAfBluetooth;
  // Byte i takes bits 8i to 8i+7: for 0x0123456789AB, bdaddr[0] is 0xAB and bdaddr[5] is 0x01.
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
  // Without MSG_NOSIGNAL, sending after the peer has closed would raise SIGPIPE, which by default
  // ends the process; with it the call fails with EPIPE.
  return ::send(fd, data, n, MSG_NOSIGNAL);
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
