/*
 * Edits copies of the caller's name and password: OnInitDialog copies them in, the controls work
 * on the copies, and OnOK copies them back. The caller's strings are held by reference and must
 * outlive the dialog.
 */
#include "tessanlib/network/UserCredentialsDlg.h"

#include <qwl/ddx.h>

#include "tessanlib/network/NetworkResources.h"

namespace {
using namespace tessanlib::network;
const quilmet::CContextHelpRegistar kUserCredentialsDlgHelp(typeid(CUserCredentialsDlg));
}  // namespace

CUserCredentialsDlg::CUserCredentialsDlg(qwl::Window* parent, pellard::ustring& name, int maxNameLength,
                                         pellard::ustring& password, int maxPasswordLength)
    : quilmet::CResizableDialog((EnsureNetworkResources(), IDD_CREDENTIALS_DLG), parent),
      m_name(name),
      m_password(password),
      m_maxNameLength(maxNameLength),
      m_maxPasswordLength(maxPasswordLength) {
  for (const qwl::UINT id : {IDC_NAME_LABEL, IDC_NAME, IDC_PASSWORD_LABEL, IDC_PASSWORD}) AddControl(int(id), 0, 0, 1, 0);
}

void CUserCredentialsDlg::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_NAME, m_edName);
  qwl::DDX_Control(pDX, IDC_PASSWORD, m_edPassword);
  qwl::DDX_Text(pDX, IDC_NAME, m_nameText);
  qwl::DDV_MaxChars(pDX, m_nameText, m_maxNameLength);
  qwl::DDX_Text(pDX, IDC_PASSWORD, m_passwordText);
  qwl::DDV_MaxChars(pDX, m_passwordText, m_maxPasswordLength);
}

qwl::BOOL CUserCredentialsDlg::OnInitDialog() {
  quilmet::CResizableDialog::OnInitDialog();
  m_nameText = m_name;
  m_passwordText = m_password;
  // Sends the copies just filled to the edits, which would otherwise not show the caller's values.
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CUserCredentialsDlg::OnOK() {
  // Text over a limit fails the transfer, which keeps the dialog open and the caller's strings
  // untouched.
  if (!UpdateData(qwl::TRUE)) return;
  m_name = m_nameText;
  m_password = m_passwordText;
  quilmet::CResizableDialog::OnOK();
}
