#include "tessanlib/TessanBaseWnd.h"

#include <pellard/winconst.h>

using tessanlib::detail::kBaseWndSource;

namespace {

// Sent by a sheet that is being destroyed to each of its pages before any page is: the page sets
// its stop event, so that its worker's wait ends and it sends nothing more while another page's
// worker is still waited for. The page waits for its own worker when its WM_DESTROY comes.
constexpr qwl::UINT kMsgSignalStop = qwl::WM_APP + 0x3E51;

}  // namespace

template <class T>
const qwl::MessageMap* CTessanBaseWnd<T>::GetThisMessageMap() {
  static const qwl::MessageMap map(T::GetThisMessageMap(), [](std::vector<qwl::MessageMapEntry>& entries) {
    qwl::MessageMapBuilder<CTessanBaseWnd> m(entries);
    m.Message(qwl::WM_DESTROY, &CTessanBaseWnd::OnDestroy);
    m.Message(WM_RECEIVER_CLOSED, &CTessanBaseWnd::OnReceiverClosedMsg);
    m.Message(WM_RECEIVER_ERROR, &CTessanBaseWnd::OnReceiverErrorMsg);
    entries.push_back({qwl::MessageMapEntry::Kind::Message, kMsgSignalStop, 0, 0, 0, false,
                       [](qwl::Window& w, const qwl::MessageCall&, qwl::LRESULT& result) {
                         static_cast<CTessanBaseWnd&>(w).m_evStop.Set();
                         result = 0;
                         return true;
                       }});
  });
  return &map;
}

template <class T>
void CTessanBaseWnd<T>::Report(const pellard::CStdException& e, int line) {
  e.ReportError(this->m_hWnd, pellard::MB_ICONERROR, kBaseWndSource, line);
}

template <class T>
void CTessanBaseWnd<T>::Subscribe() {
  if (!m_pReceiver) {
    throw pellard::CWinException(PELLARD_HERE, L"TessanBaseWnd", 87, L"The window has no receiver.");
  }
  m_pClosedNotice = corvel::INoticeMsg::CreateInstance(this->m_hWnd, WM_RECEIVER_CLOSED, 0);
  m_pErrorNotice = corvel::INoticeMsg::CreateInstance(this->m_hWnd, WM_RECEIVER_ERROR, 0);
  m_pReceiver->Subscribe(m_pClosedNotice, EVENT_RECEIVER_CLOSED);
  m_pReceiver->Subscribe(m_pErrorNotice, EVENT_RECEIVER_ERROR);
}

template <class T>
void CTessanBaseWnd<T>::Unsubscribe() {
  if (!m_pReceiver) return;
  // Event 0: every event the notice was subscribed to.
  if (m_pClosedNotice) m_pReceiver->Unsubscribe(m_pClosedNotice, 0);
  if (m_pErrorNotice) m_pReceiver->Unsubscribe(m_pErrorNotice, 0);
}

template <class T>
qwl::BOOL CTessanBaseWnd<T>::OnInitDialog() {
  T::OnInitDialog();
  this->UpdateWindow();
  try {
    Subscribe();
  } catch (const pellard::CStdException& e) {
    Report(e, tessanlib::detail::kLineInit);
    EndWindow(qwl::IDCANCEL);
  }
  return qwl::TRUE;
}

template <class T>
void CTessanBaseWnd<T>::OnReceiverClosed(qwl::WPARAM, qwl::LPARAM) {
  EndWindow(qwl::IDCANCEL);
}

template <class T>
void CTessanBaseWnd<T>::OnReceiverError(const pellard::CStdException&) {
  EndWindow(qwl::IDCANCEL);
}

template <class T>
qwl::DWORD CTessanBaseWnd<T>::BackgroundTaskThreadProc(void* window) {
  return static_cast<CTessanBaseWnd*>(window)->BackgroundTask();
}

template <class T>
void CTessanBaseWnd<T>::StartBackgroundTask() {
  StopBackgroundTask();
  try {
    m_task.Start([this](pellard::CEvent&) -> std::uint32_t { return BackgroundTaskThreadProc(this); });
  } catch (const pellard::CStdException& e) {
    Report(e, tessanlib::detail::kLineStart);
    EndWindow(qwl::IDCANCEL);
  }
}

template <class T>
void CTessanBaseWnd<T>::StopBackgroundTask() {
  qwl::CWaitCursor wait;
  try {
    // The stop event is also the cancel event of the worker's receiver requests, so a worker
    // waiting for a reply ends at once; one that does not is reported by the task (1460) and
    // still waited for, since it runs on this window.
    if (!m_task.Stop(kStopBoundMs)) EndWindow(qwl::IDCANCEL);
  } catch (const pellard::CStdException& e) {
    Report(e, tessanlib::detail::kLineStop);
    EndWindow(qwl::IDCANCEL);
  }
}

template <class T>
qwl::LRESULT CTessanBaseWnd<T>::OnReceiverClosedMsg(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  OnReceiverClosed(wParam, lParam);
  return 0;
}

template <class T>
qwl::LRESULT CTessanBaseWnd<T>::OnReceiverErrorMsg(qwl::WPARAM, qwl::LPARAM) {
  try {
    if (m_pReceiver) m_pReceiver->RethrowPendingError();
  } catch (const pellard::CStdException& e) {
    OnReceiverError(e);
  }
  return 0;
}

template <class T>
void CTessanBaseWnd<T>::OnDestroy() {
  if constexpr (tessanlib::detail::kIsSheet<T>) {
    // The sheet gets WM_DESTROY before its pages: all their workers are told at once.
    for (int i = 0; i < this->GetPageCount(); ++i) {
      qwl::PropertyPage* page = this->GetPage(i);
      if (page && page->m_hWnd) page->SendMessage(kMsgSignalStop, 0, 0);
    }
  }
  try {
    StopBackgroundTask();
    Unsubscribe();
  } catch (const pellard::CStdException&) {
    // Destruction always completes.
  }
  if constexpr (tessanlib::detail::kIsPage<T>) {
    this->Default();
  } else {
    T::OnDestroy();
  }
}

template class CTessanBaseWnd<quilmet::CResizableDialog>;
template class CTessanBaseWnd<quilmet::CResizablePropertySheet>;
template class CTessanBaseWnd<quilmet::CResizablePropertyPage>;
