/*
 * Shows the receiver's drives as icons, passes the selected one to the information view and
 * carries out the drive commands of the context menu. Before the menu appears, GatherDriveState
 * takes a snapshot into m_Drive; OnUpdateCommand derives the enabled items from it through
 * MenuState, and the handlers that act on a drive or its files use the same snapshot. Display data
 * comes from the parameter cache, while commands go to the receiver through a CZqvReceiverMate
 * made for each command, with exceptions ending in Report. FillDriveList sets up the items and
 * RefreshCurrentMarks adds the mark of the current drive afterwards.
 */
#include "tessanlib/explorer/ExplorerDriveView.h"

#include <qwl/uiwait.h>

#include <qwl/waitcursor.h>

#include <algorithm>
#include <span>

#include "pellard/translator.h"
#include "qwl/ddx.h"
#include "qwl/menu.h"
#include "qwl/msgbox.h"
#include "qwl/screen.h"
#include "qwl/tipdlg.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/tables.h"
#include "rcvlib/zqv/text.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/explorer/ExplorerDriveInfoView.h"
#include "tessanlib/explorer/ExplorerFilesPP.h"
#include "tessanlib/explorer/ExplorerResources.h"

namespace {

using namespace tessanlib::explorer;

const quilmet::CContextHelpRegistar kExplorerDriveViewHelp(typeid(CExplorerDriveView));

qwl::UINT ExplorerDriveViewTemplate() {
  EnsureExplorerResources();
  return IDD_EXPLORER_DRIVE_VIEW;
}

pellard::ustring ExplorerDriveViewXlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

constexpr wchar_t kExplorerDriveViewSource[] = L"ExplorerDriveView";
constexpr unsigned kExplorerDriveViewReplyFactor = 5;
// Five minutes, given to the one command that deletes every file.
constexpr std::uint32_t kDeleteAllTimeoutMs = 300000;
// Where each command reports its errors.
constexpr int kLineCurrentDrive = 308;
constexpr int kExplorerDriveViewLineDeleteAll = 250;
constexpr int kLineFormat = 275;
constexpr int kLineAutoCheck = 429;

using DRIVE_ITEM = CExplorerDriveView::DRIVE_ITEM;
// Each entry holds the command id, the value SendItem passes on and the line reported on failure.
// Unmount sends 0, mount 1 and export 2.
constexpr DRIVE_ITEM kMountItems[] = {
    {ID_DRIVE_MOUNT, 1, 354}, {ID_DRIVE_UNMOUNT, 0, 379}, {ID_DRIVE_EXPORT, 2, 404}};
constexpr DRIVE_ITEM kCheckItems[] = {{ID_DRIVE_CHECK_START, 1, 452}, {ID_DRIVE_CHECK_STOP, 0, 474}};

const DRIVE_ITEM* ItemOf(std::span<const DRIVE_ITEM> items, qwl::UINT id) {
  for (const DRIVE_ITEM& item : items) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

// The value of a text through a table's command texts; 0 for a text outside it.
int TableValue(const corvel::zqv::CValueTableHandle& table, const pellard::ustring& text) {
  // Quotes and surrounding blanks are removed first, since the table is searched by the bare text.
  const corvel::zqv::VALUE_ENTRY* entry = table.FindByText(pellard::ustring(corvel::zqv::UnquoteValue(text)).trim());
  return entry ? entry->value : 0;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CExplorerDriveView, quilmet::CResizableFormView)
m.Notify(qwl::LVN_ITEMCHANGED, IDC_DRIVE_LIST, &CExplorerDriveView::OnItemChanged);
m.Message(CExplorerDriveView::WM_SHOW_INFO, &CExplorerDriveView::OnShowInfo);
// The handler computes its argument from the distance to ID_DRIVE_CURRENT_AUTO, so these ids have
// to stay consecutive and in the order of the drive values.
m.CommandRange(ID_DRIVE_CURRENT_AUTO, ID_DRIVE_CURRENT_D, &CExplorerDriveView::OnCurrentDrive);
m.Command(ID_DRIVE_DELETE_ALL, &CExplorerDriveView::OnDeleteAll);
m.Command(ID_DRIVE_FORMAT, &CExplorerDriveView::OnFormat);
m.CommandRange(ID_DRIVE_MOUNT, ID_DRIVE_EXPORT, &CExplorerDriveView::OnMount);
m.Command(ID_DRIVE_AUTO_CHECK, &CExplorerDriveView::OnAutoCheck);
m.CommandRange(ID_DRIVE_CHECK_START, ID_DRIVE_CHECK_STOP, &CExplorerDriveView::OnCheck);
// A single handler decides the state of the whole id range; a new drive command needs an id inside
// it and a case in OnUpdateCommand.
m.UpdateCommandRange(ID_DRIVE_CURRENT_AUTO, ID_DRIVE_CHECK_STOP, &CExplorerDriveView::OnUpdateCommand);
QWL_END_MESSAGE_MAP()

CExplorerDriveView::CExplorerDriveView() : quilmet::CResizableFormView(ExplorerDriveViewTemplate()) {
  AddControl(int(IDC_DRIVE_LIST), 0, 0, 1, 1);
}

CExplorerDriveView::~CExplorerDriveView() = default;

void CExplorerDriveView::DoDataExchange(qwl::DataExchange* pDX) {
  quilmet::CResizableFormView::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_DRIVE_LIST), m_List);
}

