// CExplorerFilesPoller: what the files page's worker does in each poll while the page is shown:
// it refreshes the receiver's parameter cache with the drives' values, follows the current drive,
// lists the current drive when asked, follows the files the receiver is writing, and watches the
// file system's initialisation. It keeps what it learns in the page's state under the page's
// lock and tells the page which pane to update; it never touches a window.
//
// Thread safety: Setup and Poll run on the worker; the state is shared with the UI thread under
// the lock given. Each step that talks to the receiver holds the receiver's lock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "pellard/lock.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/explorer/ExplorerFilesView.h"

// The files page's state shared by its worker and its UI thread.
struct EXPLORER_FILES_STATE {
  bool active = false;
  bool refreshRequested = false;
  bool ready = false;
  pellard::ustring status;
  CExplorerFilesView::PROGRESS progress;
  pellard::ustring path;
  std::set<wchar_t> letters;
  std::vector<corvel::RECEIVER_FILE> listing;
  std::vector<corvel::RECEIVER_FILE> live;
};

class CExplorerFilesPoller {
 public:
  // What the page is told to hand to its panes.
  enum class ENotice {
    DRIVE_LETTERS,   // the drive list gets the letter set
    DRIVE_MARKS,     // the drive list reads the cache again
    LISTING,         // the file list gets refresh, ready, status, progress and listing
    LIVE_FILES,      // the file list gets the live files
    PATH,            // the file list gets the path
  };
  using Notify = std::function<void(ENotice)>;
  using Lock = pellard::CMultiThreadObject<pellard::CCriticalSection>;

  static constexpr std::uint32_t kIdentifyTimeoutMs = 60000;
  static constexpr std::uint32_t kIdentifyKeepMs = 10000;

  CExplorerFilesPoller(std::shared_ptr<corvel::IReceiver> receiver, const Lock& lock, EXPLORER_FILES_STATE& state,
                       Notify notify);

  // Once, before the first poll; errors reach the caller (the worker then ends).
  void Setup(corvel::CZqvReceiverMate& mate);
  // One poll (steps that fail are skipped as each one says).
  void Poll(corvel::CZqvReceiverMate& mate);

 private:
  void PollDrives(corvel::CZqvReceiverMate& mate);
  void FollowCurrentDrive();
  // Whether the poll produced a listing, then live files.
  bool ListFiles(corvel::CZqvReceiverMate& mate);
  bool FollowLiveFiles(corvel::CZqvReceiverMate& mate);
  void WatchFileSystem(corvel::CZqvReceiverMate& mate);

  std::shared_ptr<corvel::IReceiver> m_receiver;
  const Lock& m_lock;
  EXPLORER_FILES_STATE& m_state;
  Notify m_notify;
  // From the setup.
  bool m_hasFsInit = false;
  bool m_extBoard = false;
  bool m_quotedNames = false;
  std::set<wchar_t> m_letters;
  std::set<corvel::zqv::EDev> m_filePorts;
  // The current drive of the previous poll.
  std::optional<pellard::ustring> m_currentDrive;
};
