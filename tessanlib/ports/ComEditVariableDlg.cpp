#include "tessanlib/ports/ComEditVariableDlg.h"

#include <qwl/ddx.h>

#include "tessanlib/ports/ComUpdateDriverResources.h"
#include "tessanlib/ports/driver/TPLVariableText.h"

namespace {

using namespace tessanlib::driver;

constexpr qwl::DWORD kComEditVariableDlgCaptionFlags = 5;

const quilmet::CContextHelpRegistar kComEditVariableDlgHelp(typeid(CComEditVariableDlg));

}  // namespace

CComEditVariableDlg::CComEditVariableDlg(qwl::Window* parent, int number, const pellard::ustring& description,
                                         pellard::ustring* name, pellard::ustring* value)
    : quilmet::CResizableDialog(DriverTemplate(IDD_COM_EDIT_VARIABLE), parent),
      m_number(static_cast<std::uint8_t>(number)),
      m_nameTarget(name),
      m_valueTarget(value),
      m_description(description) {
  m_dwFlags = kComEditVariableDlgCaptionFlags;
  for (const int id : {IDC_VAR_ID, IDC_VAR_NAME, IDC_VAR_DESCRIPTION, IDC_VAR_VALUE}) AddControl(id, 0, 0, 1, 0);
}

void CComEditVariableDlg::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_VAR_NAME, m_nameEdit);
  qwl::DDX_Control(pDX, IDC_VAR_VALUE, m_valueEdit);
  qwl::DDX_Text(pDX, IDC_VAR_DESCRIPTION, m_description);
  qwl::DDX_Text(pDX, IDC_VAR_NAME, m_name);
  // Checked on OK only: a limit set on the field would cut a longer text without a word.
  if (pDX->m_bSaveAndValidate) qwl::DDV_MaxChars(pDX, m_name, kMaxNameChars);
  qwl::DDX_Text(pDX, IDC_VAR_VALUE, m_value);
  if (pDX->m_bSaveAndValidate) qwl::DDV_MaxChars(pDX, m_value, kMaxValueChars);
}

qwl::BOOL CComEditVariableDlg::OnInitDialog() {
  quilmet::CResizableDialog::OnInitDialog();
  m_name = *m_nameTarget;
  m_value = *m_valueTarget;
  if (tessanlib::IsSecretVariable(m_name)) m_valueEdit.ModifyStyle(0, qwl::ES_PASSWORD);
  SetDlgItemText(IDC_VAR_ID, pellard::ustring::format(L"%u", unsigned{m_number}));
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CComEditVariableDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  *m_nameTarget = m_name;
  *m_valueTarget = m_value;
  EndDialog(qwl::IDOK);
}
