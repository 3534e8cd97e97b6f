// The program's one connection: the open port and, by application mode, the receiver or modem on
// it, made through the mode's connect dialog of the connection library and closed again, with the
// connection's watchdog (ConnectionWatchdog.h). The device-action view holds it; the port's loss
// (event 9) reaches the view as WM_PORT_ERROR, the watchdog's as WM_CONNECTION_LOST.
//
// Errors: Connect, Disconnect and OpenTerminal report every library error in one box (source
// "TessanView") and never throw. A failure after the dialog connected closes what it opened, as
// Disconnect does; so does a receiver whose OS wait failed.
//
// Thread safety: UI thread only; the watchdog's thread only posts to the view.
#pragma once

#include <pellard/event.h>
#include <pellard/lock.h>

#include <functional>
#include <memory>

#include "corvel/IModem.h"
#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "corvel/IReceiver.h"
#include "ferrox/ConnectionWatchdog.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/tables.h"

class CMainFrame;

namespace qwl {
class Window;
}

class CTessanConnection {
 public:
  // view: the window the dialogs and tips stand over and the port's and watchdog's messages go to.
  CTessanConnection(CMainFrame& frame, qwl::Window& view);
  ~CTessanConnection();
  CTessanConnection(const CTessanConnection&) = delete;
  CTessanConnection& operator=(const CTessanConnection&) = delete;

  // Runs the mode's connect dialog; true when a port is open afterwards.
  bool Connect(bool autoConnect);
  // Closes whatever is open; abandon is for the modem's close.
  void Disconnect(bool abandon);
  // The terminal on the open port, with the receiver suspended meanwhile and resumed afterwards;
  // the terminal's result (0 without a port).
  int OpenTerminal();

  bool IsConnected() const { return m_pPort != nullptr; }
  const std::shared_ptr<corvel::IPort>& Port() const { return m_pPort; }
  const std::shared_ptr<corvel::IReceiver>& Receiver() const { return m_pReceiver; }
  const std::shared_ptr<corvel::IModem>& Modem() const { return m_pModem; }
  const pellard::ustring& ReceiverId() const { return m_strReceiverId; }
  corvel::zqv::EDev ReceiverPort() const { return m_eReceiverPort; }
  unsigned ReceiverPortBaudRate() const { return m_nReceiverPortBaudRate; }
  // Cancels the connection's receiver commands (the view's tests and dispatches use it too).
  pellard::CEvent& StopEvent() { return m_stopEvent; }
  // Held by long actions; the watchdog skips its checks meanwhile.
  pellard::CCriticalSection& Lock() { return m_lock; }
  CConnectionWatchdog& Watchdog() { return m_watchdog; }

  // Runs after every connect that opened a port and after every disconnect.
  std::function<void()> onChanged;

 private:
  void ShowPortState(std::shared_ptr<const corvel::IPortAddr> address);
  // The receiver's connection set-up of Receiver Managing; false when its OS wait failed.
  bool SetUpReceiver();
  bool WaitForReceiverOS();
  void StartWatchdog();
  // Releases every handle, resuming the receiver first; closes nothing.
  void Release();
  void CloseAll(bool abandon);
  void Report(const pellard::CStdException& error) const;
  void Changed() const;

  CMainFrame& m_frame;
  qwl::Window& m_parent;
  std::shared_ptr<corvel::IPort> m_pPort;
  std::shared_ptr<corvel::IReceiver> m_pReceiver;
  std::shared_ptr<corvel::IModem> m_pModem;
  std::shared_ptr<corvel::INoticeMsg> m_pPortNotice;
  pellard::ustring m_strReceiverId;
  corvel::zqv::EDev m_eReceiverPort = corvel::zqv::DEV_NULL;
  unsigned m_nReceiverPortBaudRate = 0;
  pellard::CEvent m_stopEvent;  // manual reset; stops the watchdog and cancels the receiver commands
  pellard::CCriticalSection m_lock;
  CConnectionWatchdog m_watchdog;
};
