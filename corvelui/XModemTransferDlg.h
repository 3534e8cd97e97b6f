// CXMODEMFileTransferDlg: "File Uploading", one file sent to the device on an open port with the
// XMODEM sender, on a worker thread, with the file's name and size, elapsed and remaining time and
// a progress bar (per mille of the file).
//
// The worker waits for the receiver's start request before block 1 (CXMODEM::START_ON_REQUEST)
// and hands the sender the dialog's own cancel event, so closing the dialog ends a write or read
// that is waiting at that moment (1223); the worker then sends one EOT without waiting and ends.
// Cancel asks first ("Are you sure ..."); Yes ends with 2. A receiver that refuses a block (an
// answer other than ACK and NAK, or NAK kMaxNaks times) gets EOT and "File transfer error." (3);
// any other failure (no answer, a port or file error) is reported with the exception's own text
// (3). A missing file is reported before the dialog opens as "file not found" with its path.
//
// Thread safety: the dialog is the UI thread's; the worker touches it only by posting
// WM_XMODEM_PROGRESS and WM_XMODEM_FINISHED, by reading the cancel event and, before it posts its
// end, by storing its error, which the UI thread reads only when the end message arrives.
#pragma once

#include <qwl/edit.h>
#include <qwl/progress.h>

#include <memory>

#include "corvel/IPort.h"
#include "pellard/event.h"
#include "pellard/exception.h"
#include "pellard/thread.h"
#include "quilmet/ResizableDialog.h"

class CXMODEMFileTransferDlg : public quilmet::CResizableDialog {
 public:
  static constexpr qwl::UINT WM_XMODEM_PROGRESS = qwl::WM_APP + 1;
  static constexpr qwl::UINT WM_XMODEM_FINISHED = qwl::WM_APP + 2;
  static constexpr std::size_t kReadPiece = 32768;
  static constexpr std::uint32_t kProgressEveryMs = 1000;

  CXMODEMFileTransferDlg(qwl::Window* pParent, std::shared_ptr<corvel::IPort> port, pellard::ustring path);
  ~CXMODEMFileTransferDlg() override;

  qwl::INT_PTR DoModal() override;
  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  void OnCancel() override;
  // The worker body; returns 0.
  virtual std::uint32_t Transfer();

  // "%H:%M:%S", or "%D.%H:%M:%S" from one whole day on (pure).
  static pellard::ustring FormatSpan(std::int64_t ms);
  // The time left at perMille done after elapsedMs; nothing at 0 per mille (pure).
  static std::int64_t Remaining(std::int64_t elapsedMs, std::int64_t perMille);

 protected:
  qwl::LRESULT OnProgress(qwl::WPARAM wParam, qwl::LPARAM lParam);
  qwl::LRESULT OnFinished(qwl::WPARAM wParam, qwl::LPARAM lParam);
  void OnDestroy();
  QWL_DECLARE_MESSAGE_MAP()

 private:
  void Post(qwl::UINT message, qwl::WPARAM wParam, qwl::LPARAM lParam);

  std::shared_ptr<corvel::IPort> m_pPort;
  pellard::ustring m_strPath;
  pellard::CEvent m_cancel;
  pellard::CThread m_worker;
  pellard::ExceptionPtr m_pError;
  qwl::HWND m_hTarget = nullptr;
  quilmet::CMFCBase<qwl::Edit> m_edName;
  quilmet::CMFCBase<qwl::Edit> m_edSize;
  quilmet::CMFCBase<qwl::Edit> m_edElapsed;
  quilmet::CMFCBase<qwl::Edit> m_edRemaining;
  qwl::ProgressCtrl m_progress;
};
