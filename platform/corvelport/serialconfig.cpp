/*
 * Translates serial settings between three forms: the SerialConfig struct, a property set and
 * termios. One table of fields drives the first two: Prototype turns it into properties,
 * BuildSettings fills a clone by position, and ApplySettings looks each field up by name and
 * checks its value. ApplyToTty writes a configuration to a terminal and reads it back to see what
 * the driver took. It leaves the other raw-mode flags alone, so a new descriptor needs MakeRaw
 * first.
 */
#include "corvelport/serialconfig.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <type_traits>
#include <vector>

#include "corvelport/portcore.h"
#include "pellard/exception.h"
#include "rcvlib/props/option.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"

namespace corvel::detail {

namespace {

using pellard::Variant;
using pellard::VARTYPE;

// Must stay ascending, because IsSupportedRate does a binary search on it. It also supplies the
// BaudRate options, in this order.
constexpr std::uint32_t kRates[] = {300,    600,    1200,   2400,   4800,  7200,   9600,
                                    14400,  19200,  38400,  56000,  57600, 115200, 128000,
                                    153600, 230400, 256000, 460800, 921600};

struct Choice {
  std::uint32_t value;
  const wchar_t* text;  // null: the value itself
};

constexpr Choice kByteSizes[] = {{5, nullptr}, {6, nullptr}, {7, nullptr}, {8, nullptr}};
constexpr Choice kParities[] = {{0, L"None"}, {1, L"Odd"}, {2, L"Even"}, {3, L"Mark"}, {4, L"Space"}};
constexpr Choice kStopBits[] = {{0, L"1"}, {1, L"1.5"}, {2, L"2"}};
constexpr Choice kRtsControls[] = {{0, L"Disable"}, {1, L"Enable"}, {2, L"Handshake"}, {3, L"Toggle"}};
constexpr Choice kDtrControls[] = {{0, L"Disable"}, {1, L"Enable"}, {2, L"Handshake"}};

// The member pointer is a template argument, so each field gets a plain function of its own whose
// address fits the table's get pointer.
template <auto Member>
std::uint32_t GetField(const SerialConfig& c) {
  return static_cast<std::uint32_t>(c.*Member);
}
template <auto Member>
void SetField(SerialConfig& c, std::uint32_t v) {
  using T = std::remove_cvref_t<decltype(c.*Member)>;
  // A bool takes any non-zero code as true. The other types are cast, which loses nothing once
  // Allowed has held the value to the field's max.
  if constexpr (std::is_same_v<T, bool>) {
    c.*Member = v != 0;
  } else {
    c.*Member = static_cast<T>(v);
  }
}

// One row per DCB field of the set, in the set's order.
struct Field {
  const wchar_t* name;
  VARTYPE vt;
  // Tested before the choices, and not looked at when rates is set.
  std::uint32_t max;
  std::span<const Choice> choices;  // the allowed codes; empty: any value up to max
  bool rates;                       // the allowed values are the supported rates
  std::uint32_t (*get)(const SerialConfig&);
  void (*set)(SerialConfig&, std::uint32_t);
};

// For fields whose property name is spelled like the member: fOutX gives L"fOutX" and
// &SerialConfig::fOutX. The other rows are written out because the names differ in case, as
// BaudRate and baudRate do.
#define FERROX_FIELD(name, vt, max, choices, rates)                                                    \
  Field {                                                                                              \
    L## #name, vt, max, choices, rates, &GetField<&SerialConfig::name>, &SetField<&SerialConfig::name> \
  }

// clang-format off
const Field kFields[] = {
    {L"BaudRate", pellard::VT_UI4, 0xFFFFFFFFu, {}, true, &GetField<&SerialConfig::baudRate>, &SetField<&SerialConfig::baudRate>},
    {L"ByteSize", pellard::VT_UI1, 8, kByteSizes, false, &GetField<&SerialConfig::byteSize>, &SetField<&SerialConfig::byteSize>},
    {L"Parity", pellard::VT_UI1, 4, kParities, false, &GetField<&SerialConfig::parity>, &SetField<&SerialConfig::parity>},
    {L"StopBits", pellard::VT_UI1, 2, kStopBits, false, &GetField<&SerialConfig::stopBits>, &SetField<&SerialConfig::stopBits>},
    FERROX_FIELD(fOutxCtsFlow, pellard::VT_BOOL, 1, {}, false),
    FERROX_FIELD(fRtsControl, pellard::VT_UI1, 3, kRtsControls, false),
    FERROX_FIELD(fParity, pellard::VT_BOOL, 1, {}, false),
    FERROX_FIELD(fOutxDsrFlow, pellard::VT_BOOL, 1, {}, false),
    FERROX_FIELD(fDtrControl, pellard::VT_UI1, 2, kDtrControls, false),
    FERROX_FIELD(fDsrSensitivity, pellard::VT_BOOL, 1, {}, false),
    FERROX_FIELD(fTXContinueOnXoff, pellard::VT_BOOL, 1, {}, false),
    FERROX_FIELD(fOutX, pellard::VT_BOOL, 1, {}, false),
    FERROX_FIELD(fInX, pellard::VT_BOOL, 1, {}, false),
    FERROX_FIELD(fErrorChar, pellard::VT_BOOL, 1, {}, false),
    FERROX_FIELD(fNull, pellard::VT_BOOL, 1, {}, false),
    FERROX_FIELD(fAbortOnError, pellard::VT_BOOL, 1, {}, false),
    {L"XonLim", pellard::VT_UI2, 0xFFFF, {}, false, &GetField<&SerialConfig::xonLim>, &SetField<&SerialConfig::xonLim>},
    {L"XoffLim", pellard::VT_UI2, 0xFFFF, {}, false, &GetField<&SerialConfig::xoffLim>, &SetField<&SerialConfig::xoffLim>},
    {L"XonChar", pellard::VT_UI1, 0xFF, {}, false, &GetField<&SerialConfig::xonChar>, &SetField<&SerialConfig::xonChar>},
    {L"XoffChar", pellard::VT_UI1, 0xFF, {}, false, &GetField<&SerialConfig::xoffChar>, &SetField<&SerialConfig::xoffChar>},
};
// clang-format on
#undef FERROX_FIELD

// VT_BOOL is built from a bool directly; the other types start as the 32-bit number and are
// converted in place, so 8 for ByteSize becomes a VT_UI1.
Variant TypedValue(VARTYPE vt, std::uint32_t v) {
  Variant value(v);
  if (vt == pellard::VT_BOOL) return Variant(v != 0);
  pellard::VariantChangeType(pellard::LCID_EN_US, vt, value, 0);
  return value;
}

// Checks a code against its row. ByteSize 4 is below the max of 8 but is refused because no choice
// has that value; XonLim has no choices, so anything up to 65535 passes.
bool Allowed(const Field& f, std::uint32_t v) {
  if (f.rates) return IsSupportedRate(v);
  if (v > f.max) return false;
  if (f.choices.empty()) return true;
  return std::any_of(f.choices.begin(), f.choices.end(), [v](const Choice& c) { return c.value == v; });
}

[[noreturn]] void SerialconfigRefuse(const wchar_t* name, const pellard::ustring& why) {
  throw pellard::CWinException(PELLARD_HERE, kPortCategory, 87, pellard::ustring(name) + L": " + why);
}

struct SpeedRow {
  std::uint32_t baud;
  speed_t code;
};
// Rates that are offered in kRates but have no row here, such as 14400 and 256000, go through
// SetCustomSpeed.
constexpr SpeedRow kSpeeds[] = {{50, B50},         {75, B75},         {110, B110},       {134, B134},
                                {150, B150},       {200, B200},       {300, B300},       {600, B600},
                                {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
                                {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
                                {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
                                {576000, B576000}, {921600, B921600}};

// Leaves code untouched when it returns false, so the caller must look at the result first.
bool StandardSpeed(std::uint32_t baud, speed_t& code) {
  for (const auto& s : kSpeeds) {
    if (s.baud == baud) {
      code = s.code;
      return true;
    }
  }
  return false;
}

// The c_cflag bits that ApplyToTty clears, sets again and compares after reading back. A format
// bit handled there must be listed here too, or a stale value would survive and a refusal go
// unnoticed.
constexpr tcflag_t kFormatBits = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;

[[noreturn]] void SerialconfigThrowErrno(const wchar_t* what) {
  const int err = errno;
  throw pellard::CWinException(PELLARD_HERE, kPortCategory, err == EINVAL ? 87 : pellard::ErrnoToCode(err),
                               what);
}

}  // namespace

double SerialConfig::BitsPerChar() const {
  // stopBits is a code, not a count. With 8 data bits, no parity and code 0 the sum is 1 + 8 + 0 +
  // 1 = 10; with even parity and code 2 it is 12.
  const double stops = stopBits == 0 ? 1.0 : stopBits == 1 ? 1.5 : 2.0;
  return 1.0 + byteSize + (parity != 0 ? 1.0 : 0.0) + stops;
}

std::span<const std::uint32_t> SupportedRates() {
  return kRates;
}

bool IsSupportedRate(std::uint32_t rate) {
  return std::binary_search(std::begin(kRates), std::end(kRates), rate);
}

namespace {

// The settings set without its values, one property per field in the field list's order. Its
// option lists and names are the same for every port and every call, and building them is most of
// the work of a settings set, so it is built once and cloned (a clone shares its index of names);
// nothing changes it after.
const CPropertySet& Prototype() {
  // Never destroyed: a port may still be asked for its settings while the process ends.
  static const auto* prototype = new CPropertySet([] {
    // Properties go in by table order and with empty values; BuildSettings depends on that order
    // when it fills a clone.
    CPropertySet all;
    for (const Field& f : kFields) {
      if (f.rates || !f.choices.empty()) {
        COptionSet options(f.vt, true);
        if (f.rates) {
          for (std::uint32_t r : kRates) options.AddOption(TypedValue(f.vt, r));
        } else {
          for (const Choice& c : f.choices) options.AddOption(TypedValue(f.vt, c.value), c.text ? c.text : L"");
        }
        all.Add(std::make_shared<CProperty>(f.name, CProperty::ACCESS_FULL, f.vt, 0, 0, Variant(), options));
      } else {
        all.Add(std::make_shared<CProperty>(f.name, CProperty::ACCESS_FULL, f.vt, 0, 0, Variant()));
      }
    }
    return all;
  }());
  return *prototype;
}

}  // namespace

std::shared_ptr<IPropertySet> BuildSettings(const SerialConfig& config) {
  auto set = Prototype().Clone();
  // Index i reaches the property of row i, because Prototype adds exactly one property per row.
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    const Field& f = kFields[i];
    // As when a property is built with its value: one it refuses leaves the value empty.
    set->GetItem(static_cast<unsigned>(i))->SetValue(TypedValue(f.vt, f.get(config)), pellard::LCID_EN_US);
  }
  return set;
}

// Works on a copy, so a refused value throws before the caller gets any part of the change. A
// property that is missing or empty keeps the value from base, which lets a partial set change
// just the fields it holds.
SerialConfig ApplySettings(const SerialConfig& base, const IPropertySet& settings) {
  SerialConfig result = base;
  for (const Field& f : kFields) {
    auto property = settings.GetItemById(f.name);
    if (!property) continue;
    Variant v = property->GetValue();
    if (v.isEmpty()) continue;
    std::uint32_t code = 0;
    if (f.vt == pellard::VT_BOOL) {
      if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_BOOL, v, 0))
        SerialconfigRefuse(f.name, L"not a flag");
      // A VT_BOOL by convention stores true as -1, which as an unsigned code would exceed the max
      // of 1; it is reduced to 1 or 0 first.
      code = v.boolVal() != 0 ? 1 : 0;
    } else {
      if (!pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, v, 0))
        SerialconfigRefuse(f.name, L"not a number");
      code = v.ulVal();
    }
    if (!Allowed(f, code)) {
      SerialconfigRefuse(f.name,
             f.rates ? pellard::ustring(L"rate not supported") : pellard::ustring(L"value out of range"));
    }
    f.set(result, code);
  }
  return result;
}

