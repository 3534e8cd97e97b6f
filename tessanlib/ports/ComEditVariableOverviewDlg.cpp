#include "tessanlib/ports/ComEditVariableOverviewDlg.h"

#include <qwl/ddx.h>

#include "tessanlib/ports/ComUpdateDriverResources.h"

namespace {

using namespace tessanlib::driver;

constexpr qwl::DWORD kComEditVariableOverviewDlgCaptionFlags = 5;

const quilmet::CContextHelpRegistar kComEditVariableOverviewDlgHelp(typeid(CComEditVariableOverviewDlg));

}  // namespace

CComEditVariableOverviewDlg::CComEditVariableOverviewDlg(qwl::Window* parent, const pellard::ustring& description,
                                                         pellard::ustring* value, bool secret)
    : quilmet::CResizableDialog(DriverTemplate(IDD_COM_EDIT_VARIABLE_OVERVIEW), parent),
      m_target(value),
      m_secret(secret),
      m_description(description) {
  m_dwFlags = kComEditVariableOverviewDlgCaptionFlags;
  for (const int id : {IDC_VAR_DESCRIPTION, IDC_VAR_VALUE}) AddControl(id, 0, 0, 1, 0);
}

void CComEditVariableOverviewDlg::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_VAR_VALUE, m_valueEdit);
  qwl::DDX_Text(pDX, IDC_VAR_DESCRIPTION, m_description);
  qwl::DDX_Text(pDX, IDC_VAR_VALUE, m_value);
  // Checked on OK only: a limit set on the field would cut a longer value without a word.
  if (pDX->m_bSaveAndValidate) qwl::DDV_MaxChars(pDX, m_value, kMaxValueChars);
}

qwl::BOOL CComEditVariableOverviewDlg::OnInitDialog() {
  quilmet::CResizableDialog::OnInitDialog();
  m_value = *m_target;
  if (m_secret) m_valueEdit.ModifyStyle(0, qwl::ES_PASSWORD);
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CComEditVariableOverviewDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  *m_target = m_value;
  EndDialog(qwl::IDOK);
}
