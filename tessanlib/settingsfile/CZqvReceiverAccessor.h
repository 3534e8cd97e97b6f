// CZqvReceiverAccessor: the settings converter's receiver access over a connected receiver.
//
// Each command goes through a receiver mate of its own (its own command session; no window
// messages pumped while it waits; five times the default reply time-out), never answered from
// the session's parameter cache. The cancel event ends a command that waits for its reply, and
// once it is set no further command is sent at all. After a command that got no answer (its
// time-out) the receiver is asked a short check (kCheck, within the plain reply time-out): when
// it answers, only that command's path was silent and the run goes on; when it does not, or the
// link is closed, the receiver stopped answering and nothing more is sent until ResetCache.
// While a begun restore finishes
// (SetFinishing), the cancel event neither refuses nor ends a command.
//
// Thread safety: one thread at a time; the cancel event may be set from any thread.
#pragma once

#include <memory>
#include <string>

#include "corvel/IReceiver.h"
#include "pellard/event.h"
#include "tessanlib/settingsfile/ReceiverAccessor.h"

class CZqvReceiverAccessor final : public MIVO2JSON::ReceiverAccessor {
 public:
  static constexpr unsigned kMateFlags = 0;
  static constexpr unsigned kTimeoutFactor = 5;
  // What a receiver that answers at all answers at once.
  static constexpr const char* kCheck = "print,/par/rcv/model";
  static constexpr unsigned kCheckTimeoutFactor = 1;

  // With an event of its own, which nothing sets.
  explicit CZqvReceiverAccessor(std::shared_ptr<corvel::IReceiver> receiver);
  // The caller's event, which must outlive the accessor.
  CZqvReceiverAccessor(std::shared_ptr<corvel::IReceiver> receiver, pellard::CEvent& cancel);
  // Also a stop between commands: once set, no further command is sent, but the one awaiting
  // its reply gets it. Both events must outlive the accessor.
  CZqvReceiverAccessor(std::shared_ptr<corvel::IReceiver> receiver, pellard::CEvent& cancel, pellard::CEvent& between);
  ~CZqvReceiverAccessor() = default;

  bool Execute(const std::string& command, std::string& reply) override;
  bool IsCancelled() const override { return m_cancel->IsSet() || (m_between && m_between->IsSet()); }
  bool IsUnanswered() const override { return m_unanswered; }
  bool LastUnanswered() const override { return m_lastUnanswered; }
  void SetFinishing(bool on) override { m_finishing = on; }
  // A new run asks a receiver that fell silent again.
  void ResetCache() override;

 private:
  std::shared_ptr<corvel::IReceiver> m_receiver;
  pellard::CEvent* m_cancel;
  pellard::CEvent* m_between = nullptr;
  // Whether the receiver answers kCheck; a stop counts as an answer (it says nothing).
  bool Answers();

  bool m_unanswered = false;
  bool m_lastUnanswered = false;
  bool m_finishing = false;
  pellard::CEvent m_ownEvent{nullptr, false, false};
};
