// One client's channel to an open receiver: MIVO commands go out tagged with a request id, the
// tagged replies come back to the command that asked, and the receiver's data stream reaches the
// listeners attached to the session.
//
// A command is sent with SendCommand/SendCommands; its final status travels through the
// command's notice (Signal(EVENT_COMPLETE, status)), and the reply is collected with GetReply.
// Statuses: STATUS_PENDING (997) sent and not complete, 0 complete, E_FAIL the receiver answered
// with an error (the reply text is the receiver's error text), 1460 timed out, 995 cancelled
// (also when the receiver is closed or its I/O thread ends).
//
// A session whose receiver was closed (or whose I/O thread ended) is detached for the rest of its
// life: GetReceiver, SendCommand and SendCommands raise pellard::CWinException 240; the operations
// on the session's own data (GetReply, listeners, CancelAll ...) still work. Writing while the
// receiver's I/O thread does not run raises 1226.
//
// Thread safety: every operation may be called from any thread; each takes the session's own lock
// (GetRoutingSettings excepted). No lock is held while a client waits for a command's notice, and
// the receiver's I/O thread signals notices and feeds listeners with the session lock held, so a
// notice must never block in Signal.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "corvel/IListener.h"
#include "corvel/INotice.h"
#include "pellard/timeouts.h"
#include "pellard/ustring.h"

namespace corvel {

namespace zqv {
// How a session's outgoing bytes are wrapped for the receiver port they reach (defined in
// tavrin/wyn/dispatcher.h).
struct AIM_RoutingSettings;
}  // namespace zqv

class IReceiver;

class ISession {
 public:
  // Command flag bits.
  enum EFlags : std::uint32_t {
    FLAG_CHECKSUM = 1u << 0,  // "@" and the checksum after each tagged line
    FLAG_RAW = 1u << 1,       // never answered from the cache; reply pieces joined with CR LF
    FLAG_SINGLE = 1u << 2,    // always the single-reply tag
    FLAG_NO_RESEND = 1u << 3  // not sent again after the port was reopened
  };
  // Cache modes.
  enum ECacheMode : int {
    CACHE_NEVER = 0,
    CACHE_IF_ENABLED = 1,  // when the receiver's cache is enabled
    CACHE_ALWAYS = 2,
  };
  // Command statuses besides 0, E_FAIL, 1460 and 995.
  static constexpr int STATUS_PENDING = 997;
  // "Never" for timeout and keepTime.
  static constexpr std::uint32_t kForever = 0xFFFFFFFFu;
  // The event number a command's notice is signalled with; the code is the final status.
  static constexpr unsigned EVENT_COMPLETE = 1;

  struct COMMAND {
    pellard::ustring text;  // the MIVO command, without tag, checksum or line end
    int cacheMode = CACHE_NEVER;
    // ms without any reply before the command times out (the receiver mate puts its own default)
    std::uint32_t timeout = pellard::Timeouts::DefaultReply(0);
    std::uint32_t keepTime = pellard::Timeouts::kReplyKeepMs;  // ms a completed reply stays collectable
    std::uint32_t flags = 0;
    std::shared_ptr<INoticeOverlapped> notice;  // may be empty
    std::uint32_t id = 0;                       // filled in by SendCommands
  };

  struct REPLY {
    int status = 0;            // left as the caller set it by GetReply
    std::int64_t elapsed = 0;  // ms from the first sending to completion
    pellard::ustring text;
  };

  // A message hook: (message id, body, user value 1, user value 2) -> non-zero when it consumed
  // the message. Runs on the receiver's I/O thread with the session lock held.
  using Callback = int (*)(std::uint16_t id, const std::vector<std::uint8_t>* body, void* user1, void* user2);

  virtual ~ISession() = default;
  virtual IReceiver* GetReceiver() const = 0;
  virtual zqv::AIM_RoutingSettings GetRoutingSettings() const = 0;
  virtual void SetCallback(Callback function, void* user1, void* user2) = 0;
  // Sends one command; returns its id.
  virtual std::uint32_t SendCommand(const COMMAND& command) = 0;
  // Sends the commands in order, batched into as few port writes as possible; fills each id.
  virtual void SendCommands(std::vector<COMMAND>& commands) = 0;
  // One untagged command line (with CR LF); no id and no reply is kept.
  virtual void SendRaw(const wchar_t* text, bool checksum) = 0;
  // False (status, elapsed and text cleared) for an unknown id; otherwise elapsed and text are
  // copied, and with remove the entry is dropped.
  virtual bool GetReply(std::uint32_t id, REPLY& reply, bool remove) = 0;
  virtual void SendString(const pellard::ustring& text) = 0;
  virtual void SendData(const void* data, unsigned length) = 0;
  // Completes commands that went longer than their timeout without a reply (1460) and drops
  // replies kept longer than their keepTime.
  virtual void CheckTimeouts() = 0;
  // Completes every unfinished command with 995 and drops every entry.
  virtual void CancelAll() = 0;
  // Commands sent and not complete.
  virtual unsigned GetPendingCount() const = 0;
  // False when the same listener is attached already.
  virtual bool AddListener(const std::shared_ptr<IListener>& listener) = 0;
  virtual bool RemoveListener(const std::shared_ptr<IListener>& listener) = 0;
  virtual void RemoveAllListeners() = 0;
  // Switches the receiver's output on the terminal port to what the attached listeners want.
  virtual void UpdateMessageOutput(bool query) = 0;
  // Attached listeners of the kind (IListener::EKind).
  virtual unsigned CountListeners(int kind) const = 0;
};

using ISessionPtr = std::shared_ptr<ISession>;

}  // namespace corvel