bool IsPtySlave(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
  // st_rdev is the device the node stands for; st_dev would be the file system that holds the
  // node.
  const unsigned m = major(st.st_rdev);
  // Unix98 slaves (136-143) and the old BSD slaves (3).
  return (m >= 136 && m <= 143) || m == 3;
}

void MakeRaw(int fd) {
  termios t{};
  if (::tcgetattr(fd, &t) != 0) {
    throw pellard::CWinException(PELLARD_HERE, kPortCategory, 87, L"not a serial device");
  }
  ::cfmakeraw(&t);
  // CLOCAL ignores the carrier line, so a device that never raises it can still be used; CREAD
  // enables the receiver.
  t.c_cflag |= CLOCAL | CREAD;
  // With both at zero a read does not wait and may return zero bytes when nothing is queued.
  // CSerialPort::ReadSome tells that apart from a hang-up.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (::tcsetattr(fd, TCSANOW, &t) != 0) SerialconfigThrowErrno(L"tcsetattr");
}

void ApplyToTty(int fd, const SerialConfig& c, bool hasModemLines, bool pty) {
  termios old{};
  if (::tcgetattr(fd, &old) != 0) SerialconfigThrowErrno(L"tcgetattr");
  // Starts from the current settings, so whatever is not changed below, raw mode included, stays
  // as it is; old is kept for restore.
  termios t = old;
  t.c_cflag &= ~kFormatBits;
  t.c_cflag |= CLOCAL | CREAD;
  switch (c.byteSize) {
    case 5:
      t.c_cflag |= CS5;
      break;
    case 6:
      t.c_cflag |= CS6;
      break;
    case 7:
      t.c_cflag |= CS7;
      break;
    default:
      t.c_cflag |= CS8;
      break;
  }
  switch (c.parity) {
    case 1:
      t.c_cflag |= PARENB | PARODD;
      break;
    case 2:
      t.c_cflag |= PARENB;
      break;
    case 3:
      // With CMSPAR the parity bit is constant: PARODD makes it 1 (mark), and without PARODD it is
      // 0 (space).
      t.c_cflag |= PARENB | CMSPAR | PARODD;
      break;
    case 4:
      t.c_cflag |= PARENB | CMSPAR;
      break;
    default:
      break;
  }
  if (c.stopBits != 0) t.c_cflag |= CSTOPB;  // one and a half stop bits become two
  // CRTSCTS covers both directions at once, so asking for either CTS output flow or the RTS
  // handshake turns on both.
  if (c.HardwareFlow()) t.c_cflag |= CRTSCTS;
  t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | ISTRIP | PARMRK | IGNPAR);
  if (c.fOutX) t.c_iflag |= IXON;
  if (c.fInX) t.c_iflag |= IXOFF;
  // Without a parity bit there is nothing to check, so fParity alone has no effect. As IGNPAR and
  // PARMRK are off, a byte with a parity error reads as zero.
  if (c.fParity && c.parity != 0) t.c_iflag |= INPCK;
  t.c_cc[VSTART] = static_cast<cc_t>(c.xonChar);
  t.c_cc[VSTOP] = static_cast<cc_t>(c.xoffChar);

  speed_t code = B0;
  const bool standard = StandardSpeed(c.baudRate, code);
  if (standard) {
    ::cfsetispeed(&t, code);
    ::cfsetospeed(&t, code);
  }
  // tcsetattr reports success when it could make at least one of the changes, so only the
  // read-back below shows whether the format and rate were taken.
  if (::tcsetattr(fd, TCSANOW, &t) != 0) SerialconfigThrowErrno(L"tcsetattr");

  // Puts the earlier termios back before throwing, so that a refused configuration does not stay
  // half applied.
  auto restore = [&](const wchar_t* why) {
    ::tcsetattr(fd, TCSANOW, &old);
    throw pellard::CWinException(PELLARD_HERE, kPortCategory, 87, why);
  };
  if (!standard && !SetCustomSpeed(fd, c.baudRate)) restore(L"the device refuses the rate");

  termios now{};
  if (::tcgetattr(fd, &now) != 0) SerialconfigThrowErrno(L"tcgetattr");
  // On a pty, 7 data bits with even parity read back as CS8 without PARENB. Leaving those bits out
  // lets the setting pass, while stop bits and flow control are still compared.
  const tcflag_t checked = pty ? kFormatBits & ~(CSIZE | PARENB) : kFormatBits;
  if ((now.c_cflag & checked) != (t.c_cflag & checked)) restore(L"the device refuses the character format");
  // A standard rate is compared by its B code. A custom rate has none, so the driver's number is
  // read; a failed read gives 0, which matches no supported rate and counts as refused.
  if (standard ? ::cfgetospeed(&now) != code : GetActualSpeed(fd) != c.baudRate) {
    restore(L"the device refuses the rate");
  }

  if (hasModemLines) {
    // TIOCMBIS and TIOCMBIC change just the lines in their mask. Any non-zero control code raises
    // the line, so Handshake (2) starts with it up as Enable (1) does.
    int rts = TIOCM_RTS;
    int dtr = TIOCM_DTR;
    ::ioctl(fd, c.fRtsControl != 0 ? TIOCMBIS : TIOCMBIC, &rts);
    ::ioctl(fd, c.fDtrControl != 0 ? TIOCMBIS : TIOCMBIC, &dtr);
  }
}

}  // namespace corvel::detail
