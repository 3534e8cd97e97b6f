/*
 * Turns a test's keys, typed text and taps into Qt events at two levels. Keys go to the top-level
 * window, which passes them to the focused widget, so the target must have the focus first.
 * MouseClick sends straight to the widget, while WindowMouse goes through the top-level window and
 * dispatches posted messages after each event.
 */
#include "qwl/harness/input.h"

#include "qwl/messages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QWidget>

namespace qwl::testing {

namespace {

// A key press and release as the window system gives them: to the widget's top-level QWindow, the
// widget holding that window's focus, so Qt forwards them to it and up its parents and the
// application's filters (pre-translation) see them as they see a person's keys.
void WindowKey(QWidget* widget, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  QWidget* top = widget->window();
  // Asking for winId makes Qt create the native window, so a widget not shown yet can still take
  // keys.
  if (!top->windowHandle()) top->winId();
  QPointer<QWindow> window = top->windowHandle();
  if (!window) {
    ADD_FAILURE() << "a key to a widget with no window";
    return;
  }
  // When the target is the top-level widget and one of its children has the focus, the focus stays
  // there and that child gets the key.
  if (widget != top || !top->focusWidget()) widget->setFocus(Qt::OtherFocusReason);
  qt_handleKeyEvent(window, QEvent::KeyPress, qtKey, modifiers, text);
  // The press may have closed the window (Escape, Enter).
  if (window) qt_handleKeyEvent(window, QEvent::KeyRelease, qtKey, modifiers, text);
}

}  // namespace

// Derives the text that goes with the key, since edits insert the text and not the key code. Key_A
// gives "a", or "A" with Shift. Keys outside these ranges, such as arrows, carry empty text.
void KeyClick(QWidget* widget, int qtKey, Qt::KeyboardModifiers modifiers) {
  if (!widget) return;
  QString text;
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z && (modifiers & Qt::ControlModifier)) {
    text = QString(QChar(qtKey & 0x1f));  // as the keyboard types it: Ctrl+L is the character 12
  } else if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde) {
    const QChar c(qtKey);
    text = (modifiers & Qt::ShiftModifier) ? QString(c) : QString(c).toLower();
  } else if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
    text = QStringLiteral("\r");
  } else if (qtKey == Qt::Key_Escape) {
    text = QString(QChar(0x1b));
  }
  WindowKey(widget, qtKey, modifiers, text);
}

void KeyClicks(QWidget* widget, const QString& text) {
  if (!widget) return;
  for (const QChar c : text) {
    // The text keeps the character's own case while the key is the upper-case one: "a" is sent as
    // key 65 with text "a". Characters such as "-" or "é" have no key here and travel as text
    // alone.
    const int key = c.isLetterOrNumber() && c.unicode() < 128 ? static_cast<int>(c.toUpper().unicode())
                                                              : static_cast<int>(Qt::Key_unknown);
    WindowKey(widget, key, Qt::NoModifier, QString(c));
  }
}

void MouseClick(QWidget* widget, QPoint pos, Qt::MouseButton button) {
  if (!widget) return;
  // The point (-1, -1) stands for the centre, so it cannot be used as a real position.
  if (pos == QPoint(-1, -1)) pos = widget->rect().center();
  const QPointF local(pos);
  const QPointF global(widget->mapToGlobal(pos));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  // The buttons argument holds what is still down after the event, hence none on release.
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

void WindowMouse(QWidget* widget, QPoint pos, std::initializer_list<QEvent::Type> types) {
  QWidget* top = widget->window();
  if (!top->windowHandle()) top->winId();
  QWindow* window = top->windowHandle();
  if (!window) {
    ADD_FAILURE() << "a tap on a widget with no window";
    return;
  }
  // The event goes to the top-level window, so its local position must be in that window's
  // coordinates, not the widget's.
  const QPointF local(widget->mapTo(top, pos));
  const QPointF global(widget->mapToGlobal(pos));
  for (const QEvent::Type type : types) {
    // Every type but a release, a double-click included, is sent with the left button held.
    const bool down = type != QEvent::MouseButtonRelease;
    QMouseEvent event(type, local, local, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &event);
    qwl::MessageQueue::DispatchPending();
  }
}

void TapTreeCheckBox(TreeCtrl& tree, HTREEITEM item) {
  auto* view = qobject_cast<QTreeWidget*>(tree.GetWidget());
  if (!view) return;
  QStyleOptionViewItem o;
  o.rect = view->visualItemRect(TreeCtrl::FromHandle(item));
  // Without this feature the style reserves no room for a check box, and the rectangle below would
  // not be that of the box.
  o.features = QStyleOptionViewItem::HasCheckIndicator;
  // The viewport is the target because item rectangles are in its coordinates and item views take
  // their mouse input there.
  MouseClick(view->viewport(), view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, view).center());
}

}  // namespace qwl::testing
