/*
 * Runs a serial device as a descriptor-based port. Connect opens the device, makes it raw, applies
 * the stored settings and records whether it has modem lines, which later decides what Tick,
 * GetLineStatus and CallFunction can do. Settings may change while the port is closed; they are
 * kept for the next Connect. m_configMutex guards the settings and the modem-line state, which
 * callers share with the polling in Tick.
 */
#include "corvelport/serialport.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "internal/escape.h"
#include "corvelport/portname.h"
#include "pellard/clock.h"
#include "pellard/winconst.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"

namespace corvel::detail {

namespace {

struct Line {
  const wchar_t* name;
  int bit;
};
// In the order the terminal shows them.
constexpr Line kLines[] = {
    {L"CTS", TIOCM_CTS}, {L"DSR", TIOCM_DSR}, {L"RING", TIOCM_RI}, {L"RLSD", TIOCM_CD}};
// The input lines that Tick compares. TIOCMGET also reports RTS and DTR; they are masked out so
// that the port's own changes to them raise no event.
constexpr int kLineMask = TIOCM_CTS | TIOCM_DSR | TIOCM_RI | TIOCM_CD;
constexpr int kModemPollMs = 100;

pellard::ustring Display(const std::shared_ptr<const IPortAddr>& address) {
  return address ? address->GetPhysicalName() : pellard::ustring(L"serial port");
}

}  // namespace

pellard::ustring AccessHint(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return L"access denied";
  std::vector<char> buffer(4096);
  group g{};
  group* found = nullptr;
  // getgrgid_r returns 0 with a null result when the group has no entry, so both are tested.
  if (::getgrgid_r(st.st_gid, &g, buffer.data(), buffer.size(), &found) != 0 || !found) {
    return L"access denied";
  }
  const pellard::ustring name = pellard::ustring::fromUtf8(found->gr_name);
  // getgroups need not list the effective group, so that one is compared separately.
  bool member = ::getegid() == st.st_gid;
  const int n = ::getgroups(0, nullptr);
  if (!member && n > 0) {
    std::vector<gid_t> groups(static_cast<std::size_t>(n));
    if (::getgroups(n, groups.data()) == n)
      member = std::find(groups.begin(), groups.end(), st.st_gid) != groups.end();
  }
  // A member who is still refused lacks the permission bits, so joining the group would not help
  // and is not suggested.
  if (member) return L"access denied (the device's group \"" + name + L"\" has no read and write access)";
  return L"access denied: the user is not in the group \"" + name +
         L"\" (add the user to it, for example with usermod -aG " + name + L", and log in again)";
}

CSerialPort::CSerialPort(std::shared_ptr<const IPortAddr> address) : CFdPort(address, Display(address)) {}

CSerialPort::~CSerialPort() {
  // Close runs here, while the object is still a CSerialPort, so any virtual call it makes reaches
  // this class's overrides.
  Close();
}

std::string CSerialPort::DevicePath() const {
  auto address = GetAddress();
  if (!address) ThrowError(87, L"no address");
  return ResolveSerialDevicePath(address->GetPhysicalName());
}

std::unique_ptr<Channel> CSerialPort::Connect(AbortToken& token) {
  const std::string path = DevicePath();
  if (token.IsAborted()) ThrowError(995);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) ThrowError(pellard::ErrnoToCode(errno), L"cannot find the device");
  // Checked before the open, so a regular file or a pipe is refused without being opened.
  if (!S_ISCHR(st.st_mode)) ThrowError(87, L"not a character device");

  auto channel = std::make_unique<FdChannel>();
  // O_NONBLOCK keeps open from waiting for a carrier, and O_NOCTTY keeps the device from becoming
  // the controlling terminal.
  channel->fd.Reset(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!channel->fd) {
    const int err = errno;
    if (err == EACCES || err == EPERM) ThrowError(5, AccessHint(path));
    if (err == EBUSY) ThrowError(170, L"the device is in use");
    ThrowError(pellard::ErrnoToCode(err));
  }
  const int fd = channel->fd.Get();
  // No terminal ioctl reaches a character device that is not a terminal.
  if (!::isatty(fd)) ThrowError(87, L"not a serial device");
  // Makes later opens by unprivileged processes fail with EBUSY. Errors other than EBUSY are
  // passed over, so a device without this ioctl still connects.
  if (::ioctl(fd, TIOCEXCL) != 0 && errno == EBUSY) ThrowError(170, L"the device is in use");
  MakeRaw(fd);

