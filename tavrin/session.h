// CZqvSession: the implementation of corvel::ISession, one client's channel to an open receiver.
//
// A command gets the next id of the receiver's session manager, a pending entry in this session
// and, unless the parameter cache answers it, one tagged line ("%sgl?12%set,..." for a single
// reply; "%mul?13%print,..." and "%etx?13%" for a reply in pieces). The lines of one SendCommands
// call are joined with ";" into lines of about 255 bytes. The receiver's I/O thread hands every RE
// and ER message to OnReply, which completes the entry the tag names and signals its notice.
//
// Thread safety: every operation takes the session's lock (GetRoutingSettings excepted). Lock
// order: session lock, then the manager's lock (NextCommandId), the receiver's object lock
// (writing), the cache lock, or a listener's lock. The I/O thread calls OnReply, DeliverMessage,
// InvokeCallback, CheckTimeouts and ResendPending with no other lock held.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "corvel/ISession.h"
#include "pellard/lock.h"
#include "pellard/stopwatch.h"
#include "tavrin/wyn/dispatcher.h"

namespace corvel {

class CZqvReceiver;
class CZqvSessionManager;

class CZqvSession : public ISession, public pellard::CMultiThreadObject<pellard::CCriticalSection> {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // The kind of a reply tag.
  enum ETagKind : int {
    TAG_SINGLE = 0,  // "sgl": carries the reply and completes
    TAG_PIECE = 1,   // "mul": one piece of the reply
    TAG_END = 2,     // "etx": completes a reply in pieces
  };

  CZqvSession(CZqvSessionManager* manager, const zqv::AIM_RoutingSettings& settings);
  ~CZqvSession() override;
  CZqvSession(const CZqvSession&) = delete;
  CZqvSession& operator=(const CZqvSession&) = delete;

  // --- ISession ----------------------------------------------------------------------------------
  IReceiver* GetReceiver() const override;
  zqv::AIM_RoutingSettings GetRoutingSettings() const override { return m_settings; }
  void SetCallback(Callback function, void* user1, void* user2) override;
  std::uint32_t SendCommand(const COMMAND& command) override;
  void SendCommands(std::vector<COMMAND>& commands) override;
  void SendRaw(const wchar_t* text, bool checksum) override;
  bool GetReply(std::uint32_t id, REPLY& reply, bool remove) override;
  void SendString(const pellard::ustring& text) override;
  void SendData(const void* data, unsigned length) override;
  void CheckTimeouts() override;
  void CancelAll() override;
  unsigned GetPendingCount() const override;
  bool AddListener(const std::shared_ptr<IListener>& listener) override;
  bool RemoveListener(const std::shared_ptr<IListener>& listener) override;
  void RemoveAllListeners() override;
  void UpdateMessageOutput(bool query) override;
  unsigned CountListeners(int kind) const override;

  // --- the session's own operations --------------------------------------------------------------
  // The receiver; pellard::CWinException 240 once detached.
  virtual CZqvReceiver* GetReceiverImpl() const;
  // The manager's next command id; 240 once detached.
  virtual std::uint32_t NextCommandId();
  // The callback's result for a message (0 without a callback).
  virtual int InvokeCallback(std::uint16_t id, const Bytes& body);
  // Sends every unfinished command without flag bit 3 again under its id (after a port reopen).
  virtual void ResendPending();
  virtual bool HasCallback() const;
  // One tagged reply piece: ok is an RE message, kind an ETagKind.
  virtual void OnReply(bool ok, int kind, std::uint32_t id, const pellard::ustring& text);
  // A raw read (id 0) to the kind-0 listeners, a framed message to the kind-1 listeners.
  virtual void DeliverMessage(std::uint16_t id, const Bytes& body);

  // Milliseconds until CheckTimeouts has a pending command to end (0: one is due now); kNeverMs
  // when no pending command has a time-out.
  virtual std::uint64_t MsToNextTimeout() const;
  // The overall limit of a command with this time-out (kForever: none): kReplyTotalFactor times it.
  static std::uint64_t TotalLimit(std::uint32_t timeout);

  // The manager resets: the session forgets it and cancels its unfinished commands.
  void Detach();

  // The tag of a reply body "%sgl?12%text": false when the body carries no valid tag.
  static bool ParseReplyTag(const Bytes& body, int& kind, std::uint32_t& id, pellard::ustring& text);
  // The tagged line(s) of one command, without line end.
  static void TagCommand(std::uint32_t id, const pellard::ustring& text, bool checksum, bool single,
                         std::vector<std::string>& lines);

 private:
  struct PENDING {
    COMMAND command;  // without its id
    bool complete = false;
    pellard::ustring reply;
    pellard::CStopWatch activity;
    pellard::CStopWatch total;
    int status = STATUS_PENDING;
    std::int64_t elapsed = 0;
  };

  // Joins lines with ";" into port writes of about 255 bytes and writes each with CR LF.
  void SendLines(const std::vector<std::string>& lines);
  // Marks the entry complete and signals its notice with its status.
  static void Complete(PENDING& entry);
  CZqvReceiver& Receiver() const;

  CZqvSessionManager* m_manager;
  const zqv::AIM_RoutingSettings m_settings;
  std::map<std::uint32_t, PENDING> m_pending;
  std::vector<std::shared_ptr<IListener>> m_listeners;
  Callback m_callback = nullptr;
  void* m_user1 = nullptr;
  void* m_user2 = nullptr;
};

}  // namespace corvel
