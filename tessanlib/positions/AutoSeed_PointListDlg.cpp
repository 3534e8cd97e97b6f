/*
 * Lists the receiver's reference points and runs the commands on them. OnRefresh stops the worker,
 * empties the map and the list, and starts BackgroundTask, which puts each used slot into m_points
 * and posts its number; OnPoints then adds the row on the window's thread. Both threads share
 * m_points and m_exInfo, guarded by a CLocker on the dialog. Rows carry their slot number as item
 * data, because row and slot numbers differ. Delete and protect patch the list after the receiver
 * has accepted the command, while adding, editing, deleting all and importing read it again.
 */
#include "tessanlib/positions/AutoSeed_PointListDlg.h"

#include <qwl/ddx.h>
#include <qwl/menu.h>
#include <qwl/msgbox.h>
#include <qwl/resources.h>
#include <qwl/screen.h>
#include <qwl/waitcursor.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <typeinfo>
#include <vector>

#include <qwl/draw.h>
#include "pellard/registry.h"
#include "quilmet/FileDialog.h"
#include "quilmet/ListCtrlEx.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/format.h"
#include "tessanlib/positions/AutoSeedPointFile.h"
#include "tessanlib/positions/AutoSeedPointReader.h"
#include "tessanlib/positions/PositionsResources.h"

namespace {
using namespace tessanlib::positions;
using corvel::CZqvReceiverMate;
const quilmet::CContextHelpRegistar kAutoSeedPointListDlgHelp(typeid(CAutoSeed_PointListDlg));
constexpr wchar_t kAutoSeedPointListDlgSource[] = L"AutoSeed_PointListDlg";
// Passed to ReportError to tell which command failed.
constexpr int kAutoSeedPointListDlgLineAdd = 194, kLineEdit = 249, kAutoSeedPointListDlgLineDelete = 314, kAutoSeedPointListDlgLineDeleteAll = 340, kLineProtect = 382,
              kLineUnprotect = 442, kLineNotice = 694;
constexpr int kAutoSeedPointListDlgFactor = 5;
constexpr int kAutoSeedPointListDlgColumnWidth = 50;
constexpr wchar_t kRegistrySection[] = L"private\\CAutoSeed_PointListDlg";
constexpr wchar_t kAutoSeedPointListDlgPathValue[] = L"XMLPath";

pellard::ustring AutoSeedPointListDlgLoad(qwl::UINT id) {
  return g_TessanLibApp.XLoadString(id);
}

// The receiver's "date time" text cut at its blank; "-" for each part without one.
void SplitDate(const pellard::ustring& text, pellard::ustring& date, pellard::ustring& time) {
  const std::size_t blank = text.find(L' ');
  // A blank in the first or last place would leave one part empty, so it counts as no blank. The
  // cut is at the first one: "A B C" gives "A" and "B C".
  if (text.empty() || blank == pellard::ustring::npos || blank == 0 || blank + 1 == text.size()) {
    date = time = L"-";
    return;
  }
  date = text.substr(0, blank);
  time = text.substr(blank + 1);
}

pellard::ustring AutoSeedPointListDlgRegistryKey() {
  pellard::ustring key;
  pellard::RegGetDefaultKeyName(nullptr, nullptr, kRegistrySection, key);
  return key;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CAutoSeed_PointListDlg, CTessanDialog)
m.Command(ID_POINT_ADD, &CAutoSeed_PointListDlg::OnAdd);
m.Command(ID_POINT_EDIT, &CAutoSeed_PointListDlg::OnEdit);
m.Command(ID_POINT_DELETE, &CAutoSeed_PointListDlg::OnDelete);
m.Command(ID_POINT_DELETE_ALL, &CAutoSeed_PointListDlg::OnDeleteAll);
m.Command(ID_POINT_PROTECT, &CAutoSeed_PointListDlg::OnProtect);
m.Command(ID_POINT_UNPROTECT, &CAutoSeed_PointListDlg::OnUnprotect);
m.Command(ID_POINT_REFRESH, &CAutoSeed_PointListDlg::OnRefresh);
m.Command(ID_POINT_EXPORT, &CAutoSeed_PointListDlg::OnExport);
m.Command(ID_POINT_IMPORT, &CAutoSeed_PointListDlg::OnImport);
// Covers the ids numbered from the first to the last, so the order of the command ids matters: one
// outside this range does not reach OnUpdate through this entry.
m.UpdateCommandRange(ID_POINT_DELETE, ID_POINT_IMPORT, &CAutoSeed_PointListDlg::OnUpdate);
m.Message(CAutoSeed_PointListDlg::WM_POINTS, &CAutoSeed_PointListDlg::OnPoints);
QWL_END_MESSAGE_MAP()

CAutoSeed_PointListDlg::CAutoSeed_PointListDlg(ReceiverPtr receiver, qwl::Window* parent)
    : CTessanDialog((EnsurePositionsResources(), std::move(receiver)), IDD_POINT_LIST, parent, 0) {
  m_dwFlags |= 0x4;  // OK in the caption bar
  AddControl(int(IDC_POINT_LIST), 0, 0, 1, 1);
}

void CAutoSeed_PointListDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, int(IDC_POINT_LIST), m_list);
}

