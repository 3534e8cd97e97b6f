#include "tessanlib/modems/clt/CLTInstallDriverDlg.h"

#include <qwl/ddx.h>

#include <pellard/exception.h>

#include "tessanlib/modems/clt/CLTResources.h"
#include "tessanlib/ports/driver/ComUpdateDriverAux.h"

namespace {

using namespace tessanlib::clt;

constexpr wchar_t kCLTInstallDriverDlgSource[] = L"CLTInstallDriverDlg";
constexpr int kCLTInstallDriverDlgStartLine = 75;
constexpr int kCLTInstallDriverDlgColumnWidth = 200;

const quilmet::CContextHelpRegistar kCLTInstallDriverDlgHelp(typeid(CCLTInstallDriverDlg));

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CCLTInstallDriverDlg, CTessanDialog)
m.Message(WM_INSTALL_STATUS, &CCLTInstallDriverDlg::OnStatusNotice);
m.Message(WM_INSTALL_FAILED, &CCLTInstallDriverDlg::OnInstallFailed);
m.Message(WM_INSTALL_DONE, &CCLTInstallDriverDlg::OnInstallDone);
QWL_END_MESSAGE_MAP()

CCLTInstallDriverDlg::CCLTInstallDriverDlg(ReceiverPtr receiver, const tessanlib::CTPLFile& file, qwl::Window* parent)
    : CTessanDialog(std::move(receiver), CLTTemplate(IDD_CLT_INSTALL_DRIVER), parent, 0),
      m_file(file),
      m_steps(this, WM_INSTALL_STATUS) {
  AddControl(IDC_CLT_STEPS, 0, 0, 1, 1);
}

void CCLTInstallDriverDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_CLT_STEPS, m_list);
}

qwl::BOOL CCLTInstallDriverDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  m_steps.Initialise(m_list, kCLTInstallDriverDlgColumnWidth);
  try {
    StartBackgroundTask();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kCLTInstallDriverDlgSource, kCLTInstallDriverDlgStartLine);
    EndDialog(kFailed);
  }
  return qwl::TRUE;
}

qwl::DWORD CCLTInstallDriverDlg::BackgroundTask() {
  try {
    const tessanlib::CTPLUploadTarget target(m_pReceiver, &m_evStop);
    const bool done = tessanlib::InstallDriverTemplate(
        target, m_file, [this](unsigned id, int state, int image) { AddStatus(id, state, image); });
    if (done) PostMessage(WM_INSTALL_DONE, 0, 0);
  } catch (const pellard::CStdException& e) {
    pellard::CLocker lock(this);
    m_exInfo.Set(e);
    if (!m_evStop.IsSet()) PostMessage(WM_INSTALL_FAILED, 0, 0);
  }
  return 0;
}

void CCLTInstallDriverDlg::AddStatus(unsigned operation, int state, int image) {
  m_steps.Report(operation, state, image);
}

qwl::LRESULT CCLTInstallDriverDlg::OnStatusNotice(qwl::WPARAM, qwl::LPARAM) {
  m_steps.Drain(m_list);
  return 0;
}

qwl::LRESULT CCLTInstallDriverDlg::OnInstallFailed(qwl::WPARAM, qwl::LPARAM) {
  // The exit code says only that it failed; the person at the command line learns why.
  pellard::CStdException::CExInfo error;
  {
    pellard::CLocker lock(this);
    error = m_exInfo;
    m_exInfo.Clear();
  }
  m_steps.Drain(m_list);
  pellard::CStdException::ReportError(error, m_hWnd, pellard::MB_ICONERROR);
  EndDialog(kFailed);
  return 0;
}

qwl::LRESULT CCLTInstallDriverDlg::OnInstallDone(qwl::WPARAM, qwl::LPARAM) {
  // The last steps' notices come first: the list shows every step completed before it closes.
  m_steps.Drain(m_list);
  EndDialog(qwl::IDOK);
  return 0;
}

void CCLTInstallDriverDlg::OnCancel() {
  StopBackgroundTask();
  CTessanDialog::OnCancel();
}
