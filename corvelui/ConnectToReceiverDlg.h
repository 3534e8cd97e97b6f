// CConnectToReceiverDlg: connects the handheld to a GNSS receiver. After the port is open it
// detects the receiver on it, opens the receiver object and, when "Secondary Receiver" is ticked,
// detects the receiver behind the chosen port of the first one and opens that one instead (the
// first is closed before, so one port never has two I/O threads). The caller gets the open port
// and receiver, and for a pass-through eReceiverPort and nReceiverPortBaudRate (the rate of the
// receiver port, 0 when the detector did not give it).
//
// Errors: a detection that does not succeed shows only the detecting dialog's own outcome; other
// failures are shown (not 1223, source "ConnectToReceiverDlg"). On every failure the receiver and
// the port are closed and emptied, pfnPostClosePort is called and the dialog stays open.
//
// Thread safety: UI thread only.
#pragma once

#include "corvelui/PassThroughConnectDlg.h"

class CConnectToReceiverDlg : public CPassThroughConnectDlg {
 public:
  CConnectToReceiverDlg(qwl::Window* pParent, AuxConnectionInfo& info, std::shared_ptr<corvel::IPort>& port,
                        std::shared_ptr<corvel::IReceiver>& receiver);


 protected:
  bool ConnectDevice() override;
};
