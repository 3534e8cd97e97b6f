// CTessanBaseWnd<T>: what every receiver window of the kernel library needs, over one of the three
// resizable window bases (dialog, sheet, page).
//
// The window holds its receiver for its whole life. Once initialised it hears the receiver's
// events 8 (I/O thread ended) and 9 (error queued) as WM_RECEIVER_CLOSED and WM_RECEIVER_ERROR
// posted to itself; by default either ends the window with IDCANCEL (a page ends its sheet), the
// queued error silently. It runs at most one background task on a worker of its own: the worker
// calls BackgroundTask, watches m_evStop, posts to the window and guards shared data (also
// m_exInfo) with the window's lock. A worker that waits on the receiver passes m_evStop to its
// mate as the cancel event, so stopping the task also ends that wait.
//
// Stopping waits for the worker under the wait cursor while the window repaints (the paint-only
// wait): a worker that has not ended kStopBoundMs after the stop event is reported (1460) and
// waited for on, since it runs on the window, and the window ends with IDCANCEL. Failures to subscribe, start or stop are reported with the source TessanBaseWnd and
// the lines 161, 121 and 139, and end the window with IDCANCEL; OnInitDialog returns TRUE anyway.
// Errors while the window is destroyed are swallowed.
//
// Thread safety: everything but BackgroundTask runs on the UI thread; the receiver's notices post
// from its I/O thread.
#pragma once

#include <qwl/msgbox.h>
#include <qwl/task.h>
#include <qwl/waitcursor.h>

#include <pellard/event.h>
#include <pellard/exception.h>
#include <pellard/lock.h>

#include <cstdint>
#include <memory>
#include <type_traits>

#include "corvel/INotice.h"
#include "corvel/IReceiver.h"
#include "quilmet/ResizableDialog.h"
#include "quilmet/ResizablePropertySheet.h"

namespace tessanlib::detail {

template <class T>
inline constexpr bool kIsPage = std::is_base_of_v<qwl::PropertyPage, T>;
template <class T>
inline constexpr bool kIsSheet = std::is_base_of_v<qwl::PropertySheet, T>;
template <class T>
inline constexpr bool kIsDialog = std::is_base_of_v<quilmet::CResizableDialog, T>;

// Where the base reports its own failures.
inline constexpr wchar_t kBaseWndSource[] = L"TessanBaseWnd";
inline constexpr int kLineInit = 161;
inline constexpr int kLineStart = 121;
inline constexpr int kLineStop = 139;

}  // namespace tessanlib::detail

template <class T>
class CTessanBaseWnd : public T, public pellard::CMultiThreadObject<pellard::CCriticalSection> {
 public:
  using ReceiverPtr = std::shared_ptr<corvel::IReceiver>;

  enum EReceiverEvent : unsigned {
    EVENT_RECEIVER_CLOSED = corvel::IReceiver::EVENT_THREAD_ENDED,
    EVENT_RECEIVER_ERROR = corvel::IReceiver::EVENT_ERROR_STORED,
  };
  static constexpr qwl::UINT WM_RECEIVER_CLOSED = qwl::WM_APP + 3;
  static constexpr qwl::UINT WM_RECEIVER_ERROR = qwl::WM_APP + 4;
  static constexpr std::uint32_t kStopBoundMs = qwl::BackgroundTask::kDefaultStopBoundMs;

