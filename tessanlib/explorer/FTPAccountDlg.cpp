#include "tessanlib/explorer/FTPAccountDlg.h"

#include "pellard/exception.h"
#include "pellard/net.h"
#include "pellard/translator.h"
#include "qwl/ddx.h"
#include "tessanlib/explorer/ExplorerResources.h"

namespace {

using namespace tessanlib::explorer;

constexpr wchar_t kFTPAccountDlgSource[] = L"FTPAccountDlg";

qwl::UINT FTPAccountDlgTemplate() {
  EnsureExplorerResources();
  return IDD_FTP_ACCOUNT;
}

const quilmet::CContextHelpRegistar kFTPAccountDlgHelp(typeid(CFTPAccountDlg));

}  // namespace

CFTPAccountDlg::CFTPAccountDlg(qwl::Window* parent, CFtpPushAccount* account)
    : quilmet::CResizableDialog(FTPAccountDlgTemplate(), parent), m_account(account) {
  for (const qwl::UINT id : {IDC_FTP_ADDRESS, IDC_FTP_LOGIN, IDC_FTP_PASSWORD, IDC_FTP_NOTE}) AddControl(int(id), 0, 0, 1, 0);
}

void CFTPAccountDlg::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableDialog::DoDataExchange(pDX);
  const qwl::UINT ids[] = {IDC_FTP_ADDRESS, IDC_FTP_LOGIN, IDC_FTP_PASSWORD};
  for (std::size_t i = 0; i < m_edits.size(); ++i) qwl::DDX_Control(pDX, int(ids[i]), m_edits[i]);
  qwl::DDX_Text(pDX, int(IDC_FTP_ADDRESS), m_address);
  qwl::DDX_Text(pDX, int(IDC_FTP_LOGIN), m_login);
  qwl::DDV_MaxChars(pDX, m_login, kMaxChars);
  qwl::DDX_Text(pDX, int(IDC_FTP_PASSWORD), m_password);
  qwl::DDV_MaxChars(pDX, m_password, kMaxChars);
}

qwl::BOOL CFTPAccountDlg::OnInitDialog() {
  quilmet::CResizableDialog::OnInitDialog();
  try {
    m_address = m_account->GetAddress();
    m_login = m_account->GetLogin();
    m_password = m_account->GetPassword();
  } catch (const pellard::CStdException& e) {
    // Without the receiver's account there is nothing to edit.
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kFTPAccountDlgSource, __LINE__);
    EndDialog(qwl::IDCANCEL);
    return qwl::TRUE;
  }
  if (qwl::Window* note = GetDlgItem(int(IDC_FTP_NOTE))) {
    note->ShowWindow(m_account->IsReferenceStation() ? qwl::SW_SHOW : qwl::SW_HIDE);
  }
  UpdateData(qwl::FALSE);
  return qwl::TRUE;
}

void CFTPAccountDlg::OnOK() {
  if (!UpdateData(qwl::TRUE)) return;
  if (pellard::ValidateIPv4(m_address) != pellard::ADDRESS_FAMILY_IPV4) {
    const pellard::CTranslator& t = pellard::CTranslatorInstance::Ref();
    MessageBox(pellard::ustring::format(t.Xlate(L"Invalid %ls value."), t.Xlate(L"IP Address")), {}, pellard::MB_ICONHAND);
    GotoDlgCtrl(GetDlgItem(int(IDC_FTP_ADDRESS)));
    return;
  }
  m_account->SetAddress(m_address);
  m_account->SetLogin(m_login);
  m_account->SetPassword(m_password);
  EndDialog(qwl::IDOK);
}
