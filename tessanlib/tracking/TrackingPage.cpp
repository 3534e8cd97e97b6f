/*
 * Runs receiver work that the pages pass in as lambdas, supplying the mate, the error handling and
 * the order of steps. ReadOnFirstActivation and WriteOnOK build on WithMate. The polling methods
 * run on a worker instead: a new text is stored under the page's lock, and a posted message leads
 * to ShowPolledText.
 */
#include "tessanlib/tracking/TrackingPage.h"

#include <qwl/waitcursor.h>

#include <pellard/wait.h>
#include <pellard/winconst.h>

bool CTrackingPage::WithMate(const wchar_t* source, int line, EOnFailure onFailure,
                             const std::function<void(corvel::CZqvReceiverMate&)>& work) {
  try {
    qwl::CWaitCursor wait;
    corvel::CZqvReceiverMate mate(m_pReceiver, kMateFlags, kMateFactor);
    work(mate);
    return true;
  } catch (const pellard::CStdException& e) {
    // Unwinding has already destroyed the mate and the wait cursor, so neither lasts while the
    // message is up.
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, source, line);
    if (onFailure == EOnFailure::EndSheet) EndWindow(qwl::IDCANCEL);
    return false;
  }
}

void CTrackingPage::WriteOnOK(const wchar_t* source, int line,
                              const std::function<void(corvel::CZqvReceiverMate&)>& writes) {
  if (!UpdateData(qwl::TRUE)) return;
  if (WithMate(source, line, EOnFailure::Stay, writes)) CTessanPropertyPage::OnOK();
}

void CTrackingPage::ReadOnFirstActivation(bool& readDone, const wchar_t* source, int line,
                                          const std::function<void(corvel::CZqvReceiverMate&)>& read,
                                          const std::function<void()>& refresh) {
  if (readDone) return;
  // Stay rather than EndSheet, because the controls and refresh still need the window; ending the
  // sheet is the last step.
  const bool done = WithMate(source, line, EOnFailure::Stay, read);
  UpdateData(qwl::FALSE);
  refresh();
  readDone = true;
  if (!done) EndWindow(qwl::IDCANCEL);
}

qwl::DWORD CTrackingPage::PollUntilStopped(std::uint32_t periodMs,
                                           const std::function<void(corvel::CZqvReceiverMate&)>& poll) {
  // The first poll comes before the first wait, and the period starts when a poll ends: with 1000
  // ms and a poll of 300 ms, rounds start 1300 ms apart.
  do {
    try {
      corvel::CZqvReceiverMate mate(m_pReceiver, m_evStop, kMateFlags, kMateFactor);
      poll(mate);
    } catch (const pellard::CStdException&) {
      // The page keeps what it shows.
    }
  } while (pellard::WaitFor(m_evStop, periodMs) == pellard::WAIT_TIMEOUT);
  return 0;
}

qwl::DWORD CTrackingPage::PollTextUntilStopped(
    std::uint32_t periodMs, pellard::ustring& shown, qwl::UINT message,
    const std::function<pellard::ustring(corvel::CZqvReceiverMate&)>& read) {
  return PollUntilStopped(periodMs, [&](corvel::CZqvReceiverMate& mate) {
    const pellard::ustring text = read(mate);
    // The lock is taken only after the read, so ShowPolledText does not have to wait for a slow
    // receiver.
    pellard::CLocker lock(*this);
    if (text == shown) return;
    shown = text;
    PostMessage(message, 0, 0);
  });
}

void CTrackingPage::ShowPolledText(int id, const pellard::ustring& shown) {
  pellard::CLocker lock(*this);
  SetDlgItemText(id, shown);
}
