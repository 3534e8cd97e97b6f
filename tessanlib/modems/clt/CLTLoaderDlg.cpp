#include "tessanlib/modems/clt/CLTLoaderDlg.h"

#include <qwl/ddx.h>

#include <pellard/exception.h>

#include "tessanlib/DialogHelpers.h"
#include "tessanlib/modems/clt/CLTResources.h"

namespace {

using namespace tessanlib::clt;

constexpr int kLayoutIds[] = {IDC_CLT_DEVICE_GROUP, IDC_CLT_DEVICE,         IDC_CLT_FIRMWARE_GROUP,
                              IDC_CLT_RAM_IMAGE,    IDC_CLT_FLASH_IMAGE,    IDC_CLT_CAPTURE_GROUP,
                              IDC_CLT_CAPTURE,      IDC_CLT_STAGE,          IDC_CLT_PROGRESS};
constexpr int kNoStage = -1;

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CCLTLoaderDlg, quilmet::CResizableDialog)
m.Message(qwl::WM_DESTROY, &CCLTLoaderDlg::OnDestroy);
m.Message(WM_LOADER_NOTICE, &CCLTLoaderDlg::OnLoaderNotice);
QWL_END_MESSAGE_MAP()

CCLTLoaderDlg::CCLTLoaderDlg(qwl::UINT templateId, qwl::Window* parent, int& exitCode, const Arguments& arguments,
                             std::span<const StageText> stages)
    : quilmet::CResizableDialog(CLTTemplate(templateId), parent, IDI_CLT_LOADER),
      m_frame(parent, exitCode, arguments),
      m_stages(stages) {
  m_frame.ExitCode() = EXIT_SUCCESS_CODE;
  // A template without one of the controls simply has no row for it.
  for (int id : kLayoutIds) AddControl(id, 0, 0, 1.0, 0);
}

qwl::INT_PTR CCLTLoaderDlg::DoModal() {
  qwl::INT_PTR result = kRunFailed;
  m_frame.Run([&] {
    Prepare();
    result = quilmet::CResizableDialog::DoModal();
  });
  return result;
}

void CCLTLoaderDlg::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_CLT_STAGE, m_wndStage);
  qwl::DDX_Control(pDX, IDC_CLT_PROGRESS, m_ctrlProgress);
}

qwl::BOOL CCLTLoaderDlg::OnInitDialog() {
  quilmet::CResizableDialog::OnInitDialog();
  try {
    m_notices.Create(m_hWnd, WM_LOADER_NOTICE);
    m_pLoader = CreateLoader();
    if (m_pLoader) {
      m_notices.Subscribe(*m_pLoader);
    } else {
      EndFailed(EXIT_FAILED);  // this device has no firmware loader
    }
  } catch (const pellard::CStdException&) {
    m_pLoader.reset();
    EndFailed(EXIT_FAILED);
  }
  FillTexts();
  m_ctrlProgress.SetRange(0, 100);
  if (m_pLoader) StartLoading();
  return qwl::TRUE;
}

void CCLTLoaderDlg::EndFailed(int exitCode) {
  m_frame.ExitCode() = exitCode;
  EndDialog(kRunFailed);
}

void CCLTLoaderDlg::StartLoading() {
  if (!StopLoading()) return;
  try {
    BeforeStart();
    m_bError = false;
    if (m_frame.Receiver()) m_frame.Receiver()->Suspend();
    m_pLoader->Start();
  } catch (const pellard::CStdException&) {
    EndFailed(EXIT_FAILED);
  }
}

void CCLTLoaderDlg::Stop() {
  if (m_pLoader) m_pLoader->Stop();
  if (m_frame.Receiver()) {
    // What the boot stage sent after the loader stopped reading is no reply to the receiver's
    // next command: cut into messages it can swallow that reply.
    if (m_frame.Receiver()->IsSuspended()) {
      m_frame.Port()->Purge(pellard::PURGE_RXCLEAR);
      m_frame.Receiver()->Purge(corvel::IReceiver::PURGE_INPUT);
    }
    m_frame.Receiver()->Resume();
  }
  AfterStop();
}

bool CCLTLoaderDlg::StopLoading() {
  try {
    Stop();
    return true;
  } catch (const pellard::CStdException&) {
    EndFailed(EXIT_FAILED);
    return false;
  }
}

qwl::LRESULT CCLTLoaderDlg::OnLoaderNotice(qwl::WPARAM wParam, qwl::LPARAM) {
  CLoaderNotices::Dispatch(wParam, *this, &CCLTLoaderDlg::OnProgress, &CCLTLoaderDlg::OnFinished,
                           &CCLTLoaderDlg::OnFailed);
  return 0;
}

void CCLTLoaderDlg::OnProgress() {
  if (!m_pLoader) return;
  unsigned percent = 0;
  const unsigned stage = m_pLoader->GetProgress(percent);
  for (const StageText& row : m_stages) {
    if (row.stage != stage) continue;
    ::SetWindowTextIfChanged(&m_wndStage, CLTText(row.text));
    m_ctrlProgress.SetPos(static_cast<int>(percent));
    OnStage(static_cast<int>(stage));
    return;
  }
}

void CCLTLoaderDlg::OnFinished() {
  OnStage(kNoStage);
  // A stop that failed has set its own ending: the success must not overwrite it.
  if (!StopLoading()) return;
  if (m_bError) return;
  m_frame.ExitCode() = EXIT_SUCCESS_CODE;
  EndDialog(qwl::IDOK);
}

void CCLTLoaderDlg::OnFailed() {
  OnStage(kNoStage);
  m_bError = true;
  int exitCode = EXIT_FAILED;
  try {
    m_pLoader->RethrowError();
  } catch (const pellard::CStdException& e) {
    exitCode = ExitCodeOf(e);
  }
  EndFailed(exitCode);
}

void CCLTLoaderDlg::OnDestroy() {
  OnStage(kNoStage);
  if (m_pLoader) {
    try {
      m_notices.Unsubscribe(*m_pLoader);
      Stop();
    } catch (const pellard::CStdException&) {
    }
  }
  quilmet::CResizableDialog::OnDestroy();
}

void CCLTLoaderDlg::OnCancel() {
  quilmet::CResizableDialog::OnCancel();
  m_frame.ExitCode() = EXIT_CANCELLED;
}
