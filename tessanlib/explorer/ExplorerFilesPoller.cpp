#include "tessanlib/explorer/ExplorerFilesPoller.h"

#include "corvel/IFirmwareCache.h"
#include "pellard/exception.h"
#include "rcvlib/zqv/fwversion.h"

namespace {

using corvel::CZqvReceiverMate;
using corvel::ISession;

// From this firmware on the listing gives the names quoted.
constexpr corvel::zqv::FW_VERSION kQuotedFirmware{5, 4, 0, 0};
constexpr wchar_t kLogFolder[] = L"/log/";

pellard::ustring Fresh(CZqvReceiverMate& mate, const pellard::ustring& command) {
  return mate.Execute(command, ISession::CACHE_NEVER, 0, ISession::FLAG_CHECKSUM);
}

}  // namespace

CExplorerFilesPoller::CExplorerFilesPoller(std::shared_ptr<corvel::IReceiver> receiver, const Lock& lock,
                                           EXPLORER_FILES_STATE& state, Notify notify)
    : m_receiver(std::move(receiver)), m_lock(lock), m_state(state), m_notify(std::move(notify)) {}

void CExplorerFilesPoller::Setup(CZqvReceiverMate& mate) {
  ISession::COMMAND identify;
  identify.text = L"print,rcv:on";
  identify.cacheMode = ISession::CACHE_NEVER;
  identify.timeout = kIdentifyTimeoutMs;
  identify.keepTime = kIdentifyKeepMs;
  identify.flags = ISession::FLAG_CHECKSUM;
  mate.ExecuteCommand(identify);
  m_hasFsInit = mate.IsParameterPresent(L"/par/stat/fsinit");
  m_extBoard = mate.HasExtBoard();
  m_letters = mate.GetDriveLetters();
  mate.GetFilePorts(m_filePorts);
  m_quotedNames = mate.GetFirmwareVersion().Compare(kQuotedFirmware) >= 0;
}

void CExplorerFilesPoller::Poll(CZqvReceiverMate& mate) {
  PollDrives(mate);
  FollowCurrentDrive();
  bool ready = false;
  {
    pellard::CLocker lock(&m_lock);
    ready = m_state.ready;
  }
  bool found = false;
  if (ready) {
    found = ListFiles(mate);
    if (!found) found = FollowLiveFiles(mate);
  }
  if (!found) WatchFileSystem(mate);
}

void CExplorerFilesPoller::PollDrives(CZqvReceiverMate& mate) {
  try {
    pellard::CLockerP<corvel::IReceiver> hold(m_receiver.get());
    Fresh(mate, m_extBoard ? L"print,dev/blk/a:on" : L"print,dev/blk:on");
    for (const wchar_t letter : m_letters) {
      try {
        Fresh(mate, pellard::ustring::format(L"print,/dev/blk/%lc&block_size:on", letter));
        Fresh(mate, pellard::ustring::format(L"print,/dev/blk/%lc&blocks:on", letter));
      } catch (const pellard::CCommException&) {
        // A drive that does not answer keeps its old values; the others still refresh.
      }
    }
    bool fill = false;
    {
      pellard::CLocker lock(&m_lock);
      if (m_state.letters.empty()) {
        m_state.letters = m_letters;
        fill = true;
      }
    }
    if (fill) m_notify(ENotice::DRIVE_LETTERS);
    m_notify(ENotice::DRIVE_MARKS);
  } catch (const pellard::CStdException& e) {
    if (pellard::IsCancel(e)) throw;
  }
}

void CExplorerFilesPoller::FollowCurrentDrive() {
  corvel::IFirmwareCache* cache = m_receiver->GetFirmwareCache();
  const std::optional<pellard::ustring> current =
      cache ? cache->GetRawParameterValue(L"/par/dev/blk/cur/act") : std::nullopt;
  const pellard::ustring path = pellard::ustring::format(L"/blk/%ls", current ? current->c_str() : L"a");
  bool changed = false;
  {
    pellard::CLocker lock(&m_lock);
    if (current != m_currentDrive) {
      m_currentDrive = current;
      m_state.refreshRequested = true;
    }
    if (path != m_state.path) {
      m_state.path = path;
      changed = true;
    }
  }
  if (changed) m_notify(ENotice::PATH);
}

bool CExplorerFilesPoller::ListFiles(CZqvReceiverMate& mate) {
  {
    pellard::CLocker lock(&m_lock);
    if (!m_state.refreshRequested) return false;
  }
  std::vector<corvel::RECEIVER_FILE> files;
  bool listed = false;
  try {
    pellard::CLockerP<corvel::IReceiver> hold(m_receiver.get());
    mate.GetFiles(files, kLogFolder, m_quotedNames);
    listed = true;
  } catch (const pellard::CStdException& e) {
    if (pellard::IsCancel(e)) throw;
    pellard::CLocker lock(&m_lock);
    const pellard::ustring text = e.GetMessage();
    if (text != m_state.status) m_state.status = text;
  }
  {
    pellard::CLocker lock(&m_lock);
    if (listed) m_state.listing = files;
    m_state.refreshRequested = false;
  }
  m_notify(ENotice::LISTING);
  return listed && !files.empty();
}

bool CExplorerFilesPoller::FollowLiveFiles(CZqvReceiverMate& mate) {
  std::vector<corvel::RECEIVER_FILE> live;
  {
    pellard::CLockerP<corvel::IReceiver> hold(m_receiver.get());
    for (const corvel::zqv::EDev port : m_filePorts) {
      try {
        corvel::RECEIVER_FILE file;
        file.name = mate.GetFilePortFileName(port, false, m_quotedNames);
        if (file.name.empty() || file.name[0] == L'/') continue;
        if (m_extBoard) {
          file.size = mate.GetFilePortFileSize(port);
        } else {
          pellard::SYSTEMTIME time{};
          file.size = mate.GetFileInfo(file.name, time, false);
          file.time = pellard::CSystemTime(time);
        }
        live.push_back(std::move(file));
      } catch (const pellard::CStdException& e) {
        if (pellard::IsCancel(e)) throw;
      }
    }
  }
  if (live.empty()) return false;
  {
    pellard::CLocker lock(&m_lock);
    m_state.live = live;
  }
  m_notify(ENotice::LIVE_FILES);
  return true;
}

void CExplorerFilesPoller::WatchFileSystem(CZqvReceiverMate& mate) {
  CExplorerFilesView::PROGRESS progress{0, 0};
  pellard::ustring status;
  bool ready = false;
  {
    pellard::CLockerP<corvel::IReceiver> hold(m_receiver.get());
    if (m_hasFsInit) {
      try {
        const auto [total, done] = mate.GetFileSystemInit();
        progress = {total, done};
      } catch (const pellard::CStdException& e) {
        if (pellard::IsCancel(e)) throw;
      }
    }
    if (progress.total == 0 || progress.done >= progress.total) {
      try {
        ready = mate.PrintDevBlkASize() != 0;
      } catch (const pellard::CStdException& e) {
        if (pellard::IsCancel(e)) throw;
        status = e.GetMessage();
      }
    }
  }
  bool changed = false;
  {
    pellard::CLocker lock(&m_lock);
    if (status != m_state.status || ready != m_state.ready || !(progress == m_state.progress)) {
      if (!m_state.ready && ready) m_state.refreshRequested = true;
      m_state.progress = progress;
      m_state.ready = ready;
      m_state.status = status;
      changed = true;
    }
  }
  if (changed) m_notify(ENotice::LISTING);
}
