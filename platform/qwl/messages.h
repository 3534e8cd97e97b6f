// Message maps, message dispatch tables and the posted-message queue.
//
// A window class declares a message map (QWL_DECLARE_MESSAGE_MAP) and fills it in its source file
// (QWL_BEGIN_MESSAGE_MAP / QWL_END_MESSAGE_MAP); every map chains to its base class's map, so a
// derived class handles what it lists and the bases keep the rest. Entries are matched by
// message, by control id and by notification code, as the platform the system was written for
// did. WM_COMMAND and WM_NOTIFY from a control are first offered to the control itself
// (reflection) and then to its parent.
//
// Posting: PostMessage(hwnd, ...) from any thread queues the message for the UI thread, or drops
// it (false) when the window no longer exists; a message whose window dies while it waits in the
// queue is dropped too. Queued messages are handled in posting order, those waiting when the UI
// thread's loop comes to the queue in one pass (what is posted meanwhile waits for the next pass,
// so input and paints come in between). A paint-only wait (UiWait) holds the queue back and
// releases it in order afterwards.
//
// Thread safety: message maps are built once, on first use, and are read-only afterwards.
// MessageQueue members may be called from any thread; dispatch happens on the UI thread only.
#pragma once

#include <qwl/wintypes.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qwl {

class Window;
class CCmdUI;
class MenuModel;

struct MessageCall {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Answers whether the entry handled the call; the result goes to `result`.
using MessageHandler = std::function<bool(Window& self, const MessageCall& call, LRESULT& result)>;

struct MessageMapEntry {
  enum class Kind {
    Message,         // any message by number
    Command,         // WM_COMMAND from a menu, accelerator or button click (codes 0 and 1), id range
    UpdateCommand,   // command-state update of menu items, id range (handler gets the CCmdUI)
    Control,         // WM_COMMAND with a notification code from a control, id range
    Notify,          // WM_NOTIFY with a code, id range
    ReflectCommand,  // WM_COMMAND reflected to the control that sent it
    ReflectNotify,   // WM_NOTIFY reflected to the control that sent it
  };
  Kind kind;
  UINT message = 0;
  UINT code = 0;
  UINT idFirst = 0;
  UINT idLast = 0;
  // For reflected entries: when true and the handler answers FALSE, the parent handles it too.
  bool extended = false;
  MessageHandler handler;
};

class MessageMap {
 public:
  template <class Fill>
  MessageMap(const MessageMap* base, Fill fill) : m_base(base) {
    fill(m_entries);
  }
  MessageMap(const MessageMap* base) : m_base(base) {}
  const MessageMap* base() const { return m_base; }
  const std::vector<MessageMapEntry>& entries() const { return m_entries; }

 private:
  const MessageMap* m_base;
  std::vector<MessageMapEntry> m_entries;
};

// Builds the entries of class T's map from member functions of T.
template <class T>
class MessageMapBuilder {
 public:
  explicit MessageMapBuilder(std::vector<MessageMapEntry>& entries) : m_e(entries) {}

