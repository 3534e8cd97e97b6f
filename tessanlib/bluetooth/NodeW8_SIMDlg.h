// CNodeW8_SIMDlg: "SIM Management" of a receiver whose cellular modem takes a SIM PIN: shows the
// PIN the receiver holds in a masked edit and writes a new one of exactly four characters. A
// receiver without the PIN parameter gets a "not supported" message instead of the dialog. The
// PIN never reaches a log or an error text in clear (the exception layer masks the command).
//
// Thread safety: UI thread only.
#pragma once

#include "quilmet/SipEdit.h"
#include "tessanlib/TessanDialog.h"

class CNodeW8_SIMDlg : public CTessanDialog {
 public:
  static constexpr std::size_t kPinLength = 4;

  CNodeW8_SIMDlg(ReceiverPtr receiver, qwl::Window* parent);

  qwl::INT_PTR DoModal() override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

 private:
  pellard::ustring m_pin;
  quilmet::CSipEdit m_edPin;
};
