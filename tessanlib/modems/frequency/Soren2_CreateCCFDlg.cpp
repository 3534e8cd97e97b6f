#include "tessanlib/modems/frequency/Soren2_CreateCCFDlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include <pellard/exception.h>
#include <pellard/winconst.h>

#include "quilmet/ListCtrlEx.h"
#include "tessanlib/modems/frequency/FrequencyFormat.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"
#include "tessanlib/modems/frequency/PowerCodes.h"
#include "tessanlib/modems/frequency/Soren2_CreateCCFEntryDlg.h"

namespace {

using namespace tessanlib::frequency;

const quilmet::CContextHelpRegistar kHelp(typeid(CSoren2_CreateCCFDlg));

constexpr wchar_t kSource[] = L"Soren2_CreateCCFDlg";
constexpr RadioFileKind kFile{L"private\\CSoren2_CreateCCFDlg", L"CCFPath", IDS_CCF_EXT, IDS_CCF_FILTER};

// The allowed spacings of a band, in mask-bit order, one blank apart.
pellard::ustring SpacingsText(std::uint32_t mask) {
  pellard::ustring text;
  for (const Soren2Spacing& s : kSoren2Spacings) {
    if (!(mask & s.maskBit)) continue;
    if (!text.empty()) text += L' ';
    text += KHzText(s.kHz);
  }
  return text;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSoren2_CreateCCFDlg, quilmet::CResizableDialog)
m.Control(qwl::BN_CLICKED, IDC_LOAD, &CSoren2_CreateCCFDlg::OnLoad);
m.Control(qwl::BN_CLICKED, IDC_SAVE, &CSoren2_CreateCCFDlg::OnSave);
m.Control(qwl::BN_CLICKED, IDC_CCF_ADD, &CSoren2_CreateCCFDlg::OnAdd);
m.Control(qwl::BN_CLICKED, IDC_CCF_EDIT, &CSoren2_CreateCCFDlg::OnEdit);
m.Control(qwl::BN_CLICKED, IDC_CCF_DELETE, &CSoren2_CreateCCFDlg::OnDelete);
m.Notify(qwl::LVN_ITEMCHANGED, IDC_CCF_LIST, &CSoren2_CreateCCFDlg::OnListItemChanged);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_CCF_LIST, &CSoren2_CreateCCFDlg::OnListItemActivate);
QWL_END_MESSAGE_MAP()

CSoren2_CreateCCFDlg::CSoren2_CreateCCFDlg(qwl::Window* parent)
    : CResizableDialog(FrequencyTemplate(IDD_CCF), IDD_CCF_WIDE, parent), m_store(kFile) {
  AddFormLayout(*this, CcfForm());
}

void CSoren2_CreateCCFDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_CCF_LIST, m_list);
}

qwl::BOOL CSoren2_CreateCCFDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  const qwl::UINT titles[] = {IDS_COL_START, IDS_COL_END, IDS_COL_SPACINGS, IDS_COL_MAX_POWER};
  for (int c = 0; c < 4; ++c) m_list.InsertColumn(c, FrequencyText(titles[c]), qwl::LVCFMT_LEFT, 100, c);
  FillList();
  quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
  return qwl::TRUE;
}

void CSoren2_CreateCCFDlg::FillRow(int row, const CCF_BAND& band) {
  m_list.SetItemText(row, 0, MHzText(band.start));
  m_list.SetItemText(row, 1, MHzText(band.end));
  m_list.SetItemText(row, 2, SpacingsText(band.spacingMask));
  m_list.SetItemText(row, 3, pellard::ustring::i64toa(DBm2MilliWatt(band.maxPower)));
}

void CSoren2_CreateCCFDlg::FillList() {
  m_list.DeleteAllItems();
  for (std::size_t slot = 0; slot < kCcfSlots; ++slot) {
    if (m_image.bands[slot].IsEmpty()) continue;
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
    FillRow(row, m_image.bands[slot]);
    m_list.SetItemData(row, slot);
  }
}

// The list has single selection and this window layer announces a selection before the focus
// follows it, so the selected row is the row the user tapped.
int CSoren2_CreateCCFDlg::SelectedRow() const {
  return m_list.GetNextItem(-1, qwl::LVNI_SELECTED);
}

void CSoren2_CreateCCFDlg::OnListItemChanged(qwl::NMHDR*, qwl::LRESULT* result) {
  const qwl::BOOL selected = SelectedRow() >= 0 ? qwl::TRUE : qwl::FALSE;
  for (const qwl::UINT id : {IDC_CCF_EDIT, IDC_CCF_DELETE}) {
    if (qwl::Window* button = GetDlgItem(static_cast<int>(id))) button->EnableWindow(selected);
  }
  if (result) *result = 0;
}

void CSoren2_CreateCCFDlg::OnListItemActivate(qwl::NMHDR*, qwl::LRESULT* result) {
  OnEdit();
  if (result) *result = 0;
}

void CSoren2_CreateCCFDlg::OnAdd() {
  if (!m_image.FreeSlot()) {
    qwl::AfxMessageBox(FrequencyText(IDS_CCF_LIMIT), pellard::MB_ICONERROR);
    return;
  }
  CSoren2_CreateCCFEntryDlg entry(this, &m_image, CSoren2_CreateCCFEntryDlg::kNewBand);
  if (entry.DoModal() == qwl::IDOK) FillList();
}

void CSoren2_CreateCCFDlg::OnEdit() {
  const int row = SelectedRow();
  if (row < 0) return;
  const auto slot = static_cast<std::size_t>(m_list.GetItemData(row));
  if (slot >= kCcfSlots) return;
  CSoren2_CreateCCFEntryDlg entry(this, &m_image, static_cast<int>(slot));
  if (entry.DoModal() == qwl::IDOK) FillRow(row, m_image.bands[slot]);
}

void CSoren2_CreateCCFDlg::OnDelete() {
  const int row = SelectedRow();
  if (row < 0) return;
  if (qwl::AfxMessageBox(FrequencyText(IDS_CONFIRM_DELETION), pellard::MB_YESNO | pellard::MB_ICONQUESTION) !=
      qwl::IDYES) {
    return;
  }
  const auto slot = static_cast<std::size_t>(m_list.GetItemData(row));
  if (slot < kCcfSlots) m_image.bands[slot] = CCF_BAND{};
  FillList();
}

void CSoren2_CreateCCFDlg::OnSave() {
  try {
    const auto path = m_store.ChooseSave(this);
    if (!path) return;
    m_store.Save(*path, SealCcfImage(m_image));
  } catch (const pellard::CStdException& e) {
    e.ReportError(nullptr, pellard::MB_ICONERROR, kSource, __LINE__);
  }
}

void CSoren2_CreateCCFDlg::OnLoad() {
  try {
    const auto path = m_store.ChooseOpen(this);
    if (!path) return;
    CCF_IMAGE loaded;
    const ImageCheck check = ParseCcfImage(CRadioFileStore::ReadAtMost(*path, kCcfBytes), loaded);
    if (check == ImageCheck::Ok) {
      m_image = loaded;
      FillList();
    } else {
      CRadioFileStore::ShowInvalidFile();
    }
    if (RemembersPath(check)) m_store.Remember(*path);
  } catch (const pellard::CStdException& e) {
    e.ReportError(nullptr, pellard::MB_ICONERROR, kSource, __LINE__);
  }
}