void CExplorerDriveView::OnInitialUpdate() {
  quilmet::CResizableFormView::OnInitialUpdate();
  // Binds m_List to its control through DoDataExchange, so it has to come before the style and
  // image list calls.
  UpdateData(qwl::FALSE);
  SetContextMenu(g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(IDR_EXPLORER_DRIVE_MENU));
  m_List.ModifyStyle(qwl::LVS_TYPEMASK,
                     qwl::LVS_ICON | qwl::LVS_SINGLESEL | qwl::LVS_SHOWSELALWAYS | qwl::LVS_AUTOARRANGE);
  // The images need the page's receiver, because "Rcv" and "Blk" rules are tested against it. An
  // existing list is kept.
  if (CExplorerFilesPP* page = FindPage(); page && !m_pImages) {
    m_pImages = std::make_shared<CDriveImageList>(page->GetReceiver(), pellard::GetSystemMetrics(qwl::SM_CXICON),
                                                  pellard::GetSystemMetrics(qwl::SM_CYICON));
  }
  if (m_pImages && m_pImages->IsCreated() && m_pImages->GetImageCount() > 0) {
    m_List.SetImageList(m_pImages.get(), qwl::LVSIL_NORMAL);
  }
}

CExplorerFilesPP* CExplorerDriveView::FindPage() const {
  return CExplorerFilesPP::Of(this);
}

// Returns the text as the cache holds it, quotes included; callers remove them before comparing or
// parsing. Nothing comes back without a page, receiver or cache.
std::optional<pellard::ustring> CExplorerDriveView::Cached(const pellard::ustring& path) const {
  const CExplorerFilesPP* page = FindPage();
  corvel::IFirmwareCache* cache = page && page->GetReceiver() ? page->GetReceiver()->GetFirmwareCache() : nullptr;
  return cache ? cache->GetRawParameterValue(path) : std::nullopt;
}

// For letter b this gives "/blk/b", or "/blk/b (Current)" before translation. RefreshCurrentMarks
// compares against this exact text, so items have to be named through here.
pellard::ustring CExplorerDriveView::FormatDriveName(wchar_t letter, bool current) {
  pellard::ustring name = pellard::ustring::format(L"/blk/%lc", letter);
  if (current) name += L" (" + ExplorerDriveViewXlate(L"Current") + L")";
  return name;
}

void CExplorerDriveView::FillDriveList(const std::set<wchar_t>& letters) {
  // An unchanged set leaves the items and the selection alone. Before the window exists the set is
  // not remembered either, so a later call with the same letters still fills the list.
  if (letters == m_Letters || !m_List.m_hWnd) return;
  m_Letters = letters;
  m_List.DeleteAllItems();
  const bool hasImages = m_pImages && m_pImages->GetImageCount() > 0;
  for (const wchar_t letter : letters) {
    // Drive a is listed only when it is alone: {a} shows /blk/a, while {a, b} shows just /blk/b.
    if (letters.size() > 1 && letter == L'a') continue;
    const int image = hasImages ? m_pImages->GetDriveImage(letter) : -1;
    const int item = m_List.InsertItem(m_List.GetItemCount(), FormatDriveName(letter, false), image);
    // The letter travels as item data; GetSelectedDrive and RefreshCurrentMarks read it back, so
    // neither has to parse the visible name.
    m_List.SetItemData(item, std::uintptr_t(letter));
  }
}

