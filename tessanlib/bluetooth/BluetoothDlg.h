// CBluetoothDlg: the single entry for the receiver's Bluetooth settings. DoModal asks which kind
// of module the receiver carries (BluetoothDetection::GetTypeOfDevice) and opens the window that
// manages it: the extension board's module dialog, or the Bluetooth sheet for a module managed
// through the receiver's parameters. A receiver without a module it can manage says why (no
// receiver: nothing is said). The classic module behind a receiver serial port is not managed by
// this version yet: the user is told so.
//
// Thread safety: UI thread only.
#pragma once

#include "tessanlib/TessanDialog.h"

class CBluetoothDlg : public CTessanDialog {
 public:
  CBluetoothDlg(ReceiverPtr receiver, qwl::Window* parent);

  // The result of the window that was run, or IDCANCEL.
  qwl::INT_PTR DoModal() override;

 private:
  qwl::Window* m_pOwner;
};
