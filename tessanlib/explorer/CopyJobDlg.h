// CCopyJobDlg: the base of the copy dialogs whose worker walks a list of files: a status text of a
// few lines, the current file's bar and the whole job's bar (both in per mille), the elapsed time
// and an estimate of the time left. The worker never touches a control: it stores texts and times
// under the window's lock and posts WM_COPY_MESSAGE; the UI thread shows them.
//
// The worker's questions are requests the UI thread answers when it can (qwl::UiQuestion), never
// a blocking send: once the stop event is set the worker asks nothing more, and a question still
// open is answered IDCANCEL, so a closing window never waits for a worker that waits for it.
//
// The worker ends the dialog: IDOK when the job went through, IDCANCEL after an error (reported
// unless it was the cancellation, 1223).
//
// Thread safety: UI thread, except Work and the worker's helpers it calls.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "qwl/progress.h"
#include "tessanlib/TessanDialog.h"

class CCopyJobDlg : public CTessanDialog {
 public:
  static constexpr qwl::UINT WM_COPY_MESSAGE = qwl::WM_APP + 1;
  enum ECode : qwl::WPARAM {
    CODE_DONE = 0,
    CODE_FAILED = 1,
    CODE_STATUS = 2,
    CODE_FILE_BAR = 4,
    CODE_TOTAL_BAR = 5,
    CODE_ELAPSED = 6,
    CODE_REMAINING = 7,
  };
  static constexpr int kBarRange = 1000;
  static constexpr std::uint32_t kCancelled = 1223;

  // source and line: where the worker's errors are reported from.
  CCopyJobDlg(ReceiverPtr receiver, qwl::UINT templateId, qwl::Window* parent, const wchar_t* source, int line);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  // The worker is told to stop at once, before the window goes: it sends nothing more.
  void OnCancel() override;

  // A time span as the labels show it: "%H:%M:%S", with the days in front from one day on.
  static pellard::ustring FormatTime(std::int64_t ms);
  // The linear estimate of the time left once progressed of work took elapsed ms; never below 0.
  static std::int64_t Remaining(double work, double progressed, std::int64_t elapsedMs);
  // part of whole in per mille (0 when whole is 0), at most kBarRange.
  static int PerMille(std::uint64_t part, std::uint64_t whole);

  // What the dialog shows (tests and screenshots).
  pellard::ustring StatusText() const;
  int FileBar() const;
  int TotalBar() const;
  pellard::ustring ElapsedText() const;
  pellard::ustring RemainingText() const;
  // Whether the worker waits out a pause between two steps (time may run then, nothing is on
  // the line).
  bool IsPausing() const { return m_pausing; }
  // Set once the worker has returned; it outlives the dialog (a waiter may look after the end).
  std::shared_ptr<const std::atomic<bool>> WorkerEnded() const { return m_workerEnded; }

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  // The job, on the worker; a pellard::CStdException ends the dialog (above).
  virtual void Work() = 0;

  // --- the worker's side ---------------------------------------------------------------------
  void SetStatus(const pellard::ustring& text);
  void PostBar(ECode bar, int perMille);
  // The elapsed time; then, with a total above 0, the total bar at done of total, and, once
  // progressed is above 0 and time has passed, the time left for work at that rate.
  void UpdateTimes(std::int64_t elapsedMs, std::int64_t done, std::int64_t total, double work, double progressed);
  // The user's answer to a message box of that style; IDCANCEL once the dialog is stopping.
  int Ask(const pellard::ustring& text, qwl::UINT style);
  // Raises the cancellation when the dialog is stopping.
  void ThrowIfStopping();
  // Waits ms unless the dialog stops first, which raises the cancellation.
  void Pause(std::uint32_t ms);

 private:
  qwl::DWORD BackgroundTask() final;
  qwl::LRESULT OnCopyMessage(qwl::WPARAM wParam, qwl::LPARAM lParam);
  void Post(ECode code, qwl::LPARAM value = 0);

  std::atomic<bool> m_pausing{false};
  std::shared_ptr<std::atomic<bool>> m_workerEnded = std::make_shared<std::atomic<bool>>(false);
  const wchar_t* m_source;
  int m_line;
  // Under the window's lock.
  pellard::ustring m_status;
  std::int64_t m_elapsed = 0;
  std::int64_t m_remaining = 0;
  pellard::CStdException::CExInfo m_error;
  // UI thread.
  qwl::ProgressCtrl m_fileBar;
  qwl::ProgressCtrl m_totalBar;
};
