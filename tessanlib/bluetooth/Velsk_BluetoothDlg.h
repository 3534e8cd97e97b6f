// CVelsk_BluetoothDlg: the Bluetooth module of an extension board ("/ext/bt"): its name, PIN,
// multiplexing mode and power, with its address and firmware version shown. OK writes name, PIN
// and mode, resets the module and, once the module has had its second to come back, switches its
// power; the gap runs on a window timer, so the window stays drawn and nothing else can be done
// with it meanwhile. The PIN is masked unless the "Show" box is ticked.
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>

#include "quilmet/SipEdit.h"
#include "tessanlib/TessanDialog.h"

class CVelsk_BluetoothDlg : public CTessanDialog {
 public:
  static constexpr std::uintptr_t kPowerTimer = 1;

  CVelsk_BluetoothDlg(ReceiverPtr receiver, qwl::Window* parent);

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  // Whether the power switch still waits for the module's reset.
  bool IsPowerPending() const { return m_powerPending; }

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnTimer(std::uintptr_t id);
  void OnShowPin();
  void Fail(const pellard::CStdException& e, int line);

  quilmet::CSipEdit m_edName;
  quilmet::CSipEdit m_edPin;
  pellard::ustring m_name;
  pellard::ustring m_pin;
  pellard::ustring m_address;
  pellard::ustring m_version;
  int m_mux = 0;
  int m_power = 0;
  bool m_powerPending = false;
};
