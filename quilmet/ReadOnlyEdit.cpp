/*
 * Keeps an edit control read-only and in its own background colour by stepping in at three points:
 * when the window is attached, when its style changes, and when a message asks to change the
 * read-only state. The colour lives in m_crBk and is applied again after the first two.
 */
#include "quilmet/ReadOnlyEdit.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <qwl/draw.h>

namespace quilmet {

CReadOnlyEdit::CReadOnlyEdit() : m_crBk(qwl::GetSysColor(qwl::COLOR_BTNFACE)) {}

CReadOnlyEdit::CReadOnlyEdit(qwl::COLORREF background) : m_crBk(background) {}

// May be called before the window exists: the colour is stored, and PreSubclassWindow applies it
// later.
void CReadOnlyEdit::SetBkColor(qwl::COLORREF colour) {
  m_crBk = colour;
  ApplyBackground();
}

void CReadOnlyEdit::PreSubclassWindow() {
  qwl::Edit::SetReadOnly(qwl::TRUE);
  CMFCBase<qwl::Edit>::PreSubclassWindow();
  HideCaret();
  ApplyBackground();
}

void CReadOnlyEdit::OnStyleChanged(qwl::DWORD oldStyle) {
  // Nothing clears read-only: a style change that drops it is put back at once.
  if (!(GetStyle() & qwl::ES_READONLY)) ModifyStyle(0, qwl::ES_READONLY);
  qwl::Edit::OnStyleChanged(oldStyle);
  ApplyBackground();
}

qwl::BOOL CReadOnlyEdit::OnWndMsg(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam, qwl::LRESULT* result) {
  if (msg == qwl::EM_SETREADONLY) {
    // The sender is told the request succeeded, although nothing changed.
    if (result) *result = qwl::TRUE;
    return qwl::TRUE;  // swallowed: the field stays read-only
  }
  const qwl::BOOL handled = CMFCBase<qwl::Edit>::OnWndMsg(msg, wParam, lParam, result);
  // Runs after the base has handled the focus change, so a zero cursor width is what remains.
  if (msg == qwl::WM_SETFOCUS) HideCaret();
  return handled;
}

void CReadOnlyEdit::HideCaret() {
  if (QPlainTextEdit* t = textEdit()) t->setCursorWidth(0);
  // A read-only line edit draws no cursor.
}

bool CReadOnlyEdit::IsCaretVisible() const {
  if (QPlainTextEdit* t = textEdit()) return t->cursorWidth() > 0 && !t->isReadOnly();
  if (QLineEdit* e = lineEdit()) return !e->isReadOnly();
  return false;
}

void CReadOnlyEdit::ApplyBackground() {
  QWidget* w = GetWidget();
  if (!w) return;
  // Starts from the widget's current palette so that only the Base role, the fill behind the text,
  // changes.
  QPalette p = w->palette();
  p.setColor(QPalette::Base, qwl::ToQColor(m_crBk));
  w->setPalette(p);
  w->update();
}

}  // namespace quilmet