  // Dialog and sheet: the sheet takes id as its caption string and shows selectPage first; the
  // dialog takes id as its template and ignores selectPage. The constructors are templates so that
  // the explicit instantiations below the class (one per base) leave out the ones of other bases.
  template <typename U = T>
  CTessanBaseWnd(ReceiverPtr receiver, qwl::UINT id, qwl::Window* parent, qwl::UINT /*selectPage*/,
                 qwl::UINT captionIcon, qwl::HINSTANCE resources)
    requires tessanlib::detail::kIsDialog<U>
      : T(id, parent, captionIcon, resources), m_pReceiver(std::move(receiver)) {}
  template <typename U = T>
  CTessanBaseWnd(ReceiverPtr receiver, qwl::UINT id, qwl::Window* parent, qwl::UINT selectPage,
                 qwl::UINT captionIcon, qwl::HINSTANCE resources)
    requires tessanlib::detail::kIsSheet<U>
      : T(id, parent, selectPage, captionIcon, resources), m_pReceiver(std::move(receiver)) {}
  // Dialog with a wide-screen template.
  template <typename U = T>
  CTessanBaseWnd(ReceiverPtr receiver, qwl::UINT id, qwl::UINT wideId, qwl::Window* parent,
                 qwl::UINT /*selectPage*/, qwl::UINT captionIcon, qwl::HINSTANCE resources)
    requires tessanlib::detail::kIsDialog<U>
      : T(id, wideId, parent, captionIcon, resources), m_pReceiver(std::move(receiver)) {}
  // Pages.
  template <typename U = T>
  CTessanBaseWnd(ReceiverPtr receiver, qwl::UINT id, qwl::UINT wideId)
    requires tessanlib::detail::kIsPage<U>
      : T(id, wideId), m_pReceiver(std::move(receiver)) {}
  template <typename U = T>
  CTessanBaseWnd(ReceiverPtr receiver, qwl::UINT id)
    requires tessanlib::detail::kIsPage<U>
      : T(id), m_pReceiver(std::move(receiver)) {}

  ~CTessanBaseWnd() override = default;

  qwl::BOOL OnInitDialog() override;

  // The receiver's I/O thread has ended (the message's arguments). Default: end with IDCANCEL.
  virtual void OnReceiverClosed(qwl::WPARAM wParam, qwl::LPARAM lParam);
  // An error the I/O thread queued, raised again here. Default: end with IDCANCEL, no message.
  virtual void OnReceiverError(const pellard::CStdException& e);
  // Stops a running task, resets m_evStop and starts BackgroundTask on the worker.
  virtual void StartBackgroundTask();
  // Sets m_evStop and waits (under the wait cursor, repainting) until the worker has ended.
  virtual void StopBackgroundTask();
  // The worker's body; its result is the thread's exit code. Default: 0 at once.
  virtual qwl::DWORD BackgroundTask() { return 0; }

  // The worker's exit code (STILL_ACTIVE while it runs, 0 when none ran).
  std::uint32_t GetBackgroundTaskExitCode() const { return m_task.ExitCode(); }

  static const qwl::MessageMap* GetThisMessageMap();
  const qwl::MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }

 protected:
  // WM_DESTROY: stops the background task and unregisters the receiver notices; a window that
  // handles WM_DESTROY itself calls it last.
  void OnDestroy();
  // Ends the window: the dialog or sheet itself, a page its sheet.
  void EndWindow(int result) { this->EndDialog(result); }

  ReceiverPtr m_pReceiver;
  qwl::BackgroundTask m_task;
  pellard::CEvent& m_evStop = m_task.StopEvent();
  pellard::CStdException::CExInfo m_exInfo;
  std::shared_ptr<corvel::INoticeMsg> m_pClosedNotice;
  std::shared_ptr<corvel::INoticeMsg> m_pErrorNotice;

 private:
  static qwl::DWORD BackgroundTaskThreadProc(void* window);
  void Report(const pellard::CStdException& e, int line);
  void Subscribe();
  void Unsubscribe();
  qwl::LRESULT OnReceiverClosedMsg(qwl::WPARAM wParam, qwl::LPARAM lParam);
  qwl::LRESULT OnReceiverErrorMsg(qwl::WPARAM wParam, qwl::LPARAM lParam);
};

extern template class CTessanBaseWnd<quilmet::CResizableDialog>;
extern template class CTessanBaseWnd<quilmet::CResizablePropertySheet>;
extern template class CTessanBaseWnd<quilmet::CResizablePropertyPage>;
