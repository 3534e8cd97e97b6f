// CSoren2_CreateDCFEntryDlg ("DCF Entry"): edits one channel of a dealer configuration file in
// place: its frequency (400 to 470 MHz), its spacing and its power from the 24 dBm list. A code
// the lists lack opens on the first spacing and on the last power ("1000"), and OK stores what
// is selected. The reserved field is never touched.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/modems/frequency/DcfImage.h"

class CSoren2_CreateDCFEntryDlg : public quilmet::CResizableDialog {
 public:
  CSoren2_CreateDCFEntryDlg(qwl::Window* parent, tessanlib::frequency::DCF_CHANNEL* channel);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  tessanlib::frequency::DCF_CHANNEL* m_channel;
  double m_frequency = 0.0;  // MHz
  quilmet::CSipEdit m_frequencyEdit;
  qwl::ComboBox m_spacing;
  qwl::ComboBox m_power;
};
