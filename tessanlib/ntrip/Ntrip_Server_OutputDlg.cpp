#include "tessanlib/ntrip/Ntrip_Server_OutputDlg.h"

#include <qwl/ddx.h>

#include "tessanlib/Launchers.h"
#include "tessanlib/ntrip/NtripResources.h"
#include "tessanlib/ntrip/StreamFormat.h"
#include "tessanlib/ports/ReceiverPortBasePP.h"

namespace {

using namespace tessanlib::ntrip;

const quilmet::CContextHelpRegistar kHelp(typeid(CNtrip_Server_OutputDlg));

std::uint32_t SelectedData(const qwl::ComboBox& combo) {
  const int item = combo.GetCurSel();
  return item < 0 ? CReceiverPortBasePP::kItemNone : static_cast<std::uint32_t>(combo.GetItemData(item));
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNtrip_Server_OutputDlg, CTessanDialog)
m.Control(qwl::CBN_SELCHANGE, IDC_NTRIP_OUTPUT_SET, &CNtrip_Server_OutputDlg::OnSetChanged);
m.Control(qwl::EN_CHANGE, IDC_NTRIP_OUTPUT_PERIOD, &CNtrip_Server_OutputDlg::OnPeriodChanged);
m.Control(qwl::BN_CLICKED, IDC_NTRIP_OUTPUT_MESSAGES, &CNtrip_Server_OutputDlg::OnMessages);
QWL_END_MESSAGE_MAP()

CNtrip_Server_OutputDlg::CNtrip_Server_OutputDlg(ReceiverPtr receiver, qwl::Window* parent,
                                                 std::vector<corvel::zqv::MSG>* messages,
                                                 const CPredefinedMessageSets* messageSets)
    : CTessanDialog((EnsureNtripResources(), std::move(receiver)), IDD_NTRIP_SERVER_OUTPUT, parent, 0),
      m_pMessages(messages),
      m_pMessageSets(messageSets) {
  for (const int id : {IDC_NTRIP_OUTPUT_DESCR_LABEL, IDC_NTRIP_OUTPUT_DESCR, IDC_NTRIP_OUTPUT_MESSAGES}) {
    AddControl(id, 0, 0, 1, 0);
  }
  for (const int id : {IDC_NTRIP_OUTPUT_SET_LABEL, IDC_NTRIP_OUTPUT_PERIOD_LABEL}) AddControl(id, 0, 0, 0.1, 0);
  for (const int id : {IDC_NTRIP_OUTPUT_SET, IDC_NTRIP_OUTPUT_PERIOD}) AddControl(id, 0.1, 0, 0.9, 0);
}

void CNtrip_Server_OutputDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_NTRIP_OUTPUT_SET, m_comboSet);
  qwl::DDX_Control(pDX, IDC_NTRIP_OUTPUT_PERIOD, m_editPeriod);
  const bool filling = m_bFilling;
  m_bFilling = true;
  qwl::DDX_Text(pDX, IDC_NTRIP_OUTPUT_PERIOD, m_dPeriod);
  m_bFilling = filling;
  if (PeriodShown()) qwl::DDV_MinMaxDouble(pDX, m_dPeriod, 0.0, kMaxPeriod);
}

qwl::BOOL CNtrip_Server_OutputDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  m_Messages = *m_pMessages;
  Refill();
  return qwl::TRUE;
}

bool CNtrip_Server_OutputDlg::PeriodShown() const {
  return m_comboSet.m_hWnd && (SelectedData(m_comboSet) & 0xFFFF) == CReceiverPortBasePP::kItemSet;
}

void CNtrip_Server_OutputDlg::ApplyShowRule() {
  const int show = PeriodShown() ? qwl::SW_SHOW : qwl::SW_HIDE;
  for (const int id : {IDC_NTRIP_OUTPUT_PERIOD_LABEL, IDC_NTRIP_OUTPUT_PERIOD}) {
    if (qwl::Window* c = GetDlgItem(id)) c->ShowWindow(show);
  }
}

void CNtrip_Server_OutputDlg::ApplySelection() {
  if (m_comboSet.GetCurSel() >= 0) {
    const std::uint32_t data = SelectedData(m_comboSet);
    switch (data & 0xFFFF) {
      case CReceiverPortBasePP::kItemNone:
        m_Messages.clear();
        break;
      case CReceiverPortBasePP::kItemSet:
        m_pMessageSets->GetSetMessages(static_cast<int>(data >> 16), m_dPeriod, m_Messages);
        break;
      default:
        break;
    }
  }
  pellard::ustring description;
  GetStreamFormatDescription(m_Messages, description);
  SetDlgItemText(IDC_NTRIP_OUTPUT_DESCR, description);
}

// The combo from the working list (the set it equals, or "User Defined"), the period it gives,
// and what the selection shows.
void CNtrip_Server_OutputDlg::Refill() {
  CReceiverPortBasePP::FillMessageSetCombo(m_comboSet, m_Messages, m_dPeriod, *m_pMessageSets);
  UpdateData(qwl::FALSE);
  ApplyShowRule();
  ApplySelection();
}

void CNtrip_Server_OutputDlg::OnSetChanged() {
  if (SelectedData(m_comboSet) == CReceiverPortBasePP::kItemNone) {
    m_dPeriod = 1.0;
    UpdateData(qwl::FALSE);
  }
  if (!UpdateData(qwl::TRUE)) return;
  ApplyShowRule();
  ApplySelection();
  Refill();
}

void CNtrip_Server_OutputDlg::OnPeriodChanged() {
  if (m_bFilling) return;
  bool ok = false;
  const double period = pellard::ustring::strtod(GetDlgItemText(IDC_NTRIP_OUTPUT_PERIOD), &ok);
  m_dPeriod = ok ? period : 0;
  ApplySelection();
}

void CNtrip_Server_OutputDlg::OnMessages() {
  if (run_MessageListDlg(m_pReceiver, this, m_Messages) != qwl::IDOK) return;
  Refill();
}

void CNtrip_Server_OutputDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  *m_pMessages = m_Messages;
  EndDialog(qwl::IDOK);
}
