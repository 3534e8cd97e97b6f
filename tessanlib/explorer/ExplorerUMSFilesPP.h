// CExplorerUMSFilesPP: the explorer's "UMS Files" page: the files on the receiver's USB stick
// ("/ms/"). Its worker looks at the stick once a second, whether the page is shown or not, and
// asks the UI thread to list again when the stick is plugged in, pulled out or its files change.
// The menu refreshes, deletes the selected files (one question) and opens the stick's
// information dialog.
//
// A file copy may hold the receiver for a whole transfer: a refresh waits for it at most the
// default reply time-out, then says the receiver is busy and leaves the refresh requested, which
// the worker asks for again once it has had the receiver itself. The refresh the worker asks for
// takes the receiver only when it is free: the UI thread never waits behind a transfer unasked.
// Rows sort on a copy of the records taken under the page's lock, as the worker may replace them
// meanwhile.
//
// Thread safety: UI thread, except BackgroundTask; the records and the flags are shared under the
// page's lock. The receiver's lock is always taken before the page's.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "pellard/event.h"

#include "quilmet/ListCtrlEx.h"
#include "qwl/draw.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/TessanPropertyPage.h"

class CExplorerUMSFilesPP : public CTessanPropertyPage {
 public:
  static constexpr qwl::UINT WM_REFRESH_FILES = qwl::WM_APP + 8;
  static constexpr std::uint32_t kPollMs = 1000;
  // How long the worker waits for the receiver at a time before it looks at its stop event again.
  static constexpr std::uint32_t kLockSliceMs = 100;
  // The list query's answer when no stick is mounted: an empty list, no message.
  static constexpr wchar_t kNotMounted[] = L"file system not mounted";

  explicit CExplorerUMSFilesPP(ReceiverPtr receiver);

  void DoDataExchange(qwl::DataExchange* pDX) override;
  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;

  // Reads the list again and shows it in the receiver's order.
  void Refresh();
  // A tap on a column heading: its mark flips (or moves to it) and the rows sort by it.
  void SortByColumn(int column);
  // The order of two rows by the records at their indices: names without regard to case, sizes,
  // times; negated unless ascending. An index outside the records compares equal.
  static int CompareRows(const std::vector<corvel::RECEIVER_FILE>& files, std::uintptr_t a, std::uintptr_t b,
                         int column, bool ascending);
  // A row's texts: the size in full, the date and time ("???" when they cannot be formatted).
  static pellard::ustring SizeText(const corvel::RECEIVER_FILE& file);
  static pellard::ustring DateText(const corvel::RECEIVER_FILE& file);

  quilmet::CListCtrlEx& List() { return m_List; }
  bool IsRefreshRequested() const;
  bool IsNotMounted() const;
  // The worker's passes so far, and whether it is inside one.
  std::uint64_t PollCount() const { return m_polls; }
  bool IsPolling() const { return m_polling; }

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  qwl::DWORD BackgroundTask() override;

 private:
  void OnColumnClick(qwl::NMHDR* header, qwl::LRESULT* result);
  void OnDelete();
  void OnUpdateDelete(qwl::CCmdUI* ui);
  void OnDeviceInfo();
  qwl::LRESULT OnRefreshMessage(qwl::WPARAM wParam, qwl::LPARAM lParam);
  // One look at the stick; false when the receiver stayed busy until the stop.
  bool Poll();
  // Posts WM_REFRESH_FILES unless one is on its way; call under the page's lock.
  void PostRefreshLocked();
  // Refresh, for the user (waits for a busy receiver a while, then says so) or for the worker
  // (takes the receiver only when free and leaves the refresh requested otherwise).
  void RefreshAs(bool forWorker);
  // One reading and showing of the list; false when it ended in a box or found the receiver busy.
  bool RefreshOnce(bool forWorker);
  void FillRows(const std::vector<corvel::RECEIVER_FILE>& files);

  pellard::CImageList m_ImageList;
  std::vector<corvel::RECEIVER_FILE> m_Files;  // under the page's lock; row i shows record i
  bool m_bNeedRefresh = false;                 // under the page's lock
  bool m_bNotMounted = false;                  // under the page's lock
  bool m_refreshPosted = false;                // under the page's lock
  bool m_refreshing = false;
  bool m_refreshAgain = false;
  quilmet::CListCtrlEx m_List;
  std::atomic<bool> m_polling{false};
  std::atomic<std::uint64_t> m_polls{0};
  // The page's own look holds the receiver (one command at a time); set again once it let go.
  std::atomic<bool> m_pollHolds{false};
  pellard::CEvent m_pollReleased{nullptr, true, true};
};