qwl::BOOL CAutoSeed_PointListDlg::OnInitDialog() {
  CTessanDialog::OnInitDialog();
  m_list.SetExtendedStyle(qwl::LVS_EX_GRIDLINES | qwl::LVS_EX_SUBITEMIMAGES | qwl::LVS_EX_FULLROWSELECT);
  // Scaled to the screen: a factor of 1.5 makes 75 of the 50. These are starting widths, fitted to
  // the content once reading is done.
  const int width = static_cast<int>(std::lround(kAutoSeedPointListDlgColumnWidth * pellard::GetScaleFactor(false)));
  // The order fixes the column numbers ShowRow uses, from 0 for the index to 8 for protect.
  const qwl::UINT headers[] = {IDS_COL_INDEX, IDS_COL_NAME, IDS_COL_DATE, IDS_COL_TIME, IDS_COL_ARP,
                               IDS_COL_L1PC,  IDS_COL_ID,   IDS_COL_AUTO, IDS_COL_PROTECT};
  for (int i = 0; i < int(std::size(headers)); ++i) m_list.InsertColumn(i, AutoSeedPointListDlgLoad(headers[i]), qwl::LVCFMT_LEFT, width, i);
  const int cx = pellard::GetSystemMetrics(qwl::SM_CXSMICON);
  const int cy = pellard::GetSystemMetrics(qwl::SM_CYSMICON);
  if (m_images.Create(cx, cy, qwl::ILC_COLOR32 | qwl::ILC_MASK, 2, 1)) {
    // The order gives the image numbers: 0 for no and 1 for yes, as ShowRow expects.
    for (const qwl::UINT id : {IDI_NO, IDI_YES}) {
      pellard::CIcon icon;
      if (icon.LoadFromResource(qwl::ResourceModule::Find(tessanlib::kModuleName), id, cx)) m_images.Add(icon.icon());
    }
    m_list.SetImageList(&m_images, qwl::LVSIL_SMALL);
  }
  SetContextMenu(g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(IDR_POINT_LIST_MENU));
  OnRefresh();
  return qwl::TRUE;
}

void CAutoSeed_PointListDlg::OnRefresh() {
  qwl::CWaitCursor wait;
  // Done before taking the lock: the worker needs the same lock to store a point, so waiting for
  // its end while holding it could block both threads.
  StopBackgroundTask();
  {
    pellard::CLocker lock(this);
    m_points.clear();
    m_list.DeleteAllItems();
    m_exInfo.Clear();
  }
  // Stays false until CODE_DONE arrives.
  m_read = false;
  StartBackgroundTask();
}

