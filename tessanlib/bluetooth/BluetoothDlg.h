// CBluetoothDlg: the single entry for the receiver's Bluetooth settings. DoModal asks which kind
// of module the receiver carries (BluetoothDetection::GetTypeOfDevice) and opens the window that
// manages it: the extension board's module dialog, the Bluetooth sheet for a module managed
// through the receiver's parameters, or this dialog for a classic module behind one of the
// receiver's serial ports. A receiver without a module it can manage says why (no receiver:
// nothing is said).
//
// For the classic module the dialog talks to the module itself through the receiver's bridge
// (CBluetoothModuleLink): it finds the module, shows its name, PIN, encryption, authentication and
// identification, and OK writes the four settings. Every talk with the module runs off the UI
// thread behind a tip with a Cancel. The bridge ends and the ports are restored when DoModal
// returns, whatever happened; when the link to the receiver broke meanwhile the user is told which
// two ports may still be linked.
//
// Thread safety: UI thread only (the module talks run on a worker that touches no window).
#pragma once

#include "quilmet/SipEdit.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/bluetooth/BluetoothModuleLink.h"

class CBluetoothDlg : public CTessanDialog {
 public:
  CBluetoothDlg(ReceiverPtr receiver, qwl::Window* parent);

  // The result of the window that was run, or IDCANCEL.
  qwl::INT_PTR DoModal() override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 private:
  qwl::INT_PTR RunClassic(corvel::zqv::EDev port);
  void Talk(const std::function<void()>& work);

  qwl::Window* m_pOwner;
  tessanlib::bluetooth::CBluetoothModuleLink m_link;
  quilmet::CSipEdit m_edName;
  quilmet::CSipEdit m_edPin;
  pellard::ustring m_name;
  pellard::ustring m_pin;
  pellard::ustring m_identification;
  int m_encryption = 0;
  int m_authentication = 0;
};
