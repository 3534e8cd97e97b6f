// CVimbra_CreateDCLFEntryMultiDlg ("DCLF Entry"): one frequency (400 to 473 MHz) at every ticked
// spacing, in the order 25, 12.5, 6.25, 20, 10 kHz, with one power and one free-channel-scan
// switch. At least one spacing must be ticked (3608) and the frequency must lie on the grid of
// every ticked one (3863; nothing is produced then).
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include <array>
#include <vector>

#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/modems/frequency/ClfImage.h"

class CVimbra_CreateDCLFEntryMultiDlg : public quilmet::CResizableDialog {
 public:
  CVimbra_CreateDCLFEntryMultiDlg(qwl::Window* parent, std::vector<tessanlib::frequency::CLF_CHANNEL>* channels);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<tessanlib::frequency::CLF_CHANNEL>* m_channels;
  double m_frequency = 400.0;  // MHz
  std::array<int, 5> m_ticked{};  // in the order of the spacing boxes
  int m_fcs = 1;
  quilmet::CSipEdit m_frequencyEdit;
  qwl::ComboBox m_power;
};