void CExplorerDriveView::RefreshCurrentMarks() {
  // Comes before the early return, so the information pane is refreshed even when the cache
  // doesn't know the active drive.
  ShowSelectedDriveInfo();
  const std::optional<pellard::ustring> active = Cached(L"/par/dev/blk/cur/act");
  if (!active || !m_List.m_hWnd) return;
  const pellard::ustring value(corvel::zqv::UnquoteValue(*active));
  for (int item = 0; item < m_List.GetItemCount(); ++item) {
    const auto letter = static_cast<wchar_t>(m_List.GetItemData(item));
    // Only a value of exactly one character can mark a drive. The size test also keeps value[0]
    // from being read on an empty text, and a longer text clears the mark everywhere.
    const pellard::ustring text = FormatDriveName(letter, value.size() == 1 && value[0] == letter);
    // Writing only changed names avoids needless repainting on repeated refreshes.
    if (m_List.GetItemText(item, 0) != text) m_List.SetItemText(item, 0, text);
  }
}

void CExplorerDriveView::ShowSelectedDriveInfo() {
  if (m_pInfoView) m_pInfoView->ShowDrive(GetSelectedDrive());
}

// The item has to be both selected and focused; with no such item, or no window yet, the result is
// 0, which the callers take as "no drive".
wchar_t CExplorerDriveView::GetSelectedDrive() const {
  if (!m_List.m_hWnd) return 0;
  const int item = m_List.GetNextItem(-1, qwl::LVNI_SELECTED | qwl::LVNI_FOCUSED);
  return item < 0 ? 0 : static_cast<wchar_t>(m_List.GetItemData(item));
}

void CExplorerDriveView::OnItemChanged(qwl::NMHDR*, qwl::LRESULT* result) {
  // Moving the selection sends separate notifications for the item losing it and the item gaining
  // it. Posting lets the list finish first, so OnShowInfo reads the final selection and not the
  // gap in between.
  PostMessage(WM_SHOW_INFO, 0, 0);
  *result = 0;
}

qwl::LRESULT CExplorerDriveView::OnShowInfo(qwl::WPARAM, qwl::LPARAM) {
  ShowSelectedDriveInfo();
  return 0;
}

// --- the context menu --------------------------------------------------------------------------

CExplorerDriveView::MENU_STATE CExplorerDriveView::MenuState(bool fileSystemReady, const DRIVE_STATE& d) {
  // An unknown state matches no list, so the items that depend on it stay greyed. State 1, for
  // example, enables unmount, export and start, but neither mount nor stop; state 4 enables both
  // mount and unmount.
  auto stateIs = [&](std::initializer_list<int> states) {
    return d.state && std::find(states.begin(), states.end(), *d.state) != states.end();
  };
  MENU_STATE s{};
  s.currentDrive = d.currentDrive.has_value();
  // -1 equals no id offset, so no radio mark is set while the current drive is unknown.
  s.currentMark = d.currentDrive.value_or(-1);
  s.deleteAll = fileSystemReady && d.fileCount != 0 && !d.removed;
  s.format = d.letter != 0;
  s.mount = stateIs({0, 4});
  s.unmount = stateIs({1, 4});
  s.exportDrive = stateIs({0, 1});
  s.autoCheck = d.size != 0 && d.autoCheck.has_value();
  s.autoCheckMarked = d.autoCheck.value_or(false);
  s.start = stateIs({1});
  s.stop = stateIs({6});
  return s;
}

void CExplorerDriveView::GatherDriveState() {
  // Starts from an empty snapshot, so nothing of the drive examined before can leak into this
  // menu.
  m_Drive = {};
  m_Drive.letter = GetSelectedDrive();
  CExplorerFilesPP* page = FindPage();
  if (!page) return;
  try {
    corvel::CZqvReceiverMate mate(page->GetReceiver(), 0, kExplorerDriveViewReplyFactor);
    // These calls may throw, and the cache reads below are then skipped. The letter is already set
    // by that point, so Format stays available while the items that depend on the drive state are
    // greyed.
    m_Drive.fileCount = mate.GetLogFileCount();
    m_Drive.removed = mate.IsDriveRemoved();
    if (m_Drive.letter != 0) {
      const wchar_t l = m_Drive.letter;
      if (auto size = Cached(pellard::ustring::format(L"/par/dev/blk/%lc/size", l))) {
        // A size that is no number counts as 0, which greys the automatic check in MenuState.
        m_Drive.size = DriveNumber(pellard::ustring(corvel::zqv::UnquoteValue(*size))).value_or(0);
      }
      if (auto check = Cached(pellard::ustring::format(L"/par/dev/blk/%lc/check/auto", l))) {
        m_Drive.autoCheck = corvel::zqv::ParseBool(corvel::zqv::UnquoteValue(*check));
      }
      if (auto state = Cached(pellard::ustring::format(L"/par/dev/blk/%lc/status/mode", l))) {
        m_Drive.state = TableValue(corvel::zqv::DriveStateTable, *state);
      }
    }
    if (auto current = Cached(L"/par/dev/blk/cur/mode")) {
      m_Drive.currentDrive = TableValue(corvel::zqv::DriveLetterTable, *current);
    }
  } catch (const pellard::CStdException&) {
    // What was gathered stays; the rules that need the rest keep their items greyed.
  }
}

