// A port: a byte link to one device over serial, Bluetooth, USB, TCP or UDP.
//
// A port is created closed (IPort::CreateInstance) and opened with Open, which may block (a
// connect, a name lookup) and raises on failure. Close may run on another thread while Open runs
// and ends it. Close followed by Open keeps every subscription.
//
// I/O never blocks the caller (Drain waits, bounded, for the end of output): Write hands bytes to the port's transmit queue and returns how many
// it took (possibly fewer than given, 0 when the queue is full); Read copies what has arrived.
// Progress is reported through port events (subscribe notices with Subscribe):
//   1  bytes arrived (once per chunk the driver read)
//   3  never raised by these drivers (listeners treat it like 1)
//   5  output accepted: raised after bytes left the transmit queue, so every accepted Write is
//      followed by at least one event 5
//   8  a modem line (CTS, DSR, RING, RLSD) of a serial port changed
//   9  the port failed or the peer was lost (raised once per failure); from then on Write raises
//      the port's error, and Read raises it once the bytes that had arrived are read. The port
//      stays open (IsOpen) until Close; Close and Open make a new link.
//   10 operations aborted: raised by Close and by a purge with an abort bit
// Events are delivered with no lock of the port held, from the port's own threads or the caller's.
//
// Errors are pellard::CWinException with the program's codes: 21 not open, 87 bad argument (also a
// rate or format the hardware refuses), 1 a function the port does not have, 995 an Open ended
// by Close, and the codes of the system errors (2 no such device, 5 access denied, 170 busy,
// 1167 device gone, 1225 connection refused, 10054 connection reset, 1226 peer closed, 1460
// time-out).
//
// Thread safety: every operation may be called from any thread at any time.
#pragma once

#include <cstdint>
#include <memory>

#include "corvel/INotifier.h"
#include "corvel/IPortAddr.h"
#include "corvel/IPropertySet.h"
#include "pellard/ustring.h"

namespace corvel {

class IPort : public INotifier {
 public:
  enum EEvent : unsigned {
    EVENT_DATA = 1,
    EVENT_DATA_TERMINAL = 3,
    EVENT_OUTPUT = 5,
    EVENT_LINE_STATUS = 8,
    EVENT_FAILED = 9,
    EVENT_ABORTED = 10,
  };

  ~IPort() override = default;
  // Subscribe / Unsubscribe (INotifier): the notice is signalled with (event, 0).
  virtual bool IsOpen() const = 0;
  // Ends a running Open, stops the I/O, drops both buffers and raises event 10. Never throws.
  virtual void Close() = 0;
  // Option numbers that mean nothing to a port are accepted and ignored (result false).
  virtual bool SetOption(unsigned option, std::uint32_t value) = 0;
  // pellard PURGE_* bits: RXCLEAR (8) and TXCLEAR (4) drop the buffers (and the driver's); the
  // abort bits TXABORT (1) and RXABORT (2) raise event 10 for waiting operations.
  virtual void Purge(std::uint32_t flags) = 0;
  // Bytes accepted now (0: none). Raises 21 when closed, the port's error after a failure.
  virtual unsigned Write(const void* data, unsigned length) = 0;
  // Bytes copied into buffer; Read(nullptr, 0) gives the number of bytes waiting. Never blocks. A
  // datagram port never returns bytes of two datagrams in one call.
  virtual unsigned Read(void* buffer, unsigned length) = 0;
  // Waits, at most timeoutMs on pellard's clock, until every byte Write accepted has left the port:
  // the transmit queue is empty and, for a serial port, the device's own output buffer too (the
  // last byte is on the line). True when drained; false when the time ran out. Raises 21 when
  // closed (also when Close ends the wait) and the port's error after a failure.
  virtual bool Drain(std::uint32_t timeoutMs) = 0;
  // Named functions of the driver. No name: the list of functions (one property per function,
  // its id the name), or empty when there are none. A name without arguments: the argument
  // template. A name with arguments: runs it and gives its results (may be empty). An unknown
  // name raises 1.
  virtual void CallFunction(std::shared_ptr<IPropertySet>& result, const wchar_t* name,
                            const std::shared_ptr<IPropertySet>& arguments) = 0;
  // May be empty.
  virtual std::shared_ptr<const IPortAddr> GetAddress() const = 0;
  virtual void Open() = 0;
  // A copy of the current settings (serial ports: the DCB fields, "BaudRate" with the allowed
  // rates as options); empty for links without settings.
  virtual std::shared_ptr<IPropertySet> GetSettings() const = 0;
  // Applies the properties the set has (others keep their values). A value the port refuses
  // raises 87 and leaves the settings as they were. Links without settings ignore the set.
  virtual void SetSettings(const std::shared_ptr<IPropertySet>& settings) = 0;
  // One VT_BOOL property per modem line ("CTS", "DSR", "RING", "RLSD"); an empty set when the link
  // has no lines.
  virtual std::shared_ptr<IPropertySet> GetLineStatus() const = 0;

  // The names other parts of the system use for the same operations.
  std::shared_ptr<IPropertySet> GetProperties() const { return GetSettings(); }
  void SetProperties(const std::shared_ptr<IPropertySet>& settings) { SetSettings(settings); }
  std::shared_ptr<IPropertySet> EscapeFunction(const wchar_t* name,
                                               const std::shared_ptr<IPropertySet>& arguments) {
    std::shared_ptr<IPropertySet> result;
    CallFunction(result, name, arguments);
    return result;
  }

  // A closed port for the address (driver 1, the only one), or empty when no driver serves it.
  static std::shared_ptr<IPort> CreateInstance(const std::shared_ptr<const IPortAddr>& address,
                                               unsigned driver = 1);
};

using IPortPtr = std::shared_ptr<IPort>;

// The transfer rate a port's time-outs are computed with: a serial port's "BaudRate" setting;
// USB 256000; TCP and UDP 115200; other types 9600. Raises CWinException 49 for a port without
// an address and 57 for a serial port whose settings have no "BaudRate"; an empty port raises 87.
unsigned GetPortBaudRate(const std::shared_ptr<IPort>& port);
unsigned GetPortBaudRate(const IPort& port);
// Milliseconds to move `bytes` at `baud`: ceil(bytes * 16000 / baud) plus 1000 for TCP and UDP
// (kinds 3 and 5) and 500 for Bluetooth LE (kind 4); 0 when baud is 0.
unsigned GetTransferTime(unsigned baud, unsigned bytes, int kind = 0);
// The address's transport (IPortAddr::GetType); 0 is a serial port.
int GetPortType(const IPortAddr& address);

}  // namespace corvel
