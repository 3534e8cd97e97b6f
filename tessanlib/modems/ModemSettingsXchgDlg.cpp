#include "tessanlib/modems/ModemSettingsXchgDlg.h"

#include <qwl/ddx.h>
#include <qwl/messages.h>

#include <mutex>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/modems/ModemResources.h"

using namespace tessanlib::modems;

namespace {

constexpr qwl::UINT WM_XCHG_PROGRESS = qwl::WM_APP + 2;
constexpr qwl::UINT WM_XCHG_DONE = qwl::WM_APP + 3;
constexpr qwl::UINT WM_XCHG_ERROR = qwl::WM_APP + 4;
constexpr std::uint32_t kModemSettingsXchgDlgCancelled = 1223;
const wchar_t kModemSettingsXchgDlgSource[] = L"ModemSettingsXchgDlg";
// The modem layer's "does not answer": the device was asked again and is gone.
constexpr std::uint32_t kModemSettingsXchgDlgGone = 20;
constexpr qwl::INT_PTR kModemSettingsXchgDlgDisconnect = 3;

}  // namespace

// What the worker uses: its own hold on the modem and the set, and the outcome it hands over.
struct CModemSettingsXchgDlg::Exchange {
  std::shared_ptr<corvel::IModem> modem;
  bool write = false;
  std::shared_ptr<corvel::IPropertySet> toWrite;  // the caller's set, taken before the start
  qwl::HWND window = nullptr;
  std::mutex mutex;
  std::shared_ptr<corvel::IPropertySet> result;  // under mutex
  pellard::ExceptionPtr error;                   // under mutex
};

QWL_BEGIN_MESSAGE_MAP(CModemSettingsXchgDlg, quilmet::CResizableDialog)
m.Message(qwl::WM_DESTROY, &CModemSettingsXchgDlg::OnDestroy);
m.Message(WM_XCHG_PROGRESS, &CModemSettingsXchgDlg::OnProgress);
m.Message(WM_XCHG_DONE, &CModemSettingsXchgDlg::OnDone);
m.Message(WM_XCHG_ERROR, &CModemSettingsXchgDlg::OnError);
QWL_END_MESSAGE_MAP()

CModemSettingsXchgDlg::CModemSettingsXchgDlg(qwl::Window* parent, std::shared_ptr<corvel::IModem>* ppModem,
                                             std::shared_ptr<corvel::IPropertySet>* ppParameters, bool write)
    : quilmet::CResizableDialog(ModemTemplate(IDD_SETTINGS_XCHG), parent),
      m_ppModem(ppModem),
      m_ppParameters(ppParameters),
      m_bWrite(write) {
  m_dwFlags |= 1;
  AddControl(static_cast<int>(IDC_XCHG_TEXT), 0, 0, 1, 0);
  AddControl(static_cast<int>(IDC_XCHG_PROGRESS), 0, 0, 1, 0);
  AddControl(qwl::IDCANCEL, 0.5, 1, 0, 0);
}

CModemSettingsXchgDlg::~CModemSettingsXchgDlg() { StopWorker(); }

qwl::INT_PTR CModemSettingsXchgDlg::DoModal() {
  m_bCompleted = false;
  m_bCancelIssued = false;
  m_exchange.reset();
  const qwl::INT_PTR result = quilmet::CResizableDialog::DoModal();
  // The worker has been joined by now (OnDestroy): its result is the UI thread's to take.
  if (result == qwl::IDOK && m_bCompleted && !m_bWrite && m_ppParameters && m_exchange) {
    std::lock_guard lock(m_exchange->mutex);
    *m_ppParameters = m_exchange->result;
  }
  return result;
}

void CModemSettingsXchgDlg::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, static_cast<int>(IDC_XCHG_TEXT), m_stText);
  qwl::DDX_Control(pDX, static_cast<int>(IDC_XCHG_PROGRESS), m_progress);
}

qwl::BOOL CModemSettingsXchgDlg::OnInitDialog() {
  quilmet::CResizableDialog::OnInitDialog();
  try {
    m_stText.SetWindowText(g_TessanLibApp.XLoadString(m_bWrite ? IDS_WRITING_SETTINGS : IDS_READING_SETTINGS));
    CenterWindow();
    m_progress.SetRange(0, 100);
    m_progress.SetPos(0);
    m_modem = m_ppModem ? *m_ppModem : nullptr;
    if (!m_modem) throw pellard::CWinException(PELLARD_HERE, kModemSettingsXchgDlgSource, 87);
    m_pNotice = corvel::INoticeMsg::CreateInstance(m_hWnd, WM_XCHG_PROGRESS, 0);
    m_modem->Subscribe(m_pNotice, corvel::IModem::EVENT_PROGRESS);
    m_exchange = std::make_shared<Exchange>();
    m_exchange->modem = m_modem;
    m_exchange->write = m_bWrite;
    if (m_bWrite && m_ppParameters) m_exchange->toWrite = *m_ppParameters;
    m_exchange->window = m_hWnd;
    m_task.Start(m_exchange, &CModemSettingsXchgDlg::ThreadProc);
  } catch (const pellard::CStdException& e) {
    Report(e, __LINE__);
    EndDialog(qwl::IDCANCEL);
  }
  return qwl::TRUE;
}

