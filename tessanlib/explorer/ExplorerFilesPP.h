// CExplorerFilesPP: the explorer's "Files" page: the file list of the receiver's current drive on
// the left, the drive list above the drive information on the right, in splitters whose sizes
// are remembered. While the page is the active one its worker polls the receiver every 100 ms
// (CExplorerFilesPoller) and posts which pane to update; the handlers hand the panes copies of the
// state on the UI thread.
//
// Leaving the page never waits for the receiver's lock (a file copy may hold it for a whole
// transfer): the page stops the polls and waits, bounded and painting, for the poll in progress.
//
// Thread safety: UI thread, except BackgroundTask; the state is shared under the page's lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "pellard/event.h"
#include "qwl/frame.h"
#include "tessanlib/TessanPropertyPage.h"
#include "tessanlib/explorer/ExplorerDriveInfoView.h"
#include "tessanlib/explorer/ExplorerDriveView.h"
#include "tessanlib/explorer/ExplorerFilesPoller.h"
#include "tessanlib/explorer/ExplorerFilesView.h"

class CExplorerFilesPP : public CTessanPropertyPage {
 public:
  static constexpr qwl::UINT WM_PANE_FILL = qwl::WM_APP + 8;
  static constexpr qwl::UINT WM_PANE_REFRESH = qwl::WM_APP + 10;
  static constexpr std::uint32_t kPollMs = 100;
  // How long leaving the page waits for the poll in progress.
  static constexpr std::uint32_t kLeaveBoundMs = 10000;
  static constexpr wchar_t kRegistrySection[] = L"private\\CExplorerFilesPP";

  struct PANE_SIZES {
    int fileListWidth = 0;
    int driveListHeight = 0;
  };
  // Without stored sizes: two thirds of the width for the file list, a third of the height for
  // the drive list.
  static PANE_SIZES DefaultPaneSizes(int clientWidth, int clientHeight);

  explicit CExplorerFilesPP(ReceiverPtr receiver);
  ~CExplorerFilesPP() override;

  // The page a pane belongs to: the first ancestor of the window that is one; null when none.
  static CExplorerFilesPP* Of(const qwl::Window* pane);

  bool IsFileSystemReady() const;
  ReceiverPtr GetReceiver() const { return m_pReceiver; }
  // Asks the worker to list the current drive again; returns at once.
  void RequestRefresh();

  qwl::BOOL OnInitDialog() override;
  qwl::BOOL OnSetActive() override;
  qwl::BOOL OnKillActive() override;

  CExplorerFilesView* FilesView() const { return m_filesView; }
  CExplorerDriveView* DriveView() const { return m_driveView; }
  CExplorerDriveInfoView* InfoView() const { return m_infoView; }
  PANE_SIZES CurrentPaneSizes() const;
  // Moves the splitter bars, as the user drags them.
  void SetPaneSizes(PANE_SIZES sizes);
  // Whether the worker is setting up or inside a poll, and how many polls it has made.
  bool IsPolling() const { return m_polling; }
  std::uint64_t PollCount() const { return m_polls; }

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  qwl::DWORD BackgroundTask() override;

 private:
  void OnDestroy();
  void OnSize(qwl::UINT type, int cx, int cy);
  qwl::LRESULT OnForwardedKey(qwl::WPARAM wParam, qwl::LPARAM lParam);
  qwl::LRESULT OnPaneFill(qwl::WPARAM wParam, qwl::LPARAM lParam);
  qwl::LRESULT OnPaneRefresh(qwl::WPARAM wParam, qwl::LPARAM lParam);
  void Post(CExplorerFilesPoller::ENotice notice);
  bool CreatePanes();
  void RestorePaneSizes();
  EXPLORER_FILES_STATE Snapshot() const;

  EXPLORER_FILES_STATE m_state;  // under the page's lock
  std::atomic<bool> m_polling{false};
  std::atomic<std::uint64_t> m_polls{0};
  pellard::CEvent m_pollEnded{nullptr, true, true};
  std::unique_ptr<qwl::SplitterWnd> m_outer;
  std::unique_ptr<qwl::SplitterWnd> m_inner;
  // The stored or default bar positions are for the page's final size, which it gets only after
  // its dialog initialisation; until it is first shown every new size places them again.
  enum class RESTORE_BARS { pending, onShownSize, done };
  RESTORE_BARS m_restore = RESTORE_BARS::done;
  CExplorerDriveView* m_driveView = nullptr;
  CExplorerDriveInfoView* m_infoView = nullptr;
  CExplorerFilesView* m_filesView = nullptr;
  // The panes, owned here (the splitters hold their windows).
  std::unique_ptr<CExplorerDriveView> m_driveViewOwned;
  std::unique_ptr<CExplorerDriveInfoView> m_infoViewOwned;
  std::unique_ptr<CExplorerFilesView> m_filesViewOwned;
};
