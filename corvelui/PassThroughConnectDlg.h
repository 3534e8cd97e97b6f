// CPassThroughConnectDlg: the connect dialog with the pass-through controls shown ("Receiver
// Port": a check box and the list of receiver ports Serial A-D and Modem A), the base of the
// dialogs that carry a connection past the open port (receiver, firmware loader, modem).
//
// The context remembers the check box and the chosen receiver port when the window goes, whether
// or not a connection was made. Serial settings: those stored for the address are put into the
// port before a detection, and those a detection found are stored for it after.
//
// Abandon is the one way a failed connection is taken down: whatever was opened is closed and
// the caller's pointers emptied (modem, receiver, then the port), then pfnPostClosePort; the
// dialog stays open.
//
// Thread safety: UI thread only.
#pragma once

#include "corvel/IModem.h"
#include "corvel/IReceiver.h"
#include "corvelui/ConnectDlg.h"

class CPassThroughConnectDlg : public CConnectDlg {
 public:
  // receiver and modem: the caller's out-arguments (modem may be null); source names the dialog
  // in error boxes.
  CPassThroughConnectDlg(qwl::Window* pParent, AuxConnectionInfo& info, std::shared_ptr<corvel::IPort>& port,
                         const pellard::ustring& context, const wchar_t* source, unsigned checkTextId,
                         std::shared_ptr<corvel::IReceiver>* receiver, std::shared_ptr<corvel::IModem>* modem);

  qwl::BOOL OnInitDialog() override;
  // Connect, then ConnectDevice: IDOK when it gives true, else (false or an error, which is shown
  // unless it is 1223) Abandon.
  void OnConnect() override;
  void OnTransportChanged();
  void OnDestroy();

 protected:
  // The receiver port chosen in the list; 0 when none is.
  corvel::zqv::EDev GetSelectedReceiverPort() const;
  bool IsPassThroughTicked() const;
  // Paints the dialog at once, before the UI thread is busy with a device.
  void Repaint();
  bool IsSerialAddress() const;
  void RestoreSerialSettings();
  void StoreSerialSettings(const std::shared_ptr<corvel::IPropertySet>& settings);
  void Abandon();
  // Carries the connection past the open port; false when a step did not succeed (its dialog
  // has shown the outcome).
  virtual bool ConnectDevice() = 0;
  // Creates a receiver on the dialog's port into out (so a failure can take it down) and opens it
  // with the caller's start parameters.
  void OpenReceiver(std::shared_ptr<corvel::IReceiver>& out,
                    const std::shared_ptr<const corvel::IDeviceDescription>& description);

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void FillReceiverPortCombo(corvel::zqv::EDev selected);

 protected:
  std::shared_ptr<corvel::IReceiver>* m_pReceiver;
  std::shared_ptr<corvel::IModem>* m_pModem;

 private:
  const wchar_t* m_source;
  unsigned m_nCheckTextId;
};
