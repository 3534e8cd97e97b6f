// qwl::Window: the object behind every window of the system (dialogs, pages, sheets, controls).
//
// As on the platform the system was written for, the C++ object and its window are separate: the
// object lives on (on a launcher's stack, as a dialog member) while its window is created and
// destroyed. The window is a Qt widget; the object holds it through a handle (HWND) that stays
// comparable after the window is gone and is never reused. IsWindow is false afterwards, posts to
// it are dropped, and messages sent to it do nothing.
//
// Every control carries its control id as its widget's objectName ("id_<n>"), so code and tests
// address controls by the ids of the dialog tables.
//
// Messages: WindowProc(msg, wParam, lParam) dispatches through the class's message map; a message
// nobody handles goes to DefWindowProc, which gives the standard behaviour (texts, fonts, focus,
// closing). SendMessage is a direct, re-entrant call; PostMessage queues (see messages.h). Qt
// events of the widget arrive as the corresponding messages (WM_SIZE, WM_KEYDOWN, WM_CONTEXTMENU,
// WM_PAINT, ...); a handler replaces Qt's own handling unless it calls Default().
//
// Exceptions thrown by handlers that run from the event loop never cross Qt: they end the
// innermost modal loop and are raised again from its DoModal after the window is destroyed
// (modal.h); outside any modal loop they are reported with ReportError.
//
// Thread safety: a Window and its widget belong to the UI thread. Only PostMessage (and the free
// PostMessage/IsWindow functions) may be called from other threads.
#pragma once

#include <qwl/messages.h>
#include <qwl/qtext.h>
#include <qwl/wintypes.h>

#include <pellard/ustring.h>

#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

class QPainter;

namespace qwl {

struct ControlTemplate;

class Window {
 public:
  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window's handle while it exists, else null. Public as on the platform (code compares it).
  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }
  QWidget* GetWidget() const { return m_widget.data(); }

  // The live window of a handle (null when there is none). UI thread only.
  static Window* FromHandle(HWND hwnd);
  // The window that owns widget or, failing that, its nearest ancestor that has one.
  static Window* FromWidget(const QWidget* widget);
  // The window whose widget is exactly widget.
  static Window* FromWidgetExact(const QWidget* widget);
  // The window object whose address (as the most-derived object or as Window) is p, while it lives.
  static Window* FromObjectAddress(const void* p);
  // Any thread: whether the handle names a live window.
  static bool IsWindow(HWND hwnd);
  bool IsWindow() const { return IsWindow(m_hWnd); }

  // --- identity and tree ------------------------------------------------------------------------
  int GetDlgCtrlID() const { return m_ctrlId; }
  int SetDlgCtrlID(int id);
  // The nearest ancestor window (null for a top-level window without owner).
  Window* GetParent() const;
  // The top-level window that holds this one (itself when it is top-level).
  Window* GetTopLevelParent() const;
  // The owner of a top-level window (the window it was opened over), else the parent.
  Window* GetOwner() const;
  void SetOwner(Window* owner) { m_owner = owner ? owner->m_hWnd : nullptr; }
  bool IsChild(const Window* other) const;
  // A direct child by control id (null when none).
  Window* GetDlgItem(int id) const;
  // Direct children in creation order.
  std::vector<Window*> GetChildren() const;
  // Every descendant, parents before their children; stops when fn returns false.
  void EnumChildWindows(const std::function<bool(Window*)>& fn) const;

  // --- text, visibility, state ------------------------------------------------------------------
  // Sets the text; does nothing when it is already equal (no change notification, no repaint).
  void SetWindowText(std::wstring_view text);
  pellard::ustring GetWindowText() const;
  int GetWindowTextLength() const { return static_cast<int>(GetWindowText().size()); }
  void SetDlgItemText(int id, std::wstring_view text);
  pellard::ustring GetDlgItemText(int id) const;
  // The number in a child's text, as the platform reads it (blanks, sign when isSigned).
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  BOOL ShowWindow(int cmd);
  bool IsWindowVisible() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  bool IsWindowEnabled() const;
  void ShowDlgItem(int id, bool show);
  void EnableDlgItem(int id, bool enable);
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  void CheckRadioButton(int first, int last, int check);
  // The checked radio button between first and last, 0 when none.
  int GetCheckedRadioButton(int first, int last) const;

