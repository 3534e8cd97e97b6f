/*
 * Builds an ordered list of messages from a tree of names read from the receiver. Tree items and
 * list rows carry integer keys into m_treeMap and m_listMap, so sorting or moving them never
 * touches the data behind them. OnInitDialog reads the families first and then adds the caller's
 * messages as rows. Menu commands, keys and the mouse share the same few methods, and a drag is
 * simply a cut followed by a paste at the drop point. OnOK collects the messages in row order.
 */
#include "tessanlib/logging/RcvMessageMulListDlg.h"

#include <algorithm>

#include "pellard/exception.h"
#include "qwl/ddx.h"
#include "qwl/menu.h"
#include "qwl/screen.h"
#include "qwl/waitcursor.h"
#include "quilmet/ListCtrlEx.h"
#include "rcvlib/mate/mate.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/ListViewportMouse.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/logging/MessageDialogsResources.h"
#include "tessanlib/logging/MessageRows.h"

namespace {

using namespace tessanlib::logging;
using corvel::zqv::MSG;
using corvel::zqv::MSG_SCHEDULE;

constexpr int kLineFillFailure = 106;
constexpr unsigned kRcvMessageMulListDlgReplyFactor = 5;
// Given to an added message when the receiver's own schedule for it cannot be read.
const MSG_SCHEDULE kRcvMessageMulListDlgDefaultSchedule(1.0f, 0.0f, 0, 0);

qwl::UINT RcvMessageMulListDlgTemplate(qwl::UINT id) {
  EnsureMessageDialogsResources();
  return id;
}

const quilmet::CContextHelpRegistar kRcvMessageMulListDlgHelp(typeid(CRcvMessageMulListDlg));

}  // namespace

// --- the list ------------------------------------------------------------------------------------

QWL_BEGIN_MESSAGE_MAP(CRcvMessageMulListDlg::CDragList, quilmet::CMFCBase<qwl::ListCtrl>)
m.OnMouse(qwl::WM_LBUTTONDOWN, &CRcvMessageMulListDlg::CDragList::OnLButtonDown);
m.OnMouse(qwl::WM_MOUSEMOVE, &CRcvMessageMulListDlg::CDragList::OnMouseMove);
m.OnMouse(qwl::WM_LBUTTONUP, &CRcvMessageMulListDlg::CDragList::OnLButtonUp);
QWL_END_MESSAGE_MAP()

void CRcvMessageMulListDlg::CDragList::PreSubclassWindow() {
  quilmet::CMFCBase<qwl::ListCtrl>::PreSubclassWindow();
  m_mouse = tessanlib::ForwardViewportMouse(*this);
}

void CRcvMessageMulListDlg::CDragList::OnLButtonDown(qwl::UINT, qwl::CPoint pt) {
  // A press on a selected row may start a drag of the selection.
  const int row = HitTest(pt);
  // Read before Default, which lets the control change the selection. HitTest gives a negative row
  // off the rows, so a press there starts no drag.
  m_pressed = row >= 0 && (GetItemState(row, qwl::LVIS_SELECTED) & qwl::LVIS_SELECTED);
  Default();
}

void CRcvMessageMulListDlg::CDragList::OnMouseMove(qwl::UINT flags, qwl::CPoint) {
  // The flag lives in the dialog, and OnLButtonUp decides by it whether the release is a drop.
  if (m_pressed && (flags & qwl::MK_LBUTTON)) m_dialog.m_dragging = true;
  Default();
}

void CRcvMessageMulListDlg::CDragList::OnLButtonUp(qwl::UINT, qwl::CPoint pt) {
  m_pressed = false;
  if (m_dialog.m_dragging) m_dialog.EndDrag(pt);
  // Cleared after every release, so that a later plain click does not move rows.
  m_dialog.m_dragging = false;
  Default();
}

// --- the dialog ----------------------------------------------------------------------------------

