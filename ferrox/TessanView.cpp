/*
 * Shows the actions of the current application mode as an icon list, runs the chosen one and keeps
 * list and connection in step. A mode's menu is turned into list items, each carrying either a
 * command number or a sub-menu handle. Activating an item opens the sub-list or looks the command
 * up in the action table and runs its row, whose result may end or renew the connection. Each
 * change of the connection calls back into the view, which drops the cached availability results
 * and rebuilds the top-level list. A reported loss takes the same way through the disconnect,
 * followed by a message box.
 */
#include "ferrox/TessanView.h"

#include <qwl/app.h>
#include <qwl/msgbox.h>
#include <qwl/screen.h>
#include <qwl/translate.h>
#include <qwl/uiwait.h>
#include <qwl/waitcursor.h>

#include <pellard/exception.h>
#include <pellard/opening.h>
#include <pellard/timeouts.h>
#include <pellard/winconst.h>

#include "corvelui/CorvelUIApp.h"
#include "ferrox/FerroxResources.h"
#include "ferrox/MainFrm.h"
#include "ferrox/ViewMessages.h"
#include "rcvlib/mate/mate.h"

namespace {

using namespace ferrox;
using Mode = CTessanGlobalSettings;

constexpr wchar_t kTessanViewSource[] = L"TessanView";
constexpr unsigned kTessanViewTimeoutFactor = 5;
// A command number above this marks a pop-up's sub-menu handle.
constexpr std::uintptr_t kLastCommand = 0xFFFF;
const std::vector<int> kIconSizes = {32, 48, 64, 96, 128, 256};

// Lets the static RequestTerminal and the sheets that call it reach the view without holding a
// pointer to it. Null while no view exists, in which case the request does nothing.
CTessanView* g_current = nullptr;

// The box of a lost connection: the mode's text (nothing for a mode without one) over owner.
int ShowLost(qwl::Window* owner, int mode) {
  const qwl::UINT text = ModeOf(mode).lostText;
  if (text == 0) return qwl::IDOK;
  const qwl::ResourceModule* program = EnsureFerroxResources();
  return qwl::ShowMessageBox(owner, program->XLoadString(text), program->XLoadString(IDS_SHORT_TITLE),
                             pellard::MB_ICONERROR);
}

// Loads the resources before the id is handed to the base class. The constructor calls it in its
// initialiser list, because the base needs the template before the constructor's body runs.
qwl::UINT TessanViewTemplate() {
  EnsureFerroxResources();
  return IDD_FORMVIEW;
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CTessanView, quilmet::CResizableFormView)
m.Notify(qwl::LVN_ITEMACTIVATE, IDC_ACTION_LIST, &CTessanView::OnActionActivate);
m.Notify(qwl::LVN_KEYDOWN, IDC_ACTION_LIST, &CTessanView::OnActionKeyDown);
m.Command(qwl::IDOK, &CTessanView::OnOk);
m.Command(qwl::IDCANCEL, &CTessanView::OnCancel);
m.Message(qwl::WM_DESTROY, &CTessanView::OnDestroy);
m.Message(qwl::WM_APP + 2, &CTessanView::OnNotice);
m.Message(WM_OPEN_TERMINAL, &CTessanView::OnOpenTerminal);
m.Message(WM_PORT_ERROR, &CTessanView::OnPortError);
m.Message(WM_CONNECTION_LOST, &CTessanView::OnConnectionLost);
m.Message(qwl::WM_HELP, &CTessanView::OnHelpMessage);
m.Message(WM_FRAME_CONTEXT_HELP, &CTessanView::OnHelpMessage);
QWL_END_MESSAGE_MAP()

CTessanView::CTessanView(CMainFrame& frame)
    : CResizableFormView(TessanViewTemplate()), m_frame(frame), m_connection(frame, *this) {
  // The callback captures this without owning it, which holds because the connection is a member
  // of the view.
  m_connection.onChanged = [this] { RefreshAfterConnection(); };
  g_current = this;
  // A window whose opening met a silent receiver says so as the watchdog does, once.
  pellard::opening::SetSilentReport([](void* owner) {
    // The owner arrives as a bare pointer that may be a window handle or the address of a window
    // object, so both lookups are tried, the handle first.
    qwl::Window* w = qwl::Window::FromHandle(reinterpret_cast<qwl::HWND>(owner));
    if (!w) w = qwl::Window::FromObjectAddress(owner);
    return ShowLost(w, CTessanGlobalSettings::Ref().GetApplicationMode());
  });
}

CTessanView::~CTessanView() {
  // A later view may have taken over g_current and the silent report; then this destructor must
  // leave both alone.
  if (g_current == this) {
    g_current = nullptr;
    pellard::opening::SetSilentReport(nullptr);
  }
}

void CTessanView::DoDataExchange(qwl::DataExchange* pDX) {
  qwl::DDX_Control(pDX, IDC_ACTION_LIST, m_list);
}

void CTessanView::OnInitialUpdate() {
  CResizableFormView::OnInitialUpdate();
  // One and a half times the system icon: a metric of 32 asks for 48, which is one of the sizes in
  // kIconSizes.
  const int wanted = pellard::GetSystemMetrics(qwl::SM_CXICON) * 3 / 2;
  const int size = pellard::CIcon::FindBestIconSize(wanted, kIconSizes);
  // The table and the image list are built once; a repeated initial update finds m_actions filled
  // and skips this.
  if (m_actions.empty() && m_imageList.Create(size, size, qwl::ILC_COLOR32 | qwl::ILC_MASK, 1, 1)) {
    // Rows with the same icon share one image. The key includes the module, since the same id can
    // name different icons in the two modules. A failed load is remembered as -1 and not tried
    // again for the next row.
    std::map<std::pair<bool, qwl::UINT>, int> images;
    for (const ActionRow& row : ActionRows()) {
      const std::pair<bool, qwl::UINT> key{row.sharedIcon, row.icon};
      auto found = images.find(key);
      if (found == images.end()) {
        pellard::CIcon icon;
        const qwl::ResourceModule* module = row.sharedIcon ? g_Mossbank.GetHandle() : EnsureFerroxResources();
        const int index = icon.LoadFromResource(module, row.icon, size) ? m_imageList.Add(icon.icon()) : -1;
        found = images.emplace(key, index).first;
      }
      // The entry points at the table's row and does not copy it, so the rows must outlive the
      // view.
      m_actions[row.command] = {found->second, &row};
    }
    m_list.SetImageList(&m_imageList, qwl::LVSIL_NORMAL);
  }
  m_list.SetExtendedStyle(0x48);
  // Touch-sized cells: room for the label under each icon and between neighbours.
  const int spacing = pellard::GetSystemMetrics(qwl::SM_CXICON) * 22 / 10;
  // With an icon metric of 32 the cell is 32 * 22 / 10 = 70 pixels in each direction, rounded
  // down.
  m_list.SetIconSpacing(spacing, spacing);
  if (!GetCaptionCtrl().m_hWnd) GetCaptionCtrl().Create(this, 0, EnsureFerroxResources(), 0);
  Layout();
  ShowPortState(nullptr);
}

// A size message can come before the list control is bound, hence the test of its handle. The list
// gets the client area below the caption bar, or all of it without one.
void CTessanView::Layout() {
  if (!m_list.m_hWnd) return;
  qwl::CRect client;
  GetClientRect(&client);
  const int top = GetCaptionCtrl().m_hWnd ? GetCaptionCtrl().GetHeight() : 0;
  m_list.MoveWindow(qwl::CRect(0, top, client.Width(), client.Height()), qwl::TRUE);
}

// The caption bar sees each message first and can end its handling. The list is laid out after the
// base class has dealt with WM_SIZE, so it has the last word on its own position.
qwl::LRESULT CTessanView::WindowProc(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam) {
  qwl::LRESULT result = 0;
  if (pellard::CCaptionEnabledWindow::OnWindowProc(msg, wParam, lParam, result)) return result;
  result = CResizableFormView::WindowProc(msg, wParam, lParam);
  if (msg == qwl::WM_SIZE) Layout();
  return result;
}

// Disconnecting comes first because it can call RefreshAfterConnection, which refills the list
// from m_actionMenu. The items hold handles of that menu's sub-menus, and m_parents and
// m_shownMenu point into it, so they are cleared together with it. A mode outside the range ends
// here with an empty list.
void CTessanView::LoadActionMenu(int mode) {
  m_connection.Disconnect(false);
  if (m_list.m_hWnd) m_list.DeleteAllItems();
  m_actionMenu.reset();
  m_parents.clear();
  m_shownMenu = nullptr;
  if (mode < Mode::SimpleTerminal || mode > Mode::FrequencyEditing) return;
  m_actionMenu = qwl::LoadMenu(EnsureFerroxResources(), ModeOf(mode).actionMenu);
  if (!m_actionMenu) return;
  qwl::MenuModel* top = m_actionMenu->GetSubMenu(0);
  if (!top) return;
  // The texts are translated before the list is filled, as FillActionList takes them from the
  // menu's items.
  pellard::XlateMenu(m_actionMenu.get());
  FillActionList(top);
  ShowPortState(m_connection.IsConnected() ? m_connection.Port()->GetAddress() : nullptr);
}

void CTessanView::FillActionList(qwl::MenuModel* menu) {
  if (!m_list.m_hWnd) return;
  m_list.DeleteAllItems();
  if (!menu) return;
  // The availability questions of a list are one opening: a silent receiver costs one time-out.
  const pellard::COpening opening;
  m_shownMenu = menu;
  const bool folders = CTessanGlobalSettings::Ref().GetApplicationMode() == Mode::FrequencyEditing;
  for (int pos = 0; pos < menu->GetMenuItemCount(); ++pos) {
    const auto& item = menu->Items()[static_cast<std::size_t>(pos)];
    if (item.IsSeparator()) continue;
    qwl::MenuModel* sub = menu->GetSubMenu(pos);
    const int command = sub ? kPopupCommand : static_cast<int>(menu->GetMenuItemID(pos));
    const auto entry = m_actions.find(command);
    int image = -1;
    // Images are numbered in the order in which ActionRows() first uses them, so 0 and 1 depend on
    // the first icons of that table. Reordering its rows can change the picture of the folders.
    if (entry != m_actions.end()) image = command == kPopupCommand ? (folders ? 1 : 0) : entry->second.image;
    std::uintptr_t value = static_cast<std::uintptr_t>(command);
    if (sub) {
      // Activate casts this value back to a menu pointer and tells it from a command by its being
      // above kLastCommand. The parent is noted here for Back.
      value = sub->Handle();
      m_parents[sub] = menu;
    } else if (entry != m_actions.end() && !IsAvailable(*entry->second.row)) {
      // Only a command with a row can be hidden. One without a row is listed with image -1, and
      // activating it leaves the connection as it is.
      continue;
    }
    // The list's own count gives the position, because skipped items leave gaps in pos: for an
    // action, a separator and another action, the last has pos 2 but index 1.
    const int index = m_list.InsertItem(m_list.GetItemCount(), item.text, image);
    m_list.SetItemData(index, value);
  }
}

// Answers from the cache where it can, since a test may have to ask the receiver. A test that
// throws stores nothing, so the next filling asks again.
bool CTessanView::IsAvailable(const ActionRow& row) {
  if (!row.test) return true;
  const auto cached = m_availability.find(row.command);
  if (cached != m_availability.end()) return cached->second;
  const bool available = row.test({m_connection.Receiver(), m_connection.StopEvent(), this});
  m_availability[row.command] = available;
  return available;
}

// The top menu has no entry in m_parents, as only sub-menus are entered there; that is how the top
// is recognised.
bool CTessanView::Back() {
  const auto parent = m_parents.find(m_shownMenu);
  if (parent == m_parents.end()) return false;
  FillActionList(parent->second);
  return true;
}

void CTessanView::ShowPortState(std::shared_ptr<const corvel::IPortAddr> address) {
  // Worked out before the next line moves the address away and leaves the pointer null.
  const bool enabled = address != nullptr || CTessanGlobalSettings::Ref().GetApplicationMode() == Mode::FrequencyEditing;
  m_frame.SetPortAddress(std::move(address));
  m_frame.Invalidate();
  if (m_list.m_hWnd) m_list.EnableWindow(enabled ? qwl::TRUE : qwl::FALSE);
}

// The cache must be emptied before the list is filled, or the tests' answers for the previous
// connection would be shown. The filling starts from the top menu, so an open sub-list is left.
void CTessanView::RefreshAfterConnection() {
  m_availability.clear();
  ShowPortState(m_connection.IsConnected() ? m_connection.Port()->GetAddress() : nullptr);
  if (m_actionMenu) FillActionList(m_actionMenu->GetSubMenu(0));
}

void CTessanView::RequestTerminal() {
  // SendMessage returns after the message has been handled, so the caller waits until OpenTerminal
  // is done.
  if (g_current) g_current->SendMessage(WM_OPEN_TERMINAL, 0, 0);
}

void CTessanView::OnActionActivate(qwl::NMHDR*, qwl::LRESULT* result) {
  Activate();
  if (result) *result = 0;
}

// Space opens the selected action as Enter does, as a desktop's lists of things to open do.
void CTessanView::OnActionKeyDown(qwl::NMHDR* hdr, qwl::LRESULT* result) {
  if (reinterpret_cast<qwl::NMLVKEYDOWN*>(hdr)->wVKey == qwl::VK_SPACE) Activate();
  if (result) *result = 0;
}

void CTessanView::OnOk() {
  Activate();
}

// Closing is asked of the parent, so the view itself is not dismissed as a dialog would be.
void CTessanView::OnCancel() {
  if (qwl::Window* parent = GetParent()) parent->SendMessage(qwl::WM_CLOSE);
}

void CTessanView::Activate() {
  const int index = m_list.GetNextItem(-1, qwl::LVNI_SELECTED | qwl::LVNI_FOCUSED);
  if (index < 0) return;
  const std::uintptr_t value = m_list.GetItemData(index);
  // From the row's launch until its window runs, and its closing and the report of what failed.
  const pellard::COpening opening;
  try {
    // 1 leaves the connection alone, so opening a folder neither disconnects nor reconnects.
    int result = 1;
    if (value > kLastCommand) {
      FillActionList(reinterpret_cast<qwl::MenuModel*>(value));
    } else if (const auto entry = m_actions.find(static_cast<int>(value)); entry != m_actions.end()) {
      result = Dispatch(*entry->second.row);
    }
    // The refresh after either step rebuilds the list, so index and its item data are no longer
    // used from here on.
    if (result == 4) {
      m_connection.Disconnect(false);
      m_connection.Connect(false);
    } else if (result == 3) {
      qwl::CWaitCursor wait;
      m_connection.Disconnect(false);
    }
  } catch (const pellard::CStdException& e) {
    e.ReportError(m_hWnd, pellard::MB_ICONERROR, kTessanViewSource, 0);
  } catch (...) {
    // Nothing outside the library's family is expected from a window; the view stays usable.
  }
  // A window that suspended the receiver and did not resume it (it threw) gives it back.
  try {
    // Fetched afresh because the steps above may have closed the connection or made a new one; the
    // pointer is null without a receiver.
    const auto& receiver = m_connection.Receiver();
    if (receiver && receiver->IsSuspended() &&
        CTessanGlobalSettings::Ref().GetApplicationMode() == Mode::ReceiverManaging) {
      receiver->Resume();
    }
  } catch (const pellard::CStdException&) {
  }
}

// Returns the window's own result, which Activate reads for 3 and 4. Rows that open no window
// return 1.
int CTessanView::Dispatch(const ActionRow& row) {
  const auto& receiver = m_connection.Receiver();
  switch (row.activation) {
    case Activation::None:
    case Activation::Popup:
      return 1;
    case Activation::Back:
      Back();
      return 1;
    case Activation::Terminal:
      return static_cast<int>(SendMessage(WM_OPEN_TERMINAL, 0, 0));
    case Activation::Receiver:
      return row.onReceiver(receiver, this);
    case Activation::Parent:
      return row.onParent(this);
    case Activation::SimManagement: {
      // The model decides the dialog; a receiver slow to say it leaves the view painting.
      const bool nodeFamily = qwl::UiWait::WhilePainting([&] {
        corvel::CZqvReceiverMate mate(receiver, m_connection.StopEvent(), 0, kTessanViewTimeoutFactor);
        return mate.IsNodeW8() || mate.IsWQ7();
      });
      return nodeFamily ? run_NodeW8_SIMDlg(receiver, this) : run_ArvexQ4Plus_SIMDlg(receiver, this);
    }
    case Activation::Firmware: {
      // The watchdog keeps off the device while the wizard works on it; a check that holds the
      // lock is waited for only as long as the UI thread may wait.
      pellard::CLocker locked(m_connection.Lock(), pellard::Timeouts::kUiJoinMs);
      return run_UpdateFirmwareWizard(m_connection.Port(), receiver, m_connection.ReceiverPort(), this);
    }
    case Activation::BluetoothLE:
      return run_BluetoothSmartPS(receiver, this, &CTessanView::RequestTerminal);
    case Activation::ModemSettings:
      return run_UniversalModemPS(m_connection.Modem(), this, &CTessanView::RequestTerminal);
  }
  return 1;
}

// Disconnects while the list and the view's window still exist, because the refresh that follows a
// disconnect uses them. An error is dropped so that the default handling of the message still
// runs.
void CTessanView::OnDestroy() {
  try {
    m_connection.Disconnect(false);
  } catch (const pellard::CStdException&) {
  }
  Default();
}

qwl::LRESULT CTessanView::OnOpenTerminal(qwl::WPARAM, qwl::LPARAM) {
  return m_connection.OpenTerminal();
}

qwl::LRESULT CTessanView::OnPortError(qwl::WPARAM, qwl::LPARAM) {
  AnnounceLoss();
  return 0;
}

qwl::LRESULT CTessanView::OnConnectionLost(qwl::WPARAM, qwl::LPARAM) {
  AnnounceLoss();
  return 0;
}

// The port's own error and the watchdog's finding are one loss: whichever comes first ends the
// connection and says so; the other, like one after a disconnect of the user's, finds it down.
void CTessanView::AnnounceLoss() {
  if (!m_connection.IsConnected()) return;
  const int mode = CTessanGlobalSettings::Ref().GetApplicationMode();
  // The connection is closed before the box appears. The box runs a message loop, so the second
  // report of the same loss can arrive while it is open; it then finds no connection and shows no
  // second box.
  m_connection.Disconnect(true);
  ShowLost(this, mode);
}

qwl::LRESULT CTessanView::OnHelpMessage(qwl::WPARAM wParam, qwl::LPARAM lParam) {
  return m_frame.SendMessage(WM_FRAME_CONTEXT_HELP, wParam, lParam);
}

bool CTessanView::OnBnClicked(qwl::UINT button) {
  // Other buttons are declined with false and leave the frame as it is.
  if (button != 1) return false;
  qwl::SHFullScreen(m_frame.m_hWnd, 0x15);
  return true;
}
