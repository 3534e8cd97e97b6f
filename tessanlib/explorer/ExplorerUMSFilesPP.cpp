/*
 * Lists the files of the receiver's USB stick, sorts and deletes them, and keeps the list up to
 * date with a worker. The worker looks at the stick at intervals, compares what it finds with
 * m_Files and m_bNotMounted, and posts a message when a refresh is due; the listing and the
 * filling of the rows are started from the UI thread. The page lock guards the file records, the
 * mount flag and the two refresh flags. Both threads take the receiver first and the page lock
 * second, and that order must stay, or they could block each other.
 */
#include "tessanlib/explorer/ExplorerUMSFilesPP.h"

#include <cmath>
#include <map>
#include <optional>

#include "pellard/clock.h"
#include "pellard/translator.h"
#include "pellard/wait.h"
#include "qwl/ddx.h"
#include "qwl/menu.h"
#include "qwl/msgbox.h"
#include "qwl/screen.h"
#include "qwl/tipdlg.h"
#include "qwl/uiwait.h"
#include "qwl/waitcursor.h"
#include "rcvlib/zqv/errorreply.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/explorer/ExplorerResources.h"
#include "tessanlib/explorer/ListOfFiles.h"
#include "tessanlib/explorer/UMSFilesLook.h"
#include "tessanlib/explorer/UMSResources.h"

namespace {

using namespace tessanlib::explorer;
using corvel::CZqvReceiverMate;
using corvel::RECEIVER_FILE;
using Mark = quilmet::CHeaderCtrlEx::ESortingMark;

constexpr wchar_t kExplorerUMSFilesPPSource[] = L"ExplorerUMSFilesPP";
constexpr int kExplorerUMSFilesPPLineRefresh = 133;
constexpr int kExplorerUMSFilesPPLineDelete = 190;
constexpr int kLineUpdateDelete = 205;
constexpr wchar_t kStickFolder[] = L"/ms/";

const quilmet::CContextHelpRegistar kExplorerUMSFilesPPHelp(typeid(CExplorerUMSFilesPP));

qwl::UINT ExplorerUMSFilesPPTemplate() {
  EnsureUMSResources();
  return IDD_UMS_FILES;
}

pellard::ustring ExplorerUMSFilesPPXlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

// Rounds to the nearest pixel: at a scale factor of 1.25 a width of 100 becomes 125.
int ExplorerUMSFilesPPScaled(int width) {
  return int(std::lround(width * pellard::GetScaleFactor(false)));
}

// Compares by position, so the same files in another order count as a change. Name, size and time
// must all agree.
bool SameFiles(const std::vector<RECEIVER_FILE>& a, const std::vector<RECEIVER_FILE>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].size != b[i].size || a[i].time.Compare(b[i].time) != 0) return false;
  }
  return true;
}

// Tells a missing stick from other communication errors by the exact text of the receiver's reply.
bool IsNotMountedError(const pellard::CCommException& e) {
  return corvel::zqv::ParseErrorReply(e.GetReply()).text == CExplorerUMSFilesPP::kNotMounted;
}

// What a sort compares: a copy of the records and the header's column and direction.
struct SORT_CONTEXT {
  std::vector<RECEIVER_FILE> files;
  int column = -1;
  bool ascending = true;
};

// The context is the address of a SORT_CONTEXT on the caller's stack, which is enough because the
// list view finishes the sort before SortItems returns. a and b are the item data that FillRows
// stored, not row numbers.
int CompareThunk(std::uintptr_t a, std::uintptr_t b, std::uintptr_t context) {
  const auto* c = reinterpret_cast<const SORT_CONTEXT*>(context);
  return CExplorerUMSFilesPP::CompareRows(c->files, a, b, c->column, c->ascending);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CExplorerUMSFilesPP, CTessanPropertyPage)
m.Notify(qwl::LVN_COLUMNCLICK, IDC_UMS_FILES_LIST, &CExplorerUMSFilesPP::OnColumnClick);
m.Command(ID_UMS_REFRESH, &CExplorerUMSFilesPP::Refresh);
m.Command(ID_UMS_DELETE, &CExplorerUMSFilesPP::OnDelete);
m.UpdateCommand(ID_UMS_DELETE, &CExplorerUMSFilesPP::OnUpdateDelete);
m.Command(ID_UMS_DEVICE_INFO, &CExplorerUMSFilesPP::OnDeviceInfo);
// Brings the worker's request over to the UI thread, which owns the list.
m.Message(CExplorerUMSFilesPP::WM_REFRESH_FILES, &CExplorerUMSFilesPP::OnRefreshMessage);
QWL_END_MESSAGE_MAP()