QWL_BEGIN_MESSAGE_MAP(CRcvMessageMulListDlg, CTessanDialog)
m.OnContextMenu(&CRcvMessageMulListDlg::OnContextMenu);
m.Command(ID_ADD_MESSAGE, &CRcvMessageMulListDlg::OnAddMessage);
m.Command(ID_EDIT_MESSAGE, &CRcvMessageMulListDlg::OnEditMessage);
m.Command(ID_DELETE_MESSAGES, &CRcvMessageMulListDlg::OnDeleteMessages);
m.Command(ID_DELETE_ALL_MESSAGES, &CRcvMessageMulListDlg::OnDeleteAllMessages);
m.Command(ID_CUT_MESSAGES, &CRcvMessageMulListDlg::OnCut);
m.Command(ID_PASTE_MESSAGES, &CRcvMessageMulListDlg::OnPaste);
m.UpdateCommand(ID_ADD_MESSAGE, &CRcvMessageMulListDlg::OnUpdateAddMessage);
m.UpdateCommand(ID_EDIT_MESSAGE, &CRcvMessageMulListDlg::OnUpdateEditMessage);
m.UpdateCommand(ID_DELETE_MESSAGES, &CRcvMessageMulListDlg::OnUpdateSelection);
m.UpdateCommand(ID_CUT_MESSAGES, &CRcvMessageMulListDlg::OnUpdateSelection);
m.UpdateCommand(ID_DELETE_ALL_MESSAGES, &CRcvMessageMulListDlg::OnUpdateDeleteAll);
m.UpdateCommand(ID_PASTE_MESSAGES, &CRcvMessageMulListDlg::OnUpdatePaste);
m.Notify(qwl::NM_DBLCLK, IDC_MSG_TREE, &CRcvMessageMulListDlg::OnTreeDoubleClick);
m.Notify(qwl::TVN_KEYDOWN, IDC_MSG_TREE, &CRcvMessageMulListDlg::OnTreeKeyDown);
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_MSG_LIST, &CRcvMessageMulListDlg::OnListActivate);
QWL_END_MESSAGE_MAP()

CRcvMessageMulListDlg::CRcvMessageMulListDlg(ReceiverPtr receiver, qwl::Window* parent, std::vector<MSG>& messages)
    : CTessanDialog(std::move(receiver), RcvMessageMulListDlgTemplate(IDD_MSG_PICKER), RcvMessageMulListDlgTemplate(IDD_MSG_PICKER_WIDE), parent, 0),
      m_messages(messages),
      m_list(*this) {
  m_dwFlags |= kCaptionOk;
  AddControl(IDC_MSG_TREE, 0, 0, 1, 0.5);
  AddControl(IDC_MSG_LIST, 0, 0.5, 1, 0.5);
}

// Defined here because destroying m_list deletes a QObject, which the header only declares.
CRcvMessageMulListDlg::~CRcvMessageMulListDlg() = default;

void CRcvMessageMulListDlg::DoDataExchange(qwl::DataExchange* pDX) {
  CTessanDialog::DoDataExchange(pDX);
  qwl::DDX_Control(pDX, IDC_MSG_TREE, m_tree);
  qwl::DDX_Control(pDX, IDC_MSG_LIST, m_list);
}

qwl::BOOL CRcvMessageMulListDlg::OnInitDialog() {
  // The base call comes first: its data exchange attaches m_tree and m_list, which the next lines
  // use.
  CTessanDialog::OnInitDialog();
  SetUpMessageList(m_list, m_images);
  m_tree.SetImageList(&m_images, qwl::TVSIL_NORMAL);
  {
    qwl::CWaitCursor wait;
    try {
      corvel::CZqvReceiverMate mate(m_pReceiver, 0, kRcvMessageMulListDlgReplyFactor);
      for (const wchar_t* family : kFamilies) FillFamily(mate, family);
    } catch (const pellard::CStdException& e) {
      // Reached by failures FillFamily does not catch itself. The dialog ends as cancelled before
      // any row is added, so the caller's messages stay as they were.
      e.ReportError(m_hWnd, pellard::MB_ICONERROR, L"RcvMessageMulListDlg", kLineFillFailure);
      EndDialog(qwl::IDCANCEL);
      return qwl::TRUE;
    }
  }
  // The caller's order is kept, and so are duplicate names; the check for a listed name is made
  // only in AddFromTree.
  for (const MSG& m : m_messages) AddRow(m);
  quilmet::CListCtrlEx::AutosizeColumns(m_list, true);
  UpdateOk();
  return qwl::TRUE;
}

void CRcvMessageMulListDlg::FillFamily(corvel::CZqvReceiverMate& mate, const wchar_t* family) {
  // A family the receiver does not know has no branch; the others are still read.
  std::vector<pellard::ustring> names;
  try {
    mate.GetMessageNames(family, names);
  } catch (const pellard::CCommException&) {
    return;
  }
  const qwl::HTREEITEM root = m_tree.InsertItem(family, 0, 0);
  // Item data 0 marks a family; message keys start at 1.
  m_tree.SetItemData(root, 0);
  for (const pellard::ustring& name : names) {
    // Family "rtcm" and name "X" give "rtcm/X", the form used for the description, for the
    // schedule query and as the message's name.
    const pellard::ustring path = pellard::ustring::format(L"%ls/%ls", family, name.c_str());
    const pellard::ustring description = MessageDescription(path);
    const qwl::HTREEITEM item = m_tree.InsertItem(
        description.empty() ? name : pellard::ustring::format(L"%ls (%ls)", name.c_str(), description.c_str()), 0, 0,
        root);
    // The map grows across families: if the first has three names they get 1 to 3, and the next
    // family starts at 4.
    const int key = static_cast<int>(m_treeMap.size()) + 1;
    m_tree.SetItemData(item, static_cast<std::uintptr_t>(key));
    m_treeMap[key] = path;
  }
  // Sorting is harmless to the lookup, as each item keeps its own key.
  m_tree.SortChildren(root);
}