void CExplorerDriveView::OnCustomizeContextMenuPreTranslate(qwl::HMENU) {
  // The handlers use this snapshot instead of asking for the selection again, so a command acts on
  // the drive the menu was opened for.
  GatherDriveState();
}

void CExplorerDriveView::OnUpdateCommand(qwl::CCmdUI* ui) {
  const CExplorerFilesPP* page = FindPage();
  const MENU_STATE s = MenuState(page && page->IsFileSystemReady(), m_Drive);
  const qwl::UINT id = ui->m_nID;
  if (id >= ID_DRIVE_CURRENT_AUTO && id <= ID_DRIVE_CURRENT_D) {
    ui->Enable(s.currentDrive);
    // The id offset is compared with the drive value: with a current drive of 2 the third item of
    // the group gets the mark.
    ui->SetRadio(s.currentDrive && int(id - ID_DRIVE_CURRENT_AUTO) == s.currentMark);
    return;
  }
  switch (id) {
    case ID_DRIVE_DELETE_ALL: ui->Enable(s.deleteAll); break;
    case ID_DRIVE_FORMAT: ui->Enable(s.format); break;
    case ID_DRIVE_MOUNT: ui->Enable(s.mount); break;
    case ID_DRIVE_UNMOUNT: ui->Enable(s.unmount); break;
    case ID_DRIVE_EXPORT: ui->Enable(s.exportDrive); break;
    case ID_DRIVE_AUTO_CHECK:
      ui->Enable(s.autoCheck);
      ui->SetCheck(s.autoCheckMarked ? 1 : 0);
      break;
    case ID_DRIVE_CHECK_START: ui->Enable(s.start); break;
    case ID_DRIVE_CHECK_STOP: ui->Enable(s.stop); break;
    default: break;
  }
}

void CExplorerDriveView::Report(const pellard::CStdException& e, int line) {
  CExplorerFilesPP* page = FindPage();
  e.ReportError(page ? page->m_hWnd : nullptr, pellard::MB_ICONERROR, kExplorerDriveViewSource, line);
}

void CExplorerDriveView::OnCurrentDrive(qwl::UINT id) {
  CExplorerFilesPP* page = FindPage();
  if (!page) return;
  qwl::CWaitCursor wait;
  try {
    corvel::CZqvReceiverMate mate(page->GetReceiver(), 0, kExplorerDriveViewReplyFactor);
    // Sends the same id offset that OnUpdateCommand compares for the radio mark, so both rest on
    // one numbering.
    mate.SetCurrentDrive(int(id - ID_DRIVE_CURRENT_AUTO));
  } catch (const pellard::CStdException& e) {
    Report(e, kLineCurrentDrive);
  }
}

void CExplorerDriveView::OnDeleteAll() {
  CExplorerFilesPP* page = FindPage();
  // Repeats the deleteAll rule of MenuState, so a command arriving any other way than through an
  // enabled item does nothing.
  if (!page || !page->IsFileSystemReady() || m_Drive.fileCount == 0 || m_Drive.removed) return;
  try {
    corvel::CZqvReceiverMate mate(page->GetReceiver(), 0, kExplorerDriveViewReplyFactor);
    const pellard::ustring question = pellard::ustring::format(
        ExplorerDriveViewXlate(L"Delete all %lld files in the receiver's memory?").c_str(), static_cast<long long>(m_Drive.fileCount));
    if (qwl::AfxMessageBox(question, pellard::MB_YESNO | pellard::MB_ICONQUESTION) != qwl::IDYES) return;
    // Lives until the try block ends, so it covers the refresh below as well. On an exception it
    // is destroyed before Report shows the error.
    pellard::CTipDlg tip(page, ExplorerDriveViewXlate(L"Files are being deleted."));
    // The receiver may take minutes: the window repaints under the wait cursor meanwhile.
    qwl::UiWait::WhilePainting([&] { mate.RemoveFile(L"/log/", kDeleteAllTimeoutMs); });
    // Reached only after a successful deletion. SendMessage waits until the files view has handled
    // the refresh command.
    if (CExplorerFilesView* files = page->FilesView()) files->SendMessage(qwl::WM_COMMAND, ID_FILES_REFRESH, 0);
  } catch (const pellard::CStdException& e) {
    Report(e, kExplorerDriveViewLineDeleteAll);
  }
}

