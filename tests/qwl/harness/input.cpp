#include "qwl/harness/input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QWidget>

namespace qwl::testing {

void KeyClick(QWidget* widget, int qtKey, Qt::KeyboardModifiers modifiers) {
  if (!widget) return;
  QString text;
  if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde) {
    const QChar c(qtKey);
    text = (modifiers & Qt::ShiftModifier) ? QString(c) : QString(c).toLower();
  }
  QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

void KeyClicks(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    const int key = c.isLetterOrNumber() && c.unicode() < 128 ? static_cast<int>(c.toUpper().unicode())
                                                              : static_cast<int>(Qt::Key_unknown);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

void MouseClick(QWidget* widget, QPoint pos, Qt::MouseButton button) {
  if (!widget) return;
  if (pos == QPoint(-1, -1)) pos = widget->rect().center();
  const QPointF local(pos);
  const QPointF global(widget->mapToGlobal(pos));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

void TapTreeCheckBox(TreeCtrl& tree, HTREEITEM item) {
  auto* view = qobject_cast<QTreeWidget*>(tree.GetWidget());
  if (!view) return;
  QStyleOptionViewItem o;
  o.rect = view->visualItemRect(TreeCtrl::FromHandle(item));
  o.features = QStyleOptionViewItem::HasCheckIndicator;
  MouseClick(view->viewport(), view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, view).center());
}

}  // namespace qwl::testing
