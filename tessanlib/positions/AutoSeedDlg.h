// CAutoSeedDlg ("Auto Seed"): the receiver's auto seed settings, whether it averages its position
// into a reference point, over how long, whether it checks the distance to a known point, and
// whether only RTK fixed solutions within a 3D RMS count. It opens the point list.
//
// It opens only on firmware 3.2 or newer, compared number by number ("3.10" is newer than "3.2").
// A receiver without the RTK fixed settings keeps their controls disabled and OK leaves them
// unwritten. OK writes every value, also those of disabled controls; switching auto seed on
// asks whether to soft reset the receiver, and a reset ends the dialog with kReconnect.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "tessanlib/TessanDialog.h"

class CAutoSeedDlg : public CTessanDialog {
 public:
  static constexpr int kReconnect = 4;
  static constexpr int kMaxSpan = 32000;

  CAutoSeedDlg(ReceiverPtr receiver, qwl::Window* parent);

  qwl::INT_PTR DoModal() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void OnReceiverError(const pellard::CStdException& e) override;

 protected:
  void UpdateEnabling();
  void OnViewPoints();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  bool m_modeAtOpening = false;
  bool m_hasStabilisation = false;
  int m_enable = 0;
  int m_checkDistance = 0;
  int m_fixedOnly = 0;
  double m_limit = 0;
  int m_span = 0;
  double m_rms = 0.003;
};