void CExplorerDriveView::OnFormat() {
  CExplorerFilesPP* page = FindPage();
  if (!page || m_Drive.letter == 0) return;
  const pellard::ustring question = pellard::ustring::format(ExplorerDriveViewXlate(L"Format /blk/%lc? Every file on it is erased.").c_str(),
                                                             m_Drive.letter);
  if (qwl::AfxMessageBox(question, pellard::MB_YESNO | pellard::MB_ICONEXCLAMATION) != qwl::IDYES) return;
  try {
    corvel::CZqvReceiverMate mate(page->GetReceiver(), 0, kExplorerDriveViewReplyFactor);
    qwl::UiWait::WhilePainting(
        [&] { mate.InitParameter(pellard::ustring::format(L"/dev/blk/%lc", m_Drive.letter)); });
    // The receiver's cache drops that path only; what the panes show of the drive, its values
    // and the attributes the page polls, is as stale after a format.
    for (const wchar_t* path : {L"/par/dev/blk/%lc", L"/dev/blk/%lc&block_size", L"/dev/blk/%lc&blocks"}) {
      // For drive b this drops /par/dev/blk/b, /dev/blk/b&block_size and /dev/blk/b&blocks; the
      // last two are the factors of the "Physical Size" row. A failed format throws before this
      // loop and leaves the cache as it was.
      page->GetReceiver()->InvalidateCache(pellard::ustring::format(path, m_Drive.letter));
    }
  } catch (const pellard::CStdException& e) {
    Report(e, kLineFormat);
  }
}

void CExplorerDriveView::OnMount(qwl::UINT id) {
  SendItem(kMountItems, id, [](corvel::CZqvReceiverMate& mate, wchar_t letter, int value) {
    mate.SetDriveMount(letter, value);
  });
}

// The common path of mount and check commands: it finds the entry for the id, sends its value and
// reports a failure under the entry's own line. An id outside the table or a missing drive ends it
// without a message. Because send is a plain function pointer, the lambdas passed in can't capture
// anything.
void CExplorerDriveView::SendItem(std::span<const DRIVE_ITEM> items, qwl::UINT id,
                                  void (*send)(corvel::CZqvReceiverMate&, wchar_t, int)) {
  CExplorerFilesPP* page = FindPage();
  const DRIVE_ITEM* item = ItemOf(items, id);
  if (!page || !item || m_Drive.letter == 0) return;
  qwl::CWaitCursor wait;
  try {
    corvel::CZqvReceiverMate mate(page->GetReceiver(), 0, kExplorerDriveViewReplyFactor);
    send(mate, m_Drive.letter, item->value);
  } catch (const pellard::CStdException& e) {
    Report(e, item->line);
  }
}

void CExplorerDriveView::OnAutoCheck() {
  CExplorerFilesPP* page = FindPage();
  // The new setting is the opposite of the gathered one, so without a known value there is nothing
  // to flip.
  if (!page || m_Drive.letter == 0 || !m_Drive.autoCheck) return;
  qwl::CWaitCursor wait;
  try {
    corvel::CZqvReceiverMate mate(page->GetReceiver(), 0, kExplorerDriveViewReplyFactor);
    mate.SetDriveAutoCheck(m_Drive.letter, !*m_Drive.autoCheck);
  } catch (const pellard::CStdException& e) {
    Report(e, kLineAutoCheck);
  }
}

void CExplorerDriveView::OnCheck(qwl::UINT id) {
  SendItem(kCheckItems, id, [](corvel::CZqvReceiverMate& mate, wchar_t letter, int value) {
    // The table's 1 for start becomes true and its 0 for stop becomes false; OnMount instead
    // passes its number on unchanged, since it has three values.
    mate.SetDriveCheck(letter, value != 0);
  });
}