// Keys count up from 0 and are not reused after a deletion, so a remembered key can never come to
// mean another message.
void CRcvMessageMulListDlg::AddRow(const MSG& message) {
  m_listMap[m_nextKey] = message;
  const int row = m_list.InsertItem(m_list.GetItemCount(), L"", 0);
  m_list.SetItemData(row, static_cast<std::uintptr_t>(m_nextKey));
  ++m_nextKey;
  FillMessageRow(m_list, row, message);
}

void CRcvMessageMulListDlg::UpdateOk() {
  GetCaptionCtrl().EnableButton(pellard::CCaptionCtrl::kButtonOK, m_listMap.empty() ? qwl::FALSE : qwl::TRUE);
}

// The rows decide the order, because m_listMap is sorted by key. With keys 0, 1, 2 and the first
// row dragged onto the last, the result follows 1, 2, 0.
std::vector<MSG> CRcvMessageMulListDlg::ListedMessages() const {
  std::vector<MSG> out;
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    const auto it = m_listMap.find(KeyOf(row));
    if (it != m_listMap.end()) out.push_back(it->second);
  }
  return out;
}

void CRcvMessageMulListDlg::OnOK() {
  // Enter reaches OK although the caption's button is disabled: an empty list would empty the
  // receiver's set.
  if (m_listMap.empty()) return;
  m_messages = ListedMessages();
  EndDialog(qwl::IDOK);
}

void CRcvMessageMulListDlg::AddFromTree(qwl::HTREEITEM item) {
  if (!item) return;
  // A family's data of 0 is not in the map, so the lookup also filters out families.
  const auto path = m_treeMap.find(static_cast<int>(m_tree.GetItemData(item)));
  if (path == m_treeMap.end()) return;  // a family
  // The map is keyed by row key, so a name has to be searched for among all entries.
  const bool listed = std::any_of(m_listMap.begin(), m_listMap.end(),
                                  [&](const auto& entry) { return entry.second.name == path->second; });
  if (listed) return;
  MSG message(path->second, kRcvMessageMulListDlgDefaultSchedule);
  {
    qwl::CWaitCursor wait;
    try {
      corvel::CZqvReceiverMate mate(m_pReceiver, 0, kRcvMessageMulListDlgReplyFactor);
      message.schedule = mate.GetMessageSchedule(path->second);
    } catch (const pellard::CStdException&) {
      // A failed query does not prevent the adding; the user can still edit the schedule.
      message.schedule = kRcvMessageMulListDlgDefaultSchedule;
    }
  }
  AddRow(message);
  UpdateOk();
}

void CRcvMessageMulListDlg::OnAddMessage() {
  AddFromTree(m_tree.GetSelectedItem());
}

void CRcvMessageMulListDlg::OnEditMessage() {
  const int row = FocusedSelectedRow(m_list);
  if (row < 0) return;
  const auto it = m_listMap.find(KeyOf(row));
  if (it == m_listMap.end()) return;
  // The editor works directly on the map's entry, so after OK only the row's texts need renewing.
  if (run_RcvMessageDlg(m_pReceiver, this, it->second) == qwl::IDOK) FillMessageRow(m_list, row, it->second);
}

void CRcvMessageMulListDlg::OnDeleteMessages() {
  if (!ConfirmDeletion(*this)) return;
  std::vector<int> rows = SelectedRows(m_list);
  // Goes from the bottom up because a deletion shifts the rows below it: with rows 1 and 3
  // selected, deleting 1 first would turn 3 into 2. The key is read before its row goes.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    m_listMap.erase(KeyOf(*row));
    m_list.DeleteItem(*row);
  }
  // The remembered cut may name rows that have just been deleted.
  m_cut.clear();
  UpdateOk();
}

void CRcvMessageMulListDlg::OnDeleteAllMessages() {
  if (!ConfirmDeletion(*this)) return;
  m_listMap.clear();
  m_list.DeleteAllItems();
  m_cut.clear();
  UpdateOk();
}