CExplorerUMSFilesPP::CExplorerUMSFilesPP(ReceiverPtr receiver) : CTessanPropertyPage(std::move(receiver), ExplorerUMSFilesPPTemplate()) {
  AddControl(int(IDC_UMS_FILES_LIST), 0, 0, 1, 1);
}

void CExplorerUMSFilesPP::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanPropertyPage::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_UMS_FILES_LIST), m_List);
}

qwl::BOOL CExplorerUMSFilesPP::OnInitDialog() {
  CTessanPropertyPage::OnInitDialog();
  SetContextMenu(g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(IDR_UMS_FILES_MENU));
  // The image list is made once and kept if the dialog is created again. If it can't be made, the
  // rows simply have no icon.
  if (!m_ImageList.IsCreated()) {
    std::map<unsigned, int> ids;
    m_ImageList.Create(ids, pellard::CImageList::kPolicyBestSize, pellard::GetSystemMetrics(qwl::SM_CXSMICON),
                       pellard::GetSystemMetrics(qwl::SM_CYSMICON), qwl::ILC_COLOR32 | qwl::ILC_MASK,
                       g_TessanLibApp.GetModuleState(), IDI_EXPLORER_FILE, 0);
  }
  if (m_ImageList.IsCreated()) m_List.SetImageList(&m_ImageList, qwl::LVSIL_SMALL);
  m_List.SetExtendedStyle(qwl::LVS_EX_FULLROWSELECT);
  m_List.InsertColumn(0, ExplorerUMSFilesPPXlate(L"Name"), qwl::LVCFMT_LEFT, ExplorerUMSFilesPPScaled(100));
  m_List.InsertColumn(1, ExplorerUMSFilesPPXlate(L"Size, B"), qwl::LVCFMT_RIGHT, ExplorerUMSFilesPPScaled(80));
  m_List.InsertColumn(2, ExplorerUMSFilesPPXlate(L"Date"), qwl::LVCFMT_CENTER, ExplorerUMSFilesPPScaled(160));
  {
    pellard::CLocker lock(this);
    // Asks for the first listing, which OnSetActive then makes. The flags are set before the
    // worker starts, because it reads them.
    m_bNeedRefresh = true;
    m_bNotMounted = false;
  }
  StartBackgroundTask();
  return qwl::TRUE;
}

qwl::BOOL CExplorerUMSFilesPP::OnSetActive() {
  if (IsRefreshRequested()) Refresh();
  return CTessanPropertyPage::OnSetActive();
}

bool CExplorerUMSFilesPP::IsRefreshRequested() const {
  pellard::CLocker lock(this);
  return m_bNeedRefresh;
}

bool CExplorerUMSFilesPP::IsNotMounted() const {
  pellard::CLocker lock(this);
  return m_bNotMounted;
}

pellard::ustring CExplorerUMSFilesPP::SizeText(const RECEIVER_FILE& file) {
  return pellard::ustring::i64toa(file.size);
}

// Gives the date and time in the user's locale; if either comes out empty or the conversion
// throws, the row shows question marks and the rest of the listing goes on.
pellard::ustring CExplorerUMSFilesPP::DateText(const RECEIVER_FILE& file) {
  try {
    const pellard::ustring date = file.time.GetDateFormatW(pellard::LOCALE_USER_DEFAULT, pellard::DATE_SHORTDATE);
    const pellard::ustring time = file.time.GetTimeFormatW(pellard::LOCALE_USER_DEFAULT, 0);
    if (!date.empty() && !time.empty()) return pellard::ustring::format(L"%ls %ls", date.c_str(), time.c_str());
  } catch (const pellard::CStdException&) {
  }
  return L"???";
}

void CExplorerUMSFilesPP::Refresh() {
  RefreshAs(false);
}