  // ON_MESSAGE: LRESULT OnX(WPARAM, LPARAM).
  MessageMapBuilder& Message(UINT msg, LRESULT (T::*f)(WPARAM, LPARAM)) {
    return add(Kind::Message, msg, 0, 0, 0, [f](Window& w, const MessageCall& c, LRESULT& r) {
      r = (static_cast<T&>(w).*f)(c.wParam, c.lParam);
      return true;
    });
  }
  // A message whose handler takes no arguments (WM_DESTROY, WM_CLOSE, WM_PAINT, ...).
  MessageMapBuilder& Message(UINT msg, void (T::*f)()) {
    return add(Kind::Message, msg, 0, 0, 0, [f](Window& w, const MessageCall&, LRESULT& r) {
      (static_cast<T&>(w).*f)();
      r = 0;
      return true;
    });
  }
  MessageMapBuilder& OnSize(void (T::*f)(UINT type, int cx, int cy)) {
    return add(Kind::Message, WM_SIZE, 0, 0, 0, [f](Window& w, const MessageCall& c, LRESULT& r) {
      (static_cast<T&>(w).*f)(static_cast<UINT>(c.wParam), GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam));
      r = 0;
      return true;
    });
  }
  MessageMapBuilder& OnTimer(void (T::*f)(std::uintptr_t id)) {
    return add(Kind::Message, WM_TIMER, 0, 0, 0, [f](Window& w, const MessageCall& c, LRESULT& r) {
      (static_cast<T&>(w).*f)(c.wParam);
      r = 0;
      return true;
    });
  }
  MessageMapBuilder& OnContextMenu(void (T::*f)(Window* wnd, CPoint pt)) {
    return add(Kind::Message, WM_CONTEXTMENU, 0, 0, 0, [f](Window& w, const MessageCall& c, LRESULT& r) {
      (static_cast<T&>(w).*f)(windowFromParam(c.wParam),
                              CPoint{GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam)});
      r = 0;
      return true;
    });
  }
  MessageMapBuilder& OnInitMenuPopup(void (T::*f)(MenuModel* menu, UINT index, BOOL sysMenu)) {
    return add(Kind::Message, WM_INITMENUPOPUP, 0, 0, 0, [f](Window& w, const MessageCall& c, LRESULT& r) {
      (static_cast<T&>(w).*f)(reinterpret_cast<MenuModel*>(c.wParam), LOWORD(static_cast<WPARAM>(c.lParam)),
                              HIWORD(static_cast<WPARAM>(c.lParam)));
      r = 0;
      return true;
    });
  }
  // WM_KEYDOWN / WM_KEYUP / WM_CHAR: (key or character, repeat count, flags).
  MessageMapBuilder& OnKey(UINT msg, void (T::*f)(UINT key, UINT repeat, UINT flags)) {
    return add(Kind::Message, msg, 0, 0, 0, [f](Window& w, const MessageCall& c, LRESULT& r) {
      (static_cast<T&>(w).*f)(static_cast<UINT>(c.wParam), LOWORD(static_cast<WPARAM>(c.lParam)),
                              HIWORD(static_cast<WPARAM>(c.lParam)));
      r = 0;
      return true;
    });
  }
  // Mouse button and move messages: (key flags, point in client coordinates).
  MessageMapBuilder& OnMouse(UINT msg, void (T::*f)(UINT flags, CPoint pt)) {
    return add(Kind::Message, msg, 0, 0, 0, [f](Window& w, const MessageCall& c, LRESULT& r) {
      (static_cast<T&>(w).*f)(static_cast<UINT>(c.wParam),
                              CPoint{GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam)});
      r = 0;
      return true;
    });
  }
  MessageMapBuilder& OnMouseWheel(BOOL (T::*f)(UINT flags, short delta, CPoint pt)) {
    return add(Kind::Message, WM_MOUSEWHEEL, 0, 0, 0, [f](Window& w, const MessageCall& c, LRESULT& r) {
      r = (static_cast<T&>(w).*f)(LOWORD(c.wParam), static_cast<short>(HIWORD(c.wParam)),
                                  CPoint{GET_X_LPARAM(c.lParam), GET_Y_LPARAM(c.lParam)});
      return true;
    });
  }
  // WM_HSCROLL / WM_VSCROLL: (scroll code, position, the control that scrolled or null).
  MessageMapBuilder& OnScroll(UINT msg, void (T::*f)(UINT code, UINT pos, Window* ctrl)) {
    return add(Kind::Message, msg, 0, 0, 0, [f](Window& w, const MessageCall& c, LRESULT& r) {
      (static_cast<T&>(w).*f)(LOWORD(c.wParam), HIWORD(c.wParam),
                              windowFromParam(static_cast<WPARAM>(c.lParam)));
      r = 0;
      return true;
    });
  }
  MessageMapBuilder& OnSysCommand(void (T::*f)(UINT id, LPARAM l)) {
    return add(Kind::Message, WM_SYSCOMMAND, 0, 0, 0, [f](Window& w, const MessageCall& c, LRESULT& r) {
      (static_cast<T&>(w).*f)(static_cast<UINT>(c.wParam & 0xFFF0), c.lParam);
      r = 0;
      return true;
    });
  }
  MessageMapBuilder& OnActivate(void (T::*f)(UINT state, Window* other, BOOL minimized)) {
    return add(Kind::Message, WM_ACTIVATE, 0, 0, 0, [f](Window& w, const MessageCall& c, LRESULT& r) {
      (static_cast<T&>(w).*f)(LOWORD(c.wParam), windowFromParam(static_cast<WPARAM>(c.lParam)),
                              HIWORD(c.wParam));
      r = 0;
      return true;
    });
  }
  // WM_SETFOCUS / WM_KILLFOCUS: the window that loses or gains the focus (may be null).
  MessageMapBuilder& OnFocus(UINT msg, void (T::*f)(Window* other)) {
    return add(Kind::Message, msg, 0, 0, 0, [f](Window& w, const MessageCall& c, LRESULT& r) {
      (static_cast<T&>(w).*f)(windowFromParam(c.wParam));
      r = 0;
      return true;
    });
  }

  // ON_COMMAND and ON_COMMAND_RANGE.
  MessageMapBuilder& Command(UINT id, void (T::*f)()) {
    return add(Kind::Command, 0, 0, id, id, [f](Window& w, const MessageCall&, LRESULT& r) {
      (static_cast<T&>(w).*f)();
      r = 0;
      return true;
    });
  }
  // ON_COMMAND_EX: the handler answers whether it handled the command.
  MessageMapBuilder& CommandEx(UINT id, BOOL (T::*f)(UINT id)) {
    return add(Kind::Command, 0, 0, id, id, [f](Window& w, const MessageCall& c, LRESULT& r) {
      r = 0;
      return (static_cast<T&>(w).*f)(LOWORD(c.wParam)) != FALSE;
    });
  }
  MessageMapBuilder& CommandRange(UINT first, UINT last, void (T::*f)(UINT id)) {
    return add(Kind::Command, 0, 0, first, last, [f](Window& w, const MessageCall& c, LRESULT& r) {
      (static_cast<T&>(w).*f)(LOWORD(c.wParam));
      r = 0;
      return true;
    });
  }
  // ON_UPDATE_COMMAND_UI and its range form.
  MessageMapBuilder& UpdateCommand(UINT id, void (T::*f)(CCmdUI*)) { return UpdateCommandRange(id, id, f); }
  MessageMapBuilder& UpdateCommandRange(UINT first, UINT last, void (T::*f)(CCmdUI*)) {
    return add(Kind::UpdateCommand, 0, 0, first, last, [f](Window& w, const MessageCall& c, LRESULT& r) {
      (static_cast<T&>(w).*f)(reinterpret_cast<CCmdUI*>(c.lParam));
      r = 0;
      return true;
    });
  }
  // ON_CONTROL (ON_BN_CLICKED, ON_EN_CHANGE, ON_CBN_SELCHANGE, ...).
  MessageMapBuilder& Control(UINT code, UINT id, void (T::*f)()) {
    return add(Kind::Control, 0, code, id, id, [f](Window& w, const MessageCall&, LRESULT& r) {
      (static_cast<T&>(w).*f)();
      r = 0;
      return true;
    });
  }
  MessageMapBuilder& ControlRange(UINT code, UINT first, UINT last, void (T::*f)(UINT id)) {
    return add(Kind::Control, 0, code, first, last, [f](Window& w, const MessageCall& c, LRESULT& r) {
      (static_cast<T&>(w).*f)(LOWORD(c.wParam));
      r = 0;
      return true;
    });
  }
  // ON_NOTIFY and ON_NOTIFY_RANGE.
  MessageMapBuilder& Notify(UINT code, UINT id, void (T::*f)(NMHDR*, LRESULT*)) {
    return add(Kind::Notify, 0, code, id, id, [f](Window& w, const MessageCall& c, LRESULT& r) {
      r = 0;
      (static_cast<T&>(w).*f)(reinterpret_cast<NMHDR*>(c.lParam), &r);
      return true;
    });
  }
  MessageMapBuilder& NotifyRange(UINT code, UINT first, UINT last, void (T::*f)(UINT id, NMHDR*, LRESULT*)) {
    return add(Kind::Notify, 0, code, first, last, [f](Window& w, const MessageCall& c, LRESULT& r) {
      r = 0;
      auto* h = reinterpret_cast<NMHDR*>(c.lParam);
      (static_cast<T&>(w).*f)(static_cast<UINT>(h->idFrom), h, &r);
      return true;
    });
  }
  // ON_NOTIFY_REFLECT / ON_NOTIFY_REFLECT_EX (the EX handler answers FALSE to let the parent see it).
  MessageMapBuilder& ReflectNotify(UINT code, void (T::*f)(NMHDR*, LRESULT*)) {
    return add(Kind::ReflectNotify, 0, code, 0, 0xFFFFFFFFu,
               [f](Window& w, const MessageCall& c, LRESULT& r) {
                 r = 0;
                 (static_cast<T&>(w).*f)(reinterpret_cast<NMHDR*>(c.lParam), &r);
                 return true;
               });
  }
  MessageMapBuilder& ReflectNotifyEx(UINT code, BOOL (T::*f)(NMHDR*, LRESULT*)) {
    auto& e =
        add(Kind::ReflectNotify, 0, code, 0, 0xFFFFFFFFu, [f](Window& w, const MessageCall& c, LRESULT& r) {
          r = 0;
          return (static_cast<T&>(w).*f)(reinterpret_cast<NMHDR*>(c.lParam), &r) != FALSE;
        });
    m_e.back().extended = true;
    return e;
  }
  // ON_CONTROL_REFLECT / ON_CONTROL_REFLECT_EX.
  MessageMapBuilder& ReflectCommand(UINT code, void (T::*f)()) {
    return add(Kind::ReflectCommand, 0, code, 0, 0xFFFFFFFFu, [f](Window& w, const MessageCall&, LRESULT& r) {
      (static_cast<T&>(w).*f)();
      r = 0;
      return true;
    });
  }
  MessageMapBuilder& ReflectCommandEx(UINT code, BOOL (T::*f)()) {
    auto& e =
        add(Kind::ReflectCommand, 0, code, 0, 0xFFFFFFFFu, [f](Window& w, const MessageCall&, LRESULT& r) {
          r = 0;
          return (static_cast<T&>(w).*f)() != FALSE;
        });
    m_e.back().extended = true;
    return e;
  }

 private:
  using Kind = MessageMapEntry::Kind;
  MessageMapBuilder& add(Kind kind, UINT msg, UINT code, UINT first, UINT last, MessageHandler h) {
    m_e.push_back(MessageMapEntry{kind, msg, code, first, last, false, std::move(h)});
    return *this;
  }
  static Window* windowFromParam(WPARAM w);
  std::vector<MessageMapEntry>& m_e;
};

