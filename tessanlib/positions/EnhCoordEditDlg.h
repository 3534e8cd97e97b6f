// CEnhCoordEditDlg ("Offset"): edits the caller's local offset, east, north and height in metres,
// each within -100..100 and shown cut to 4 decimals. OK writes it; Cancel leaves it as it was. It
// never talks to the receiver.
//
// Thread safety: UI thread, as every window.
#pragma once

#include "rcvlib/zqv/positions.h"
#include "tessanlib/TessanDialog.h"

class CEnhCoordEditDlg : public CTessanDialog {
 public:
  static constexpr double kLimit = 100.0;

  CEnhCoordEditDlg(ReceiverPtr receiver, qwl::Window* parent, corvel::zqv::POS_NEH& offset);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  corvel::zqv::POS_NEH& m_target;
  double m_east = 0, m_north = 0, m_height = 0;
};
