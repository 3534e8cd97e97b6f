#include "corvelui/StoredDevicesDlg.h"

#include <qwl/ddx.h>
#include <qwl/msgbox.h>

#include <pellard/registry.h>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/DeviceResources.h"

using quilmet::CHeaderCtrlEx;

QWL_BEGIN_MESSAGE_MAP(CStoredDevicesDlg, quilmet::CResizableDialog)
m.Command(ID_ADD, &CStoredDevicesDlg::OnAddCommand);
m.Command(ID_EDIT, &CStoredDevicesDlg::OnEditCommand);
m.Command(ID_DELETE, &CStoredDevicesDlg::OnDelete);
m.Command(ID_REFRESH, &CStoredDevicesDlg::OnRefresh);
m.UpdateCommand(ID_EDIT, &CStoredDevicesDlg::OnUpdateRowCommand);
m.UpdateCommand(ID_DELETE, &CStoredDevicesDlg::OnUpdateRowCommand);
m.UpdateCommand(qwl::IDOK, &CStoredDevicesDlg::OnUpdateOK);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_DEVICE_LIST, &CStoredDevicesDlg::OnItemActivate);
m.Notify(qwl::LVN_ITEMCHANGED, IDC_DEVICE_LIST, &CStoredDevicesDlg::OnItemChanged);
m.Notify(qwl::LVN_COLUMNCLICK, IDC_DEVICE_LIST, &CStoredDevicesDlg::OnColumnClick);
m.Message(qwl::WM_DESTROY, &CStoredDevicesDlg::OnDestroy);
QWL_END_MESSAGE_MAP()

CStoredDevicesDlg::CStoredDevicesDlg(unsigned templateId, qwl::Window* pParent, AddrPtr& result,
                                     const wchar_t* section, unsigned menuId, bool keepSortState)
    : CResizableDialog(templateId, pParent, IDI_DEVICE_LIST, CorvelUIModule()),
      m_pResult(result),
      m_icons(true, qwl::GetSysColor(qwl::COLOR_WINDOW)),
      m_menuId(menuId),
      m_bKeepSortState(keepSortState) {
  m_dwFlags |= 0x1 | 0x4;
  AddControl(IDC_DEVICE_LIST, 0, 0, 1, 1);
  pellard::RegGetDefaultKeyName(nullptr, nullptr, section, m_strKey);
}

CStoredDevicesDlg::~CStoredDevicesDlg() = default;

void CStoredDevicesDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_DEVICE_LIST, m_list);
}

qwl::BOOL CStoredDevicesDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  SetContextMenu(CorvelUIModule(), quilmet::MAKEINTRESOURCE(m_menuId));
  InsertColumns();
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  m_list.SetImageList(&m_icons.GetImageList(), qwl::LVSIL_SMALL);
  if (m_bKeepSortState) {
    std::uint32_t ascending = 1;
    std::int32_t column = -1;
    pellard::RegGetValue(pellard::HKEY_CURRENT_USER, m_strKey, L"Ascending", ascending, 1);
    pellard::RegGetValue(pellard::HKEY_CURRENT_USER, m_strKey, L"SortedColumn", column, -1);
    m_list.GetHeaderCtrlEx().SetSortingMark(column, ascending ? CHeaderCtrlEx::smUp : CHeaderCtrlEx::smDown);
  }
  GetCaptionCtrl().EnableButton(pellard::CCaptionCtrl::kButtonOK, qwl::FALSE);
  m_current = m_pResult;
  FillList();
  if (m_list.GetItemCount() == 0) PostMessage(qwl::WM_COMMAND, ID_ADD, 0);
  return qwl::TRUE;
}

void CStoredDevicesDlg::SelectRow(int row) {
  m_list.SetItemState(row, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
  m_list.EnsureVisible(row, qwl::FALSE);
}

void CStoredDevicesDlg::FinishFill() {
  if (m_list.GetItemCount() > 0) quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
  Sort();
  UpdateOkButton();
}

int CStoredDevicesDlg::CompareDevices(std::uintptr_t data1, std::uintptr_t data2, std::uintptr_t dlg) {
  auto* self = reinterpret_cast<CStoredDevicesDlg*>(dlg);
  int column = -1;
  CHeaderCtrlEx::ESortingMark mark = CHeaderCtrlEx::smNone;
  self->m_list.GetHeaderCtrlEx().GetSortingMark(column, mark);
  if (column < 0) return 0;
  const int result = self->CompareColumn(data1, data2, column);
  return mark == CHeaderCtrlEx::smUp ? result : -result;
}

void CStoredDevicesDlg::Sort() { m_list.SortItems(&CStoredDevicesDlg::CompareDevices, reinterpret_cast<std::uintptr_t>(this)); }

void CStoredDevicesDlg::UpdateOkButton() {
  const int row = SelectedRow();
  GetCaptionCtrl().EnableButton(pellard::CCaptionCtrl::kButtonOK,
                                row >= 0 && Choosable(row) ? qwl::TRUE : qwl::FALSE);
}

void CStoredDevicesDlg::OnUpdateRowCommand(qwl::CCmdUI* ui) { ui->Enable(SelectedRow() >= 0); }
void CStoredDevicesDlg::OnUpdateOK(qwl::CCmdUI* ui) { ui->Enable(SelectedRow() >= 0); }

void CStoredDevicesDlg::OnItemActivate(qwl::NMHDR*, qwl::LRESULT* result) {
  OnOK();
  if (result) *result = 0;
}

void CStoredDevicesDlg::OnItemChanged(qwl::NMHDR*, qwl::LRESULT* result) {
  UpdateOkButton();
  if (result) *result = 0;
}

void CStoredDevicesDlg::OnColumnClick(qwl::NMHDR* hdr, qwl::LRESULT* result) {
  const auto* nm = reinterpret_cast<const qwl::NMLISTVIEW*>(hdr);
  m_list.GetHeaderCtrlEx().OnColumnClick(nm->iSubItem);
  Sort();
  if (result) *result = 0;
}

void CStoredDevicesDlg::OnDelete() {
  const int row = SelectedRow();
  if (row < 0) return;
  const auto key = EntryKey(row);
  if (!key) return;
  // Only an explicit Yes deletes; a box closed any other way keeps the entry.
  if (MessageBox(CorvelUIModule()->LoadString(IDS_CONFIRM_DELETION), {}, pellard::MB_YESNO | pellard::MB_ICONQUESTION) !=
      qwl::IDYES) {
    return;
  }
  if (pellard::RegDeleteKeyW(pellard::HKEY_CURRENT_USER, *key)) {
    m_list.DeleteItem(row);
    UpdateOkButton();
  }
}

void CStoredDevicesDlg::OnOK() {
  const int row = SelectedRow();
  if (row < 0) return;
  if (const AddrPtr addr = Choosable(row)) {
    m_pResult = addr;
    EndDialog(qwl::IDOK);
  }
}

void CStoredDevicesDlg::OnCancel() {
  m_pResult.reset();
  EndDialog(qwl::IDCANCEL);
}

void CStoredDevicesDlg::OnDestroy() {
  if (m_bKeepSortState) {
    int column = -1;
    CHeaderCtrlEx::ESortingMark mark = CHeaderCtrlEx::smNone;
    m_list.GetHeaderCtrlEx().GetSortingMark(column, mark);
    pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, m_strKey, L"Ascending",
                           static_cast<std::uint32_t>(mark == CHeaderCtrlEx::smUp ? 1 : 0));
    pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, m_strKey, L"SortedColumn", static_cast<std::int32_t>(column));
  }
  CResizableDialog::OnDestroy();
}