  int bits = 0;
  // The ioctl fails on a device without modem lines, such as a pty; its success is what marks the
  // lines as present.
  const bool lines = ::ioctl(fd, TIOCMGET, &bits) == 0;
  SerialConfig config;
  {
    // Copied under the lock so that the device calls below run without holding it.
    std::lock_guard<std::mutex> lock(m_configMutex);
    config = m_config;
  }
  const bool pty = IsPtySlave(fd);
  ApplyToTty(fd, config, lines, pty);
  ::tcflush(fd, TCIOFLUSH);
  // Read again, because raising or dropping RTS and DTR may have made the other end move its
  // lines; Tick compares against this later state.
  if (lines) ::ioctl(fd, TIOCMGET, &bits);
  {
    std::lock_guard<std::mutex> lock(m_configMutex);
    m_hasModemLines = lines;
    m_pty = pty;
    m_lastLines = lines ? (bits & kLineMask) : -1;
  }
  return channel;
}

std::shared_ptr<IPropertySet> CSerialPort::GetSettings() const {
  std::lock_guard<std::mutex> lock(m_configMutex);
  return BuildSettings(m_config);
}

void CSerialPort::SetSettings(const std::shared_ptr<IPropertySet>& settings) {
  if (!settings) ThrowError(87, L"no settings");
  // Held over the whole change, so two concurrent calls cannot overwrite each other's fields.
  // m_config is assigned last: when a value or the tty is refused, the exception leaves the stored
  // settings as they were.
  std::lock_guard<std::mutex> lock(m_configMutex);
  const SerialConfig next = ApplySettings(m_config, *settings);
  const int fd = CurrentFd();
  if (fd >= 0) ApplyToTty(fd, next, m_hasModemLines, m_pty);
  m_config = next;
}

std::shared_ptr<IPropertySet> CSerialPort::GetLineStatus() const {
  auto set = std::make_shared<CPropertySet>();
  const int fd = CurrentFd();
  if (fd < 0) ThrowError(21);
  bool lines = false;
  {
    std::lock_guard<std::mutex> lock(m_configMutex);
    lines = m_hasModemLines;
  }
  // No modem lines is not an error here: the caller gets an empty set.
  if (!lines) return set;
  int bits = 0;
  if (::ioctl(fd, TIOCMGET, &bits) != 0) ThrowError(pellard::ErrnoToCode(errno), L"modem lines");
  for (const Line& l : kLines) {
    set->Add(std::make_shared<CProperty>(l.name, CProperty::ACCESS_READ_ONLY, pellard::VT_BOOL, 0, 0,
                                         pellard::Variant((bits & l.bit) != 0)));
  }
  return set;
}

void CSerialPort::CallFunction(std::shared_ptr<IPropertySet>& result, const wchar_t* name,
                               const std::shared_ptr<IPropertySet>& arguments) {
  // Cleared first, so a call that throws leaves no earlier result behind.
  result.reset();
  // A null or empty name asks for the list of functions. This and the template request below are
  // answered before the descriptor is looked up, so they work on a closed port.
  if (!name || !*name) {
    result = EscapeFunctionList();
    return;
  }
  if (pellard::ustring(name) != kEscapeFunctionName) ThrowError(1, pellard::ustring(L"no function ") + name);
  if (IsTemplateRequest(arguments)) {
    result = EscapeFunctionTemplate();
    return;
  }
  const std::uint32_t code = EscapeFunctionCode(*arguments);
  const int fd = CurrentFd();
  if (fd < 0) ThrowError(21);
  {
    std::lock_guard<std::mutex> lock(m_configMutex);
    if (!m_hasModemLines) ThrowError(1, L"the device has no modem lines");
  }
  int rc = 0;
  int rts = TIOCM_RTS;
  int dtr = TIOCM_DTR;
  switch (code) {
    case pellard::SETRTS:
      rc = ::ioctl(fd, TIOCMBIS, &rts);
      break;
    case pellard::CLRRTS:
      rc = ::ioctl(fd, TIOCMBIC, &rts);
      break;
    case pellard::SETDTR:
      rc = ::ioctl(fd, TIOCMBIS, &dtr);
      break;
    case pellard::CLRDTR:
      rc = ::ioctl(fd, TIOCMBIC, &dtr);
      break;
    case pellard::SETBREAK:
      rc = ::ioctl(fd, TIOCSBRK);
      break;
    case pellard::CLRBREAK:
      rc = ::ioctl(fd, TIOCCBRK);
      break;
    default:
      ThrowError(87);
  }
  if (rc != 0) ThrowError(pellard::ErrnoToCode(errno), kEscapeFunctionName);
  // Success is an empty set, not null.
  result = std::make_shared<CPropertySet>();
}

