#include "tessanlib/modems/frequency/CreateMCFDlg.h"

#include <qwl/ddx.h>

#include "tessanlib/modems/frequency/CreateMCFEntryDlg.h"
#include "tessanlib/modems/frequency/FrequencyFormat.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"

namespace {

using namespace tessanlib::frequency;

const quilmet::CContextHelpRegistar kCreateMCFDlgHelp(typeid(CCreateMCFDlg));

// Far above any plan a radio holds (1,000 channels take some 100 kB).
constexpr std::size_t kMcfMaxBytes = 16u << 20;

constexpr CRadioFileEditorDlg::Setup kCreateMCFDlgSetup{
    {L"private\\CCreateMCFDlg", L"MCFPath", L".mcf", IDS_MCF_FILTER},
    {IDC_DCF_LIST, IDC_DCF_EDIT, IDC_DCF_DELETE},
    L"CreateMCFDlg",
    kMcfMaxBytes,
    false,
    false,
};
constexpr qwl::UINT kCreateMCFDlgColumns[] = {IDS_COL_NUMBER, IDS_COL_TX, IDS_COL_RX, IDS_COL_SPACING, IDS_COL_POWER};
constexpr int kCreateMCFDlgCallsignChars = 32;

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CCreateMCFDlg, CRadioFileEditorDlg)
m.Control(qwl::BN_CLICKED, IDC_LOAD, &CCreateMCFDlg::OnLoad);
m.Control(qwl::BN_CLICKED, IDC_SAVE, &CCreateMCFDlg::OnSave);
m.Control(qwl::BN_CLICKED, IDC_DCF_ADD, &CCreateMCFDlg::OnAdd);
m.Control(qwl::BN_CLICKED, IDC_DCF_EDIT, &CCreateMCFDlg::OnEdit);
m.Control(qwl::BN_CLICKED, IDC_DCF_DELETE, &CCreateMCFDlg::OnDelete);
m.Notify(qwl::LVN_ITEMCHANGED, IDC_DCF_LIST, &CCreateMCFDlg::OnListItemChanged);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_DCF_LIST, &CCreateMCFDlg::OnListItemActivate);
QWL_END_MESSAGE_MAP()

CCreateMCFDlg::CCreateMCFDlg(qwl::Window* parent)
    : CRadioFileEditorDlg(FrequencyTemplate(IDD_MCF), IDD_MCF_WIDE, parent, kCreateMCFDlgSetup) {
  AddFormLayout(*this, McfForm());
}

void CCreateMCFDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CRadioFileEditorDlg::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_CALLSIGN, m_callsignEdit);
  qwl::DDX_Text(pDX, IDC_CALLSIGN, m_callsign);
  qwl::DDV_MaxChars(pDX, m_callsign, kCreateMCFDlgCallsignChars);
}

qwl::BOOL CCreateMCFDlg::OnInitDialog() {
  CRadioFileEditorDlg::OnInitDialog();
  SetDlgItemText(IDC_CHANNELS_GROUP, Translated(L"Frequencies"));
  InitList(kCreateMCFDlgColumns);
  return qwl::TRUE;
}

void CCreateMCFDlg::SetRow(int row, const sendrel::MCF_CHANNEL& channel) {
  m_list.SetItemText(row, 0, pellard::ustring::i64toa(channel.nNumber));
  m_list.SetItemText(row, 1, MHzText(channel.nTXFrequency));
  m_list.SetItemText(row, 2, MHzText(channel.nRXFrequency));
  m_list.SetItemText(row, 3, pellard::fcvt(channel.nSpacing / 1000.0, 3));
  m_list.SetItemText(row, 4,
                     channel.nPower ? pellard::ustring::ui64toa(channel.nPower) : FrequencyText(IDS_UNDEFINED));
}

void CCreateMCFDlg::FillList() {
  m_list.DeleteAllItems();
  for (std::size_t i = 0; i < m_channels.size(); ++i) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
    m_list.SetItemData(row, i);
    SetRow(row, m_channels[i]);
  }
  UpdateData(qwl::FALSE);
  OnListItemChanged(nullptr, nullptr);
}

void CCreateMCFDlg::OnAdd() {
  const std::size_t before = m_channels.size();
  CCreateMCFEntryDlg entry(this, &m_channels, before);
  if (entry.DoModal() != qwl::IDOK || m_channels.size() != before + 1) return;
  const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
  m_list.SetItemData(row, before);
  SetRow(row, m_channels.back());
}

void CCreateMCFDlg::OnEdit() {
  const int row = SelectedRow();
  if (row < 0) return;
  const auto index = static_cast<std::size_t>(m_list.GetItemData(row));
  if (index >= m_channels.size()) return;
  CCreateMCFEntryDlg entry(this, &m_channels, index);
  if (entry.DoModal() == qwl::IDOK) SetRow(row, m_channels[index]);
}

void CCreateMCFDlg::DeleteRow(int row) {
  const auto index = static_cast<std::size_t>(m_list.GetItemData(row));
  if (index < m_channels.size()) m_channels.erase(m_channels.begin() + static_cast<std::ptrdiff_t>(index));
  FillList();
}

bool CCreateMCFDlg::PrepareSave() {
  return UpdateData(qwl::TRUE) != qwl::FALSE;
}

std::vector<std::uint8_t> CCreateMCFDlg::BuildFile() {
  const std::string document = sendrel::BuildMCFDocument(m_callsign, m_channels);
  return std::vector<std::uint8_t>(document.begin(), document.end());
}

ImageCheck CCreateMCFDlg::TakeFile(std::span<const std::uint8_t> file) {
  pellard::ustring callsign = m_callsign;
  std::vector<sendrel::MCF_CHANNEL> channels;
  if (!sendrel::ParseMCFDocument(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()), callsign,
                                 channels)) {
    // Not a plan of a known form: refused like an image whose check value fails.
    return ImageCheck::Crc;
  }
  m_channels = std::move(channels);
  m_callsign = std::move(callsign);
  FillList();
  return ImageCheck::Ok;
}