void CExplorerUMSFilesPP::RefreshAs(bool forWorker) {
  // A refresh asked for while one runs (its tip or box lets messages through) runs after it.
  if (m_refreshing) {
    m_refreshAgain = true;
    return;
  }
  m_refreshing = true;
  // A destructor clears the flag, so the early return below and an exception both leave the page
  // able to refresh again.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m_refreshing};
  do {
    // Cleared before the pass, so a request that arrives during it is kept. Several such requests
    // lead to one more pass, not one each; a pass that fails drops them.
    m_refreshAgain = false;
    if (!RefreshOnce(forWorker)) return;
  } while (m_refreshAgain);
}

// Makes one listing and returns true once the rows are filled. If the receiver is held by someone
// else, the old rows stay, since the list is emptied only after the lock is obtained. An error is
// kept in a local and reported after the inner block, when the tip is gone and the receiver is
// released, so the box holds up neither.
bool CExplorerUMSFilesPP::RefreshOnce(bool forWorker) {
  std::vector<RECEIVER_FILE> files;
  bool busy = false;
  pellard::CStdException::CExInfo error;
  {
    pellard::CTipDlg tip(this, ExplorerUMSFilesPPXlate(L"Refreshing files list"));
    try {
      CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
      // Never waited for on the UI thread behind another holder: a transfer may hold the receiver
      // for minutes. The refresh stays asked for, and the worker asks for it again once it has had
      // the receiver.
      bool locked = m_pReceiver->TryLock(0);
      if (!locked && !forWorker && m_pollHolds) {
        // The page's own look holds it for its command: that end is waited for, painting.
        qwl::CWaitCursor wait;
        // The wait has an upper limit. Poll sets the event after its unlock, so the second try
        // normally succeeds; if another holder got in between, the refresh counts as busy.
        qwl::UiWait::WaitFor(qwl::UiWait::Mode::PaintOnly, m_pollReleased, mate.GetDefaultTimeout(), this);
        locked = m_pReceiver->TryLock(0);
      }
      busy = !locked;
      // Holds a null pointer when the lock was not obtained, so a lock that belongs to another
      // holder is never released here.
      struct Unlock {
        corvel::IReceiver* receiver;
        ~Unlock() {
          if (receiver) receiver->Unlock();
        }
      } unlock{locked ? m_pReceiver.get() : nullptr};
      if (!busy) {
        // The old rows go before the read, and UpdateWindow paints the empty list at once, so
        // outdated files are not shown during a slow listing.
        m_List.DeleteAllItems();
        UpdateWindow();
        bool notMounted = false;
        try {
          // Read on the UI thread's behalf: the page repaints under the wait cursor however long
          // a silent receiver takes to time out.
          qwl::UiWait::WhilePainting([&] { mate.GetMassStorageFiles(files); });
        } catch (const pellard::CCommException& e) {
          // Only the missing stick is a normal result, shown as an empty list; any other
          // communication error goes on to the outer handler and ends the sheet.
          if (!IsNotMountedError(e)) throw;
          files.clear();
          notMounted = true;
        }
        // The worker judges its looks against what is shown: a stick this listing found must be
        // known as mounted, or its pulling before the worker's next look would go unseen.
        pellard::CLocker lock(this);
        // The three change under one lock, so the worker can't compare a new file list with an old
        // mount state.
        m_Files = files;
        m_bNotMounted = notMounted;
        m_bNeedRefresh = false;
      }
    } catch (const pellard::CStdException& e) {
      error.Set(e);
    }
  }
  if (busy) {
    {
      pellard::CLocker lock(this);
      // Keeps the request alive: the worker posts it again after its next look, and OnSetActive
      // also acts on it.
      m_bNeedRefresh = true;
    }
    // A refresh the user did not ask for gives up without a message.
    if (forWorker) return false;
    MessageBox(ExplorerUMSFilesPPXlate(L"The receiver is busy; the list will be refreshed."), {}, pellard::MB_ICONINFORMATION);
    return false;
  }
  if (!error.IsEmpty()) {
    error.error->ReportError(m_hWnd, pellard::MB_ICONERROR, kExplorerUMSFilesPPSource, kExplorerUMSFilesPPLineRefresh);
    EndWindow(qwl::IDCANCEL);
    return false;
  }
  // Without a stick the list says so, as the memory's list says of a drive not mounted.
  m_List.SetDefaultText(IsNotMounted() ? ExplorerUMSFilesPPXlate(L"File system not mounted.") : pellard::ustring());
  FillRows(files);
  return true;
}

