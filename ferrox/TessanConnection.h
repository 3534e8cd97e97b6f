// The program's one connection: the open port and, by application mode, the receiver on it, made
// through the mode's connect dialog of the connection library and closed again. The frame holds
// it; the port's loss (event 9) reaches it as WM_PORT_ERROR posted to the frame.
//
// Errors: Connect and Disconnect report every library error in one box (source "TessanView")
// and never throw. A failure after the dialog connected closes what it opened, as Disconnect does.
//
// Thread safety: UI thread only.
#pragma once

#include <pellard/event.h>

#include <memory>

#include "corvel/INotice.h"
#include "corvel/IPort.h"
#include "corvel/IReceiver.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/tables.h"

class CMainFrame;

namespace qwl {
class Window;
}

class CTessanConnection {
 public:
  // dialogParent: the window the connect dialogs and tips stand over.
  CTessanConnection(CMainFrame& frame, qwl::Window& dialogParent);
  ~CTessanConnection();
  CTessanConnection(const CTessanConnection&) = delete;
  CTessanConnection& operator=(const CTessanConnection&) = delete;

  // Runs the mode's connect dialog; true when a port is open afterwards.
  bool Connect(bool autoConnect);
  // Closes whatever is open; abandon is for the modem's close.
  void Disconnect(bool abandon);

  bool IsConnected() const { return m_pPort != nullptr; }
  const std::shared_ptr<corvel::IPort>& Port() const { return m_pPort; }
  const std::shared_ptr<corvel::IReceiver>& Receiver() const { return m_pReceiver; }
  const pellard::ustring& ReceiverId() const { return m_strReceiverId; }
  corvel::zqv::EDev ReceiverPort() const { return m_eReceiverPort; }
  unsigned ReceiverPortBaudRate() const { return m_nReceiverPortBaudRate; }

 private:
  void ShowPortState(std::shared_ptr<const corvel::IPortAddr> address);
  void SetUpReceiver();
  // Releases every handle, resuming the receiver first; closes nothing.
  void Release();
  void CloseAll(bool abandon);
  void Report(const pellard::CStdException& error) const;

  CMainFrame& m_frame;
  qwl::Window& m_parent;
  std::shared_ptr<corvel::IPort> m_pPort;
  std::shared_ptr<corvel::IReceiver> m_pReceiver;
  std::shared_ptr<corvel::INoticeMsg> m_pPortNotice;
  pellard::ustring m_strReceiverId;
  corvel::zqv::EDev m_eReceiverPort = corvel::zqv::DEV_NULL;
  unsigned m_nReceiverPortBaudRate = 0;
  pellard::CEvent m_stopEvent;  // manual reset; cancels the receiver commands of the connection
};
