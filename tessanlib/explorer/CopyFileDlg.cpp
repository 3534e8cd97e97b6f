/*
 * Runs one file copy inside the progress window. MakeInfo gives the base class callbacks that poll
 * or stop the copier, and OnInitDialog creates the copier and starts it. The copier reports back
 * through two window messages: a failure goes to OnCopyFailed, and the end of its thread goes to
 * OnCopyEnded, which picks the dialog's result. OnDestroy cuts the notices before it lets go of
 * the copier.
 */
#include "tessanlib/explorer/CopyFileDlg.h"

#include "pellard/file.h"
#include "pellard/translator.h"
#include "tessanlib/TessanGlobalSettings.h"

namespace {

constexpr wchar_t kCopyFileDlgSource[] = L"CopyFileDlg";
constexpr std::uint32_t kCopyFileDlgCancelled = 1223;
constexpr qwl::UINT WM_COPY_ENDED = qwl::WM_APP + 3;
constexpr qwl::UINT WM_COPY_FAILED = qwl::WM_APP + 4;

const quilmet::CContextHelpRegistar kCopyFileDlgHelp(typeid(CCopyFileDlg));

CCopyFileDlg& Of(void* user) {
  return *static_cast<CCopyFileDlg*>(user);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CCopyFileDlg, CProgressDlg)
m.Message(WM_COPY_ENDED, &CCopyFileDlg::OnCopyEnded);
m.Message(WM_COPY_FAILED, &CCopyFileDlg::OnCopyFailed);
m.Message(qwl::WM_DESTROY, &CCopyFileDlg::OnDestroy);
QWL_END_MESSAGE_MAP()

PROGRESS_INFO CCopyFileDlg::MakeInfo(const wchar_t* receiverPath, corvel::IFileCopier::EDirection direction,
                                     CCopyFileDlg* self) {
  PROGRESS_INFO info;
  info.caption = pellard::CTranslatorInstance::Ref().Xlate(
      direction == corvel::IFileCopier::FROM_RECEIVER ? L"Downloading" : L"Uploading");
  info.text = receiverPath ? receiverPath : L"";
  // During construction this pointer refers to an object whose members are not yet built. It is
  // just stored here; the callbacks read m_copier, so they must not run before the constructor is
  // done.
  info.user = self;
  // Nothing to do at this point, as the copy is started from OnInitDialog.
  info.start = [](ReceiverPtr, std::int32_t, void*) {};
  info.progress = [](ReceiverPtr, std::int32_t, void* user) -> PROGRESS_PAIR {
    const auto& copier = Of(user).m_copier;
    // There is no copier before OnInitDialog has created it or after OnDestroy has released it;
    // the poll then gets an empty pair.
    if (!copier) return {};
    const auto p = copier->GetProgress();
    return {p.total, p.done};
  };
  // The copier's end closes the window, so the cancel itself never does; nor does it wait for
  // the copier on the UI thread (its line may go on to a silent receiver's time-out).
  info.cancel = [](ReceiverPtr, std::int32_t, void* user) {
    CCopyFileDlg& dialog = Of(user);
    if (!dialog.m_copier) return true;
    dialog.m_copier->RequestStop();
    return false;
  };
  return info;
}

CCopyFileDlg::CCopyFileDlg(ReceiverPtr receiver, qwl::Window* parent, const wchar_t* receiverPath,
                           const wchar_t* localPath, corvel::IFileCopier::EDirection direction)
    : CProgressDlg(std::move(receiver), parent, MakeInfo(receiverPath, direction, this)),
      m_receiverPath(receiverPath ? receiverPath : L""),
      m_localPath(localPath ? localPath : L""),
      m_direction(direction) {}

qwl::BOOL CCopyFileDlg::OnInitDialog() {
  CProgressDlg::OnInitDialog();
  try {
    // The notices are addressed to m_hWnd, so they can be created only once the window exists.
    m_finished = corvel::INoticeMsg::CreateInstance(m_hWnd, WM_COPY_ENDED, 0);
    m_failed = corvel::INoticeMsg::CreateInstance(m_hWnd, WM_COPY_FAILED, 0);
    m_copier = corvel::IFileCopier::CreateInstance(m_pReceiver);
    // Both subscriptions come before Start, so that even a copy that ends or fails at once is
    // noticed.
    m_copier->Subscribe(m_finished, corvel::IFileCopier::EVENT_THREAD_ENDED);
    m_copier->Subscribe(m_failed, corvel::IFileCopier::EVENT_FAILED);
    const bool download = m_direction == corvel::IFileCopier::FROM_RECEIVER;
    // A download opens the local file for writing and creates it if it is missing; OPEN_ALWAYS
    // does not shorten an existing one. An upload needs the file to exist.
    auto accessor = corvel::IDataAccessor::CreateInstance(
        m_localPath.c_str(), download ? pellard::GENERIC_WRITE : pellard::GENERIC_READ, pellard::FILE_SHARE_READ,
        nullptr, download ? pellard::OPEN_ALWAYS : pellard::OPEN_EXISTING, 0);
    const auto& settings = CTessanGlobalSettings::Ref();
    m_copier->Start(accessor, m_receiverPath.c_str(), settings.GetDTPTimeout(), settings.GetDTPBlockSize(),
                    m_direction, corvel::IFileCopier::MODE_OVERWRITE);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kCopyFileDlgSource, __LINE__);
    EndDialog(qwl::IDCANCEL);
  }
  return qwl::TRUE;
}

qwl::LRESULT CCopyFileDlg::OnCopyEnded(qwl::WPARAM, qwl::LPARAM) {
  int result = qwl::IDCANCEL;
  if (m_copier) {
    try {
      const auto p = m_copier->GetProgress();
      // A copy stopped at 400 of 1000 bytes gives IDCANCEL; an empty file, 0 of 0, counts as
      // complete.
      if (p.done >= p.total) result = qwl::IDOK;
    } catch (const pellard::CStdException&) {
      // Without figures the copy cannot count as complete.
    }
  }
  EndDialog(result);
  return 0;
}

qwl::LRESULT CCopyFileDlg::OnCopyFailed(qwl::WPARAM, qwl::LPARAM) {
  if (!m_copier) return 0;
  try {
    // Raises the copier's stored error here on the UI thread, where it can be shown. If nothing is
    // thrown, the dialog stays open and the end notice closes it.
    m_copier->RethrowError();
  } catch (const pellard::CWinException& e) {
    // A cancelled copy closes the window without a message; its error code is what tells it from a
    // real failure.
    if (e.GetErrorCode() != kCopyFileDlgCancelled) e.ReportError(m_hWnd, pellard::MB_ICONERROR, kCopyFileDlgSource, __LINE__);
    EndDialog(qwl::IDCANCEL);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kCopyFileDlgSource, __LINE__);
    EndDialog(qwl::IDCANCEL);
  }
  return 0;
}

void CCopyFileDlg::OnDestroy() {
  // The copier is null if creating it failed. Otherwise the notices are unsubscribed while the
  // copier still exists, then released, and the copier goes last, before the base class handles
  // the message.
  if (m_copier) {
    m_copier->Unsubscribe(m_finished, 0);
    m_copier->Unsubscribe(m_failed, 0);
    m_finished.reset();
    m_failed.reset();
    m_copier.reset();
  }
  CProgressDlg::OnDestroy();
}
