// CConnectToModemDlg: connects the handheld to a radio or cellular modem, on the handheld port or
// ("Internal Modem") behind a port of the receiver on it. The modem is found by the modem
// detector when the caller's bModemAutodetect asks for it, else the user names it in the manual
// selection sheet; it is then created and opened. The caller gets the open port, the open modem
// and, for an internal modem, the open receiver; eReceiverPort is the receiver port only after an
// internal modem was detected, 0 otherwise.
//
// Errors: a detection or selection that does not succeed shows only its own outcome; other
// failures are shown (not 1223, source "ConnectToModemDlg"). Every failure empties the modem,
// closes and empties the receiver and the port, calls pfnPostClosePort and leaves the dialog open
// with the same choices. The modem's opening runs on a worker under a tip with Cancel, so the
// dialog never freezes behind a silent module.
//
// Thread safety: UI thread only.
#pragma once

#include "corvelui/Launchers.h"
#include "corvelui/PassThroughConnectDlg.h"

class CConnectToModemDlg : public CPassThroughConnectDlg {
 public:
  // The pause before a detected modem of this id is created: it needs time after its detection.
  static constexpr const wchar_t* kSlowModemId = L"Orvanta|Tolvan+";
  static constexpr unsigned kSlowModemPauseMs = 1000;

  CConnectToModemDlg(qwl::Window* pParent, AuxConnectionInfo& info, std::shared_ptr<corvel::IPort>& port,
                     std::shared_ptr<corvel::IReceiver>& receiver, std::shared_ptr<corvel::IModem>& modem);

 protected:
  bool ConnectDevice() override;

 private:
  bool ConnectInternal();
  bool ConnectExternal();
  // Opens *m_pModem on a worker under the "connecting" tip; its Cancel raises 1223.
  void OpenModem();
  // Stores the settings of the modem's port for a serial address (after a manual selection).
  void StoreModemPortSettings();
};
