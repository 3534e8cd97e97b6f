// CSoren2_CreateCCFEntryDlg ("CCF Entry"): adds or edits one band of a country configuration
// image in place: start and end (400 to 470 MHz each, not checked against each other), the
// allowed spacings (at least one, 3608) and the highest power from the 23 dBm list. A band equal
// to another slot's in every field but the reserved bytes is refused (3609). A new band (slot 4)
// goes into the first empty slot; an edited band keeps its slot and its reserved bytes.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>

#include <cstddef>

#include "quilmet/ResizableDialog.h"
#include "quilmet/SipEdit.h"
#include "tessanlib/modems/frequency/CcfImage.h"

class CSoren2_CreateCCFEntryDlg : public quilmet::CResizableDialog {
 public:
  static constexpr int kNewBand = 4;

  CSoren2_CreateCCFEntryDlg(qwl::Window* parent, tessanlib::frequency::CCF_IMAGE* image, int slot);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  bool IsNew() const { return m_slot < 0 || m_slot >= static_cast<int>(tessanlib::frequency::kCcfSlots); }

  tessanlib::frequency::CCF_IMAGE* m_image;
  int m_slot;
  tessanlib::frequency::CCF_BAND m_band;
  double m_startMHz = 0.0;
  double m_endMHz = 0.0;
  int m_spacing25 = 0, m_spacing12_5 = 0, m_spacing20 = 0;
  quilmet::CSipEdit m_startEdit;
  quilmet::CSipEdit m_endEdit;
  qwl::ComboBox m_power;
};
