// CRcvMessagesDlg: "Bulk Schedule Change": a schedule to apply to many messages, of which only
// the ticked parts count. On OK a part that is not ticked comes back as "no change": NaN for
// period and phase, 0x80000000 for count and flags. Every field is checked, ticked or not.
//
// Thread safety: UI thread only.
#pragma once

#include <array>

#include "quilmet/SipEdit.h"
#include "rcvlib/zqv/schedule.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/logging/MessageRows.h"

class CRcvMessagesDlg : public CTessanDialog {
 public:
  // The "no change" values of count and flags.
  static constexpr int kNoCount = static_cast<int>(0x80000000u);
  static constexpr corvel::zqv::MSG_FLAGS kNoFlags = 0x80000000u;

  CRcvMessagesDlg(ReceiverPtr receiver, qwl::Window* parent, corvel::zqv::MSG_SCHEDULE& schedule);

  qwl::BOOL OnInitDialog() override;
  void OnOK() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  QWL_DECLARE_MESSAGE_MAP()

 private:
  void UpdateEnabling(qwl::UINT = 0);

  corvel::zqv::MSG_SCHEDULE& m_schedule;
  std::array<int, 4> m_change{};  // period, phase, count, flags
  std::array<quilmet::CSipEdit, 3> m_edits;
  tessanlib::logging::ScheduleFields m_fields;
};
