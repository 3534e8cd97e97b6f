// The connection to one receiver on a port that its caller has opened already.
//
// Open starts the receiver's I/O thread, which reads the port, hands every read to the sessions
// (tagged replies to the command that asked, the data stream to the listeners), checks command
// time-outs and reopens the port after a port error for up to ReconnectTimeout ms. Clients work
// through sessions (CreateSession). Close ends the thread; every session then is detached and its
// unfinished commands complete with 995.
//
// Events raised through Subscribe:
//   8  the I/O thread has ended
//   9  an error was stored; RethrowPendingError throws it on the client's thread
//
// Errors: pellard::CWinException 87 (empty port), 21 (port not open), 1226 (CreateSession or a
// write while the I/O thread does not run), 995 (Close while Open waited), 1460 (time-out).
//
// Thread safety: every operation may be called from any thread. Lock/Unlock is a client lock that
// serialises sequences of commands of several clients (pellard::CLockerP<IReceiver>); the receiver
// never takes it itself. Events 8 and 9 are raised on the I/O thread, so a notice must never block
// in Signal.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "corvel/IDeviceDescription.h"
#include "corvel/IFirmwareCache.h"
#include "corvel/INotifier.h"
#include "corvel/IPort.h"
#include "corvel/ISession.h"
#include "pellard/ustring.h"

namespace corvel {

class IReceiver {
 public:
  enum EEvent : unsigned {
    EVENT_THREAD_ENDED = 8,
    EVENT_ERROR_STORED = 9,
  };
  // Purge flags.
  enum EPurge : unsigned {
    PURGE_OUTPUT = 4,  // bytes queued for the port and not yet taken
    PURGE_INPUT = 8,   // the received stream not yet cut into messages
  };

  struct INIT_PARAMETERS {
    // How long the I/O thread keeps reopening the port after a port error; 0 never reopens,
    // 0xFFFFFFFF reopens until it succeeds or the receiver is closed.
    std::uint32_t ReconnectTimeout = 10000;
    std::optional<std::uint32_t> ParserOutputTimeout;  // "parser/timeout"
    std::optional<bool> ResetOnException;              // "except" on/off
    std::optional<bool> TCPNoDelayMode;                // "net/tcp/nodelay", only on a TCP terminal port
    bool UseMaxBaudRate = false;
    bool UseRtsCts = false;
  };
  static constexpr std::uint32_t kReconnectForever = 0xFFFFFFFFu;

  virtual ~IReceiver() = default;
  virtual bool Subscribe(const INoticePtr& notice, unsigned event) = 0;
  // Event 0 removes the notice from every event.
  virtual bool Unsubscribe(const INoticePtr& notice, unsigned event) = 0;
  virtual std::shared_ptr<IPort> GetPort() const = 0;
  virtual std::shared_ptr<const IDeviceDescription> GetDeviceDescription() const = 0;
  // True while the I/O thread runs.
  virtual bool IsOpen() const = 0;
  // Closes first when open; any error closes again and is thrown on.
  virtual void Open(const std::shared_ptr<const IDeviceDescription>& description,
                    const INIT_PARAMETERS& parameters) = 0;
  virtual void ApplyInitParameters(const INIT_PARAMETERS& parameters) = 0;
  virtual void Close() = 0;
  // While suspended the I/O thread neither reads nor checks time-outs, and output waits in the
  // queue. Suspend and Resume return the previous state.
  virtual bool IsSuspended() const = 0;
  virtual bool Suspend() = 0;
  virtual bool Resume() = 0;
  // Whether cache mode 1 commands are answered from the parameter cache; returns the previous state.
  virtual bool IsCacheEnabled() const = 0;
  virtual bool EnableCache(bool enable) = 0;
  // Drops the cached entries at and below the path; the empty path drops everything.
  virtual void InvalidateCache(const pellard::ustring& path) = 0;
  virtual IFirmwareCache* GetFirmwareCache() = 0;
  virtual bool Lock() = 0;
  // Lock within timeoutMs on the current clock; false when another client keeps it that long. A
  // receiver without a timed form waits as Lock does.
  virtual bool TryLock(std::uint32_t timeoutMs) {
    (void)timeoutMs;
    return Lock();
  }
  virtual void Unlock() = 0;
  // EPurge bits; others are ignored.
  virtual void Purge(unsigned flags) = 0;
  // A copy of the received bytes not yet cut into messages.
  virtual void PeekInput(std::vector<std::uint8_t>& out) = 0;
  // Throws the oldest stored error (and forgets it); returns when none is stored.
  virtual void RethrowPendingError() = 0;
  virtual std::shared_ptr<ISession> CreateSession(const zqv::AIM_RoutingSettings& settings) = 0;

  // A closed receiver on the port; an empty port raises pellard::CWinException 87.
  static std::shared_ptr<IReceiver> CreateInstance(const std::shared_ptr<IPort>& port);
};

using IReceiverPtr = std::shared_ptr<IReceiver>;

}  // namespace corvel
