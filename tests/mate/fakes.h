// A receiver and a command session that record what a mate sends and answer from a script, for
// the tests that look at the exact commands rather than at a receiver's behaviour.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "corvel/IReceiver.h"
#include "corvel/ISession.h"
#include "corvelport/portpair.h"
#include "pellard/exception.h"
#include "pellard/variant.h"
#include "rcvlib/mate/mate.h"
#include "tavrin/wyn/dispatcher.h"

namespace ferrox::test {

// What the script makes of a command.
struct Answer {
  int status = 0;        // the notice's code (0 reply, E_FAIL error reply, 1460 ...)
  std::wstring text;     // the reply
  bool complete = true;  // false: the command stays pending until the test completes it
};

// Status 0 marks a plain success; the text is taken by value and moved, so a temporary is not
// copied.
inline Answer Reply(std::wstring text) {
  return Answer{0, std::move(text), true};
}
inline Answer ErrorReply(std::wstring text) {
  return Answer{static_cast<int>(pellard::E_FAIL), std::move(text), true};
}
// The status and text here are never read: SendCommand parks the notice and returns before using
// them, and CompletePending supplies both later.
inline Answer Pending() {
  return Answer{0, {}, false};
}

class FakeReceiver;

// Thread safety: every member takes the object's mutex; notices are signalled without it.
class RecordingSession : public corvel::ISession {
 public:
  // Keeps only the address. FakeReceiver passes its own this and holds the session by shared
  // pointer, so whoever keeps the session longer must not use GetReceiver() after the receiver is
  // gone.
  explicit RecordingSession(corvel::IReceiver* receiver) : m_receiver(receiver) {}

  // Answers every command from now on (an empty script answers "" at once).
  void SetScript(std::function<Answer(const COMMAND&)> script) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Takes effect with the next SendCommand; a command already being answered goes on with the
    // copy it took.
    m_script = std::move(script);
  }
  // Runs when the mate asks the session to check its time-outs.
  void OnCheckTimeouts(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_onCheck = std::move(hook);
  }
  // Completes every pending command with the status and text.
  void CompletePending(int status, const std::wstring& text = {}) {
    std::map<std::uint32_t, std::shared_ptr<corvel::INoticeOverlapped>> pending;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // Swapping the whole map out under the lock means each command is completed once, even when
      // two threads get here, and a command that a notice handler sends meanwhile stays pending
      // for the next call.
      pending.swap(m_pending);
      // The texts go in before any notice is signalled, so that a waiter woken by its notice finds
      // its reply with GetReply.
      for (auto& [id, notice] : pending) m_replies[id] = text;
    }
    for (auto& [id, notice] : pending) {
      // Signalled without the lock because the code it wakes may call back into the session, and
      // m_mutex is not recursive.
      if (notice) notice->Signal(EVENT_COMPLETE, static_cast<std::uint32_t>(status));
    }
  }

  std::vector<COMMAND> Sent() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sent;
  }
  std::vector<std::wstring> Texts() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::wstring> texts;
    for (const COMMAND& c : m_sent) texts.push_back(c.text);
    return texts;
  }
  std::vector<pellard::ustring> Strings() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strings;
  }
  int Cancels() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cancels;
  }
  int Checks() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_checks;
  }
  // Empties only the two logs. The script, stored replies, pending commands, id counter and the
  // Cancels and Checks counts carry on, so a test can clear between steps without setting up
  // again.
  void Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sent.clear();
    m_strings.clear();
  }

  // --- ISession ----------------------------------------------------------------------------------
  corvel::IReceiver* GetReceiver() const override { return m_receiver; }
  corvel::zqv::AIM_RoutingSettings GetRoutingSettings() const override { return {}; }
  void SetCallback(Callback, void*, void*) override {}
  // Works in three steps: record the command under the lock, run the script without it, then store
  // the outcome under the lock again. The command is therefore already in Sent() when the script
  // sees it.
  std::uint32_t SendCommand(const COMMAND& command) override {
    std::function<Answer(const COMMAND&)> script;
    std::uint32_t id = 0;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_sent.push_back(command);
      // Incremented first, so ids start at 1.
      id = ++m_nextId;
      // A copy is run rather than the member, so the script itself may call SetScript or Sent()
      // without deadlocking.
      script = m_script;
    }
    const Answer answer = script ? script(command) : Answer{};
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (!answer.complete) {
        // No reply is stored yet, so GetReply returns false for this id until CompletePending. A
        // null notice is parked too and counts in GetPendingCount.
        m_pending[id] = command.notice;
        return id;
      }
      // Stored even for a command without a notice, whose sender can still fetch the text by id.
      m_replies[id] = answer.text;
    }
    // For a command answered at once the notice is signalled before the id is returned, so a
    // caller must cope with a completion that comes before it knows its id.
    if (command.notice) command.notice->Signal(EVENT_COMPLETE, static_cast<std::uint32_t>(answer.status));
    return id;
  }
  void SendCommands(std::vector<COMMAND>& commands) override {
    // The id is written back only after SendCommand returns; the copy in Sent() keeps the id the
    // command had before.
    for (COMMAND& c : commands) c.id = SendCommand(c);
  }
  void SendRaw(const wchar_t*, bool) override {}
  // Returns false and leaves reply untouched when the id is unknown, still pending or already
  // removed. On success only the text is filled in.
  bool GetReply(std::uint32_t id, REPLY& reply, bool remove) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_replies.find(id);
    if (it == m_replies.end()) return false;
    reply.text = it->second;
    if (remove) m_replies.erase(it);
    return true;
  }
  void SendString(const pellard::ustring& text) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strings.push_back(text);
  }
  void SendData(const void*, unsigned) override {}
  void CheckTimeouts() override {
    std::function<void()> hook;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      ++m_checks;
      hook = m_onCheck;
    }
    // Called without the lock, so a hook can play a time-out by calling CompletePending.
    if (hook) hook();
  }
  void CancelAll() override {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // Counts each call, even with nothing pending. The lock ends with this block because
      // CompletePending takes the same mutex.
      ++m_cancels;
    }
    CompletePending(995);
  }
  unsigned GetPendingCount() const override {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<unsigned>(m_pending.size());
  }
  bool AddListener(const std::shared_ptr<corvel::IListener>&) override { return false; }
  bool RemoveListener(const std::shared_ptr<corvel::IListener>&) override { return false; }
  void RemoveAllListeners() override {}
  void UpdateMessageOutput(bool) override {}
  unsigned CountListeners(int) const override { return 0; }

 private:
  corvel::IReceiver* m_receiver;
  mutable std::mutex m_mutex;
  std::function<Answer(const COMMAND&)> m_script;
  std::function<void()> m_onCheck;
  std::vector<COMMAND> m_sent;
  std::vector<pellard::ustring> m_strings;
  std::map<std::uint32_t, std::wstring> m_replies;
  // Parked notices by command id. An id is here or in m_replies, never in both, since
  // CompletePending moves it under one lock.
  std::map<std::uint32_t, std::shared_ptr<corvel::INoticeOverlapped>> m_pending;
  std::uint32_t m_nextId = 0;
  int m_cancels = 0;
  int m_checks = 0;
};

