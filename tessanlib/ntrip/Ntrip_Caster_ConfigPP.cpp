#include "tessanlib/ntrip/Ntrip_Caster_ConfigPP.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>

#include "pellard/exception.h"
#include "pellard/translator.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/ntrip/NtripFollowers.h"
#include "tessanlib/ntrip/NtripCasterResources.h"
#include "tessanlib/ntrip/Ntrip_Caster_MountpointDlg.h"

namespace {

using namespace tessanlib::ntrip;

constexpr int kNtripCasterConfigPPColumnWidth = 100;

const quilmet::CContextHelpRegistar kNtripCasterConfigPPHelp(typeid(CNtrip_Caster_ConfigPP));

pellard::ustring NtripCasterConfigPPXlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

// The port edit's text as a port; 0 for anything else.
int PortOf(const pellard::ustring& text) {
  pellard::ustring t = text;
  t.trim();
  if (t.empty() || t.size() > 5) return 0;
  int n = 0;
  for (const wchar_t c : t) {
    if (c < L'0' || c > L'9') return 0;
    n = n * 10 + (c - L'0');
  }
  return n <= 65535 ? n : 0;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CNtrip_Caster_ConfigPP, CTessanPropertyPage)
m.Control(qwl::BN_CLICKED, IDC_CASTER_ACCEPT, &CNtrip_Caster_ConfigPP::OnAccept);
m.Control(qwl::BN_CLICKED, IDC_CASTER_ADD, &CNtrip_Caster_ConfigPP::OnAdd);
m.Control(qwl::BN_CLICKED, IDC_CASTER_EDIT, &CNtrip_Caster_ConfigPP::OnEdit);
m.Control(qwl::BN_CLICKED, IDC_CASTER_DELETE, &CNtrip_Caster_ConfigPP::OnDelete);
m.Notify(qwl::LVN_ITEMCHANGED, IDC_CASTER_LIST, &CNtrip_Caster_ConfigPP::OnItemChanged);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_CASTER_LIST, &CNtrip_Caster_ConfigPP::OnActivated);
QWL_END_MESSAGE_MAP()

CNtrip_Caster_ConfigPP::CNtrip_Caster_ConfigPP(ReceiverPtr receiver, std::uint8_t number,
                                               corvel::NTRIP_CASTER_CONFIG& config)
    : CTessanPropertyPage((EnsureNtripCasterResources(), std::move(receiver)), IDD_NTRIP_CASTER, IDD_NTRIP_CASTER_WIDE),
      m_nNumber(number),
      m_Config(config) {
  AddControl(IDC_CASTER_ACCEPT, 0, 0, 1, 0);
  AddControl(IDC_CASTER_PORT_LABEL, 0, 0, 0.1, 0);
  AddControl(IDC_CASTER_PORT, 0.1, 0, 0.9, 0);
  if (pellard::IsWideScreen()) {
    AddControl(IDC_CASTER_MOUNTPOINTS, 0, 0, 1, 1);
    AddControl(IDC_CASTER_LIST, 0, 0, 1, 1);
    for (const int id : {IDC_CASTER_ADD, IDC_CASTER_EDIT, IDC_CASTER_DELETE}) AddControl(id, 1, 0, 0, 0);
  } else {
    AddControl(IDC_CASTER_MOUNTPOINTS, 0, 0, 1, 1);
    AddControl(IDC_CASTER_LIST, 0, 0, 1, 1);
    AddControl(IDC_CASTER_ADD, 0, 1, 0.33, 0);
    AddControl(IDC_CASTER_EDIT, 0.33, 1, 0.33, 0);
    AddControl(IDC_CASTER_DELETE, 0.66, 1, 0.34, 0);
  }
}

void CNtrip_Caster_ConfigPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_CASTER_LIST, m_list);
  qwl::DDX_Check(pDX, IDC_CASTER_ACCEPT, m_bAccept);
  qwl::DDX_Text(pDX, IDC_CASTER_PORT, m_nPort);
  qwl::DDV_MinMaxInt(pDX, m_nPort, 1, 65535);
}

qwl::BOOL CNtrip_Caster_ConfigPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  int column = 0;
  for (const wchar_t* title : {L"Id", L"Mountpoint Name", L"Message Set"}) {
    m_list.InsertColumn(column++, NtripCasterConfigPPXlate(title), qwl::LVCFMT_LEFT, kNtripCasterConfigPPColumnWidth);
  }
  m_Streams = m_Config.streams;
  m_bLoaded = false;
  return qwl::TRUE;
}

