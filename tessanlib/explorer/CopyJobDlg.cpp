/*
 * Runs a copy job on a worker thread and shows its state in a dialog. OnInitDialog prepares the
 * bars and starts BackgroundTask, which calls the derived class's Work. Texts and times are stored
 * under the window's lock and announced by a posted message, bar positions travel in the message
 * itself, and OnCopyMessage brings them to the controls. Setting m_evStop makes Pause and
 * ThrowIfStopping raise the cancellation, which BackgroundTask stores like other errors and
 * OnCopyMessage turns into the end of the dialog.
 */
#include "tessanlib/explorer/CopyJobDlg.h"

#include <algorithm>
#include <cmath>

#include "pellard/translator.h"
#include "pellard/wait.h"
#include "qwl/ddx.h"
#include "qwl/msgbox.h"
#include "qwl/uiwait.h"
#include "tessanlib/explorer/ExplorerResources.h"
#include "tessanlib/explorer/ProgressDlg.h"

namespace {

using namespace tessanlib::explorer;

// The controls that stretch with the dialog's width; the two fixed labels stay.
constexpr qwl::UINT kStretched[] = {IDC_COPY_STATUS,    IDC_COPY_FILE_BAR, IDC_COPY_TOTAL_LABEL,
                                    IDC_COPY_TOTAL_BAR, IDC_COPY_ELAPSED,  IDC_COPY_REMAINING};

pellard::ustring CopyJobDlgText(const qwl::Window& dialog, qwl::UINT id) {
  const qwl::Window* control = dialog.GetDlgItem(int(id));
  return control ? control->GetWindowText() : pellard::ustring();
}

// Sets a label only when its text changes (no flicker once a second).
void SetLabel(qwl::Window& dialog, qwl::UINT id, const pellard::ustring& text) {
  qwl::Window* control = dialog.GetDlgItem(int(id));
  if (control && control->GetWindowText() != text) control->SetWindowText(text);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CCopyJobDlg, CTessanDialog)
m.Message(CCopyJobDlg::WM_COPY_MESSAGE, &CCopyJobDlg::OnCopyMessage);
QWL_END_MESSAGE_MAP()

CCopyJobDlg::CCopyJobDlg(ReceiverPtr receiver, qwl::UINT templateId, qwl::Window* parent, const wchar_t* source,
                         int line)
    : CTessanDialog(std::move(receiver), (EnsureExplorerResources(), templateId), parent, 0),
      m_source(source),
      m_line(line) {
  for (const qwl::UINT id : kStretched) AddControl(int(id), 0, 0, 1, 0);
}

void CCopyJobDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_COPY_FILE_BAR), m_fileBar);
  qwl::DDX_Control(pDX, int(IDC_COPY_TOTAL_BAR), m_totalBar);
}

qwl::BOOL CCopyJobDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  // Binds the bars to their controls, which the loop below needs; the worker starts last, when
  // everything it posts to is ready.
  UpdateData(qwl::FALSE);
  for (qwl::ProgressCtrl* bar : {&m_fileBar, &m_totalBar}) {
    bar->SetRange32(0, kBarRange);
    bar->SetPos(0);
  }
  StartBackgroundTask();
  return qwl::TRUE;
}

void CCopyJobDlg::OnCancel() {
  m_evStop.Set();
  CTessanDialog::OnCancel();
}

pellard::ustring CCopyJobDlg::FormatTime(std::int64_t ms) {
  // The clamp keeps the conversion to 32 bits from wrapping: a negative span shows as 0, one above
  // UINT32_MAX ms (about 49.7 days) stays at that limit.
  return CProgressDlg::FormatSpan(std::uint32_t(std::clamp<std::int64_t>(ms, 0, UINT32_MAX)));
}

// The rate gives the time for the whole work, and the elapsed time is taken off. For 1000 of work
// with 250 done in 5000 ms the rate is 0.05 per ms, 20000 ms in all, so 15000 remain. More
// progress than work turns the difference negative and yields 0.
std::int64_t CCopyJobDlg::Remaining(double work, double progressed, std::int64_t elapsedMs) {
  if (progressed <= 0 || elapsedMs <= 0) return 0;
  const double rate = progressed / double(elapsedMs);
  const double left = work / rate - double(elapsedMs);
  return left > 0 && std::isfinite(left) ? std::int64_t(left) : 0;
}

// Rounds down: 1 of 3 gives 333, and a part above the whole stays at 1000.
int CCopyJobDlg::PerMille(std::uint64_t part, std::uint64_t whole) {
  if (whole == 0) return 0;
  // In floating point: part × 1000 overflows 64 bits from 16 PB on, and the bar needs no more.
  return int(std::min<double>(double(part) * kBarRange / double(whole), kBarRange));
}

pellard::ustring CCopyJobDlg::StatusText() const {
  return CopyJobDlgText(*this, IDC_COPY_STATUS);
}
int CCopyJobDlg::FileBar() const {
  return m_fileBar.m_hWnd ? m_fileBar.GetPos() : 0;
}
int CCopyJobDlg::TotalBar() const {
  return m_totalBar.m_hWnd ? m_totalBar.GetPos() : 0;
}
pellard::ustring CCopyJobDlg::ElapsedText() const {
  return CopyJobDlgText(*this, IDC_COPY_ELAPSED);
}
pellard::ustring CCopyJobDlg::RemainingText() const {
  return CopyJobDlgText(*this, IDC_COPY_REMAINING);
}

