// CVelsk_VolumeControlDlg: the receiver's fourteen event sounds, each with its volume (0 to 7) on a
// trackbar that sets the sound's volume as soon as the user lets go of it; activating a row (or
// "Play sound" of the context menu) plays its sound once; "Master volume" opens the master dialog
// and then reads the list again; "Refresh" reads it again. The volumes are read on the dialog's
// worker and the rows added on the UI thread as they come; a failed read shows the rows read so
// far, then the error, and ends the dialog. A receiver without the extension board gets "The
// functionality is not supported by the connected hardware." instead.
//
// Thread safety: UI thread, but BackgroundTask on the dialog's worker; they share the queue of
// read volumes and the stored error, under the dialog's lock.
#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "qwl/draw.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanDialog.h"
#include "tessanlib/bluetooth/VolumeListCtrl.h"

class CVelsk_VolumeControlDlg : public CTessanDialog {
 public:
  static constexpr qwl::UINT WM_VOLUME_NOTICE = CVolumeListCtrl::WM_VOLUME_NOTICE;
  enum ECode : qwl::WPARAM { CODE_QUEUED = 1, CODE_RELEASED = CVolumeListCtrl::kCodeReleased, CODE_DONE = 3,
                             CODE_FAILED = 4 };

  CVelsk_VolumeControlDlg(ReceiverPtr receiver, qwl::Window* parent);

  qwl::INT_PTR DoModal() override;
  qwl::BOOL OnInitDialog() override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::DWORD BackgroundTask() override;

  CVolumeListCtrl& List() { return m_list; }

 protected:
  void OnMasterVolume();
  void OnPlaySound();
  void OnUpdatePlaySound(qwl::CCmdUI* ui);
  void OnRefresh();
  void OnActivate(qwl::NMHDR* nmhdr, qwl::LRESULT* result);
  qwl::LRESULT OnVolumeNotice(qwl::WPARAM wParam, qwl::LPARAM lParam);
  QWL_DECLARE_MESSAGE_MAP()

 private:
  // The row that is selected and has the focus, or -1.
  int PlayableRow() const;
  // command on a mate made for it; a failure is reported and ends the dialog.
  void RunCommand(const std::function<void(corvel::CZqvReceiverMate&)>& command);

  std::deque<std::pair<int, int>> m_pending;  // (sound, volume), under the dialog's lock
  qwl::ImageList m_images;
  CVolumeListCtrl m_list;
};