// Expects an empty list. Each row stores its index in files as item data, which still finds the
// record after a sort has moved the rows.
void CExplorerUMSFilesPP::FillRows(const std::vector<RECEIVER_FILE>& files) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    const int row = m_List.InsertItem(int(i), files[i].name);
    m_List.SetItemText(row, 1, SizeText(files[i]));
    m_List.SetItemText(row, 2, DateText(files[i]));
    m_List.SetItemData(row, i);
  }
  // The rows are in the receiver's order now.
  m_List.GetHeaderCtrlEx().SetSortingMark(-1, quilmet::CHeaderCtrlEx::smNone);
}

// Works on record indexes. An index outside the copied records compares as equal instead of being
// read. Descending order negates the result, so -1 becomes 1 and equal rows stay equal.
int CExplorerUMSFilesPP::CompareRows(const std::vector<RECEIVER_FILE>& files, std::uintptr_t a, std::uintptr_t b,
                                     int column, bool ascending) {
  if (a >= files.size() || b >= files.size()) return 0;
  const int c = CompareFileColumn(files[a], files[b], column);
  return ascending ? c : -c;
}

void CExplorerUMSFilesPP::SortByColumn(int column) {
  quilmet::CHeaderCtrlEx& header = m_List.GetHeaderCtrlEx();
  // The header works out the new mark from the click, and the column and direction are then read
  // back from it. Any mark other than smUp sorts descending.
  header.OnColumnClick(column);
  SORT_CONTEXT context;
  Mark mark = quilmet::CHeaderCtrlEx::smNone;
  header.GetSortingMark(context.column, mark);
  context.ascending = mark == quilmet::CHeaderCtrlEx::smUp;
  {
    pellard::CLocker lock(this);
    // Sorting a copy keeps the page lock short and lets the worker replace m_Files meanwhile.
    context.files = m_Files;
  }
  m_List.SortItems(&CompareThunk, reinterpret_cast<std::uintptr_t>(&context));
}

void CExplorerUMSFilesPP::OnColumnClick(qwl::NMHDR* header, qwl::LRESULT* result) {
  // For this notification iSubItem holds the number of the clicked column.
  SortByColumn(reinterpret_cast<const qwl::NMLISTVIEW*>(header)->iSubItem);
  *result = 0;
}

// The receiver is asked only when a row is selected; without a selection the command is greyed at
// no cost. A failed question also leaves it greyed, and ends the sheet after the report.
void CExplorerUMSFilesPP::OnUpdateDelete(qwl::CCmdUI* ui) {
  bool enable = false;
  if (m_List.GetSelectedCount() > 0) {
    try {
      CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
      enable = !qwl::UiWait::WhilePainting([&] { return mate.IsDriveRemoved(); });
    } catch (const pellard::CStdException& e) {
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, kExplorerUMSFilesPPSource, kLineUpdateDelete);
      EndWindow(qwl::IDCANCEL);
    }
  }
  ui->Enable(enable ? qwl::TRUE : qwl::FALSE);
}

void CExplorerUMSFilesPP::OnDelete() {
  try {
    CZqvReceiverMate mate(m_pReceiver, 0, CZqvReceiverMate::kDefaultFactor);
    // Asked again here, because the stick may have been pulled since the menu was updated.
    if (m_List.GetSelectedCount() == 0 || qwl::UiWait::WhilePainting([&] { return mate.IsDriveRemoved(); })) return;
    if (qwl::AfxMessageBox(ExplorerUMSFilesPPXlate(L"Confirm deletion."), pellard::MB_YESNO | pellard::MB_ICONQUESTION) != qwl::IDYES) {
      return;
    }
    // The paths are collected before the first removal, so the deletion itself doesn't touch the
    // list control. A selected row named a.txt gives /ms/a.txt.
    std::vector<pellard::ustring> paths;
    for (int row = m_List.GetNextItem(-1, qwl::LVNI_SELECTED); row >= 0; row = m_List.GetNextItem(row, qwl::LVNI_SELECTED)) {
      paths.push_back(pellard::ustring::format(L"%ls%ls", kStickFolder, m_List.GetItemText(row, 0).c_str()));
    }
    qwl::UiWait::WhilePainting([&] {
      // The first exception ends the loop: files before the failing one are already removed, the
      // later ones are not tried.
      for (const pellard::ustring& path : paths) mate.RemoveFile(path);
    });
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kExplorerUMSFilesPPSource, kExplorerUMSFilesPPLineDelete);
    EndWindow(qwl::IDCANCEL);
    return;
  }
  Refresh();
}

