/*
 * Ties a Qt main window to the command routing of the window layer, and keeps the pane sizes of
 * splitters in the settings. A menu model and an accelerator table meet in ShowKeys, which writes
 * each key's text into the model whichever of the two is set last. A shortcut posts WM_COMMAND to
 * the frame, and OnCommand then tries the view before the frame's own handlers. The menu bar,
 * status panes and shortcuts are built on the Qt window, so Create has to run before the calls
 * that set them.
 */
#include "qwl/frame.h"

#include <pellard/registry.h>

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>

#include "qwl/keys.h"

namespace qwl {

namespace {
class FrameMainWindow : public QMainWindow {
 public:
  using QMainWindow::QMainWindow;
};

// The modifier flags are or-ed onto the Qt key: FCONTROL | FSHIFT with 'S' gives Ctrl+Shift+S.
QKeySequence SequenceOf(const Accelerator& a) {
  int key = QtKeyFromVirtualKey(a.key);
  if (a.modifiers & FSHIFT) key |= Qt::SHIFT;
  if (a.modifiers & FCONTROL) key |= Qt::CTRL;
  if (a.modifiers & FALT) key |= Qt::ALT;
  return QKeySequence(key);
}
// Each command of the menu bound to a key shows the key, as the menus of every desktop program do.
void ShowKeys(MenuModel* menu, const std::vector<Accelerator>& table) {
  if (!menu) return;
  menu->ForEach([&](MenuModel::Item& item) {
    if (item.sub || item.IsSeparator()) return;
    // Cleared first, so a command whose binding is gone from the new table stops showing its old
    // key. When two entries name one command, the later one is shown.
    item.key.clear();
    for (const Accelerator& a : table) {
      if (a.command == item.id) item.key = pellard::ustring(SequenceOf(a).toString(QKeySequence::NativeText).toStdWString());
    }
  });
}
}  // namespace

FrameWindow::FrameWindow() = default;
FrameWindow::~FrameWindow() = default;

QMainWindow* FrameWindow::mainWindow() const {
  return qobject_cast<QMainWindow*>(GetWidget());
}

BOOL FrameWindow::Create(std::wstring_view title, const RECT& rect) {
  if (m_hWnd) return FALSE;
  auto* w = new FrameMainWindow;
  w->setWindowTitle(ToQ(title));
  w->setGeometry(CRect(rect).toQRect());
  Attach(w, 0, WS_OVERLAPPED | WS_VISIBLE);
  return TRUE;
}

void FrameWindow::SetMenu(std::shared_ptr<MenuModel> menu) {
  m_menu = std::move(menu);
  // Must come before the pop-ups are built below, so that the items they are made from already
  // carry their key texts.
  ShowKeys(m_menu.get(), m_accelerators);
  QMainWindow* w = mainWindow();
  if (!w) return;
  QMenuBar* bar = w->menuBar();
  bar->clear();
  if (!m_menu) return;
  for (int i = 0; i < m_menu->GetMenuItemCount(); ++i) {
    const MenuModel::Item& item = m_menu->Items()[static_cast<std::size_t>(i)];
    // The bar takes only items with a submenu; a plain command at the top level of the model is
    // passed over.
    if (!item.sub) continue;
    QMenu* popup = BuildQMenu(item.sub.get(), this, bar);
    popup->setTitle(ToQ(item.text));
    bar->addMenu(popup);
  }
}

void FrameWindow::SetView(Window* view) {
  // The view is kept as a handle and looked up again by GetActiveView on each use, so callers have
  // to expect null there.
  m_view = view ? view->m_hWnd : nullptr;
  if (QMainWindow* w = mainWindow(); w && view && view->GetWidget()) w->setCentralWidget(view->GetWidget());
}

Window* FrameWindow::GetActiveView() const {
  return FromHandle(m_view);
}

void FrameWindow::SetAccelerators(std::vector<Accelerator> table) {
  m_accelerators = std::move(table);
  ShowKeys(m_menu.get(), m_accelerators);
  QWidget* w = GetWidget();
  if (!w) return;
  // The previous table's shortcuts are recognised by their object name, which leaves other
  // shortcuts of the window alone. They have to go before the new ones are made: with two enabled
  // shortcuts on one key sequence, Qt reports an ambiguous activation and does not emit activated.
  for (QShortcut* s : w->findChildren<QShortcut*>(QStringLiteral("qwl_accelerator"))) delete s;
  for (const Accelerator& a : m_accelerators) {
    auto* s = new QShortcut(SequenceOf(a), w);
    s->setObjectName(QStringLiteral("qwl_accelerator"));
    s->setContext(Qt::WindowShortcut);
    // The lambda outlives this loop, so it takes the handle and the command by value and looks the
    // frame up when the key is pressed. Posting lets the key event finish before the command runs.
    const HWND h = m_hWnd;
    const UINT command = a.command;
    QObject::connect(s, &QShortcut::activated, w, [h, command] {
      if (Window* f = Window::FromHandle(h)) f->PostMessage(WM_COMMAND, MAKEWPARAM(command, 1), 0);
    });
  }
}

void FrameWindow::SetStatusPanes(const std::vector<int>& widths) {
  QMainWindow* w = mainWindow();
  if (!w) return;
  QStatusBar* bar = w->statusBar();
  bar->setObjectName(ControlObjectName(0xE801));
  // Old panes are deleted at once, because SetPaneText and GetPaneText find a pane by its name and
  // a leftover "pane_0" could be found instead of the new one.
  for (QLabel* l : bar->findChildren<QLabel*>()) delete l;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    auto* pane = new QLabel(bar);
    pane->setObjectName(QStringLiteral("pane_%1").arg(i));
    // Widths {-1, 80} give pane_0 a stretch factor of 1 and no fixed width, and pane_1 a fixed 80
    // pixels with no stretch.
    if (widths[i] >= 0) pane->setFixedWidth(widths[i]);
    bar->addPermanentWidget(pane, widths[i] < 0 ? 1 : 0);
  }
}