// Runs on the worker thread and leaves the list control alone: it stores data under the lock and
// posts messages. The stop event goes to the mate and is also tested after each slot, so OnRefresh
// does not have to wait for all 100 slots.
qwl::DWORD CAutoSeed_PointListDlg::BackgroundTask() {
  try {
    CZqvReceiverMate mate(m_pReceiver, m_evStop, 0, kAutoSeedPointListDlgFactor);
    // Posted before any point, so that rows made from messages an earlier run left in the queue
    // are removed before the new ones arrive.
    PostMessage(WM_POINTS, CODE_CLEARED, 0);
    // Read once per run, so that all rows of one reading show the same coordinate form.
    const bool cartesian = CTessanGlobalSettings::Ref().GetCoordSystem() == CTessanGlobalSettings::Cartesian;
    for (int slot = 0; slot < kPointSlots; ++slot) {
      AUTOSEED_POINT p;
      if (ReadListedPoint(mate, slot, cartesian, p)) {
        pellard::CLocker lock(this);
        // Stored before the message is posted, since OnPoints looks the slot up in the map.
        m_points[slot] = p;
        PostMessage(WM_POINTS, CODE_POINT, slot);
      }
      if (m_evStop.IsSet()) break;
    }
    PostMessage(WM_POINTS, CODE_DONE, 0);
  } catch (const pellard::CStdException& e) {
    pellard::CLocker lock(this);
    // The window's thread has to show the error, so it is kept here and the message merely
    // announces it.
    m_exInfo.Set(e);
    PostMessage(WM_POINTS, CODE_FAILED, 0);
  }
  return 0;
}

qwl::LRESULT CAutoSeed_PointListDlg::OnPoints(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  // Dealt with before the general lock below is taken. The error is copied and cleared under a
  // short lock, so it is reported once; if OnRefresh has cleared it in the meantime, the copy is
  // empty and nothing is shown.
  if (wParam == CODE_FAILED) {
    pellard::CStdException::CExInfo info;
    {
      pellard::CLocker lock(this);
      info = m_exInfo;
      m_exInfo.Clear();
    }
    // The report runs modally: never under the lock the worker may wait for.
    if (!info.IsEmpty()) {
      info.error->ReportError(m_hWnd, pellard::MB_ICONERROR, kAutoSeedPointListDlgSource, kLineNotice);
      EndDialog(qwl::IDCANCEL);
    }
    return 0;
  }
  pellard::CLocker lock(this);
  switch (wParam) {
    case CODE_CLEARED:
      m_list.DeleteAllItems();
      break;
    case CODE_POINT: {
      const int slot = static_cast<int>(lParam);
      const auto found = m_points.find(slot);
      // The point may have left the map between posting and now, through a refresh or a deletion;
      // then no row is made.
      if (found == m_points.end()) break;
      // Rows are appended as they arrive: with slots 3 and 7 in use, slot 3 gets row 0 and slot 7
      // gets row 1.
      const int row = m_list.InsertItem(m_list.GetItemCount(), pellard::ustring::format(L"%d", slot));
      ShowRow(row, slot, found->second);
      break;
    }
    case CODE_DONE:
      // Done once after the last row and not for each point.
      quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
      m_read = true;
      break;
    default:
      break;
  }
  return 0;
}

// Fills everything but column 0, which is set when the row is inserted. SetProtect calls it again
// for an existing row, so it must not insert anything.
void CAutoSeed_PointListDlg::ShowRow(int row, int slot, const AUTOSEED_POINT& p) {
  pellard::ustring date, time;
  SplitDate(p.date, date, time);
  const auto text = [&](const AUTOSEED_POSITION& pos) {
    // Follows the flag stored with the point and not the global setting, because the other form
    // was never read.
    return p.geodetic ? Coordinates2String(pos.geo) : Coordinates2String(pos.xyz);
  };
  m_list.SetItemText(row, 1, p.name);
  m_list.SetItemText(row, 2, date);
  m_list.SetItemText(row, 3, time);
  m_list.SetItemText(row, 4, text(p.arp));
  m_list.SetItemText(row, 5, text(p.pc));
  m_list.SetItemText(row, 6, pellard::ustring::format(L"%d", p.id));
  // The two flags are shown as icons, which takes a full LVITEM with the image mask instead of
  // SetItemText.
  for (const auto& [column, on] : {std::pair{7, p.autoPoint}, std::pair{8, p.protect}}) {
    qwl::LVITEM item;
    item.mask = qwl::LVIF_IMAGE;
    item.iItem = row;
    item.iSubItem = column;
    item.iImage = on ? 1 : 0;
    m_list.SetItem(item);
  }
  // Focused, OnDelete and SetProtect find the slot of a row through this number.
  m_list.SetItemData(row, static_cast<std::uintptr_t>(slot));
}

