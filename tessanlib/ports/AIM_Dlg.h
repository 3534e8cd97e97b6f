// CAIM_Dlg: "Advanced Input Mode", one stream of a port's routing table: its mode, its
// destination (This, Current, or a port the receiver outputs to), its identifier byte (-1 for any
// byte, shown with its character) and whether that byte is skipped. OK changes the entry only;
// the page writes it.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/combobox.h>

#include "quilmet/SipEdit.h"
#include "rcvlib/zqv/aimroute.h"
#include "tessanlib/TessanDialog.h"

class CAIM_Dlg : public CTessanDialog {
 public:
  CAIM_Dlg(ReceiverPtr receiver, qwl::Window* parent, std::uint8_t stream, corvel::zqv::AIM_Route* route);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

  // "Any value" for -1, the character of a printable one, else "Non-printable character".
  static pellard::ustring AsciiText(int value);
  void UpdateAsciiText(int value);
  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnIdChanged();

  std::uint8_t m_stream;
  corvel::zqv::AIM_Route* m_route;
  qwl::ComboBox m_cbMode;
  qwl::ComboBox m_cbPort;
  quilmet::CSipEdit m_edId;
  short m_idValue = -1;
  int m_skip = 0;
  bool m_ready = false;
};
