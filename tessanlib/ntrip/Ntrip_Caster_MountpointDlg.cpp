#include "tessanlib/ntrip/Ntrip_Caster_MountpointDlg.h"

#include <qwl/ddx.h>

#include "pellard/translator.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/ntrip/NtripCasterResources.h"
#include "tessanlib/ntrip/StreamFormat.h"
#include "tessanlib/ports/ReceiverPortBasePP.h"

namespace {

using namespace tessanlib::ntrip;

const quilmet::CContextHelpRegistar kHelp(typeid(CNtrip_Caster_MountpointDlg));

pellard::ustring Xlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

std::uint32_t SelectedData(const qwl::ComboBox& combo) {
  const int item = combo.GetCurSel();
  return item < 0 ? CReceiverPortBasePP::kItemNone : static_cast<std::uint32_t>(combo.GetItemData(item));
}

pellard::ustring Trimmed(pellard::ustring text) {
  text.trim();
  return text;
}

qwl::UINT Template() {
  EnsureNtripCasterResources();
  return IDD_NTRIP_CASTER_MOUNTPOINT;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNtrip_Caster_MountpointDlg, CTessanDialog)
m.Control(qwl::CBN_SELCHANGE, IDC_MOUNTPOINT_SET, &CNtrip_Caster_MountpointDlg::OnSetChanged);
m.Control(qwl::EN_CHANGE, IDC_MOUNTPOINT_PERIOD, &CNtrip_Caster_MountpointDlg::OnPeriodChanged);
m.Control(qwl::BN_CLICKED, IDC_MOUNTPOINT_MESSAGES, &CNtrip_Caster_MountpointDlg::OnMessages);
QWL_END_MESSAGE_MAP()

CNtrip_Caster_MountpointDlg::CNtrip_Caster_MountpointDlg(
    ReceiverPtr receiver, qwl::Window* parent, corvel::NTRIP_CASTER_STREAM& stream,
    const std::map<std::uint8_t, corvel::NTRIP_CASTER_STREAM>& streams, std::uint8_t number,
    const CPredefinedMessageSets& sets)
    : CTessanDialog(std::move(receiver), Template(), parent, 0),
      m_Stream(stream),
      m_Streams(streams),
      m_nNumber(number),
      m_Sets(sets) {
  for (const int id : {IDC_MOUNTPOINT_NAME_LABEL, IDC_MOUNTPOINT_NAME, IDC_MOUNTPOINT_DESCR_LABEL, IDC_MOUNTPOINT_DESCR,
                       IDC_MOUNTPOINT_MESSAGES}) {
    AddControl(id, 0, 0, 1, 0);
  }
  for (const int id : {IDC_MOUNTPOINT_SET_LABEL, IDC_MOUNTPOINT_PERIOD_LABEL}) AddControl(id, 0, 0, 0.1, 0);
  for (const int id : {IDC_MOUNTPOINT_SET, IDC_MOUNTPOINT_PERIOD}) AddControl(id, 0.1, 0, 0.9, 0);
}

void CNtrip_Caster_MountpointDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_MOUNTPOINT_NAME, m_editName);
  qwl::DDX_Control(pDX, IDC_MOUNTPOINT_PERIOD, m_editPeriod);
  qwl::DDX_Control(pDX, IDC_MOUNTPOINT_SET, m_comboSet);
  qwl::DDX_Text(pDX, IDC_MOUNTPOINT_NAME, m_strName);
  qwl::DDV_MaxChars(pDX, m_strName, kMaxNameChars);
  const bool filling = m_bFilling;
  m_bFilling = true;
  qwl::DDX_Text(pDX, IDC_MOUNTPOINT_PERIOD, m_dPeriod);
  m_bFilling = filling;
  if (PeriodShown()) qwl::DDV_MinMaxDouble(pDX, m_dPeriod, 0.0, kMaxPeriod);
}

