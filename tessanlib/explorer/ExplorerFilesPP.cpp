#include "tessanlib/explorer/ExplorerFilesPP.h"

#include <qwl/resources.h>
#include <qwl/waitcursor.h>

#include <algorithm>

#include "pellard/clock.h"
#include "pellard/registry.h"
#include "pellard/wait.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/explorer/ExplorerResources.h"

namespace {

using namespace tessanlib::explorer;
using corvel::CZqvReceiverMate;
using ENotice = CExplorerFilesPoller::ENotice;

constexpr wchar_t kPaneWidth[] = L"PaneV0Width";
constexpr wchar_t kPaneHeight[] = L"PaneH0Height";
constexpr int kFirstPaneId = 0xE900;

const quilmet::CContextHelpRegistar kExplorerFilesPPHelp(typeid(CExplorerFilesPP));

qwl::UINT ExplorerFilesPPTemplate() {
  EnsureExplorerResources();
  return IDD_EXPLORER_FILES;
}

pellard::ustring ExplorerFilesPPRegistryKey() {
  pellard::ustring key;
  pellard::RegGetDefaultKeyName(nullptr, nullptr, CExplorerFilesPP::kRegistrySection, key);
  return key;
}

int StoredSize(const pellard::ustring& key, const wchar_t* name, int fallback) {
  std::uint32_t value = 0;
  if (!pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, name, value, 0)) return fallback;
  return int(value);
}

// The two sizes of a splitter whose first pane wants `first` of `whole`.
std::vector<int> ExplorerFilesPPSplit(int first, int whole) {
  first = std::max(first, 0);
  return {first, std::max(whole - first, 0)};
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CExplorerFilesPP, CTessanPropertyPage)
m.Message(qwl::WM_DESTROY, &CExplorerFilesPP::OnDestroy);
m.OnSize(&CExplorerFilesPP::OnSize);
m.Message(qwl::WM_ANCESTOR_PRETRANSLATE, &CExplorerFilesPP::OnForwardedKey);
m.Message(CExplorerFilesPP::WM_PANE_FILL, &CExplorerFilesPP::OnPaneFill);
m.Message(CExplorerFilesPP::WM_PANE_REFRESH, &CExplorerFilesPP::OnPaneRefresh);
QWL_END_MESSAGE_MAP()

CExplorerFilesPP::PANE_SIZES CExplorerFilesPP::DefaultPaneSizes(int clientWidth, int clientHeight) {
  return {(clientWidth / 3) * 2, clientHeight / 3};
}

CExplorerFilesPP::CExplorerFilesPP(ReceiverPtr receiver) : CTessanPropertyPage(std::move(receiver), ExplorerFilesPPTemplate()) {}

CExplorerFilesPP::~CExplorerFilesPP() = default;

CExplorerFilesPP* CExplorerFilesPP::Of(const qwl::Window* pane) {
  for (qwl::Window* w = pane ? pane->GetParent() : nullptr; w; w = w->GetParent()) {
    if (auto* page = dynamic_cast<CExplorerFilesPP*>(w)) return page;
  }
  return nullptr;
}

bool CExplorerFilesPP::IsFileSystemReady() const {
  pellard::CLocker lock(this);
  return m_state.ready;
}

EXPLORER_FILES_STATE CExplorerFilesPP::Snapshot() const {
  pellard::CLocker lock(this);
  return m_state;
}

void CExplorerFilesPP::RequestRefresh() {
  {
    pellard::CLocker lock(this);
    m_state.refreshRequested = true;
    m_state.listing.clear();
  }
  if (!m_filesView) return;
  const EXPLORER_FILES_STATE s = Snapshot();
  m_filesView->UpdateList(s.refreshRequested, s.ready, s.status, s.progress, s.listing);
}

qwl::BOOL CExplorerFilesPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  {
    pellard::CLocker lock(this);
    m_state.active = m_state.refreshRequested = m_state.ready = false;
    m_state.progress = {1, 0};
  }
  if (!CreatePanes()) {
    EndDialog(qwl::IDCANCEL);
    return qwl::TRUE;
  }
  StartBackgroundTask();
  return qwl::TRUE;
}

