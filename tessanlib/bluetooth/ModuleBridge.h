// CModuleBridge: a session with a module that sits behind one of the receiver's ports and speaks
// text commands of its own (a classic Bluetooth module, a Bluetooth LE module). Opening saves the
// settings of the receiver's current terminal port and of the module's port, lets the caller set
// the module's port up, links the two ports to each other in echo mode (the text "#OFF#" ends the
// link) and suspends the receiver, so that its I/O thread leaves the handheld port to the session.
// Closing sends "#OFF#", resumes the receiver and restores both ports; it runs on every way out of
// a session, a failed Open included.
//
// Replies are awaited on the port's receive notice with a deadline on the process clock; the
// cancel event (set by another thread, the user's Cancel) ends a wait with 1223.
//
// Errors are pellard::CWinException with the category "ModuleBridge": 1460 time-out, 1223
// cancelled, 21 no session open; the receiver's and the port's errors pass through.
//
// Thread safety: one thread at a time runs a session (open, exchanges, close), which may be
// handed from one thread to another between calls; Cancel may be called from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "corvel/INotice.h"
#include "corvel/IReceiver.h"
#include "pellard/event.h"
#include "pellard/ustring.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/mate/restorer.h"

namespace tessanlib::bluetooth {

class CModuleBridge {
 public:
  static constexpr wchar_t kEscape[] = L"#OFF#";
  using Configure = std::function<void(corvel::CZqvReceiverMate& mate)>;
  // Whether the bytes received since the command complete the reply.
  using Complete = std::function<bool(const std::string& received)>;

  // Without a receiver every session fails with 21.
  explicit CModuleBridge(std::shared_ptr<corvel::IReceiver> receiver);
  // Closes a session still open; the warning of a lost link is dropped here.
  ~CModuleBridge();
  CModuleBridge(const CModuleBridge&) = delete;
  CModuleBridge& operator=(const CModuleBridge&) = delete;

  // The receiver's mate (null without a receiver).
  const std::shared_ptr<corvel::CZqvReceiverMate>& GetMate() const { return m_mate; }

  // Closes a running session, then opens one on the module's port; configure runs after the
  // settings are saved and before the ports are linked. Any failure closes again and passes on.
  void Open(corvel::zqv::EDev modulePort, const Configure& configure);
  bool IsOpen() const { return static_cast<bool>(m_restorer); }
  // Ends the session (nothing without one). False when "#OFF#" could not be sent: the link to
  // the receiver is gone and its two ports may still be linked (LinkWarning names them).
  bool Close();
  // Whether the last Close found the link gone (cleared by the next Open).
  bool LinkLost() const { return m_lost; }
  // Without a session of its own: "#OFF#" and resume all the same, for a link an earlier run may
  // have left behind. Never throws.
  void EndLeftover();
  // "The receiver's ports ... and ... may still pass data to each other ..." for the last session.
  pellard::ustring LinkWarning() const;

  // Drops what waits on the handheld port, then writes the bytes.
  void Send(std::string_view bytes);
  // Collects bytes until complete holds for them (true) or timeoutMs has passed (false); the bytes
  // received so far are in received either way.
  bool Receive(std::string& received, const Complete& complete, std::uint32_t timeoutMs);

  // A pause that the cancel event ends with 1223.
  void Pause(std::uint32_t ms);

  // Whether a name or PIN can stand in a module's command line: no comma, no double quote, no
  // line end or other control character (any of them would end the value, or the command, early).
  static bool IsSafeText(std::wstring_view text);
  // Raises 87 with the message the user sees for a text that cannot.
  static void CheckText(std::wstring_view text);

  // Ends the running wait and every later one with 1223, until ResetCancel.
  void Cancel() { m_cancel.Set(); }
  void ResetCancel() { m_cancel.Reset(); }
  bool IsCancelled() const { return m_cancel.IsSet(); }

 private:
  void Subscribe();
  void Unsubscribe();

  std::shared_ptr<corvel::IReceiver> m_receiver;
  std::shared_ptr<corvel::CZqvReceiverMate> m_mate;
  std::unique_ptr<corvel::CZqvSettingsRestorer> m_restorer;
  std::shared_ptr<corvel::IPort> m_port;  // the handheld port while subscribed
  std::shared_ptr<corvel::INoticeOverlapped> m_received;
  std::shared_ptr<corvel::INoticeOverlapped> m_failed;
  bool m_suspended = false;
  bool m_lost = false;
  pellard::ustring m_terminalName;
  pellard::ustring m_moduleName;
  pellard::CEvent m_cancel;
};

}  // namespace tessanlib::bluetooth