// Hands out a copy, so the caller can show messages or talk to the receiver without holding the
// lock. False when no row is both focused and selected, or when its point is no longer in the map;
// use the two outputs only after true.
bool CAutoSeed_PointListDlg::Focused(int& slot, AUTOSEED_POINT& point) {
  pellard::CLocker lock(this);
  const int row = m_list.GetNextItem(-1, qwl::LVNI_FOCUSED | qwl::LVNI_SELECTED);
  if (row < 0) return false;
  slot = static_cast<int>(m_list.GetItemData(row));
  const auto found = m_points.find(slot);
  if (found == m_points.end()) return false;
  point = found->second;
  return true;
}

// Edit and delete stay enabled for a protected point, and their handlers then explain the refusal.
// Protect and unprotect exclude each other: for a protected point the first is disabled and the
// second enabled.
bool CAutoSeed_PointListDlg::CanRun(qwl::UINT command) {
  int slot = 0;
  AUTOSEED_POINT point;
  switch (command) {
    case ID_POINT_EDIT:
    case ID_POINT_DELETE:
      return m_list.GetNextItem(-1, qwl::LVNI_FOCUSED | qwl::LVNI_SELECTED) >= 0;
    case ID_POINT_DELETE_ALL:
    case ID_POINT_EXPORT:
      return m_list.GetItemCount() > 0;
    case ID_POINT_PROTECT:
      return Focused(slot, point) && !point.protect;
    case ID_POINT_UNPROTECT:
      return Focused(slot, point) && point.protect;
    default:
      return true;
  }
}

void CAutoSeed_PointListDlg::OnUpdate(qwl::CCmdUI* cmd) {
  cmd->Enable(CanRun(cmd->m_nID));
}

// Runs work with a mate made for this one call. On a receiver error it reports with the given
// line, ends the dialog and returns false; a caller must then leave without touching the list or
// opening another dialog.
template <class Work>
bool CAutoSeed_PointListDlg::Command(int line, Work&& work) {
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, kAutoSeedPointListDlgFactor);
    work(mate);
    return true;
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kAutoSeedPointListDlgSource, line);
    EndDialog(qwl::IDCANCEL);
    return false;
  }
}

void CAutoSeed_PointListDlg::OnAdd() {
  try {
    // Slot -1 asks for a new point. The list is read again because the receiver may have chosen
    // the slot.
    if (run_AutoSeed_NewPointDlg(m_pReceiver, this, -1) == qwl::IDOK) OnRefresh();
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kAutoSeedPointListDlgSource, kAutoSeedPointListDlgLineAdd);
    EndDialog(qwl::IDCANCEL);
  }
}

void CAutoSeed_PointListDlg::OnEdit() {
  int slot = 0;
  AUTOSEED_POINT p;
  if (!Focused(slot, p)) return;
  if (p.protect) {
    qwl::AfxMessageBox(AutoSeedPointListDlgLoad(IDS_POINT_PROTECTED), pellard::MB_ICONERROR);
    return;
  }
  // The edit dialog takes its values from the receiver's current point, so the selected point is
  // copied there first, in the form in which the list read it. If that fails, the edit dialog is
  // not opened.
  if (!Command(kLineEdit, [&](CZqvReceiverMate& mate) {
        mate.SetCurRefPointId(p.id);
        mate.SetCurRefPointName(p.name);
        if (p.geodetic) {
          mate.SetCurRefPointPosGeo(p.pc.geo);
          mate.SetCurRefPointArpGeo(p.arp.geo);
        } else {
          mate.SetCurRefPointPosXyz(p.pc.xyz);
          mate.SetCurRefPointArpXyz(p.arp.xyz);
        }
      }))
    return;
  // The user can change the index in the dialog, so the point may now sit in another slot;
  // patching the one row would not be enough.
  if (run_AutoSeed_NewPointDlg(m_pReceiver, this, slot) == qwl::IDOK) OnRefresh();
}

