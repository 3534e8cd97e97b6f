// CVimbra_CreateRCLFEntryDlg ("RCLF Entry"): edits one band of the light radio's band file in
// place: start and end (400 to 473 MHz each; start above end is refused with 3859, equal is
// taken), the allowed spacings (at least one, 3608) and the highest power from the 24 dBm list.
// The reserved bytes stay as they were.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include <array>

#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/modems/frequency/ClfImage.h"

class CVimbra_CreateRCLFEntryDlg : public quilmet::CResizableDialog {
 public:
  CVimbra_CreateRCLFEntryDlg(qwl::Window* parent, tessanlib::frequency::RCLF_BAND* band);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  tessanlib::frequency::RCLF_BAND* m_band;
  double m_startMHz = 0.0;
  double m_endMHz = 0.0;
  std::array<int, 5> m_ticked{};  // in the order of the spacing boxes
  quilmet::CSipEdit m_startEdit;
  quilmet::CSipEdit m_endEdit;
  qwl::ComboBox m_power;
};
