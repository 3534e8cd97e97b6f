#include "tessanlib/explorer/ExplorerFTPPushPP.h"

#include <qwl/waitcursor.h>

#include "pellard/translator.h"
#include "pellard/wait.h"
#include "qwl/ddx.h"
#include "qwl/draw.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/fwversion.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/explorer/ExplorerResources.h"
#include "tessanlib/explorer/FTPAccountDlg.h"
#include "tessanlib/explorer/FtpPushErrors.h"

namespace {

using namespace tessanlib::explorer;
using corvel::CZqvReceiverMate;

constexpr wchar_t kExplorerFTPPushPPSource[] = L"ExplorerFTPPushPP";
constexpr int kExplorerFTPPushPPReadLine = 190;
constexpr int kExplorerFTPPushPPWriteLine = 236;
// From this firmware on the receiver knows multi FTP push.
constexpr corvel::zqv::FW_VERSION kMultiFirmware{5, 4, 0, 0};

const quilmet::CContextHelpRegistar kExplorerFTPPushPPHelp(typeid(CExplorerFTPPushPP));

qwl::UINT ExplorerFTPPushPPTemplate() {
  EnsureExplorerResources();
  return IDD_FTP_PUSH;
}

// The controls the logging state switches: usable only while FTP push is plainly on.
constexpr int kExplorerFTPPushPPFollowers[] = {IDC_FTP_PUSH_FOLDER_LABEL, IDC_FTP_PUSH_FOLDER, IDC_FTP_PUSH_ACCOUNT,
                              IDC_FTP_PUSH_ERROR_LABEL, IDC_FTP_PUSH_ERROR};

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CExplorerFTPPushPP, CTessanPropertyPage)
m.Control(qwl::BN_CLICKED, IDC_FTP_PUSH_ENABLE, &CExplorerFTPPushPP::OnEnableClicked);
m.Control(qwl::BN_CLICKED, IDC_FTP_PUSH_ACCOUNT, &CExplorerFTPPushPP::OnAccount);
m.Control(qwl::BN_CLICKED, IDC_FTP_PUSH_MULTI, &CExplorerFTPPushPP::OnMulti);
m.Message(WM_ERROR_TEXT, &CExplorerFTPPushPP::OnErrorText);
QWL_END_MESSAGE_MAP()

CExplorerFTPPushPP::CExplorerFTPPushPP(ReceiverPtr receiver, CFtpPushAccount* account)
    : CTessanPropertyPage(std::move(receiver), ExplorerFTPPushPPTemplate()), m_account(account) {
  for (const int id : {int(IDC_FTP_PUSH_ENABLE), int(IDC_FTP_PUSH_FOLDER), int(IDC_FTP_PUSH_ERROR),
                       int(IDC_FTP_PUSH_MULTI), int(IDC_FTP_PUSH_FOLDER_LABEL), int(IDC_FTP_PUSH_ERROR_LABEL)}) {
    AddControl(id, 0, 0, 1, 0);
  }
  AddControl(int(IDC_FTP_PUSH_ACCOUNT), 1, 0, 0, 0);
}

void CExplorerFTPPushPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_FTP_PUSH_FOLDER), m_editFolder);
  qwl::DDX_Control(pDX, int(IDC_FTP_PUSH_ACCOUNT), m_btnAccount);
  qwl::DDX_Check(pDX, int(IDC_FTP_PUSH_ENABLE), m_checkState);
  qwl::DDX_Text(pDX, int(IDC_FTP_PUSH_FOLDER), m_folder);
  qwl::DDV_MaxChars(pDX, m_folder, kMaxFolderChars);
}

qwl::BOOL CExplorerFTPPushPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  pellard::CIcon icon;
  if (icon.LoadFromResource(g_TessanLibApp.GetModuleState(), IDI_FTP_ACCOUNT, 16)) m_btnAccount.SetImage(icon.GetHandle());
  m_initialised = false;
  return qwl::TRUE;
}

