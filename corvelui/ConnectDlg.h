// CConnectDlg: "Connection Parameters", the dialog with which the user connects the handheld to a
// device. The user picks a transport, sees the device last used with it in the dialog's connection
// context, and taps Connect: the dialog creates the port, lets the caller prepare the handheld
// (pfnPreOpenPort), opens the port on a worker thread under the wait tip "Establishing
// connection..." and hands the open port back through the caller's pointer. The tip's cancel
// (Escape) abandons an open that hangs: the port is closed on a thread of its own and the dialog
// stays, as after any failure, so the user can try again. The step dialogs derive from it and
// replace OnConnect.
//
// Each context keeps one CPortRegistry for the life of the library (g_PortRegistries), so a
// second dialog of the context shows the first one's choice; ReleasePortRegistries writes them all
// back, as unloading the library does.
//
// Errors: failures of an attempt are shown with the exception's ReportError (source
// "ConnectDlg"), except code 1223 (cancelled); a refusal of pfnPreOpenPort shows nothing here.
//
// Thread safety: UI thread. Each attempt's worker threads share only that attempt
// (CConnectAttempt) with the dialog.
#pragma once

#include <qwl/button.h>
#include <qwl/combobox.h>
#include <qwl/static.h>

#include <map>
#include <memory>

#include "corvel/AuxConnectionInfo.h"
#include "corvel/IPort.h"
#include "corvelui/LiveConnectDlgs.h"
#include "corvelui/PortRegistry.h"
#include "quilmet/ResizableDialog.h"

class CConnectAttempt;

class CConnectDlg : public quilmet::CResizableDialog {
 public:
  struct CONNECT_ITEM {
    int value;
    pellard::ustring text;
  };

  CConnectDlg(qwl::Window* pParent, AuxConnectionInfo& info, std::shared_ptr<corvel::IPort>& port,
              const pellard::ustring& context);
  ~CConnectDlg() override;

  // The context's registry, read on first use.
  virtual CPortRegistry* GetPortRegistry();
  virtual void OnConnect();

  // Creates and opens the port; true when the caller's port pointer holds an open port. Failures
  // are reported here and give false.
  bool Connect();
  bool CallPreOpenPort();
  bool CallPostClosePort();

  void UpdateAddress();
  // A serial device path typed over the shown name (a pty, a device no list finds) becomes the
  // context's serial device.
  void TakeTypedAddress();
  void OnAddressEdited();
  bool TypedSerialTransport();
  void OnTransportChanged();
  void OnBrowse();
  void OnTTRCheck();
  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  // The shown text of an address and the caption of its group ("Port Name" or "Device Name");
  // an empty text for a transport that has none.
  static pellard::ustring DescribeAddress(const corvel::IPortAddr& addr, pellard::ustring& label);

 protected:
  // Shows a failure of an attempt (not for 1223) after emptying the port and calling
  // pfnPostClosePort.
  void OnAttemptFailed(const pellard::CStdException& error, int line);

  AuxConnectionInfo* m_pInfo;
  std::shared_ptr<corvel::IPort>* m_pPort;
  pellard::ustring m_strContext;
  bool m_bBluetoothAvailable = false;
  bool m_bBluetoothSmartAvailable = false;
  std::shared_ptr<const corvel::IPortAddr> m_pAddr;
  // The attempt now running (or last run); its opener writes only there.
  std::shared_ptr<CConnectAttempt> m_pAttempt;
  qwl::ComboBox m_cbTransport;
  pellard::ustring m_strAddress;
  pellard::ustring m_strShown;  // what UpdateAddress put into the address field
  qwl::Static m_stReceiverPortGroup;
  qwl::Button m_btBrowse;
  qwl::Button m_chkTTR;
  qwl::ComboBox m_cbReceiverPort;
  pellard::ustring m_strAddressLabel;
  qwl::Button m_btConnect;
  std::vector<CONNECT_ITEM> m_items;

  QWL_DECLARE_MESSAGE_MAP()
};

// The cached registries by context, and the dialogs alive now.
extern std::map<pellard::ustring, CPortRegistry> g_PortRegistries;
extern CLiveConnectDlgs g_LiveConnectDlgs;

// Writes every cached context back and forgets it (what unloading the library does).
void ReleasePortRegistries();
