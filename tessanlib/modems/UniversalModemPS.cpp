/*
 * Assembles the property sheet for one modem and ends it when the modem's port fails. DoModal
 * chooses the pages by asking the modem for its functions, so a modem that cannot answer is
 * reported before a window exists. OnInitDialog subscribes two window-message notices to the port,
 * and UnsubscribePort takes them back when the window goes. The base initialiser calls
 * EnsureModemResources, which therefore runs before the page members are constructed.
 */
#include "tessanlib/modems/UniversalModemPS.h"

#include <pellard/winconst.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/modems/ModemResources.h"

using namespace tessanlib::modems;

namespace {

constexpr qwl::UINT WM_PORT_CLOSED = qwl::WM_APP + 3;
constexpr qwl::UINT WM_PORT_ERROR = qwl::WM_APP + 4;
constexpr wchar_t kUniversalModemPSSource[] = L"UniversalModemPS";
constexpr int kLineNotices = 90;
constexpr int kUniversalModemPSDisconnect = 3;

// The caption's OK button: the sheet has nothing to confirm.
constexpr qwl::DWORD kCaptionOK = 0x4;

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CUniversalModemPS, quilmet::CResizablePropertySheet)
m.Message(WM_PORT_CLOSED, &CUniversalModemPS::OnPortClosed);
m.Message(WM_PORT_ERROR, &CUniversalModemPS::OnPortError);
m.Message(qwl::WM_DESTROY, &CUniversalModemPS::OnDestroy);
QWL_END_MESSAGE_MAP()

CUniversalModemPS::CUniversalModemPS(std::shared_ptr<corvel::IModem> modem, qwl::Window* parent,
                                     TerminalRequest terminal)
    : quilmet::CResizablePropertySheet((EnsureModemResources(), L""), parent),
      m_pModem(std::move(modem)),
      m_pageGeneral(&m_pModem, &m_pParameters, terminal),
      m_pageSettings(&m_pModem, &m_pParameters),
      m_pageFunctions(&m_pModem, &m_pParameters) {
  m_psh.dwFlags |= qwl::PSH_NOAPPLYNOW;
  m_dwFlags &= ~kCaptionOK;
}

CUniversalModemPS::~CUniversalModemPS() {
  UnsubscribePort();
}

qwl::INT_PTR CUniversalModemPS::DoModal() {
  try {
    while (GetPageCount() != 0) RemovePage(0);
    // The pages of an earlier run were removed above, so calling DoModal again does not add them
    // twice.
    AddPage(&m_pageGeneral);
    AddPage(&m_pageSettings);
    // Stops a null modem before the first call on it.
    if (!m_pModem) THROW_WIN(kUniversalModemPSSource, 87);
    int reboot = 0;
    // A null name asks for the list of functions and runs none. The Functions page is added only
    // if the list has entries.
    const std::shared_ptr<corvel::IPropertySet> functions = m_pModem->EscapeFunction(nullptr, nullptr, &reboot);
    if (functions && functions->GetCount() != 0) AddPage(&m_pageFunctions);
    pellard::ustring caption = m_pModem->GetManufacturer();
    // An empty manufacturer leaves the model alone as the caption, without a leading dash.
    if (!caption.empty()) caption += L" - ";
    caption += m_pModem->GetModel();
    SetTitle(caption);
    return quilmet::CResizablePropertySheet::DoModal();
  } catch (const pellard::CStdException& e) {
    e.ReportError(nullptr, pellard::MB_ICONERROR, L"", 0);
    return kUniversalModemPSDisconnect;
  }
}

qwl::BOOL CUniversalModemPS::OnInitDialog() {
  quilmet::CResizablePropertySheet::OnInitDialog();
  m_bReadParameters = true;
  try {
    m_pPortClosedNotice = corvel::INoticeMsg::CreateInstance(m_hWnd, WM_PORT_CLOSED, 0);
    m_pPortErrorNotice = corvel::INoticeMsg::CreateInstance(m_hWnd, WM_PORT_ERROR, 0);
    if (std::shared_ptr<corvel::IPort> port = m_pModem->GetPort()) {
      // Stored before subscribing: if the second Subscribe throws, UnsubscribePort still knows the
      // port and can undo the first.
      m_pNoticePort = port;
      port->Subscribe(m_pPortClosedNotice, corvel::IPort::EVENT_LINE_STATUS);
      port->Subscribe(m_pPortErrorNotice, corvel::IPort::EVENT_FAILED);
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kUniversalModemPSSource, kLineNotices);
    // Without the notices a failing port would go unseen, so the sheet closes instead of running
    // on.
    EndDialog(qwl::IDCANCEL);
  }
  if (qwl::Window* ok = GetDlgItem(qwl::IDOK)) ok->ShowWindow(qwl::SW_HIDE);
  if (qwl::Window* cancel = GetDlgItem(qwl::IDCANCEL)) cancel->SetWindowText(g_TessanLibApp.XLoadString(IDS_EXIT));
  return qwl::TRUE;
}

qwl::LRESULT CUniversalModemPS::OnPortClosed(qwl::WPARAM, qwl::LPARAM) {
  return 0;
}

qwl::LRESULT CUniversalModemPS::OnPortError(qwl::WPARAM, qwl::LPARAM) {
  EndDialog(kUniversalModemPSDisconnect);
  return 0;
}

void CUniversalModemPS::OnDestroy() {
  // The notices post to this window, so they are withdrawn before it is gone.
  UnsubscribePort();
  quilmet::CResizablePropertySheet::OnDestroy();
}

void CUniversalModemPS::UnsubscribePort() {
  if (!m_pNoticePort) return;
  if (m_pPortClosedNotice) m_pNoticePort->Unsubscribe(m_pPortClosedNotice, corvel::IPort::EVENT_LINE_STATUS);
  if (m_pPortErrorNotice) m_pNoticePort->Unsubscribe(m_pPortErrorNotice, corvel::IPort::EVENT_FAILED);
  // Clearing the port makes a further call do nothing, as when the destructor follows OnDestroy,
  // and lets go of the sheet's extra reference to it.
  m_pNoticePort.reset();
}