// Only the keys are remembered; the rows stay visible until Paste, so a cut that is never pasted
// loses nothing.
void CRcvMessageMulListDlg::OnCut() {
  m_cut.clear();
  for (const int row : SelectedRows(m_list)) m_cut.push_back(KeyOf(row));
}

void CRcvMessageMulListDlg::OnPaste() {
  Paste(FocusedSelectedRow(m_list));
}

// With rows A B C D, cutting A and pasting at C (position 2) gives B C A D, while cutting D and
// pasting at B (position 1) gives A D B C. The messages stay in m_listMap throughout; only rows
// are removed and inserted again.
void CRcvMessageMulListDlg::Paste(int position) {
  // The position is taken before the cut rows go, so rows cut from above land after the target.
  for (const int key : m_cut) {
    // Searched by key each time, since every deletion changes the row numbers.
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
      if (KeyOf(row) == key) {
        m_list.DeleteItem(row);
        break;
      }
    }
  }
  // Checked after the removal, which may have shortened the list: with four rows, three cut and
  // position 3, one row is left and the position becomes 1. A negative position appends.
  if (position < 0 || position > m_list.GetItemCount()) position = m_list.GetItemCount();
  for (const int key : m_cut) {
    const auto it = m_listMap.find(key);
    if (it == m_listMap.end()) continue;
    const int row = m_list.InsertItem(position, L"", 0);
    m_list.SetItemData(row, static_cast<std::uintptr_t>(key));
    FillMessageRow(m_list, row, it->second);
    // Moving on by one keeps the cut rows in their former order.
    ++position;
  }
}

void CRcvMessageMulListDlg::EndDrag(qwl::CPoint pt) {
  OnCut();
  // OnCut has removed no row yet, so the hit test still sees the list as the user does. A drop
  // below the last row gives -1 and appends.
  Paste(m_list.HitTest(pt));
}

void CRcvMessageMulListDlg::OnContextMenu(qwl::Window*, qwl::CPoint pt) {
  qwl::UINT menu = 0;
  for (const auto& [window, id] : {std::pair<qwl::Window*, qwl::UINT>{&m_list, IDR_PICKER_LIST_MENU},
                                   std::pair<qwl::Window*, qwl::UINT>{&m_tree, IDR_PICKER_TREE_MENU}}) {
    qwl::RECT r{};
    window->GetWindowRect(&r);
    // The point is compared with window rectangles, so it has to be in screen coordinates.
    if (qwl::CRect(r).PtInRect(pt)) menu = id;
  }
  if (menu == 0) return;
  quilmet::detail::ShowContextMenu(
      this, g_TessanLibApp.GetModuleState(), quilmet::MAKEINTRESOURCE(menu), pt, [](qwl::HMENU) {}, [](qwl::HMENU) {});
}

void CRcvMessageMulListDlg::OnUpdateAddMessage(qwl::CCmdUI* ui) {
  const qwl::HTREEITEM item = m_tree.GetSelectedItem();
  // Data 0 is a family, which cannot be added.
  ui->Enable(item && m_tree.GetItemData(item) != 0);
}

void CRcvMessageMulListDlg::OnUpdateEditMessage(qwl::CCmdUI* ui) {
  ui->Enable(FocusedSelectedRow(m_list) >= 0);
}

void CRcvMessageMulListDlg::OnUpdateSelection(qwl::CCmdUI* ui) {
  ui->Enable(m_list.GetSelectedCount() > 0);
}

void CRcvMessageMulListDlg::OnUpdateDeleteAll(qwl::CCmdUI* ui) {
  ui->Enable(!m_listMap.empty());
}

void CRcvMessageMulListDlg::OnUpdatePaste(qwl::CCmdUI* ui) {
  ui->Enable(!m_cut.empty());
}

void CRcvMessageMulListDlg::OnTreeDoubleClick(qwl::NMHDR*, qwl::LRESULT*) {
  AddFromTree(m_tree.GetSelectedItem());
}

void CRcvMessageMulListDlg::OnTreeKeyDown(qwl::NMHDR* hdr, qwl::LRESULT*) {
  // In Win32 the key notifications of tree and list views have the same layout, with the key right
  // after the header.
  if (reinterpret_cast<qwl::NMLVKEYDOWN*>(hdr)->wVKey == qwl::VK_SPACE) AddFromTree(m_tree.GetSelectedItem());
}

void CRcvMessageMulListDlg::OnListActivate(qwl::NMHDR*, qwl::LRESULT*) {
  OnEditMessage();
}
