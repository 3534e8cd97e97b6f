#include "tessanlib/modems/frequency/RadioFileEditorDlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include <pellard/exception.h>
#include <pellard/winconst.h>

#include "quilmet/ListCtrlEx.h"
#include "tessanlib/modems/frequency/FrequencyResources.h"

using namespace tessanlib::frequency;

CRadioFileEditorDlg::CRadioFileEditorDlg(qwl::UINT portraitId, qwl::UINT wideId, qwl::Window* parent,
                                         const Setup& setup)
    : CResizableDialog(portraitId, wideId, parent), m_setup(setup), m_store(setup.file) {}

void CRadioFileEditorDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, static_cast<int>(m_setup.controls.list), m_list);
}

void CRadioFileEditorDlg::InitList(std::span<const qwl::UINT> columnTitles) {
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  int column = 0;
  for (const qwl::UINT title : columnTitles) {
    m_list.InsertColumn(column, FrequencyText(title), qwl::LVCFMT_LEFT, 100, column);
    ++column;
  }
  FillList();
  quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
  EnableRowButtons();
  m_savedFile = CurrentFile();
}

std::vector<std::uint8_t> CRadioFileEditorDlg::CurrentFile() {
  try {
    return BuildFile();
  } catch (const pellard::CStdException&) {
    return {};
  }
}

void CRadioFileEditorDlg::OnCancel() {
  if (CurrentFile() != m_savedFile &&
      qwl::AfxMessageBox(FrequencyText(IDS_DISCARD_CHANGES), pellard::MB_YESNO | pellard::MB_ICONQUESTION) != qwl::IDYES) {
    return;
  }
  CResizableDialog::OnCancel();
}

// The list has single selection and this window layer announces a selection before the focus
// follows it, so the selected row is the row the user tapped.
int CRadioFileEditorDlg::SelectedRow() const {
  return m_list.GetNextItem(-1, qwl::LVNI_SELECTED);
}

void CRadioFileEditorDlg::EnableRowButtons() {
  const qwl::BOOL selected = SelectedRow() >= 0 ? qwl::TRUE : qwl::FALSE;
  for (const qwl::UINT id : {m_setup.controls.edit, m_setup.controls.del}) {
    if (qwl::Window* button = GetDlgItem(static_cast<int>(id))) button->EnableWindow(selected);
  }
}

void CRadioFileEditorDlg::OnListItemChanged(qwl::NMHDR*, qwl::LRESULT* result) {
  EnableRowButtons();
  if (result) *result = 0;
}

void CRadioFileEditorDlg::OnListItemActivate(qwl::NMHDR*, qwl::LRESULT* result) {
  OnEdit();
  if (result) *result = 0;
}

void CRadioFileEditorDlg::OnDelete() {
  const int row = SelectedRow();
  if (row < 0) return;
  if (qwl::AfxMessageBox(FrequencyText(IDS_CONFIRM_DELETION), pellard::MB_YESNO | pellard::MB_ICONQUESTION) !=
      qwl::IDYES) {
    return;
  }
  DeleteRow(row);
  EnableRowButtons();
}

void CRadioFileEditorDlg::OnSave() {
  if (!PrepareSave()) return;
  try {
    const std::vector<std::uint8_t> file = BuildFile();
    const auto path = m_store.ChooseSave(this);
    if (!path) return;
    m_store.Save(*path, file, m_setup.sayWhenSaved, m_setup.rememberFailedSave);
    m_savedFile = file;
  } catch (const pellard::CStdException& e) {
    e.ReportError(nullptr, pellard::MB_ICONERROR, m_setup.source, __LINE__);
  }
}

ImageCheck CRadioFileEditorDlg::ReadFile(const pellard::ustring& path) {
  return TakeFile(CRadioFileStore::ReadAtMost(path, m_setup.maxFileBytes));
}

void CRadioFileEditorDlg::OnLoad() {
  try {
    const auto path = m_store.ChooseOpen(this);
    if (!path) return;
    const ImageCheck check = ReadFile(*path);
    if (check != ImageCheck::Ok) CRadioFileStore::ShowInvalidFile();
    if (check == ImageCheck::Ok) m_savedFile = CurrentFile();
    EnableRowButtons();
    if (RemembersPath(check)) m_store.Remember(*path);
  } catch (const pellard::CStdException& e) {
    e.ReportError(nullptr, pellard::MB_ICONERROR, m_setup.source, __LINE__);
  }
}