qwl::DWORD CCopyJobDlg::BackgroundTask() {
  try {
    Work();
    Post(CODE_DONE);
  } catch (const pellard::CStdException& e) {
    {
      pellard::CLocker lock(this);
      // Stored before CODE_FAILED is posted, because the UI thread reads it when the message
      // arrives.
      m_error.Set(e);
    }
    Post(CODE_FAILED);
  }
  *m_workerEnded = true;
  return 0;
}

void CCopyJobDlg::Post(ECode code, qwl::LPARAM value) {
  PostMessage(WM_COPY_MESSAGE, code, value);
}

void CCopyJobDlg::SetStatus(const pellard::ustring& text) {
  {
    pellard::CLocker lock(this);
    // Only the newest text is kept: after two calls in quick succession the UI thread may show
    // just the second.
    m_status = text;
  }
  Post(CODE_STATUS);
}

void CCopyJobDlg::PostBar(ECode bar, int perMille) {
  Post(bar, perMille);
}

// done and total drive the bar, work and progressed the estimate; they differ when part of the job
// needs no transfer, as with a file that is appended to. Without progress the last estimate stays
// on screen.
void CCopyJobDlg::UpdateTimes(std::int64_t elapsedMs, std::int64_t done, std::int64_t total, double work,
                              double progressed) {
  {
    pellard::CLocker lock(this);
    m_elapsed = elapsedMs;
  }
  Post(CODE_ELAPSED);
  if (total <= 0) return;
  // A negative done would become a huge unsigned number and fill the bar, hence the max.
  PostBar(CODE_TOTAL_BAR, PerMille(std::uint64_t(std::max<std::int64_t>(done, 0)), std::uint64_t(total)));
  if (progressed <= 0 || elapsedMs <= 0) return;
  {
    pellard::CLocker lock(this);
    m_remaining = Remaining(work, progressed, elapsedMs);
  }
  Post(CODE_REMAINING);
}

// IDCANCEL can mean the user's choice or a stop, so a caller that treats them differently calls
// ThrowIfStopping next. The text goes into the lambda by copy, since the UI thread runs it.
int CCopyJobDlg::Ask(const pellard::ustring& text, qwl::UINT style) {
  if (m_evStop.IsSet()) return qwl::IDCANCEL;
  const auto answer =
      qwl::UiQuestion<int>::Ask(m_hWnd, [text, style] { return qwl::AfxMessageBox(text, style); }, m_evStop);
  return answer.value_or(qwl::IDCANCEL);
}

void CCopyJobDlg::ThrowIfStopping() {
  if (m_evStop.IsSet()) THROW_WIN(m_source, kCancelled);
}

void CCopyJobDlg::Pause(std::uint32_t ms) {
  m_pausing = true;
  // Running into the timeout is the normal end here; a set stop event is the cancellation.
  const std::uint32_t r = pellard::WaitAny({&m_evStop}, ms);
  m_pausing = false;
  if (r == pellard::WAIT_OBJECT_0) THROW_WIN(m_source, kCancelled);
  if (r == pellard::WAIT_FAILED) THROW_WIN(m_source, pellard::GetLastError());
  if (r != pellard::WAIT_TIMEOUT) THROW_WIN(m_source, 1359);
}

qwl::LRESULT CCopyJobDlg::OnCopyMessage(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  switch (wParam) {
    case CODE_DONE:
      EndDialog(qwl::IDOK);
      break;
    case CODE_FAILED: {
      pellard::CStdException::CExInfo error;
      {
        pellard::CLocker lock(this);
        // Copied so that the lock is free while the message box is open.
        error = m_error;
      }
      if (error.IsEmpty()) break;
      const auto* win = dynamic_cast<const pellard::CWinException*>(error.error.get());
      if (!win || win->GetErrorCode() != kCancelled) {
        error.error->ReportError(m_hWnd, pellard::MB_ICONERROR, m_source, m_line);
      }
      EndDialog(qwl::IDCANCEL);
      break;
    }
    case CODE_STATUS: {
      pellard::ustring status;
      {
        pellard::CLocker lock(this);
        status = m_status;
      }
      SetLabel(*this, IDC_COPY_STATUS, status);
      break;
    }
    case CODE_FILE_BAR:
      if (m_fileBar.m_hWnd) m_fileBar.SetPos(int(lParam));
      break;
    case CODE_TOTAL_BAR:
      if (m_totalBar.m_hWnd) m_totalBar.SetPos(int(lParam));
      break;
    case CODE_ELAPSED:
    case CODE_REMAINING: {
      std::int64_t ms = 0;
      {
        pellard::CLocker lock(this);
        ms = wParam == CODE_ELAPSED ? m_elapsed : m_remaining;
      }
      SetLabel(*this, wParam == CODE_ELAPSED ? IDC_COPY_ELAPSED : IDC_COPY_REMAINING, FormatTime(ms));
      break;
    }
    default:
      break;
  }
  return 0;
}
