#include "tessanlib/modems/frequency/Soren2_CreateDCFDlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include <pellard/winconst.h>

#include "tessanlib/modems/frequency/FrequencyFormat.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"
#include "sendrel/radiofiles/PowerCodes.h"
#include "tessanlib/modems/frequency/Soren2_CreateDCFEntryDlg.h"
#include "tessanlib/modems/frequency/Soren2_CreateDCFEntryMultiDlg.h"

namespace {

using namespace tessanlib::frequency;

const quilmet::CContextHelpRegistar kSoren2CreateDCFDlgHelp(typeid(CSoren2_CreateDCFDlg));

constexpr CRadioFileEditorDlg::Setup kSoren2CreateDCFDlgSetup{
    {L"private\\CSoren2_CreateDCFDlg", L"DCFPath", L".dcf", IDS_DCF_FILTER},
    {IDC_DCF_LIST, IDC_DCF_EDIT, IDC_DCF_DELETE},
    L"Soren2_CreateDCFDlg",
    kDcfMaxBytes,
    true,
    true,
};
constexpr qwl::UINT kSoren2CreateDCFDlgColumns[] = {IDS_COL_FREQUENCY, IDS_COL_SPACING, IDS_COL_MAX_POWER};
constexpr int kSoren2CreateDCFDlgCallsignChars = 32;

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSoren2_CreateDCFDlg, CRadioFileEditorDlg)
m.Control(qwl::BN_CLICKED, IDC_LOAD, &CSoren2_CreateDCFDlg::OnLoad);
m.Control(qwl::BN_CLICKED, IDC_SAVE, &CSoren2_CreateDCFDlg::OnSave);
m.Control(qwl::BN_CLICKED, IDC_DCF_ADD, &CSoren2_CreateDCFDlg::OnAdd);
m.Control(qwl::BN_CLICKED, IDC_DCF_EDIT, &CSoren2_CreateDCFDlg::OnEdit);
m.Control(qwl::BN_CLICKED, IDC_DCF_DELETE, &CSoren2_CreateDCFDlg::OnDelete);
m.Notify(qwl::LVN_ITEMCHANGED, IDC_DCF_LIST, &CSoren2_CreateDCFDlg::OnListItemChanged);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_DCF_LIST, &CSoren2_CreateDCFDlg::OnListItemActivate);
QWL_END_MESSAGE_MAP()

CSoren2_CreateDCFDlg::CSoren2_CreateDCFDlg(qwl::Window* parent)
    : CRadioFileEditorDlg(FrequencyTemplate(IDD_DCF), IDD_DCF_WIDE, parent, kSoren2CreateDCFDlgSetup) {
  AddFormLayout(*this, DcfForm());
}

void CSoren2_CreateDCFDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CRadioFileEditorDlg::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_CALLSIGN, m_callsignEdit);
  qwl::DDX_Text(pDX, IDC_CALLSIGN, m_callsign);
  qwl::DDV_MaxChars(pDX, m_callsign, kSoren2CreateDCFDlgCallsignChars);
}

qwl::BOOL CSoren2_CreateDCFDlg::OnInitDialog() {
  CRadioFileEditorDlg::OnInitDialog();
  InitList(kSoren2CreateDCFDlgColumns);
  return qwl::TRUE;
}

void CSoren2_CreateDCFDlg::FillRow(int row, const Channel& channel) {
  m_list.SetItemText(row, 0, MHzText(channel.frequency));
  m_list.SetItemText(row, 1, Soren2SpacingText(channel.spacing));
  m_list.SetItemText(row, 2, pellard::ustring::i64toa(sendrel::DBm2MilliWatt(channel.power)));
}

void CSoren2_CreateDCFDlg::FillList() {
  m_list.DeleteAllItems();
  for (std::size_t i = 0; i < m_channels.size(); ++i) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
    m_list.SetItemData(row, i);
    FillRow(row, m_channels[i]);
  }
  UpdateData(qwl::FALSE);
}

bool CSoren2_CreateDCFDlg::IsDuplicate(const Channel& channel, int skip) const {
  for (std::size_t i = 0; i < m_channels.size(); ++i) {
    if (static_cast<int>(i) != skip && SameChannel(m_channels[i], channel)) return true;
  }
  return false;
}

void CSoren2_CreateDCFDlg::OnAdd() {
  std::vector<Channel> added;
  CSoren2_CreateDCFEntryMultiDlg entry(this, &added);
  if (entry.DoModal() != qwl::IDOK) return;
  for (const Channel& channel : added) {
    if (m_channels.size() >= kDcfMaxChannels) break;
    if (IsDuplicate(channel, -1)) continue;
    m_channels.push_back(channel);
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
    m_list.SetItemData(row, m_channels.size() - 1);
    FillRow(row, channel);
  }
}

void CSoren2_CreateDCFDlg::OnEdit() {
  const int row = SelectedRow();
  if (row < 0) return;
  const auto index = static_cast<std::size_t>(m_list.GetItemData(row));
  if (index >= m_channels.size()) return;
  Channel copy = m_channels[index];
  CSoren2_CreateDCFEntryDlg entry(this, &copy);
  if (entry.DoModal() != qwl::IDOK) return;
  if (IsDuplicate(copy, static_cast<int>(index))) {
    qwl::AfxMessageBox(FrequencyText(IDS_CHANNEL_DUPLICATE), pellard::MB_ICONERROR);
    return;
  }
  m_channels[index] = copy;
  FillRow(row, copy);
}

void CSoren2_CreateDCFDlg::DeleteRow(int row) {
  const auto index = static_cast<std::size_t>(m_list.GetItemData(row));
  if (index < m_channels.size()) m_channels.erase(m_channels.begin() + static_cast<std::ptrdiff_t>(index));
  FillList();
}

bool CSoren2_CreateDCFDlg::PrepareSave() {
  return UpdateData(qwl::TRUE) != qwl::FALSE;
}

std::vector<std::uint8_t> CSoren2_CreateDCFDlg::BuildFile() {
  return BuildDcfImage(m_callsign, m_channels);
}

ImageCheck CSoren2_CreateDCFDlg::TakeFile(std::span<const std::uint8_t> file) {
  DcfContent content;
  const ImageCheck check = ParseDcfImage(file, content);
  if (check != ImageCheck::Ok) return check;
  m_channels = std::move(content.channels);
  m_callsign = std::move(content.callsign);
  FillList();
  return check;
}