qwl::BOOL CExplorerFTPPushPP::OnSetActive() {
  if (!m_initialised) {
    try {
      qwl::CWaitCursor wait;
      CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
      const bool multi = mate.GetFirmwareVersion().Compare(kMultiFirmware) >= 0;
      if (multi) {
        if (qwl::Window* box = GetDlgItem(int(IDC_FTP_PUSH_ENABLE))) {
          box->SendMessage(qwl::BM_SETSTYLE, qwl::BS_AUTO3STATE, qwl::TRUE);
        }
      }
      if (qwl::Window* button = GetDlgItem(int(IDC_FTP_PUSH_MULTI))) {
        button->ShowWindow(multi ? qwl::SW_SHOW : qwl::SW_HIDE);
      }
      const int logging = mate.GetFtpPushLogging();
      m_checkState = logging >= 0 && logging <= 2 ? logging : 0;
      m_folder = mate.GetFtpPushPath();
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kExplorerFTPPushPPSource, kExplorerFTPPushPPReadLine);
      EndWindow(qwl::IDCANCEL);
    }
    UpdateData(qwl::FALSE);
    ApplyEnabling();
    StartBackgroundTask();
    m_initialised = true;
  }
  return CTessanPropertyPage::OnSetActive();
}

void CExplorerFTPPushPP::ApplyEnabling() {
  const int state = IsDlgButtonChecked(int(IDC_FTP_PUSH_ENABLE));
  for (const int id : kExplorerFTPPushPPFollowers) {
    if (qwl::Window* c = GetDlgItem(id)) c->EnableWindow(state == 1);
  }
  if (qwl::Window* multi = GetDlgItem(int(IDC_FTP_PUSH_MULTI))) multi->EnableWindow(state == 2);
}

void CExplorerFTPPushPP::OnEnableClicked() {
  ApplyEnabling();
}

void CExplorerFTPPushPP::OnAccount() {
  CFTPAccountDlg dialog(this, m_account);
  dialog.DoModal();
}

void CExplorerFTPPushPP::OnMulti() {
  MessageBox(pellard::CTranslatorInstance::Ref().Xlate(L"Under construction."), {}, pellard::MB_ICONEXCLAMATION);
}

pellard::ustring CExplorerFTPPushPP::GetErrorText() const {
  pellard::CLocker lock(const_cast<CExplorerFTPPushPP*>(this));
  return m_errorText;
}

qwl::DWORD CExplorerFTPPushPP::BackgroundTask() {
  // A failed poll leaves the last text and the next one tries again; only the stop event ends it.
  do {
    try {
      CZqvReceiverMate mate(m_pReceiver, m_evStop, 0, CZqvReceiverMate::kDefaultFactor);
      const pellard::ustring text = FtpPushErrorText(ParseFtpPushError(mate.GetFtpPushError()));
      pellard::CLocker lock(this);
      if (text != m_errorText) {
        m_errorText = text;
        PostMessage(WM_ERROR_TEXT, 0, 0);
      }
    } catch (const pellard::CStdException&) {
    }
  } while (!pellard::Sleep(kPollMs, &m_evStop));
  return 0;
}

qwl::LRESULT CExplorerFTPPushPP::OnErrorText(qwl::WPARAM, qwl::LPARAM) {
  SetDlgItemText(int(IDC_FTP_PUSH_ERROR), GetErrorText());
  return 0;
}

void CExplorerFTPPushPP::OnOK() {
  if (m_initialised) {
    if (!UpdateData(qwl::TRUE)) return;
    try {
      qwl::CWaitCursor wait;
      CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
      mate.SetFtpPushLogging(m_checkState);
      mate.SetFtpPushPath(m_folder);
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kExplorerFTPPushPPSource, kExplorerFTPPushPPWriteLine);
      return;
    }
  }
  CTessanPropertyPage::OnOK();
}
