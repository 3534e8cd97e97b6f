/*
 * Collects a partial schedule change: each of the four parts has a tick box, and only ticked parts
 * get a value. The schedule passed in serves as output alone. OnInitDialog starts with nothing
 * ticked, UpdateEnabling opens the controls of a part when its box is ticked, and OnOK writes the
 * result with special values in place of the unticked parts.
 */
#include "tessanlib/logging/RcvMessagesDlg.h"

#include <limits>

#include "qwl/ddx.h"
#include "tessanlib/logging/MessageDialogsResources.h"

namespace {

using namespace tessanlib::logging;

// The order is that of m_change and of the indices in OnOK. The first three match kEdits, which
// lets UpdateEnabling pair box and edit by index.
constexpr qwl::UINT kChangeBoxes[] = {IDC_CHANGE_PERIOD, IDC_CHANGE_PHASE, IDC_CHANGE_COUNT, IDC_CHANGE_FLAGS};
constexpr qwl::UINT kEdits[] = {IDC_PERIOD, IDC_PHASE, IDC_COUNT};

qwl::UINT RcvMessagesDlgTemplate(qwl::UINT id) {
  EnsureMessageDialogsResources();
  return id;
}

const quilmet::CContextHelpRegistar kRcvMessagesDlgHelp(typeid(CRcvMessagesDlg));

}  // namespace

// One handler serves the whole id range from the period box to the flags box, so the ids of all
// four must lie within it.
QWL_BEGIN_MESSAGE_MAP(CRcvMessagesDlg, CTessanDialog)
m.ControlRange(qwl::BN_CLICKED, IDC_CHANGE_PERIOD, IDC_CHANGE_FLAGS, &CRcvMessagesDlg::UpdateEnabling);
QWL_END_MESSAGE_MAP()

CRcvMessagesDlg::CRcvMessagesDlg(ReceiverPtr receiver, qwl::Window* parent, corvel::zqv::MSG_SCHEDULE& schedule)
    : CTessanDialog(std::move(receiver), RcvMessagesDlgTemplate(IDD_RCV_MESSAGES), RcvMessagesDlgTemplate(IDD_RCV_MESSAGES_WIDE), parent, 0),
      m_schedule(schedule) {
  m_dwFlags |= kCaptionOk;
  AddControl(IDC_SCHEDULE_GROUP, 0, 0, 1, 0);
  AddControl(IDC_CHANGE_FLAGS, 0, 0, 1, 0);
  for (const qwl::UINT id : {IDC_CHANGE_PERIOD, IDC_CHANGE_PHASE, IDC_CHANGE_COUNT}) AddControl(int(id), 0, 0, 0.4, 0);
  for (const qwl::UINT id : kEdits) AddControl(int(id), 0.4, 0, 0.6, 0);
  for (std::size_t bit = 0; bit < kFlagBoxes.size(); ++bit) {
    AddControl(int(kFlagBoxes[bit].id), 0.5 * NarrowColumn(bit), 0, 0.5, 0);
  }
}

void CRcvMessagesDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  for (std::size_t i = 0; i < m_edits.size(); ++i) qwl::DDX_Control(pDX, int(kEdits[i]), m_edits[i]);
  for (std::size_t i = 0; i < m_change.size(); ++i) qwl::DDX_Check(pDX, int(kChangeBoxes[i]), m_change[i]);
  m_fields.Exchange(pDX);
}

qwl::BOOL CRcvMessagesDlg::OnInitDialog() {
  // The schedule passed in is not shown: nothing is ticked.
  m_change = {};
  m_fields = {};
  CTessanDialog::OnInitDialog();
  // Has to follow the base call, as it reads the boxes' state from the controls.
  UpdateEnabling();
  return qwl::TRUE;
}

void CRcvMessagesDlg::UpdateEnabling(qwl::UINT) {
  // The controls are asked rather than m_change, which a click alone does not update.
  for (std::size_t i = 0; i < std::size(kEdits); ++i) EnableDlgItem(int(kEdits[i]), IsDlgButtonChecked(int(kChangeBoxes[i])) != 0);
  const bool flags = IsDlgButtonChecked(IDC_CHANGE_FLAGS) != 0;
  for (const FlagBox& f : kFlagBoxes) EnableDlgItem(int(f.id), flags);
}

void CRcvMessagesDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  // NaN is unequal even to itself, so a reader of the schedule must detect it with an isnan test,
  // not with ==.
  constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();
  // With only the count ticked and set to 10, the result is NaN, NaN, 10, kNoFlags.
  m_schedule = corvel::zqv::MSG_SCHEDULE(m_change[0] ? static_cast<float>(m_fields.period) : kNoValue,
                                         m_change[1] ? static_cast<float>(m_fields.phase) : kNoValue,
                                         m_change[2] ? m_fields.count : kNoCount,
                                         m_change[3] ? m_fields.FlagWord() : kNoFlags);
  EndDialog(qwl::IDOK);
}
