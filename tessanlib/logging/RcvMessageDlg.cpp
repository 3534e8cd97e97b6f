/*
 * Edits the schedule of one message held by reference, which must therefore outlive the dialog.
 * OnInitDialog copies the message into the dialog's fields, DoDataExchange swaps those with the
 * controls, and OnOK builds a new schedule from them. Until that last step the caller's message is
 * untouched.
 */
#include "tessanlib/logging/RcvMessageDlg.h"

#include "qwl/ddx.h"
#include "qwl/screen.h"
#include "tessanlib/logging/MessageDialogsResources.h"
#include "tessanlib/logging/MessageRows.h"

namespace {

using namespace tessanlib::logging;

// Called while the base class's arguments are evaluated, so the resources are set up before the
// base constructor gets a template id.
qwl::UINT RcvMessageDlgTemplate(qwl::UINT id) {
  EnsureMessageDialogsResources();
  return id;
}

const quilmet::CContextHelpRegistar kRcvMessageDlgHelp(typeid(CRcvMessageDlg));

}  // namespace

CRcvMessageDlg::CRcvMessageDlg(ReceiverPtr receiver, qwl::Window* parent, corvel::zqv::MSG& message)
    : CTessanDialog(std::move(receiver), RcvMessageDlgTemplate(IDD_RCV_MESSAGE), RcvMessageDlgTemplate(IDD_RCV_MESSAGE_WIDE), parent, 0),
      m_message(message) {
  m_dwFlags |= kCaptionOk;
  AddControl(IDC_MSG_GROUP, 0, 0, 1, 0);
  AddControl(IDC_SCHEDULE_GROUP, 0, 0, 1, 0);
  AddControl(IDC_MSG_NAME, 0, 0, 1, 0);
  if (pellard::IsWideScreen()) {
    const qwl::UINT columns[3][2] = {{IDC_PERIOD_LABEL, IDC_PERIOD}, {IDC_PHASE_LABEL, IDC_PHASE}, {IDC_COUNT_LABEL, IDC_COUNT}};
    // The share 0.33 * c is 0, 0.33 and 0.66 for the three label and edit pairs.
    for (int c = 0; c < 3; ++c) {
      for (const qwl::UINT id : columns[c]) AddControl(int(id), 0.33 * c, 0, 0.33, 0);
    }
    for (const FlagBox& f : kFlagBoxes) AddControl(int(f.id), 0.33 * f.wideColumn, 0, 0.33, 0);
  } else {
    for (const qwl::UINT id : {IDC_PERIOD, IDC_PHASE, IDC_COUNT}) AddControl(int(id), 0, 0, 1, 0);
    for (std::size_t bit = 0; bit < kFlagBoxes.size(); ++bit) {
      AddControl(int(kFlagBoxes[bit].id), 0.5 * NarrowColumn(bit), 0, 0.5, 0);
    }
  }
}

void CRcvMessageDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  const qwl::UINT ids[] = {IDC_MSG_NAME, IDC_PERIOD, IDC_PHASE, IDC_COUNT};
  for (std::size_t i = 0; i < m_edits.size(); ++i) qwl::DDX_Control(pDX, int(ids[i]), m_edits[i]);
  qwl::DDX_Text(pDX, IDC_MSG_NAME, m_title);
  m_fields.Exchange(pDX);
}

qwl::BOOL CRcvMessageDlg::OnInitDialog() {
  // The fields are filled before the base call because, as in MFC, that call runs the first
  // exchange towards the controls.
  m_name = m_message.name;
  m_title = MessageTitle(m_name);
  m_fields.From(m_message.schedule);
  return CTessanDialog::OnInitDialog();
}

void CRcvMessageDlg::OnOK() {
  // A failed exchange or range check keeps the dialog open and the message unchanged.
  if (!UpdateData(qwl::TRUE)) return;
  m_message.schedule = corvel::zqv::MSG_SCHEDULE(static_cast<float>(m_fields.period), static_cast<float>(m_fields.phase),
                                                 m_fields.count, m_fields.FlagWord());
  EndDialog(qwl::IDOK);
}