// The names below a path, as a parameter cache would hand them out.
class FakeCache : public corvel::IFirmwareCache {
 public:
  // Filled directly by the test. Paths must match exactly: a trailing slash makes another key.
  std::map<std::wstring, std::vector<pellard::ustring>> children;
  bool GetDirectChildrenNames(std::wstring_view path, std::vector<pellard::ustring>& names) const override {
    // Cleared before the lookup, so an unknown path gives false and an empty list, while a known
    // path without children gives true and an empty list.
    names.clear();
    auto it = children.find(std::wstring(path));
    if (it == children.end()) return false;
    names = it->second;
    return true;
  }
  std::optional<pellard::ustring> GetRawParameterValue(std::wstring_view) const override {
    return std::nullopt;
  }
};

// A receiver on the system end of an in-memory serial pair (at 115200 baud) whose sessions are
// one RecordingSession.
class FakeReceiver : public corvel::IReceiver {
 public:
  FakeReceiver() : session(std::make_shared<RecordingSession>(this)) {
    auto settings = pair.SystemPort()->GetSettings();
    // The rate must agree with kDefaultTimeout below: 255 * 16000 / 115200 is 35.4, rounded up to
    // 36, and 5 * 3036 gives 15180 ms.
    settings->SetValueById(L"BaudRate", pellard::Variant(static_cast<std::uint32_t>(115200)));
    pair.SystemPort()->SetSettings(settings);
  }

  bool Subscribe(const corvel::INoticePtr&, unsigned) override { return false; }
  bool Unsubscribe(const corvel::INoticePtr&, unsigned) override { return false; }
  std::shared_ptr<corvel::IPort> GetPort() const override { return pair.SystemPort(); }
  std::shared_ptr<const corvel::IDeviceDescription> GetDeviceDescription() const override { return nullptr; }
  bool IsOpen() const override { return true; }
  void Open(const std::shared_ptr<const corvel::IDeviceDescription>&, const INIT_PARAMETERS&) override {}
  void ApplyInitParameters(const INIT_PARAMETERS&) override {}
  void Close() override {}
  bool IsSuspended() const override { return false; }
  bool Suspend() override { return false; }
  bool Resume() override { return false; }
  bool IsCacheEnabled() const override { return false; }
  bool EnableCache(bool) override { return false; }
  // Only records the path; the names in cache stay as the test set them.
  void InvalidateCache(const pellard::ustring& path) override { invalidated.push_back(path); }
  corvel::IFirmwareCache* GetFirmwareCache() override { return &cache; }
  // Always succeeds and excludes nobody, so it gives no protection between threads.
  bool Lock() override { return true; }
  void Unlock() override {}
  void Purge(unsigned flags) override { purges.push_back(flags); }
  void PeekInput(std::vector<std::uint8_t>&) override {}
  void RethrowPendingError() override {}
  // Ignores the routing settings and hands out the same session each time, so the commands of all
  // its users end up in one log. The flag is read per call, so a test can make a later call fail.
  std::shared_ptr<corvel::ISession> CreateSession(const corvel::zqv::AIM_RoutingSettings&) override {
    if (failSessions) throw pellard::CWinException(PELLARD_HERE, L"ZqvReceiver", 1226);
    return session;
  }

  corvel::test::PortPair pair;
  std::shared_ptr<RecordingSession> session;
  FakeCache cache;
  std::vector<pellard::ustring> invalidated;
  std::vector<unsigned> purges;
  bool failSessions = false;
};

// The default reply time-out of a factor-5 mate at 115200 baud: 5 * (ceil(255 * 16000 / 115200)
// + 3000) ms.
inline constexpr std::uint32_t kDefaultTimeout = 5 * (36 + 3000);

}  // namespace ferrox::test
