// Serial settings: the DCB fields a serial port's settings set holds, the set built from them,
// and the mapping to termios.
//
// The set holds fixed VARTYPEs: the f-flags VT_BOOL; "fRtsControl" and "fDtrControl" VT_UI1 (the
// DCB codes); "BaudRate" VT_UI4 with the allowed rates as its options; "ByteSize" (5-8), "Parity"
// (0 none, 1 odd, 2 even, 3 mark, 4 space) and "StopBits" (0 one, 1 one and a half, 2 two) VT_UI1
// with their codes as options; "XonLim"/"XoffLim" VT_UI2; "XonChar"/"XoffChar" VT_UI1. Values of
// other types convert when they are set (VT_INT 8, VT_BOOL true, "115200").
//
// Flags without a termios meaning (fDsrSensitivity, fTXContinueOnXoff, fErrorChar, fNull,
// fAbortOnError, fOutxDsrFlow, XonLim, XoffLim) are kept in the set and not applied.
//
// Thread safety: plain values and stateless functions.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "corvel/IPropertySet.h"

namespace corvel::detail {

struct SerialConfig {
  std::uint32_t baudRate = 9600;
  std::uint8_t byteSize = 8;
  std::uint8_t parity = 0;
  std::uint8_t stopBits = 0;
  bool fOutxCtsFlow = false;
  std::uint8_t fRtsControl = 1;
  bool fParity = false;
  bool fOutxDsrFlow = false;
  std::uint8_t fDtrControl = 1;
  bool fDsrSensitivity = false;
  bool fTXContinueOnXoff = false;
  bool fOutX = false;
  bool fInX = false;
  bool fErrorChar = false;
  bool fNull = false;
  bool fAbortOnError = false;
  std::uint16_t xonLim = 2048;
  std::uint16_t xoffLim = 512;
  std::uint8_t xonChar = 0x11;
  std::uint8_t xoffChar = 0x13;

  bool HardwareFlow() const { return fOutxCtsFlow || fRtsControl == 2; }
  // Bits on the line per character: start, data, parity, stop (one and a half counted as 1.5).
  double BitsPerChar() const;
  // Whether two ends with these settings understand each other's bytes.
  bool SameFrame(const SerialConfig& other) const {
    return baudRate == other.baudRate && byteSize == other.byteSize && parity == other.parity &&
           stopBits == other.stopBits;
  }
  bool operator==(const SerialConfig&) const = default;
};

// The rates a serial port offers, ascending (300 to 921600, the non-standard ones included).
std::span<const std::uint32_t> SupportedRates();
bool IsSupportedRate(std::uint32_t rate);

// The settings set of a configuration (the order of the DCB field list).
std::shared_ptr<IPropertySet> BuildSettings(const SerialConfig& config);
// The configuration with the properties the set has applied over `base`. Raises CWinException 87
// (category Port, naming the property) for a value that does not convert or is out of range, and
// for a rate that is not supported.
SerialConfig ApplySettings(const SerialConfig& base, const IPropertySet& settings);

// Applies the configuration to a tty: format, speed (standard B-rates, else BOTHER through
// TCSETS2), flow control, XON/XOFF characters, and with modem lines RTS and DTR as fRtsControl
// and fDtrControl say. Reads back what the driver took; anything it did not take raises 87 and the
// tty keeps what it had. A pseudo-terminal has no line to frame: the kernel keeps its speed, stop
// bits and flow control but always shows CS8 without parity, so with pty the byte size and
// parity are not checked.
void ApplyToTty(int fd, const SerialConfig& config, bool hasModemLines, bool pty = false);
// Whether the descriptor is the slave side of a pseudo-terminal.
bool IsPtySlave(int fd);
// Puts a freshly opened tty into raw, non-blocking character mode (VMIN = VTIME = 0).
void MakeRaw(int fd);

// termios2 helpers (separate translation unit: asm/termbits.h clashes with termios.h).
// Sets an arbitrary speed with BOTHER; false with errno set when the driver refuses it.
bool SetCustomSpeed(int fd, std::uint32_t baud);
// The output speed the driver holds, in baud; 0 when it cannot be read.
std::uint32_t GetActualSpeed(int fd);

}  // namespace corvel::detail