Window* WindowFromHandleParam(WPARAM w);
template <class T>
Window* MessageMapBuilder<T>::windowFromParam(WPARAM w) {
  return WindowFromHandleParam(w);
}

// Messages by handle, for the parts of the layer below the window objects (timers): whether the
// handle names a live window (any thread), and sending to it now (UI thread; false, and nothing
// sent, when the window is gone).
bool IsLiveWindow(HWND hwnd);
bool SendToWindow(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// --- the posted-message queue --------------------------------------------------------------------

struct PendingMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class MessageQueue {
 public:
  // Queues (hwnd, message) for the UI thread; false when hwnd is not a live window.
  static bool Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // As Post, but while the same message posted by PostOnce still waits, it is not queued again
  // (true all the same).
  static bool PostOnce(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Queues a closure to run on the UI thread in the queue's order, while hwnd lives; false (and
  // the closure is dropped unrun) when it does not.
  static bool PostInvoke(HWND hwnd, std::function<void()> fn);
  // Queues the message for every live top-level window (a change they all follow, such as the
  // screen's); returns how many got it. UI thread only: it walks the open windows.
  static std::size_t PostToTopLevelWindows(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // The messages waiting, oldest first (for diagnostics).
  static std::vector<PendingMessage> Pending();
  // Runs queued messages now, on the UI thread, until the queue is empty or held; returns the
  // number dispatched. Tests use it to drain without a running event loop.
  static std::size_t DispatchPending();

  // While held (nested holds count), nothing is dispatched; Release lets the held messages go in
  // their original order.
  static void Hold();
  static void Release();
};

}  // namespace qwl

// Declares the message map of a window class; put it in the class body.
#define QWL_DECLARE_MESSAGE_MAP()                          \
 public:                                                   \
  static const ::qwl::MessageMap* GetThisMessageMap();     \
  const ::qwl::MessageMap* GetMessageMap() const override; \
                                                           \
 protected:

// Defines the map: QWL_BEGIN_MESSAGE_MAP(CMyDlg, Base) m.Command(IDC_X, &CMyDlg::OnX); QWL_END_MESSAGE_MAP()
#define QWL_BEGIN_MESSAGE_MAP(Class, Base)                        \
  const ::qwl::MessageMap* Class::GetMessageMap() const {         \
    return GetThisMessageMap();                                   \
  }                                                               \
  const ::qwl::MessageMap* Class::GetThisMessageMap() {           \
    using ThisClass = Class;                                      \
    static const ::qwl::MessageMap map(Base::GetThisMessageMap(),                                  \
                                       [](std::vector<::qwl::MessageMapEntry>& entries__) {        \
                                         ::qwl::MessageMapBuilder<ThisClass> m(entries__);
#define QWL_END_MESSAGE_MAP() \
  });                         \
  return &map;                \
  }
