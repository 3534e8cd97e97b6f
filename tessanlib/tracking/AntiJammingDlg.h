// The "Anti-Jamming Settings" dialog of the advanced tracking page: the anti-jamming mode and, in
// manual mode, which channels are protected, edited in the page's record. It sends nothing; OK
// stores the choice in the record (the page writes it on the sheet's OK), Cancel leaves the
// record as it was. Manual is offered only on a board that has it and when the receiver answered
// at least one channel; a channel it did not answer is disabled.
//
// Thread safety: UI thread, as every window.
#pragma once

#include <qwl/combobox.h>

#include <array>

#include "tessanlib/TessanDialog.h"
#include "tessanlib/tracking/AntiJammingStruct.h"

class CAntiJammingDlg : public CTessanDialog {
 public:
  CAntiJammingDlg(ReceiverPtr receiver, qwl::Window* parent, AntiJammingStruct& record);

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnModeChanged();

  AntiJammingStruct& m_record;
  std::array<int, AntiJammingStruct::CHANNEL_COUNT> m_boxes{};
  qwl::ComboBox m_cbMode;
};
