// Translation of windows, menus and tool bars through the run-time translator.
//
// XlateWnd translates the window's own text and the texts of its descendants that are labels
// (statics, buttons, group boxes, tab items, list headings); texts the user enters (edits, combo
// and list items) are data and stay as they are. XlateMenu translates every item of a menu tree;
// XlateToolbar every action text and tip of a tool bar.
//
// Thread safety: UI thread only (the translator itself may be read from any thread).
#pragma once

class QToolBar;

namespace qwl {
class Window;
class MenuModel;
}  // namespace qwl

namespace pellard {
void XlateWnd(qwl::Window* window);
void XlateMenu(qwl::MenuModel* menu);
void XlateToolbar(QToolBar* toolbar);
}  // namespace pellard
