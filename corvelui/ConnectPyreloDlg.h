// CConnectPyreloDlg: the connection of the firmware loader. Without "Secondary Receiver" it is
// the open port only. With it the receiver on the port is detected and opened, and eReceiverPort
// is the chosen receiver port; a detection that succeeds without a description leaves the port
// open without a receiver.
//
// Errors: as CConnectToReceiverDlg (source "ConnectPyreloDlg").
//
// Thread safety: UI thread only.
#pragma once

#include "corvelui/PassThroughConnectDlg.h"

class CConnectPyreloDlg : public CPassThroughConnectDlg {
 public:
  CConnectPyreloDlg(qwl::Window* pParent, AuxConnectionInfo& info, std::shared_ptr<corvel::IPort>& port,
                    std::shared_ptr<corvel::IReceiver>& receiver);


 protected:
  bool ConnectDevice() override;
};