bool CExplorerFilesPP::CreatePanes() {
  QWL_MANAGE_STATE(g_TessanLibApp.GetModuleState());
  qwl::RECT client{};
  GetClientRect(&client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  m_outer = std::make_unique<qwl::SplitterWnd>();
  m_inner = std::make_unique<qwl::SplitterWnd>();
  // Every pane starts as the page's child; the splitter cell it is set into takes it over.
  if (!m_outer->CreateStatic(this, 1, 2, kFirstPaneId) || !m_inner->CreateStatic(this, 2, 1, kFirstPaneId + 1)) {
    return false;
  }
  m_outer->MoveWindow(0, 0, width, height);
  m_outer->SetPane(0, 1, m_inner.get());
  m_driveViewOwned = std::make_unique<CExplorerDriveView>();
  m_infoViewOwned = std::make_unique<CExplorerDriveInfoView>();
  m_filesViewOwned = std::make_unique<CExplorerFilesView>();
  const qwl::RECT none{0, 0, 0, 0};
  if (!m_driveViewOwned->Create(nullptr, nullptr, 0, none, this, kFirstPaneId + 2, nullptr) ||
      !m_infoViewOwned->Create(nullptr, nullptr, 0, none, this, kFirstPaneId + 3, nullptr) ||
      !m_filesViewOwned->Create(nullptr, nullptr, 0, none, this, kFirstPaneId + 4, nullptr)) {
    return false;
  }
  if (!m_inner->SetPane(0, 0, m_driveViewOwned.get()) || !m_inner->SetPane(1, 0, m_infoViewOwned.get()) ||
      !m_outer->SetPane(0, 0, m_filesViewOwned.get())) {
    return false;
  }
  m_driveView = m_driveViewOwned.get();
  m_infoView = m_infoViewOwned.get();
  m_filesView = m_filesViewOwned.get();
  m_driveView->OnInitialUpdate();
  m_infoView->OnInitialUpdate();
  m_filesView->OnInitialUpdate();
  m_driveView->SetInfoView(m_infoView);
  m_restore = RESTORE_BARS::pending;
  RestorePaneSizes();
  return true;
}

void CExplorerFilesPP::RestorePaneSizes() {
  qwl::RECT client{};
  GetClientRect(&client);
  const PANE_SIZES defaults = DefaultPaneSizes(client.right - client.left, client.bottom - client.top);
  const pellard::ustring key = ExplorerFilesPPRegistryKey();
  SetPaneSizes({StoredSize(key, kPaneWidth, defaults.fileListWidth), StoredSize(key, kPaneHeight, defaults.driveListHeight)});
}

CExplorerFilesPP::PANE_SIZES CExplorerFilesPP::CurrentPaneSizes() const {
  PANE_SIZES sizes;
  if (m_outer && m_outer->m_hWnd) {
    const auto v = m_outer->GetSizes();
    if (!v.empty()) sizes.fileListWidth = v[0];
  }
  if (m_inner && m_inner->m_hWnd) {
    const auto v = m_inner->GetSizes();
    if (!v.empty()) sizes.driveListHeight = v[0];
  }
  return sizes;
}

void CExplorerFilesPP::SetPaneSizes(PANE_SIZES sizes) {
  qwl::RECT client{};
  GetClientRect(&client);
  if (m_outer && m_outer->m_hWnd) m_outer->SetSizes(ExplorerFilesPPSplit(sizes.fileListWidth, client.right - client.left));
  if (m_inner && m_inner->m_hWnd) m_inner->SetSizes(ExplorerFilesPPSplit(sizes.driveListHeight, client.bottom - client.top));
}

void CExplorerFilesPP::OnSize(qwl::UINT type, int cx, int cy) {
  if (m_outer && m_outer->m_hWnd) m_outer->MoveWindow(0, 0, cx, cy, qwl::TRUE);
  if (m_restore != RESTORE_BARS::done) RestorePaneSizes();
  if (m_restore == RESTORE_BARS::onShownSize) m_restore = RESTORE_BARS::done;
  CTessanPropertyPage::OnSize(type, cx, cy);
}

void CExplorerFilesPP::OnDestroy() {
  if (m_driveView) m_driveView->SetInfoView(nullptr);
  const PANE_SIZES sizes = CurrentPaneSizes();
  const pellard::ustring key = ExplorerFilesPPRegistryKey();
  if (m_inner && m_inner->m_hWnd) {
    pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, kPaneHeight, std::uint32_t(sizes.driveListHeight));
  }
  if (m_outer && m_outer->m_hWnd) {
    pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, kPaneWidth, std::uint32_t(sizes.fileListWidth));
  }
  CTessanPropertyPage::OnDestroy();
  m_driveView = nullptr;
  m_infoView = nullptr;
  m_filesView = nullptr;
}

qwl::BOOL CExplorerFilesPP::OnSetActive() {
  // The page is shown next, and receives its final size then (a hidden window's new size
  // reaches it only when it is shown).
  if (m_restore == RESTORE_BARS::pending) m_restore = RESTORE_BARS::onShownSize;
  {
    pellard::CLocker lock(this);
    m_state.active = true;
  }
  return CTessanPropertyPage::OnSetActive();
}

qwl::BOOL CExplorerFilesPP::OnKillActive() {
  bool polling = false;
  {
    pellard::CLocker lock(this);
    m_state.active = false;
    polling = m_polling;
  }
  if (polling) {
    // The poll in progress ends with its step; the screen keeps painting meanwhile.
    qwl::CWaitCursor wait;
    const std::uint64_t until = pellard::NowMs() + kLeaveBoundMs;
    while (m_polling) {
      const std::uint64_t now = pellard::NowMs();
      if (now >= until) break;
      pellard::MsgSleep(static_cast<std::uint32_t>(until - now), &m_pollEnded);
    }
  }
  return CTessanPropertyPage::OnKillActive();
}

