#include "corvelui/XModemTransferDlg.h"

#include <qwl/ddx.h>
#include <qwl/screen.h>
#include <qwl/waitcursor.h>

#include <pellard/clock.h>
#include <pellard/file.h>
#include <pellard/message.h>
#include <pellard/systime.h>

#include <deque>
#include <vector>

#include "corvelui/CorvelUIApp.h"
#include "corvelui/Launchers.h"
#include "corvelui/TerminalResources.h"
#include "rcvlib/xmodem/xmodem.h"

namespace {

constexpr wchar_t kXModemTransferDlgSource[] = L"XMODEMFileTransferDlg";
const quilmet::CContextHelpRegistar kXModemTransferDlgHelp(typeid(CXMODEMFileTransferDlg));

bool IsCancelled(const pellard::CStdException& e) {
  const auto* win = dynamic_cast<const pellard::CWinException*>(&e);
  return win && win->GetErrorCode() == 1223;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CXMODEMFileTransferDlg, quilmet::CResizableDialog)
m.Message(WM_XMODEM_PROGRESS, &CXMODEMFileTransferDlg::OnProgress);
m.Message(WM_XMODEM_FINISHED, &CXMODEMFileTransferDlg::OnFinished);
m.Message(qwl::WM_DESTROY, &CXMODEMFileTransferDlg::OnDestroy);
QWL_END_MESSAGE_MAP()

CXMODEMFileTransferDlg::CXMODEMFileTransferDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPort> port,
                                               pellard::ustring path)
    : CResizableDialog(IDD_XMODEM_PORTRAIT, IDD_XMODEM_WIDE, pParent, 0, CorvelUIModule()),
      m_pPort(std::move(port)),
      m_strPath(std::move(path)),
      m_cancel(nullptr, true, false) {
  m_dwFlags |= 0x1;
  for (const int id : {IDC_XMODEM_FILE_GROUP, IDC_XMODEM_NAME, IDC_XMODEM_SIZE, IDC_XMODEM_PROGRESS_GROUP,
                       IDC_XMODEM_ELAPSED, IDC_XMODEM_REMAINING, IDC_XMODEM_PROGRESS}) {
    AddControl(id, 0, 0, 1, 0);
  }
}

CXMODEMFileTransferDlg::~CXMODEMFileTransferDlg() = default;

void CXMODEMFileTransferDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_XMODEM_NAME, m_edName);
  qwl::DDX_Control(pDX, IDC_XMODEM_SIZE, m_edSize);
  qwl::DDX_Control(pDX, IDC_XMODEM_ELAPSED, m_edElapsed);
  qwl::DDX_Control(pDX, IDC_XMODEM_REMAINING, m_edRemaining);
  qwl::DDX_Control(pDX, IDC_XMODEM_PROGRESS, m_progress);
}

qwl::INT_PTR CXMODEMFileTransferDlg::DoModal() {
  try {
    if (!m_pPort || !m_pPort->IsOpen()) THROW_WIN(kXModemTransferDlgSource, 1359);
    bool folder = false;
    if (!pellard::CFile::FileExists(m_strPath, &folder)) {
      throw pellard::CWinException(PELLARD_HERE, kXModemTransferDlgSource, 2, m_strPath);
    }
    if (folder) throw pellard::CWinException(PELLARD_HERE, kXModemTransferDlgSource, 1359, m_strPath);
    return CResizableDialog::DoModal();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, pellard::MB_ICONERROR, kXModemTransferDlgSource, __LINE__);
    return 3;
  }
}

qwl::BOOL CXMODEMFileTransferDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  try {
    m_edName.SetWindowText(m_strPath);
    m_edName.SetSel(static_cast<int>(m_strPath.size()), static_cast<int>(m_strPath.size()));
    pellard::CFile file(m_strPath, pellard::GENERIC_READ, pellard::FILE_SHARE_READ, nullptr, pellard::OPEN_EXISTING);
    m_edSize.SetWindowText(pellard::ustring::format(L"%llu", static_cast<unsigned long long>(file.GetLength())));
    m_progress.SetRange32(0, 1000);
    m_cancel.Reset();
    m_hTarget = m_hWnd;
    m_worker.Start([this] { return Transfer(); });
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kXModemTransferDlgSource, __LINE__);
    EndDialog(3);
  }
  return qwl::TRUE;
}

void CXMODEMFileTransferDlg::Post(qwl::UINT message, qwl::WPARAM wParam, qwl::LPARAM lParam) {
  pellard::PostMessage(m_hTarget, message, wParam, lParam);
}