void CAutoSeed_PointListDlg::OnDelete() {
  int slot = 0;
  AUTOSEED_POINT p;
  if (!Focused(slot, p)) return;
  // Tested before the question, so the user is not asked to confirm a deletion that will be
  // refused.
  if (p.protect) {
    qwl::AfxMessageBox(AutoSeedPointListDlgLoad(IDS_POINT_PROTECTED), pellard::MB_ICONERROR);
    return;
  }
  if (qwl::AfxMessageBox(pellard::ustring::format(AutoSeedPointListDlgLoad(IDS_DELETE_POINT), slot),
                         pellard::MB_YESNO | pellard::MB_ICONQUESTION) == qwl::IDNO)
    return;
  // The receiver comes first: map and list change after it has accepted the deletion. The lock is
  // taken afterwards, so the worker is not held up while the command runs.
  if (!Command(kAutoSeedPointListDlgLineDelete, [&](CZqvReceiverMate& mate) { mate.DeleteRefPoint(slot); })) return;
  pellard::CLocker lock(this);
  m_points.erase(slot);
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    // Searched by slot number, since rows move up when one is deleted: once slot 3 is gone from
    // row 0, slot 7 takes its place. The loop stops at the match, as the remaining row numbers
    // have shifted.
    if (static_cast<int>(m_list.GetItemData(row)) == slot) {
      m_list.DeleteItem(row);
      break;
    }
  }
}

void CAutoSeed_PointListDlg::OnDeleteAll() {
  if (qwl::AfxMessageBox(AutoSeedPointListDlgLoad(IDS_DELETE_ALL_POINTS), pellard::MB_YESNO | pellard::MB_ICONQUESTION) == qwl::IDNO) return;
  // -1 stands for all slots. Reading again, instead of just emptying the list, shows what the
  // receiver still holds.
  if (Command(kAutoSeedPointListDlgLineDeleteAll, [](CZqvReceiverMate& mate) { mate.DeleteRefPoint(-1); })) OnRefresh();
}

void CAutoSeed_PointListDlg::SetProtect(bool on) {
  int slot = 0;
  AUTOSEED_POINT p;
  if (!Focused(slot, p)) return;
  if (!Command(on ? kLineProtect : kLineUnprotect, [&](CZqvReceiverMate& mate) { mate.SetRefPointProtect(slot, on); }))
    return;
  pellard::CLocker lock(this);
  // Looked up again because Focused gave out a copy; the change has to go into the stored point,
  // on which CanRun bases its answer next time.
  const auto found = m_points.find(slot);
  if (found == m_points.end()) return;
  found->second.protect = on;
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    // Redraws the whole row from the updated point, which changes the protect icon.
    if (static_cast<int>(m_list.GetItemData(row)) == slot) ShowRow(row, slot, found->second);
  }
}

void CAutoSeed_PointListDlg::OnProtect() {
  SetProtect(true);
}

void CAutoSeed_PointListDlg::OnUnprotect() {
  SetProtect(false);
}

void CAutoSeed_PointListDlg::OnExport() {
  // ext and filter are named variables because the dialog receives pointers into them; they must
  // live until it has closed.
  const pellard::ustring ext = pellard::ustring::load(tessanlib::kModuleName, IDS_XML_EXT);
  const pellard::ustring filter = AutoSeedPointListDlgLoad(IDS_XML_FILTER);
  quilmet::CFileDialogEx dialog(qwl::FALSE, ext.c_str(), nullptr, 0, filter.c_str(), this);
  if (dialog.DoModal() != qwl::IDOK) return;
  const pellard::ustring path = dialog.GetPathName();
  std::error_code ec;
  // With the error code this form of exists does not throw. A path that cannot be examined counts
  // as absent, so the question is skipped and any trouble shows up when writing.
  if (std::filesystem::exists(std::filesystem::path(path.toUtf8()), ec) &&
      qwl::AfxMessageBox(AutoSeedPointListDlgLoad(IDS_REWRITE_FILE), pellard::MB_YESNO | pellard::MB_ICONQUESTION) == qwl::IDNO)
    return;
  try {
    qwl::CWaitCursor wait;
    CZqvReceiverMate mate(m_pReceiver, 0, kAutoSeedPointListDlgFactor);
    std::vector<POINT_FILE_ENTRY> points;
    // Reads the receiver afresh instead of using m_points, which holds one coordinate form per
    // point while the file takes both. Free slots are left out.
    for (int slot = 0; slot < kPointSlots; ++slot) {
      POINT_FILE_ENTRY e;
      if (ReadFilePoint(mate, slot, e)) points.push_back(e);
    }
    // Reached after all slots have been read, so a receiver error on the way leaves an existing
    // file as it was.
    WritePointFile(path, points);
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR);
    EndDialog(qwl::IDCANCEL);
    return;
  }
  qwl::AfxMessageBox(AutoSeedPointListDlgLoad(IDS_FILE_CREATED), pellard::MB_ICONINFORMATION);
  // Remembered after a successful export; OnImport proposes it as the file name.
  pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, AutoSeedPointListDlgRegistryKey(), kAutoSeedPointListDlgPathValue, std::wstring_view(path));
}