  // --- styles ------------------------------------------------------------------------------------
  DWORD GetStyle() const { return m_style; }
  DWORD GetExStyle() const { return m_exStyle; }
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

  // --- geometry -----------------------------------------------------------------------------------
  void GetWindowRect(RECT* r) const;  // screen coordinates
  void GetClientRect(RECT* r) const;  // (0, 0, width, height)
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(const RECT& r, BOOL repaint = TRUE) {
    MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
  }
  BOOL SetWindowPos(const Window* insertAfter, int x, int y, int cx, int cy, UINT flags);
  // The widget that holds the window's place in its parent, which MoveWindow and SetWindowPos
  // place: the frame that scrolls the window when one holds it (scrollframe.h), else its own.
  QWidget* GetPlacedWidget() const;
  void ClientToScreen(POINT* p) const;
  void ScreenToClient(POINT* p) const;
  void ClientToScreen(RECT* r) const;
  void ScreenToClient(RECT* r) const;
  // Centres over the owner (or alternate), kept inside the screen.
  void CenterWindow(Window* alternate = nullptr);
  void Invalidate(BOOL erase = TRUE);
  void UpdateWindow();
  void SetRedraw(BOOL redraw = TRUE);

  // --- focus and fonts ----------------------------------------------------------------------------
  Window* SetFocus();
  static Window* GetFocus();
  void SetFont(const QFont& font, BOOL redraw = TRUE);
  QFont GetFont() const;

  // --- messages -----------------------------------------------------------------------------------
  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
  LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  // Sends msg to every descendant (WM_SETFONT to all, for example).
  void SendMessageToDescendants(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);

  virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // The standard handling of a message (texts, fonts, closing, passing help and context-menu
  // requests to the parent).
  virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // Inside a handler of a Qt-originated message: lets Qt's own handling run now.
  LRESULT Default();
  // Offered every key and mouse message before it is handled; TRUE consumes it. The layer walks
  // from the target window up through its ancestors.
  virtual BOOL PreTranslateMessage(MSG* msg);

  virtual BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A reflected WM_COMMAND or WM_NOTIFY offered to the control that sent it; TRUE: handled.
  virtual BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Command routing: runs the command handler of id (code 0) or, with ui, its update handler.
  virtual BOOL OnCmdMsg(UINT id, int code, CCmdUI* ui);
  // Whether the map chain has a command handler for id.
  virtual bool HasCommandHandler(UINT id) const;
  // Whether the map chain lists msg.
  bool HasMessageHandler(UINT msg) const;

  static const MessageMap* GetThisMessageMap();
  virtual const MessageMap* GetMessageMap() const;

  // --- timers (see timers.h) -----------------------------------------------------------------------
  std::uintptr_t SetTimer(std::uintptr_t id, UINT elapseMs);
  BOOL KillTimer(std::uintptr_t id);

  // --- creation and destruction ------------------------------------------------------------------
  // Makes this object the owner of a new plain child surface (a custom control).
  BOOL CreateChild(Window* parent, int id, const RECT& rect, DWORD style = WS_CHILD | WS_VISIBLE);
  // Takes over an existing widget (the platform's subclassing); the widget must have no window yet.
  BOOL Attach(QWidget* widget, int ctrlId, DWORD style = 0, DWORD exStyle = 0);
  // Hands over a control of parent with the given id to this object.
  BOOL SubclassDlgItem(int id, Window* parent);
  // Destroys the window: WM_DESTROY to this window and every descendant, parents first; timers
  // killed; then the handles are invalidated, children first (WM_NCDESTROY), and the widgets go.
  virtual BOOL DestroyWindow();
  // Called when the window has been destroyed (after WM_NCDESTROY); default: nothing.
  virtual void PostNcDestroy() {}
  // Called after a widget was attached to this object (set styles, fonts, images here).
  virtual void PreSubclassWindow() {}
  // Called after ModifyStyle changed the style word (controls apply the bits they know).
  virtual void OnStyleChanged(DWORD oldStyle) { (void)oldStyle; }
  // Keeps a child object the layer made for a template control alive as long as this object;
  // returns it.
  Window* AdoptChild(std::unique_ptr<Window> child);
  // Builds the widget for a template control bound to this object. The default makes the
  // widget of the template's registered class and style (CreateStandardControlWidget).
  virtual QWidget* CreateControlWidget(const ControlTemplate& tmpl, QWidget* parent);

