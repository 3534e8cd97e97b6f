// Input as the user gives it: key presses and typed text through the window system to the
// widget's top-level window with the widget focused, taps delivered to a widget through the
// application's event filters, so pre-translation and the window bridge see them as real input.
//
// Thread safety: UI thread only.
#pragma once

#include <initializer_list>

#include <QEvent>
#include <QPoint>
#include <QString>

#include "qwl/treectrl.h"

class QWidget;

namespace qwl::testing {

void KeyClick(QWidget* widget, int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void KeyClicks(QWidget* widget, const QString& text);
// A left tap (press and release) at pos, or the centre.
void MouseClick(QWidget* widget, QPoint pos = QPoint(-1, -1), Qt::MouseButton button = Qt::LeftButton);
// Left-button events at pos of the widget as the window system gives them: to its top-level
// QWindow, which hands them to the widget under pos (a press and a release tap; a double-click adds
// the second press, its double-click event and the release).
void WindowMouse(QWidget* widget, QPoint pos, std::initializer_list<QEvent::Type> types);
inline constexpr std::initializer_list<QEvent::Type> kWindowTap = {QEvent::MouseButtonPress,
                                                                 QEvent::MouseButtonRelease};
// A tap on the tree item's check box, through the tree's viewport as a finger gives it (the item
// is in view).
void TapTreeCheckBox(TreeCtrl& tree, HTREEITEM item);

}  // namespace qwl::testing