void CExplorerUMSFilesPP::OnDeviceInfo() {
  run_UMSDeviceInfoDlg(m_pReceiver, this);
}

qwl::LRESULT CExplorerUMSFilesPP::OnRefreshMessage(qwl::WPARAM, qwl::LPARAM) {
  {
    pellard::CLocker lock(this);
    // Cleared before the refresh starts, so a change the worker finds during it can post a new
    // message.
    m_refreshPosted = false;
  }
  // A look posted before a read that ended the sheet (a receiver that stopped answering) would
  // cost one more reply time-out after the box that said so.
  if (IsEnding()) return 0;
  RefreshAs(true);
  return 0;
}

// The caller must hold the page lock, which guards m_refreshPosted. The flag keeps at most one
// refresh message in the queue, however many looks find the list outdated while the UI thread is
// occupied.
void CExplorerUMSFilesPP::PostRefreshLocked() {
  if (m_refreshPosted) return;
  m_refreshPosted = true;
  PostMessage(WM_REFRESH_FILES, 0, 0);
}

// Takes one look at the stick and compares it with the stored state. Returns false only if the
// stop event is set while it waits for the receiver; a look that fails still returns true, so the
// worker goes on.
bool CExplorerUMSFilesPP::Poll() {
  // Never blocked for good behind a transfer: the stop event is looked at between slices.
  while (!m_pReceiver->TryLock(kLockSliceMs)) {
    if (m_evStop.IsSet()) return false;
  }
  // Reset before m_pollHolds is set: a refresh that sees the flag must not find the event still
  // set from the previous look, or its wait would end at once.
  m_pollReleased.Reset();
  m_pollHolds = true;
  {
    struct Unlock {
      CExplorerUMSFilesPP& page;
      // The order matters: the receiver is free and the flag is down before the event wakes a
      // waiting refresh, which then tries the lock again.
      ~Unlock() {
        page.m_pReceiver->Unlock();
        page.m_pollHolds = false;
        page.m_pollReleased.Set();
      }
    } unlock{*this};
    try {
      CZqvReceiverMate mate(m_pReceiver, m_evStop, 0, CZqvReceiverMate::kDefaultFactor);
      UMS_FILES_LOOK look = LookAtStick(mate);
      pellard::CLocker lock(this);
      // True when the mount state changed either way: with m_bNotMounted false and look.mounted
      // false, the comparison is false against true, so a refresh is asked for.
      if (m_bNotMounted != !look.mounted) {
        m_bNotMounted = !look.mounted;
        m_bNeedRefresh = true;
      }
      // Without a stick the stored files are left alone here; the refresh that follows empties
      // them.
      if (look.mounted && !SameFiles(look.files, m_Files)) {
        m_Files = std::move(look.files);
        m_bNeedRefresh = true;
      }
    } catch (const pellard::CStdException&) {
      pellard::CLocker lock(this);
      // Any failed look counts as a stick that is not mounted. Only the first failure in a row
      // raises the request, and the refresh it leads to shows the real error, if there still is
      // one.
      if (!m_bNotMounted) {
        m_bNotMounted = true;
        m_bNeedRefresh = true;
      }
    }
  }
  // Asked for once the receiver is free, so that the refresh, which does not wait for it, finds it
  // free; also a refresh that found it busy.
  pellard::CLocker lock(this);
  if (m_bNeedRefresh) PostRefreshLocked();
  return true;
}

// Looks at once, then repeats until the stop event ends the sleep or Poll reports the stop.
qwl::DWORD CExplorerUMSFilesPP::BackgroundTask() {
  std::uint32_t wait = 0;
  while (!pellard::Sleep(wait, &m_evStop)) {
    const std::uint64_t start = pellard::NowMs();
    m_polling = true;
    const bool polled = Poll();
    m_polling = false;
    if (!polled) break;
    ++m_polls;
    const std::uint64_t took = pellard::NowMs() - start;
    // Keeps the looks kPollMs apart from start to start: one that took 300 ms shortens the pause
    // by 300 ms, and one that took the whole interval or longer is followed by the next without a
    // pause. The comparison also keeps the unsigned subtraction from wrapping round to a huge
    // wait.
    wait = took < kPollMs ? std::uint32_t(kPollMs - took) : 0;
  }
  m_polling = false;
  return 0;
}
