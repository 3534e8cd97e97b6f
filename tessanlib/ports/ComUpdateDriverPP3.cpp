#include "tessanlib/ports/ComUpdateDriverPP3.h"

#include <qwl/ddx.h>

#include <pellard/exception.h>

#include "quilmet/ListCtrlEx.h"
#include "rcvlib/mate/commodemid.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/ports/ComCreateVariableDlg.h"
#include "tessanlib/ports/ComUpdateDriverResources.h"
#include "tessanlib/ports/driver/TPLStrings.h"
#include "tessanlib/ports/driver/TPLVariableText.h"

namespace {

using namespace tessanlib::driver;
using tessanlib::CTPLFile;
using tessanlib::TplString;

constexpr struct {
  unsigned title;
  int width;
} kColumns[] = {{tessanlib::IDS_DRIVER_COL_SYMBOL, 100},
                {tessanlib::IDS_DRIVER_COL_VALUE, 100},
                {tessanlib::IDS_DRIVER_COL_PHYSICAL, 50},
                {tessanlib::IDS_DRIVER_COL_DESCRIPTION, 200}};

const quilmet::CContextHelpRegistar kComUpdateDriverPP3Help(typeid(CComUpdateDriverPP3));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CComUpdateDriverPP3, CTessanPropertyPage)
m.Control(qwl::BN_CLICKED, IDC_DRV_USE_DEFAULT_VALUES, &CComUpdateDriverPP3::OnUseDefaults);
m.Command(ID_DRV_EDIT_VARIABLE, &CComUpdateDriverPP3::OnEditVariable);
m.UpdateCommand(ID_DRV_EDIT_VARIABLE, &CComUpdateDriverPP3::OnUpdateEditVariable);
m.Command(ID_DRV_RESTORE_DEFAULTS, &CComUpdateDriverPP3::OnRestoreDefaults);
m.UpdateCommand(ID_DRV_RESTORE_DEFAULTS, &CComUpdateDriverPP3::OnUpdateRestoreDefaults);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_DRV_VARIABLES, &CComUpdateDriverPP3::OnActivated);
QWL_END_MESSAGE_MAP()

CComUpdateDriverPP3::CComUpdateDriverPP3(ReceiverPtr receiver, CTPLFile* file)
    : CTessanPropertyPage(std::move(receiver), DriverTemplate(IDD_COM_UPDATE_DRIVER_PP3)), m_file(file) {
  AddControl(IDC_DRV_VARIABLES_LABEL, 0, 0, 1, 0);
  AddControl(IDC_DRV_VARIABLES, 0, 0, 1, 1);
  AddControl(IDC_DRV_USE_DEFAULT_VALUES, 0, 1, 1, 0);
}

void CComUpdateDriverPP3::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_DRV_VARIABLES, m_list);
  qwl::DDX_Check(pDX, IDC_DRV_USE_DEFAULT_VALUES, m_useDefaults);
}

qwl::BOOL CComUpdateDriverPP3::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  m_list.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  LoadDriverImages(m_images, {IDI_DRV_VARIABLE});
  m_list.SetImageList(&m_images, qwl::LVSIL_SMALL);
  int column = 0;
  for (const auto& c : kColumns) m_list.InsertColumn(column++, TplString(c.title), qwl::LVCFMT_LEFT, c.width);
  SetContextMenu(g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(IDR_DRV_VARIABLES_MENU));
  return qwl::TRUE;
}

qwl::BOOL CComUpdateDriverPP3::OnSetActive() {
  const qwl::BOOL shown = CTessanPropertyPage::OnSetActive();
  FillVariableList();
  m_useDefaults = qwl::TRUE;
  UpdateData(qwl::FALSE);
  ApplyUseDefaults();
  GetParentSheet()->SetWizardButtons(qwl::PSWIZB_BACK | qwl::PSWIZB_NEXT);
  return shown;
}

void CComUpdateDriverPP3::FillVariableList() {
  m_list.DeleteAllItems();
  const pellard::ustring slotPath = corvel::zqv::ComSlotToPathText(m_file->GetPort());
  try {
    for (const auto& [name, variable] : m_file->GetVariables()) {
      const int row = m_list.InsertItem(m_list.GetItemCount(), name, 0);
      m_list.SetItemText(row, 1, tessanlib::DisplayValueText(name, variable));
      if (variable.uvar != CTPLFile::kNoReceiverVariable) {
        m_list.SetItemText(row, 2, pellard::ustring::format(L"%ls/%d", slotPath.c_str(), int{variable.uvar}));
      }
      m_list.SetItemText(row, 3, variable.description);
    }
  } catch (const pellard::CStdException& e) {
    Fail(e);
    return;
  }
  quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
}

int CComUpdateDriverPP3::SelectedRow() const {
  return m_list.GetNextItem(-1, qwl::LVNI_SELECTED);
}

void CComUpdateDriverPP3::ApplyUseDefaults() {
  const qwl::BOOL editable = m_useDefaults ? qwl::FALSE : qwl::TRUE;
  for (const int id : {IDC_DRV_VARIABLES_LABEL, IDC_DRV_VARIABLES}) {
    if (qwl::Window* c = GetDlgItem(id)) c->EnableWindow(editable);
  }
  if (m_useDefaults) FillVariableList();
}

void CComUpdateDriverPP3::OnUseDefaults() {
  m_useDefaults = IsDlgButtonChecked(IDC_DRV_USE_DEFAULT_VALUES) ? qwl::TRUE : qwl::FALSE;
  ApplyUseDefaults();
}

void CComUpdateDriverPP3::OnUpdateEditVariable(qwl::CCmdUI* cmd) {
  cmd->Enable(!m_useDefaults && m_list.m_hWnd && SelectedRow() >= 0 ? qwl::TRUE : qwl::FALSE);
}

void CComUpdateDriverPP3::OnUpdateRestoreDefaults(qwl::CCmdUI* cmd) {
  cmd->Enable(m_file->HasVariables() ? qwl::TRUE : qwl::FALSE);
}

void CComUpdateDriverPP3::OnActivated(qwl::NMHDR*, qwl::LRESULT* result) {
  *result = 0;
  OnEditVariable();
}

void CComUpdateDriverPP3::OnEditVariable() {
  // The list is locked while the defaults are used, also against a command that reaches the page.
  const int row = SelectedRow();
  if (m_useDefaults || row < 0) return;
  const pellard::ustring name = m_list.GetItemText(row, 0);
  CTPLFile::Variables copy = m_file->GetVariables();
  const auto it = copy.find(name);
  if (it == copy.end()) return;
  try {
    CComCreateVariableDlg dialog(this, name, &it->second);
    if (dialog.DoModal() != qwl::IDOK) return;
    m_file->SetVariable(name, it->second);
    m_list.SetItemText(row, 1, tessanlib::DisplayValueText(name, it->second));
  } catch (const pellard::CStdException& e) {
    Fail(e);
  }
}

void CComUpdateDriverPP3::OnRestoreDefaults() {
  m_file->RestoreDefaults();
  FillVariableList();
}

void CComUpdateDriverPP3::Fail(const pellard::CStdException& e) {
  MessageBox(e.GetMessage(), {}, pellard::MB_ICONERROR);
  EndWindow(qwl::IDCANCEL);
}