qwl::BOOL CNtrip_Caster_MountpointDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  m_strName = m_Stream.name;
  m_Messages = m_Stream.messages;
  pellard::ustring description;
  GetStreamFormatDescription(m_Messages, description);
  SetDlgItemText(IDC_MOUNTPOINT_DESCR, m_Stream.msgset);
  if (description != m_Stream.msgset) {
    MessageBox(Xlate(L"The Ntrip Message Set Description has been updated to reflect the actually enabled message set."),
               {}, pellard::MB_OK);
  }
  Refill();
  return qwl::TRUE;
}

bool CNtrip_Caster_MountpointDlg::PeriodShown() const {
  return m_comboSet.m_hWnd && (SelectedData(m_comboSet) & 0xFFFF) == CReceiverPortBasePP::kItemSet;
}

void CNtrip_Caster_MountpointDlg::ApplyShowRule() {
  const int show = PeriodShown() ? qwl::SW_SHOW : qwl::SW_HIDE;
  for (const int id : {IDC_MOUNTPOINT_PERIOD_LABEL, IDC_MOUNTPOINT_PERIOD}) {
    if (qwl::Window* c = GetDlgItem(id)) c->ShowWindow(show);
  }
}

void CNtrip_Caster_MountpointDlg::ApplySelection() {
  if (m_comboSet.GetCurSel() >= 0) {
    const std::uint32_t data = SelectedData(m_comboSet);
    switch (data & 0xFFFF) {
      case CReceiverPortBasePP::kItemNone:
        m_Messages.clear();
        break;
      case CReceiverPortBasePP::kItemSet:
        m_Sets.GetSetMessages(static_cast<int>(data >> 16), m_dPeriod, m_Messages);
        break;
      default:
        break;
    }
  }
  pellard::ustring description;
  GetStreamFormatDescription(m_Messages, description);
  SetDlgItemText(IDC_MOUNTPOINT_DESCR, description);
}

void CNtrip_Caster_MountpointDlg::Refill() {
  CReceiverPortBasePP::FillMessageSetCombo(m_comboSet, m_Messages, m_dPeriod, m_Sets);
  UpdateData(qwl::FALSE);
  ApplyShowRule();
  ApplySelection();
}

void CNtrip_Caster_MountpointDlg::OnSetChanged() {
  if (SelectedData(m_comboSet) == CReceiverPortBasePP::kItemNone) {
    m_dPeriod = 1.0;
    UpdateData(qwl::FALSE);
  }
  if (!UpdateData(qwl::TRUE)) return;
  ApplyShowRule();
  ApplySelection();
  Refill();
}

void CNtrip_Caster_MountpointDlg::OnPeriodChanged() {
  if (m_bFilling) return;
  bool ok = false;
  const double period = pellard::ustring::strtod(GetDlgItemText(IDC_MOUNTPOINT_PERIOD), &ok);
  m_dPeriod = ok ? period : 0;
  ApplySelection();
}

void CNtrip_Caster_MountpointDlg::OnMessages() {
  if (run_MessageListDlg(m_pReceiver, this, m_Messages) != qwl::IDOK) return;
  Refill();
}

void CNtrip_Caster_MountpointDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  const pellard::ustring name = Trimmed(m_strName);
  const auto refuse = [this](const wchar_t* text) {
    MessageBox(Xlate(text), {}, pellard::MB_OK | pellard::MB_ICONERROR);
    GotoDlgCtrl(&m_editName);
  };
  if (name.empty()) {
    refuse(L"The mountpoint name cannot be empty.");
    return;
  }
  for (const auto& [number, other] : m_Streams) {
    if (number != m_nNumber && Trimmed(other.name) == name) {
      refuse(L"A mountpoint with this name already exists.");
      return;
    }
  }
  m_Stream.name = name;
  m_Stream.msgset = GetDlgItemText(IDC_MOUNTPOINT_DESCR);
  m_Stream.messages = m_Messages;
  EndDialog(qwl::IDOK);
}
