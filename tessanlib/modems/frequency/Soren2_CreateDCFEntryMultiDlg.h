// CSoren2_CreateDCFEntryMultiDlg ("DCF Entry"): adds one frequency (400 to 470 MHz) at every
// ticked spacing, in the order 25, 12.5, 20 kHz, with one power from the 23 dBm list. OK with no
// spacing ticked gives no channel and says nothing: the editor then adds nothing.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include <vector>

#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/modems/frequency/DcfImage.h"

class CSoren2_CreateDCFEntryMultiDlg : public quilmet::CResizableDialog {
 public:
  CSoren2_CreateDCFEntryMultiDlg(qwl::Window* parent, std::vector<tessanlib::frequency::DCF_CHANNEL>* channels);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<tessanlib::frequency::DCF_CHANNEL>* m_channels;
  double m_frequency = 400.0;  // MHz
  int m_spacing25 = 0, m_spacing12_5 = 0, m_spacing20 = 0;
  quilmet::CSipEdit m_frequencyEdit;
  qwl::ComboBox m_power;
};
