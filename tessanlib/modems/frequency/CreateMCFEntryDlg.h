// CCreateMCFEntryDlg ("MCF Entry"): adds (index = the plan's size) or edits one channel of a
// modem configuration plan: number, transmit and receive frequency (400 to 480 MHz each),
// spacing and power. A spacing (3611) and a power (3612) must be chosen; a channel with another
// channel's number, or with another's frequencies, spacing and power all equal, is refused
// (3533). The plan changes only when the dialog ends with IDOK.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include <cstddef>
#include <vector>

#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"
#include "sendrel/radiofiles/McfFile.h"

class CCreateMCFEntryDlg : public quilmet::CResizableDialog {
 public:
  CCreateMCFEntryDlg(qwl::Window* parent, std::vector<sendrel::MCF_CHANNEL>* channels, std::size_t index);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  sendrel::MCF_CHANNEL m_channel;
  std::vector<sendrel::MCF_CHANNEL>* m_channels;
  std::size_t m_index;
  short m_number = 0;
  double m_txMHz = 0.0;
  double m_rxMHz = 0.0;
  quilmet::CSipEdit m_numberEdit;
  quilmet::CSipEdit m_txEdit;
  quilmet::CSipEdit m_rxEdit;
  qwl::ComboBox m_spacing;
  qwl::ComboBox m_power;
};
