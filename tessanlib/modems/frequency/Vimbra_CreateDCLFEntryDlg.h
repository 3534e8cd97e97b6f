// CVimbra_CreateDCLFEntryDlg ("DCLF Entry"): edits one light-radio channel in place: frequency
// (400 to 473 MHz, on the grid of the chosen spacing, else 3863), spacing, power from the 24 dBm
// list and the free channel scan. It serves the RCLF editor's default channel and every channel
// of the DCLF editor.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/modems/frequency/ClfImage.h"

class CVimbra_CreateDCLFEntryDlg : public quilmet::CResizableDialog {
 public:
  CVimbra_CreateDCLFEntryDlg(qwl::Window* parent, tessanlib::frequency::CLF_CHANNEL* channel);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  tessanlib::frequency::CLF_CHANNEL* m_channel;
  double m_frequency = 0.0;  // MHz
  int m_fcs = 0;
  quilmet::CSipEdit m_frequencyEdit;
  qwl::ComboBox m_spacing;
  qwl::ComboBox m_power;
};