ssize_t CSerialPort::ReadSome(int fd, void* buffer, std::size_t n) {
  const ssize_t r = CFdPort::ReadSome(fd, buffer, n);
  if (r != 0) return r;
  // A raw read with VMIN and VTIME at zero may return 0 just because nothing is queued. With no
  // events requested, poll reports only hang-up and error states, so 0 is passed on for a lost
  // line and otherwise becomes EAGAIN.
  pollfd line{fd, 0, 0};
  if (::poll(&line, 1, 0) >= 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return 0;
  errno = EAGAIN;
  return -1;
}

void CSerialPort::DriverPurge(std::uint32_t flags) {
  const int fd = CurrentFd();
  if (fd < 0) return;
  // The abort flags count like the clear flags: PURGE_RXABORT alone also discards the received
  // bytes.
  const bool rx = flags & (pellard::PURGE_RXCLEAR | pellard::PURGE_RXABORT);
  const bool tx = flags & (pellard::PURGE_TXCLEAR | pellard::PURGE_TXABORT);
  if (rx && tx) {
    ::tcflush(fd, TCIOFLUSH);
  } else if (rx) {
    ::tcflush(fd, TCIFLUSH);
  } else if (tx) {
    ::tcflush(fd, TCOFLUSH);
  }
}

// tcdrain takes no timeout, so it runs on a detached thread while this one waits until the
// deadline. False means output was still pending then; the thread goes on and closes its own
// descriptor.
bool CSerialPort::DrainDevice(std::uint64_t deadlineMs) {
  const int fd = CurrentFd();
  if (fd < 0) ThrowError(21);
  int pending = 0;
  if (::ioctl(fd, TIOCOUTQ, &pending) == 0 && pending == 0) return true;  // nothing to wait for
  // The drain's own descriptor: a Close meanwhile does not pull the one it waits on away.
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) ThrowError(pellard::ErrnoToCode(errno), L"tcdrain");
  struct Wait {
    std::mutex mutex;
    std::condition_variable done;
    bool drained = false;
  };
  // Shared ownership, because after a timeout the thread still uses the mutex and flag when this
  // call has returned.
  auto wait = std::make_shared<Wait>();
  std::thread([wait, copy] {
    ::tcdrain(copy);
    ::close(copy);
    {
      std::lock_guard<std::mutex> lock(wait->mutex);
      // Set under the mutex, so the change cannot fall between the waiter's test of the flag and
      // its sleep and be missed.
      wait->drained = true;
    }
    wait->done.notify_all();
  }).detach();
  std::unique_lock<std::mutex> lock(wait->mutex);
  return pellard::GetClock()->WaitUntil(lock, wait->done, deadlineMs, [&] { return wait->drained; });
}

// Exclusive mode belongs to the terminal, not the descriptor, so it could outlast this close while
// another descriptor, such as the drain's copy, is open.
void CSerialPort::BeforeClose(int fd) {
  ::ioctl(fd, TIOCNXCL);
}

int CSerialPort::TickPeriodMs() const {
  std::lock_guard<std::mutex> lock(m_configMutex);
  // The modem lines are polled: TIOCMIWAIT cannot be interrupted, and Close must stay bounded.
  return m_hasModemLines ? kModemPollMs : -1;
}

void CSerialPort::Tick(int fd) {
  int bits = 0;
  if (::ioctl(fd, TIOCMGET, &bits) != 0) return;
  bits &= kLineMask;
  bool changed = false;
  {
    std::lock_guard<std::mutex> lock(m_configMutex);
    // A negative m_lastLines means there is no earlier state, so that sample only sets the
    // baseline and raises nothing.
    changed = m_lastLines >= 0 && bits != m_lastLines;
    m_lastLines = bits;
  }
  // Raised after the lock is released, so a handler run from here can take m_configMutex, as
  // GetSettings does, without deadlock.
  if (changed) Raise(EVENT_LINE_STATUS);
}

}  // namespace corvel::detail