  // --- painting -----------------------------------------------------------------------------------
  // Paints the window's own surface (plain child surfaces and dialogs); called inside the paint
  // event of WM_PAINT handlers through CPaintDC.
  QPainter* ActivePainter() const { return m_painter; }

  // --- boxes ------------------------------------------------------------------------------------
  int MessageBox(std::wstring_view text, std::wstring_view caption = {}, UINT type = pellard::MB_OK);

  // "class " and the qualified name of the object's most-derived class.
  pellard::ustring GetRuntimeClassName() const;
  // The class name and, while the window exists, its title in quotes (for hang reports).
  std::string DiagnosticName() const;

 protected:
  // Registers widget under a new handle owned by this object (used by every creation path).
  HWND AttachWidgetInternal(QWidget* widget, int ctrlId, DWORD style, DWORD exStyle);
  // The messages of WM_GETTEXT/WM_SETTEXT reach these; controls override them.
  virtual pellard::ustring GetTextInternal() const;
  virtual void SetTextInternal(std::wstring_view text);
  // Sends a notification to the parent: WM_COMMAND (id, code) with this window as source.
  void NotifyParent(UINT code);
  // Sends a WM_NOTIFY to the parent with hdr filled in from this window; returns the answer.
  LRESULT NotifyParent(NMHDR& hdr, UINT code);

 private:
  friend class WindowInternals;
  friend class CPaintDC;
  void DetachWidget();
  void RunDestroy();
  void CollectTree(std::vector<Window*>& order);

  QPointer<QWidget> m_widget;
  int m_ctrlId = 0;
  HWND m_owner = nullptr;
  DWORD m_style = 0;
  DWORD m_exStyle = 0;
  bool m_destroying = false;
  QPainter* m_painter = nullptr;
  std::shared_ptr<bool> m_life;
  std::vector<std::unique_ptr<Window>> m_ownedChildren;
};

// A painter for the window inside its WM_PAINT handler.
class CPaintDC {
 public:
  explicit CPaintDC(Window* wnd);
  ~CPaintDC();
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;
  QPainter& painter() { return *m_painter; }
  QPainter* operator->() { return m_painter; }
  bool IsValid() const { return m_painter != nullptr; }

 private:
  Window* m_wnd;
  QPainter* m_painter = nullptr;
  bool m_owned = false;
};

// The widget of a template control: the widget of its registered window class (windowclass.h)
// or, for a class nobody registered, a plain surface.
QWidget* CreateStandardControlWidget(const ControlTemplate& tmpl, QWidget* parent);

// A plain surface widget whose events reach its window: dialogs, pages, sheets and custom
// controls are built on it.
class WindowWidget : public QWidget {
  Q_OBJECT
 public:
  explicit WindowWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// "class " and the qualified name of a type, as help keys and diagnostics spell a window class.
pellard::ustring RuntimeClassKey(const std::type_info& type);

// The name objectName carries for a control id.
QString ControlObjectName(int id);
// The id a widget's objectName carries (0 when it names none).
int ControlIdFromObjectName(const QString& name);

// The handle a WPARAM/LPARAM carries.
inline HWND HandleFromParam(std::uintptr_t v) {
  return reinterpret_cast<HWND>(v);
}
inline std::uintptr_t ParamFromHandle(HWND h) {
  return reinterpret_cast<std::uintptr_t>(h);
}

}  // namespace qwl

namespace pellard {
// Shows or hides, enables or disables a child of a window by id (no effect when it is missing).
void ShowDlgItem(qwl::Window* window, int id, bool show);
void EnableDlgItem(qwl::Window* window, int id, bool enable);
// Sets a window's text only when it differs, so that nothing flickers and no change is notified.
void SetWindowTextIfChanged(qwl::Window* window, std::wstring_view text);
}  // namespace pellard