qwl::BOOL CNtrip_Caster_ConfigPP::OnSetActive() {
  if (!m_bLoaded) {
    m_bAccept = m_Config.port != 0 ? 1 : 0;
    m_nPort = m_Config.port != 0 ? m_Config.port : kDefaultPort;
    for (const auto& [stream, record] : m_Streams) {
      if (!IsFree(record)) FillRow(m_list.InsertItem(m_list.GetItemCount(), {}), stream);
    }
    m_list.AutosizeColumns(true);
    UpdateData(qwl::FALSE);
    UpdateControls();
    try {
      corvel::CZqvReceiverMate mate(m_pReceiver, m_evStop, 0, corvel::CZqvReceiverMate::kDefaultFactor);
      m_pSets = std::make_unique<CPredefinedMessageSets>(CPredefinedMessageSets::Instance()->GetApplicableSets(mate));
    } catch (const pellard::CStdException&) {
      // Without the receiver's sets the mountpoints offer "None" and "User Defined" only.
    }
    if (!m_pSets) m_pSets = std::make_unique<CPredefinedMessageSets>(std::vector<CPredefinedMessageSets::MessageSet>{});
    m_bLoaded = true;
  }
  return CTessanPropertyPage::OnSetActive();
}

void CNtrip_Caster_ConfigPP::FillRow(int row, std::uint8_t stream) {
  const corvel::NTRIP_CASTER_STREAM& record = m_Streams.at(stream);
  m_list.SetItemText(row, 0, pellard::ustring::format(L"%u", unsigned(stream)));
  m_list.SetItemText(row, 1, record.name);
  m_list.SetItemText(row, 2, record.msgset);
  m_list.SetItemData(row, stream);
}

int CNtrip_Caster_ConfigPP::FocusedRow() const {
  return m_list.GetNextItem(-1, qwl::LVNI_FOCUSED | qwl::LVNI_SELECTED);
}

void CNtrip_Caster_ConfigPP::UpdateControls() {
  const bool on = IsDlgButtonChecked(IDC_CASTER_ACCEPT) != 0;
  tessanlib::ntrip::EnableFollowers(*this, {IDC_CASTER_PORT_LABEL, IDC_CASTER_PORT, IDC_CASTER_MOUNTPOINTS, IDC_CASTER_LIST}, on);
  bool free = false;
  for (const auto& [stream, record] : m_Streams) free = free || IsFree(record);
  tessanlib::ntrip::EnableFollowers(*this, {IDC_CASTER_ADD}, on && free);
  tessanlib::ntrip::EnableFollowers(*this, {IDC_CASTER_EDIT}, on && FocusedRow() >= 0);
  tessanlib::ntrip::EnableFollowers(*this, {IDC_CASTER_DELETE}, on && m_list.GetNextItem(-1, qwl::LVNI_SELECTED) >= 0);
}

void CNtrip_Caster_ConfigPP::OnAccept() {
  if (IsDlgButtonChecked(IDC_CASTER_ACCEPT) == 0) {
    const int port = PortOf(GetDlgItemText(IDC_CASTER_PORT));
    if (port < 1) {
      m_nPort = kDefaultPort;
      SetDlgItemText(IDC_CASTER_PORT, pellard::ustring::format(L"%d", kDefaultPort));
    }
  }
  UpdateControls();
}

void CNtrip_Caster_ConfigPP::OnItemChanged(qwl::NMHDR*, qwl::LRESULT* result) {
  *result = 0;
  UpdateControls();
}

void CNtrip_Caster_ConfigPP::OnActivated(qwl::NMHDR*, qwl::LRESULT* result) {
  *result = 0;
  OnEdit();
}

void CNtrip_Caster_ConfigPP::OnAdd() {
  for (auto& [stream, record] : m_Streams) {
    if (!IsFree(record)) continue;
    CNtrip_Caster_MountpointDlg dialog(m_pReceiver, this, record, m_Streams, stream, *m_pSets);
    if (dialog.DoModal() == qwl::IDOK) {
      int row = 0;
      while (row < m_list.GetItemCount() && m_list.GetItemData(row) < stream) ++row;
      FillRow(m_list.InsertItem(row, {}), stream);
    }
    break;
  }
  UpdateControls();
}

void CNtrip_Caster_ConfigPP::OnEdit() {
  const int row = FocusedRow();
  if (row < 0) return;
  const auto found = m_Streams.find(static_cast<std::uint8_t>(m_list.GetItemData(row)));
  if (found == m_Streams.end()) return;
  CNtrip_Caster_MountpointDlg dialog(m_pReceiver, this, found->second, m_Streams, found->first, *m_pSets);
  if (dialog.DoModal() == qwl::IDOK) FillRow(row, found->first);
  UpdateControls();
}

void CNtrip_Caster_ConfigPP::OnDelete() {
  if (MessageBox(NtripCasterConfigPPXlate(L"Confirm deletion."), {}, pellard::MB_YESNO | pellard::MB_ICONQUESTION) != pellard::IDYES) {
    return;
  }
  for (int row = m_list.GetNextItem(-1, qwl::LVNI_SELECTED); row >= 0;
       row = m_list.GetNextItem(-1, qwl::LVNI_SELECTED)) {
    const auto found = m_Streams.find(static_cast<std::uint8_t>(m_list.GetItemData(row)));
    if (found != m_Streams.end()) found->second = {pellard::ustring(), L";", {}};
    m_list.DeleteItem(row);
  }
  UpdateControls();
}

void CNtrip_Caster_ConfigPP::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  m_Config.port = m_bAccept != 0 ? static_cast<std::uint16_t>(m_nPort) : 0;
  m_Config.streams = m_Streams;
  CTessanPropertyPage::OnOK();
}