void FrameWindow::SetPaneText(int pane, std::wstring_view text) {
  QMainWindow* w = mainWindow();
  if (!w) return;
  if (auto* l = w->statusBar()->findChild<QLabel*>(QStringLiteral("pane_%1").arg(pane)))
    l->setText(ToQ(text));
}

pellard::ustring FrameWindow::GetPaneText(int pane) const {
  QMainWindow* w = mainWindow();
  if (!w) return {};
  auto* l = w->statusBar()->findChild<QLabel*>(QStringLiteral("pane_%1").arg(pane));
  return l ? FromQ(l->text()) : pellard::ustring();
}

BOOL FrameWindow::OnCmdMsg(UINT id, int code, CCmdUI* ui) {
  // The active view gets the command first, as the platform's frames route them.
  if (Window* view = GetActiveView(); view && view->OnCmdMsg(id, code, ui)) return TRUE;
  return Window::OnCmdMsg(id, code, ui);
}

bool FrameWindow::HasCommandHandler(UINT id) const {
  if (Window* view = GetActiveView(); view && view->HasCommandHandler(id)) return true;
  return Window::HasCommandHandler(id);
}

BOOL FrameWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A zero lParam means a menu or accelerator command; a control's notification carries its window
  // there and goes straight to the base class. The view is called with code 0, so it sees an
  // accelerator (code 1) just like a menu choice. If it has no handler or returns FALSE, the frame
  // gets the original wParam.
  if (lParam == 0) {
    Window* view = GetActiveView();
    if (view && view->HasCommandHandler(LOWORD(wParam)) &&
        view->OnCommand(MAKEWPARAM(LOWORD(wParam), 0), 0)) {
      return TRUE;
    }
  }
  return Window::OnCommand(wParam, lParam);
}

// --- SplitterWnd -----------------------------------------------------------------------------------
QSplitter* SplitterWnd::splitter() const {
  return qobject_cast<QSplitter*>(GetWidget());
}

// A QSplitter divides in one direction only, so either rows or cols must be 1: 1 x 3 and 3 x 1 are
// accepted, 2 x 2 is refused. The parent needs its widget already.
BOOL SplitterWnd::CreateStatic(Window* parent, int rows, int cols, int id) {
  if (m_hWnd || !parent || !parent->GetWidget() || rows < 1 || cols < 1 || (rows > 1 && cols > 1))
    return FALSE;
  m_rows = rows;
  m_cols = cols;
  auto* s = new QSplitter(rows > 1 ? Qt::Vertical : Qt::Horizontal, parent->GetWidget());
  s->setChildrenCollapsible(false);
  // Empty placeholders give the splitter its full number of cells from the start, so SetPane can
  // fill them in any order by index.
  for (int i = 0; i < rows * cols; ++i) s->addWidget(new QWidget(s));
  Attach(s, id, WS_CHILD | WS_VISIBLE);
  s->show();
  return TRUE;
}

BOOL SplitterWnd::SetPane(int row, int col, Window* pane) {
  QSplitter* s = splitter();
  // Cells count row by row: (0, 2) of a 1 x 3 splitter and (2, 0) of a 3 x 1 splitter are both
  // index 2.
  const int index = row * m_cols + col;
  if (!s || !pane || !pane->GetWidget() || index < 0 || index >= s->count()) return FALSE;
  QWidget* old = s->replaceWidget(index, pane->GetWidget());
  // Only a widget without a Window object of its own, such as a placeholder from CreateStatic, is
  // deleted; a replaced window is left to its owner.
  if (old && !Window::FromWidgetExact(old)) old->deleteLater();
  pane->GetWidget()->show();
  return TRUE;
}

std::vector<int> SplitterWnd::GetSizes() const {
  QSplitter* s = splitter();
  std::vector<int> out;
  if (s) {
    for (int v : s->sizes()) out.push_back(v);
  }
  return out;
}

void SplitterWnd::SetSizes(const std::vector<int>& sizes) {
  if (QSplitter* s = splitter()) s->setSizes(QList<int>(sizes.begin(), sizes.end()));
}

void SplitterWnd::SaveSizes(std::wstring_view section, std::wstring_view name) const {
  pellard::ustring key;
  if (!pellard::RegGetDefaultKeyName(nullptr, nullptr, section, key)) return;
  // One value is written per existing pane; without a splitter the list is empty and nothing is
  // stored.
  const std::vector<int> sizes = GetSizes();
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key,
                           pellard::ustring::format(L"%ls#%d", name, static_cast<int>(i)),
                           static_cast<std::uint32_t>(sizes[i]));
  }
}

bool SplitterWnd::LoadSizes(std::wstring_view section, std::wstring_view name) {
  pellard::ustring key;
  if (!pellard::RegGetDefaultKeyName(nullptr, nullptr, section, key)) return false;
  // Starting from the current sizes fixes the number of values to read and keeps the size of a
  // pane that has none stored: with {100, 200} and only "#1" stored as 300, the result is {100,
  // 300}. The panes must therefore exist before loading.
  std::vector<int> sizes = GetSizes();
  bool any = false;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    std::uint32_t v = 0;
    if (pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key,
                             pellard::ustring::format(L"%ls#%d", name, static_cast<int>(i)), v, 0)) {
      sizes[i] = static_cast<int>(v);
      any = true;
    }
  }
  // With nothing stored the layout is left untouched, and false tells the caller so.
  if (any) SetSizes(sizes);
  return any;
}

}  // namespace qwl