std::uint32_t CModemSettingsXchgDlg::ThreadProc(Exchange& exchange, pellard::CEvent&) {
  try {
    std::shared_ptr<corvel::IPropertySet> read;
    if (exchange.write) {
      exchange.modem->WriteParameters(exchange.toWrite);
    } else {
      read = exchange.modem->ReadParameters();
    }
    {
      std::lock_guard lock(exchange.mutex);
      exchange.result = std::move(read);
    }
    qwl::MessageQueue::Post(exchange.window, WM_XCHG_DONE, 0, 0);
  } catch (const pellard::CStdException& e) {
    const auto* win = dynamic_cast<const pellard::CWinException*>(&e);
    if (win && win->GetErrorCode() == kModemSettingsXchgDlgCancelled) {
      try {
        exchange.modem->ResetCancel();
      } catch (const pellard::CStdException&) {
        // the modem's next operation reports what is wrong with it
      }
    }
    {
      std::lock_guard lock(exchange.mutex);
      exchange.error = e.Clone();
    }
    qwl::MessageQueue::Post(exchange.window, WM_XCHG_ERROR, 0, 0);
  }
  return 0;
}

qwl::LRESULT CModemSettingsXchgDlg::OnProgress(qwl::WPARAM, qwl::LPARAM) {
  try {
    if (m_modem) m_progress.SetPos(m_modem->GetProgress());
  } catch (const pellard::CStdException& e) {
    Report(e, __LINE__);
    EndDialog(qwl::IDCANCEL);
  }
  return 0;
}

qwl::LRESULT CModemSettingsXchgDlg::OnDone(qwl::WPARAM, qwl::LPARAM) {
  m_bCompleted = true;
  EndDialog(qwl::IDOK);
  return 0;
}

qwl::LRESULT CModemSettingsXchgDlg::OnError(qwl::WPARAM, qwl::LPARAM) {
  pellard::ExceptionPtr error;
  if (m_exchange) {
    std::lock_guard lock(m_exchange->mutex);
    error = m_exchange->error;
  }
  qwl::INT_PTR result = qwl::IDCANCEL;
  if (error) {
    try {
      error->Throw();
    } catch (const pellard::CWinException& e) {
      Report(e, __LINE__);
      // Said here once: the caller ends the connection without a second word of the loss.
      if (e.GetErrorCode() == kModemSettingsXchgDlgGone) result = kModemSettingsXchgDlgDisconnect;
    } catch (const pellard::CStdException& e) {
      Report(e, __LINE__);
    }
  }
  EndDialog(result);
  return 0;
}

void CModemSettingsXchgDlg::OnCancel() {
  try {
    m_bCancelIssued = true;
    if (m_modem) m_modem->Cancel();
  } catch (const pellard::CStdException& e) {
    Report(e, __LINE__);
  }
  quilmet::CResizableDialog::OnCancel();
}

void CModemSettingsXchgDlg::OnDestroy() {
  StopWorker();
  quilmet::CResizableDialog::OnDestroy();
}

void CModemSettingsXchgDlg::StopWorker() {
  if (m_modem && m_pNotice) m_modem->Unsubscribe(m_pNotice, corvel::IModem::EVENT_PROGRESS);
  m_pNotice.reset();
  if (!m_task.IsRunning() && !m_bCancelIssued) return;
  m_task.Stop(qwl::BackgroundTask::kDefaultStopBoundMs, [this] {
    if (m_modem && m_task.IsRunning()) {
      m_bCancelIssued = true;
      m_modem->Cancel();
    }
  });
  // A cancel that came after the worker had finished is never seen by it: clear it here, or the
  // modem would refuse the next operation.
  if (m_bCancelIssued && m_modem && !m_task.IsRunning()) {
    try {
      m_modem->ResetCancel();
    } catch (const pellard::CStdException&) {
      // the modem is unusable anyway; its next operation reports why
    }
    m_bCancelIssued = false;
  }
}

void CModemSettingsXchgDlg::Report(const pellard::CStdException& error, int line) {
  error.ReportError(m_hWnd, pellard::MB_ICONERROR, kModemSettingsXchgDlgSource, line);
}
