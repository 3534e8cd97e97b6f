/*
 * Shows message boxes through a replaceable service and turns the platform's style bits into
 * buttons, an icon and a default. The window method, AfxMessageBox and the core's error reporter
 * all end in ShowMessageBox, which fills in the caption and hands a request to the service in
 * MessageBoxSlot. The default service builds a QMessageBox and blocks until it is answered.
 * MessageBoxButtons is the one source for the order of the buttons, and both the box and the
 * choice of the default rely on it.
 */
#include "qwl/msgbox.h"

#include <pellard/exception.h>
#include <pellard/wait.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <mutex>

#include "qwl/hooks.h"
#include "qwl/modal.h"
#include "qwl/window.h"

namespace qwl {

namespace {

// Held for each read and write of g_name, since the name may be asked for on any thread.
std::mutex g_nameMutex;
pellard::ustring g_name = L"Ferrox";

class QtMessageBoxService final : public MessageBoxService {
 public:
  int Show(const MessageBoxRequest& r) override {
    QWidget* parent = nullptr;
    if (r.owner && r.owner->GetWidget()) parent = r.owner->GetWidget()->window();
    // Without an owner, or with one that has no widget, the box goes over the active window. If
    // there is none either, the parent stays null and the box stands alone.
    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(parent);
    box.setWindowTitle(ToQ(r.caption));
    box.setText(ToQ(r.text));
    switch (r.style & pellard::MB_ICONMASK) {
      case pellard::MB_ICONHAND:
        box.setIcon(QMessageBox::Critical);
        break;
      case pellard::MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
      case pellard::MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
      case pellard::MB_ICONASTERISK:
        box.setIcon(QMessageBox::Information);
        break;
      default:
        break;
    }
    struct Choice {
      int id;
      QMessageBox::StandardButton qt;
    };
    static const Choice kChoices[] = {{IDOK, QMessageBox::Ok},         {IDCANCEL, QMessageBox::Cancel},
                                      {IDABORT, QMessageBox::Abort},   {IDRETRY, QMessageBox::Retry},
                                      {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
                                      {IDNO, QMessageBox::No}};
    const std::vector<int> ids = MessageBoxButtons(r.style);
    // Keeps each Qt button with its platform id, because Qt reports the click as a button pointer.
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (int id : ids) {
      for (const Choice& c : kChoices) {
        if (c.id == id) buttons.emplace_back(box.addButton(c.qt), id);
      }
    }
    const int def = MessageBoxDefaultButton(r.style);
    for (auto& [b, id] : buttons) {
      // The cast holds because addButton creates a QPushButton for a standard button.
      if (id == def) box.setDefaultButton(static_cast<QPushButton*>(b));
    }
    box.exec();
    for (auto& [b, id] : buttons) {
      if (box.clickedButton() == b) return id;
    }
    // Closed without a button: the platform answers Cancel when there is one, else the default.
    for (int id : ids) {
      if (id == IDCANCEL) return IDCANCEL;
    }
    // A Yes/No box has no Cancel, so closing it answers Yes, or No when the style has
    // MB_DEFBUTTON2.
    return def;
  }
};

// The core's ReportError as a box: the error's text with its source and line, over the owner the
// core names (a window handle or a window object). A worker never waits for the user.
int ReportErrorInBox(const pellard::CStdException& e, void* owner, unsigned style, std::wstring_view source,
                     int line) {
  pellard::ustring text = e.GetMessage();
  if (!source.empty()) {
    text += L"\n\n";
    text += pellard::ustring::format(L"%ls, line %d", source, line);
  }
  // A style of 0 names no icon, so it becomes an OK box with the error icon.
  if (style == 0) style = pellard::MB_OK | pellard::MB_ICONERROR;
  if (!pellard::IsUiThread()) {
    // A worker never waits for the user: the box is shown by the UI thread later.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [text, style] { ShowMessageBox(nullptr, text, {}, style); },
        Qt::QueuedConnection);
    // This answer is given before the box has been shown, so it says nothing about the user's
    // choice. The queued call holds its own text and style, as the exception may be gone by then,
    // and it leaves the owner out.
    return IDOK;
  }
  // The owner is an untyped pointer: it is tried as a window handle first, then as the address of
  // a window object. When neither matches, the box has no owner.
  Window* w = Window::FromHandle(reinterpret_cast<HWND>(owner));
  if (!w) w = Window::FromObjectAddress(owner);
  return ShowMessageBox(w, text, {}, style);
}

const HookRegistrar kMsgboxHook([] { pellard::SetErrorReporter(&ReportErrorInBox); });

}  // namespace

std::shared_ptr<MessageBoxService> MessageBoxService::CreateDefault() {
  return std::make_shared<QtMessageBoxService>();
}

// The position in the list counts: MessageBoxDefaultButton uses it as an index. The list is never
// empty, since an unknown type gives OK alone.
std::vector<int> MessageBoxButtons(UINT style) {
  switch (style & pellard::MB_TYPEMASK) {
    case pellard::MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case pellard::MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case pellard::MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case pellard::MB_YESNO:
      return {IDYES, IDNO};
    case pellard::MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

int MessageBoxDefaultButton(UINT style) {
  const std::vector<int> b = MessageBoxButtons(style);
  std::size_t i = 0;
  if ((style & pellard::MB_DEFMASK) == pellard::MB_DEFBUTTON2) i = 1;
  if ((style & pellard::MB_DEFMASK) == pellard::MB_DEFBUTTON3) i = 2;
  // A default beyond the last button falls back to the last one: MB_OKCANCEL with MB_DEFBUTTON3
  // asks for index 2 of two buttons, gets 1 and so returns IDCANCEL.
  return b[std::min(i, b.size() - 1)];
}

int ShowMessageBox(Window* owner, std::wstring_view text, std::wstring_view caption, UINT style) {
  MessageBoxRequest r;
  r.owner = owner;
  r.text = pellard::ustring(text);
  r.caption = caption.empty() ? ApplicationName() : pellard::ustring(caption);
  r.style = style;
  return MessageBoxSlot::Get()->Show(r);
}

// The window's own box is the box's: the window base knows nothing of boxes.
int Window::MessageBox(std::wstring_view text, std::wstring_view caption, UINT type) {
  return ShowMessageBox(this, text, caption, type);
}

int AfxMessageBox(std::wstring_view text, UINT style, UINT) {
  Window* owner = nullptr;
  // The innermost loop is the one made last, and its owner may be null. The help id is ignored.
  if (ModalLoop* l = ModalLoop::Innermost()) owner = l->Owner();
  return ShowMessageBox(owner, text, {}, style);
}

void SetApplicationName(std::wstring_view name) {
  std::lock_guard lock(g_nameMutex);
  g_name = pellard::ustring(name);
}

// Returns by value, so the caller holds no reference to the name once the lock is released.
pellard::ustring ApplicationName() {
  std::lock_guard lock(g_nameMutex);
  return g_name;
}

}  // namespace qwl
