#include "tessanlib/modems/frequency/Soren2_CreateDCFDlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include <pellard/exception.h>
#include <pellard/winconst.h>

#include "quilmet/ListCtrlEx.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/modems/frequency/FrequencyFormat.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"
#include "tessanlib/modems/frequency/PowerCodes.h"
#include "tessanlib/modems/frequency/Soren2_CreateDCFEntryDlg.h"
#include "tessanlib/modems/frequency/Soren2_CreateDCFEntryMultiDlg.h"

namespace {

using namespace tessanlib::frequency;

const quilmet::CContextHelpRegistar kHelp(typeid(CSoren2_CreateDCFDlg));

constexpr wchar_t kSource[] = L"Soren2_CreateDCFDlg";
constexpr RadioFileKind kFile{L"private\\CSoren2_CreateDCFDlg", L"DCFPath", IDS_DCF_EXT, IDS_DCF_FILTER};
constexpr int kCallsignChars = 32;

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSoren2_CreateDCFDlg, quilmet::CResizableDialog)
m.Control(qwl::BN_CLICKED, IDC_LOAD, &CSoren2_CreateDCFDlg::OnLoad);
m.Control(qwl::BN_CLICKED, IDC_SAVE, &CSoren2_CreateDCFDlg::OnSave);
m.Control(qwl::BN_CLICKED, IDC_DCF_ADD, &CSoren2_CreateDCFDlg::OnAdd);
m.Control(qwl::BN_CLICKED, IDC_DCF_EDIT, &CSoren2_CreateDCFDlg::OnEdit);
m.Control(qwl::BN_CLICKED, IDC_DCF_DELETE, &CSoren2_CreateDCFDlg::OnDelete);
m.Notify(qwl::LVN_ITEMCHANGED, IDC_DCF_LIST, &CSoren2_CreateDCFDlg::OnListItemChanged);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_DCF_LIST, &CSoren2_CreateDCFDlg::OnListItemActivate);
QWL_END_MESSAGE_MAP()

CSoren2_CreateDCFDlg::CSoren2_CreateDCFDlg(qwl::Window* parent)
    : CResizableDialog(FrequencyTemplate(IDD_DCF), IDD_DCF_WIDE, parent), m_store(kFile) {
  AddFormLayout(*this, DcfForm());
}

void CSoren2_CreateDCFDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_DCF_LIST, m_list);
  qwl::DDX_Control(pDX, IDC_CALLSIGN, m_callsignEdit);
  qwl::DDX_Text(pDX, IDC_CALLSIGN, m_callsign);
  qwl::DDV_MaxChars(pDX, m_callsign, kCallsignChars);
}

qwl::BOOL CSoren2_CreateDCFDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  const qwl::UINT titles[] = {IDS_COL_FREQUENCY, IDS_COL_SPACING, IDS_COL_MAX_POWER};
  for (int c = 0; c < 3; ++c) m_list.InsertColumn(c, FrequencyText(titles[c]), qwl::LVCFMT_LEFT, 100, c);
  FillList();
  quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
  return qwl::TRUE;
}

void CSoren2_CreateDCFDlg::FillRow(int row, const Channel& channel) {
  m_list.SetItemText(row, 0, MHzText(channel.frequency));
  m_list.SetItemText(row, 1, Soren2SpacingText(channel.spacing));
  m_list.SetItemText(row, 2, pellard::ustring::i64toa(DBm2MilliWatt(channel.power)));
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

// The list has single selection and this window layer announces a selection before the focus
// follows it, so the selected row is the row the user tapped.
int CSoren2_CreateDCFDlg::SelectedRow() const {
  return m_list.GetNextItem(-1, qwl::LVNI_SELECTED);
}

void CSoren2_CreateDCFDlg::OnListItemChanged(qwl::NMHDR*, qwl::LRESULT* result) {
  const qwl::BOOL selected = SelectedRow() >= 0 ? qwl::TRUE : qwl::FALSE;
  for (const qwl::UINT id : {IDC_DCF_EDIT, IDC_DCF_DELETE}) {
    if (qwl::Window* button = GetDlgItem(static_cast<int>(id))) button->EnableWindow(selected);
  }
  if (result) *result = 0;
}

void CSoren2_CreateDCFDlg::OnListItemActivate(qwl::NMHDR*, qwl::LRESULT* result) {
  OnEdit();
  if (result) *result = 0;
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

void CSoren2_CreateDCFDlg::OnDelete() {
  const int row = SelectedRow();
  if (row < 0) return;
  if (qwl::AfxMessageBox(FrequencyText(IDS_CONFIRM_DELETION), pellard::MB_YESNO | pellard::MB_ICONQUESTION) !=
      qwl::IDYES) {
    return;
  }
  const auto index = static_cast<std::size_t>(m_list.GetItemData(row));
  if (index < m_channels.size()) m_channels.erase(m_channels.begin() + static_cast<std::ptrdiff_t>(index));
  FillList();
}

void CSoren2_CreateDCFDlg::OnSave() {
  if (!UpdateData(qwl::TRUE)) return;
  try {
    const std::vector<std::uint8_t> image = BuildDcfImage(m_callsign, m_channels);
    const auto path = m_store.ChooseSave(this);
    if (!path) return;
    m_store.Save(*path, image);
  } catch (const pellard::CStdException& e) {
    e.ReportError(nullptr, pellard::MB_ICONERROR, kSource, __LINE__);
  }
}

void CSoren2_CreateDCFDlg::OnLoad() {
  try {
    const auto path = m_store.ChooseOpen(this);
    if (!path) return;
    DcfContent content;
    const ImageCheck check = ParseDcfImage(CRadioFileStore::ReadAtMost(*path, kDcfMaxBytes), content);
    if (check == ImageCheck::Ok) {
      m_channels = std::move(content.channels);
      m_callsign = std::move(content.callsign);
      FillList();
    } else {
      CRadioFileStore::ShowInvalidFile();
    }
    if (RemembersPath(check)) m_store.Remember(*path);
  } catch (const pellard::CStdException& e) {
    e.ReportError(nullptr, pellard::MB_ICONERROR, kSource, __LINE__);
  }
}