qwl::DWORD CExplorerFilesPP::BackgroundTask() {
  // m_pollEnded is reset before m_polling is set and set after it is cleared, for the setup as for
  // each poll: a leaving page that sees m_polling waits on an event that is not yet signalled, so
  // its wait sleeps rather than spins.
  {
    pellard::CLocker lock(this);
    m_pollEnded.Reset();
    m_polling = true;
  }
  try {
    CZqvReceiverMate mate(m_pReceiver, m_evStop, 0, CZqvReceiverMate::kDefaultFactor);
    CExplorerFilesPoller poller(m_pReceiver, *this, m_state, [this](ENotice n) { Post(n); });
    poller.Setup(mate);
    m_polling = false;
    m_pollEnded.Set();
    do {
      bool poll = false;
      {
        pellard::CLocker lock(this);
        poll = m_state.active;
        if (poll) {
          m_pollEnded.Reset();
          m_polling = true;
        }
      }
      if (!poll) continue;
      try {
        poller.Poll(mate);
      } catch (...) {
        m_polling = false;
        m_pollEnded.Set();
        throw;
      }
      ++m_polls;
      m_polling = false;
      m_pollEnded.Set();
    } while (!pellard::Sleep(kPollMs, &m_evStop));
  } catch (const pellard::CStdException&) {
    // A receiver that cannot be set up or a cancelled command ends the polls; the list keeps its
    // last state.
  }
  m_polling = false;
  m_pollEnded.Set();
  return 0;
}

void CExplorerFilesPP::Post(ENotice notice) {
  struct Route {
    ENotice notice;
    qwl::UINT message;
    qwl::WPARAM wParam;
    bool driveView;
  };
  static constexpr Route kRoutes[] = {
      {ENotice::DRIVE_LETTERS, WM_PANE_FILL, 0, true},   {ENotice::LISTING, WM_PANE_FILL, 0, false},
      {ENotice::DRIVE_MARKS, WM_PANE_REFRESH, 0, true},  {ENotice::LIVE_FILES, WM_PANE_REFRESH, 0, false},
      {ENotice::PATH, WM_PANE_REFRESH, 1, false},
  };
  for (const Route& r : kRoutes) {
    if (r.notice != notice) continue;
    qwl::Window* pane = r.driveView ? static_cast<qwl::Window*>(m_driveView) : m_filesView;
    PostMessage(r.message, r.wParam, reinterpret_cast<qwl::LPARAM>(pane));
  }
}

qwl::LRESULT CExplorerFilesPP::OnPaneFill(qwl::WPARAM, qwl::LPARAM lParam) {
  const auto* pane = reinterpret_cast<qwl::Window*>(lParam);
  if (!pane) return 0;
  const EXPLORER_FILES_STATE s = Snapshot();
  if (pane == m_driveView) {
    m_driveView->FillDriveList(s.letters);
  } else if (pane == m_filesView) {
    m_filesView->UpdateList(s.refreshRequested, s.ready, s.status, s.progress, s.listing);
  }
  return 0;
}

qwl::LRESULT CExplorerFilesPP::OnPaneRefresh(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  const auto* pane = reinterpret_cast<qwl::Window*>(lParam);
  if (!pane) return 0;
  const EXPLORER_FILES_STATE s = Snapshot();
  if (pane == m_driveView && wParam == 0) {
    m_driveView->RefreshCurrentMarks();
  } else if (pane == m_filesView && wParam == 0) {
    m_filesView->UpdateLiveFiles(s.refreshRequested, s.live);
  } else if (pane == m_filesView && wParam == 1) {
    m_filesView->SetPath(s.path);
  }
  return 0;
}

qwl::LRESULT CExplorerFilesPP::OnForwardedKey(qwl::WPARAM, qwl::LPARAM lParam) {
  const auto* msg = reinterpret_cast<const qwl::MSG*>(lParam);
  if (!msg || msg->message != qwl::WM_KEYDOWN) return 0;
  if (msg->wParam == qwl::VK_ESCAPE) {
    EndDialog(qwl::IDCANCEL);
    return 1;
  }
  if (msg->wParam != qwl::VK_TAB) return 0;
  if (!m_driveView || !m_infoView || !m_filesView) return 1;
  // The pane that holds the focus, and the one after it in the cycle.
  qwl::Window* panes[] = {m_driveView, m_infoView, m_filesView};
  qwl::Window* focusWindows[] = {&m_infoView->List(), &m_filesView->List(), &m_driveView->List()};
  for (qwl::Window* w = qwl::Window::GetFocus(); w; w = w->GetParent()) {
    for (std::size_t i = 0; i < std::size(panes); ++i) {
      if (w == panes[i]) {
        focusWindows[i]->SetFocus();
        return 1;
      }
    }
  }
  return 1;
}
