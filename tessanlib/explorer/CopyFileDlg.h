// CCopyFileDlg: one file between the receiver and the handheld, in either direction, in the
// progress window: the copier's progress polled once a second, Cancel stops the copier, and the
// copier's end closes the window: IDOK when every byte was moved, IDCANCEL otherwise. A copier
// error is reported (a cancellation is not). Nothing is deleted: a partial file stays.
//
// Thread safety: UI thread; the copier's thread reaches the window only through posted notices.
#pragma once

#include "corvel/INotice.h"
#include "tavrin/transfer/IFileCopier.h"
#include "tessanlib/explorer/ProgressDlg.h"

class CCopyFileDlg : public CProgressDlg {
 public:
  CCopyFileDlg(ReceiverPtr receiver, qwl::Window* parent, const wchar_t* receiverPath, const wchar_t* localPath,
               corvel::IFileCopier::EDirection direction);

  qwl::BOOL OnInitDialog() override;
  QWL_DECLARE_MESSAGE_MAP()

 private:
  static PROGRESS_INFO MakeInfo(const wchar_t* receiverPath, corvel::IFileCopier::EDirection direction,
                                CCopyFileDlg* self);
  qwl::LRESULT OnCopyEnded(qwl::WPARAM wParam, qwl::LPARAM lParam);
  qwl::LRESULT OnCopyFailed(qwl::WPARAM wParam, qwl::LPARAM lParam);
  void OnDestroy();

  pellard::ustring m_receiverPath;
  pellard::ustring m_localPath;
  corvel::IFileCopier::EDirection m_direction;
  corvel::IFileCopierPtr m_copier;
  std::shared_ptr<corvel::INoticeMsg> m_finished;
  std::shared_ptr<corvel::INoticeMsg> m_failed;
};