std::uint32_t CXMODEMFileTransferDlg::Transfer() {
  const std::uint32_t start = pellard::GetTickCount();
  std::uint32_t last = start;
  std::uint64_t sent = 0;
  int code = 1;
  try {
    pellard::CFile file(m_strPath, pellard::GENERIC_READ, pellard::FILE_SHARE_READ, nullptr, pellard::OPEN_EXISTING);
    const std::uint64_t length = file.GetLength();
    corvel::CXMODEM sender(m_pPort, &m_cancel, corvel::CXMODEM::START_ON_REQUEST);
    sender.Reset();
    std::deque<char> queue;
    std::vector<char> piece(kReadPiece);
    std::vector<char> block(sender.GetBlockSize());
    try {
      for (;;) {
        if (m_cancel.IsSet()) THROW_WIN(kXModemTransferDlgSource, 1223);
        if (queue.size() < sender.GetBlockSize()) {
          const std::size_t n = file.Read(piece.data(), piece.size());
          queue.insert(queue.end(), piece.begin(), piece.begin() + static_cast<long>(n));
        }
        if (queue.empty()) {
          sender.SendEndOfTransmission(false);
          break;
        }
        const std::size_t take = std::min<std::size_t>(queue.size(), block.size());
        std::copy(queue.begin(), queue.begin() + static_cast<long>(take), block.begin());
        const unsigned n = sender.SendBlock(block.data(), static_cast<unsigned>(take));
        if (n == 0) {
          // Refused: the receiver is told the transfer ends, but the refusal is what the user
          // hears about, whether or not the EOT is answered.
          code = 3;
          try {
            sender.SendEndOfTransmission(false);
          } catch (const pellard::CStdException& e) {
            if (IsCancelled(e)) throw;
          }
          break;
        }
        queue.erase(queue.begin(), queue.begin() + n);
        sent += n;
        const std::uint32_t now = pellard::GetTickCount();
        if (now - last >= kProgressEveryMs && length > 0) {
          last = now;
          Post(WM_XMODEM_PROGRESS, static_cast<qwl::WPARAM>(sent * 1000 / length), static_cast<qwl::LPARAM>(now - start));
        }
      }
    } catch (const pellard::CStdException& e) {
      if (!IsCancelled(e)) throw;
      // The user closed the dialog while the sender waited: tell the receiver the transfer ends,
      // through a sender of its own, since the dialog's cancel event stays set.
      pellard::CEvent none(nullptr, true, false);
      corvel::CXMODEM(m_pPort, &none).SendEndOfTransmission(true);
      code = 2;
    }
  } catch (const pellard::CStdException& e) {
    m_pError = e.Clone();
    code = 3;
  }
  Post(WM_XMODEM_FINISHED, static_cast<qwl::WPARAM>(code), 0);
  return 0;
}

pellard::ustring CXMODEMFileTransferDlg::FormatSpan(std::int64_t ms) {
  const pellard::CSystemTimeSpan span(ms);
  return span.Format(span.GetDays() > 0 ? L"%D.%H:%M:%S" : L"%H:%M:%S");
}

std::int64_t CXMODEMFileTransferDlg::Remaining(std::int64_t elapsedMs, std::int64_t perMille) {
  return perMille == 0 ? 0 : elapsedMs * (1000 - perMille) / perMille;
}

qwl::LRESULT CXMODEMFileTransferDlg::OnProgress(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  const auto perMille = static_cast<std::int64_t>(wParam);
  const auto elapsed = static_cast<std::int64_t>(lParam);
  m_progress.SetPos(static_cast<int>(perMille));
  m_edElapsed.SetWindowText(FormatSpan(elapsed));
  if (perMille != 0) m_edRemaining.SetWindowText(FormatSpan(Remaining(elapsed, perMille)));
  return 0;
}

qwl::LRESULT CXMODEMFileTransferDlg::OnFinished(qwl::WPARAM wParam, qwl::LPARAM) {
  const int code = static_cast<int>(wParam);
  if (m_pError) {
    m_pError->ReportError(m_hWnd, pellard::MB_ICONERROR, kXModemTransferDlgSource, __LINE__);
  } else if (code == 3) {
    MessageBox(CorvelUIModule()->LoadString(IDS_XMODEM_FAILED), {}, pellard::MB_ICONERROR);
  }
  EndDialog(code);
  return 0;
}

void CXMODEMFileTransferDlg::OnCancel() {
  const int answer = MessageBox(CorvelUIModule()->LoadString(IDS_XMODEM_CANCEL), {},
                                pellard::MB_YESNO | pellard::MB_ICONQUESTION | pellard::MB_DEFBUTTON2);
  if (answer == qwl::IDYES) CResizableDialog::OnCancel();
}

void CXMODEMFileTransferDlg::OnDestroy() {
  try {
    qwl::CWaitCursor wait;
    m_cancel.Set();
    // A waiting write or read ends at once on the cancel event; the worker then sends one EOT
    // within the sender's write limit and ends.
    while (m_worker.Exists() && !m_worker.Join(1000)) {
    }
    m_worker.Release();
  } catch (const pellard::CStdException&) {
  }
  CResizableDialog::OnDestroy();
}

int run_XMODEMFileTransferDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPort> port, pellard::ustring path) {
  QWL_MANAGE_STATE(CorvelUIModule());
  CXMODEMFileTransferDlg dlg(pParent, std::move(port), std::move(path));
  return static_cast<int>(dlg.DoModal());
}