void CAutoSeed_PointListDlg::OnImport() {
  pellard::ustring last;
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, AutoSeedPointListDlgRegistryKey(), kAutoSeedPointListDlgPathValue, last);
  const pellard::ustring ext = pellard::ustring::load(tessanlib::kModuleName, IDS_XML_EXT);
  const pellard::ustring filter = AutoSeedPointListDlgLoad(IDS_XML_FILTER);
  quilmet::CFileDialogEx dialog(qwl::TRUE, ext.c_str(), last.c_str(), qwl::OFN_FILEMUSTEXIST, filter.c_str(), this);
  if (dialog.DoModal() != qwl::IDOK) return;
  std::vector<POINT_FILE_ITEM> items;
  // A file of the wrong kind ends the import here, while single bad points are merely counted
  // below.
  if (!ReadPointFile(dialog.GetPathName(), items)) {
    qwl::AfxMessageBox(AutoSeedPointListDlgLoad(IDS_FILE_INVALID), pellard::MB_ICONERROR);
    return;
  }
  int added = 0, errors = 0;
  std::vector<POINT_FILE_ENTRY> points;
  for (const POINT_FILE_ITEM& item : items) {
    POINT_FILE_ENTRY e;
    // Points the reader skipped for a missing element are not counted. With five in the file, one
    // without a Name and one with Index 100, items has 4 entries, errors becomes 1 and points has
    // 3.
    if (ConvertPointItem(item, e)) {
      points.push_back(e);
    } else {
      ++errors;
    }
  }
  std::set<int> used;
  {
    pellard::CLocker lock(this);
    // A copy of the slot numbers known at this moment, taken under the lock because the worker may
    // still be adding some.
    for (const auto& entry : m_points) used.insert(entry.first);
  }
  bool replace = true;
  // One question covers all conflicts, so the search stops at the first. After No the used slots
  // are skipped and count neither as added nor as errors: with slot 3 in use and points for 3 and
  // 5 in the file, added ends at 1 and errors at 0, if the receiver accepts the write.
  for (const POINT_FILE_ENTRY& e : points) {
    if (used.count(e.index)) {
      replace = qwl::AfxMessageBox(AutoSeedPointListDlgLoad(IDS_REPLACE_USED), pellard::MB_YESNO | pellard::MB_ICONQUESTION) != qwl::IDNO;
      break;
    }
  }
  {
    qwl::CWaitCursor wait;
    for (const POINT_FILE_ENTRY& e : points) {
      if (!replace && used.count(e.index)) continue;
      // Handled per point, unlike in Command: a refused point raises the count, and the loop goes
      // on with the next while the dialog stays open.
      try {
        CZqvReceiverMate mate(m_pReceiver, 0, kAutoSeedPointListDlgFactor);
        mate.SetCurRefPointId(e.id);
        mate.SetCurRefPointName(e.name);
        mate.SetCurRefPointPosGeo(e.pcGeo);
        mate.SetCurRefPointArpGeo(e.arpGeo);
        // Stores the current point in its slot, so the four setters have to come before it. Just
        // the geodetic positions are sent, as the file reader gives no others.
        mate.AddRefPoint(e.index);
        ++added;
      } catch (const pellard::CStdException&) {
        ++errors;
      }
    }
  }
  // Started before the message, so the new reading is already under way while the user looks at
  // the counts.
  OnRefresh();
  qwl::AfxMessageBox(pellard::ustring::format(AutoSeedPointListDlgLoad(IDS_FILE_IMPORTED), added, errors), pellard::MB_ICONINFORMATION);
}
