/*
 * Puts the platform's edit control on top of one of two Qt widgets, chosen at creation by
 * ES_MULTILINE. The control's methods ask lineEdit() and textEdit() which widget they have, and
 * give a neutral answer when neither is there. Edit messages reach the same methods through
 * DefWindowProc as direct calls do. The read-only state lives in the style bits: SetReadOnly
 * changes just the bit, and OnStyleChanged carries it to the widget.
 */
#include "qwl/edit.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>

#include "qwl/controlkit.h"
#include "qwl/windowclass.h"

namespace qwl {

namespace {

// The style bits a single-line edit can take on after creation as well: masked text and digits only.
void ApplyLineStyle(QLineEdit* e, DWORD style) {
  e->setEchoMode((style & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
  if (!(style & ES_NUMBER)) {
    e->setValidator(nullptr);
  } else if (!e->validator()) {
    // The edit owns the validator, and a later pass with ES_NUMBER still set keeps the one it has.
    // The pattern also accepts empty text, so the field can be cleared.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
  }
}

// A read-only field looks read-only, as the platform paints one: on the dialog's face, not on the
// white of a field that takes typing.
void ShowReadOnly(QWidget* w, bool readOnly) {
  QPalette p = w->palette();
  // The writable colour comes from the application's palette, because the widget's own Base may
  // still hold the dialog face from an earlier read-only call.
  p.setColor(QPalette::Base, readOnly ? p.color(QPalette::Window) : QApplication::palette().color(QPalette::Base));
  w->setPalette(p);
}

QWidget* MakeEdit(const ControlTemplate& t, QWidget* parent) {
  if (t.style & ES_MULTILINE) {
    auto* e = new QPlainTextEdit(ToQ(t.text), parent);
    e->setReadOnly(t.style & ES_READONLY);
    e->setLineWrapMode((t.style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    // Without ES_WANTRETURN the Tab key moves to the next control; with it, Tab types a tab
    // character.
    e->setTabChangesFocus(!(t.style & ES_WANTRETURN));
    if (t.style & ES_READONLY) ShowReadOnly(e, true);
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e] {
      // Read at each change, so a limit set after creation takes effect; a property never set
      // reads as 0, which means no limit.
      const int limit = e->property("qwl_limit").toInt();
      if (limit > 0 && e->toPlainText().size() > limit) {
        // With a limit of 5, "abcdefg" is cut to "abcde". Should the replacement run this handler
        // again, the text already fits, so it is not cut a second time.
        Programmatic(e, [&] { e->setPlainText(e->toPlainText().left(limit)); });
      }
      NotifyFrom(e, EN_UPDATE);
      NotifyFrom(e, EN_CHANGE);
    });
    return e;
  }
  auto* e = new QLineEdit(ToQ(t.text), parent);
  e->setReadOnly(t.style & ES_READONLY);
  if (t.style & ES_READONLY) ShowReadOnly(e, true);
  ApplyLineStyle(e, t.style);
  if (t.style & ES_CENTER) e->setAlignment(Qt::AlignCenter);
  // Runs after the centre test, so right alignment wins when both bits are set.
  if (t.style & ES_RIGHT) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  e->setFrame((t.style & WS_BORDER) || (t.exStyle & WS_EX_CLIENTEDGE));
  QObject::connect(e, &QLineEdit::textChanged, e, [e] {
    NotifyFrom(e, EN_UPDATE);
    NotifyFrom(e, EN_CHANGE);
  });
  return e;
}

const WindowClassRow kEditClasses[] = {
    {L"EDIT", &MakeEdit, &MakeControlObject<Edit>},
};
const WindowClassRegistrar kEditRegistrar(kEditClasses);

}  // namespace

// Null when the widget is missing or of the multi-line kind, so at most one of lineEdit() and
// textEdit() is non-null.
QLineEdit* Edit::lineEdit() const {
  return qobject_cast<QLineEdit*>(GetWidget());
}
QPlainTextEdit* Edit::textEdit() const {
  return qobject_cast<QPlainTextEdit*>(GetWidget());
}

// A negative start drops the selection; a negative or too large end means the end of the text. On
// "hello", (0, -1) selects all five characters and (2, 99) selects "llo".
void Edit::SetSel(int start, int end, BOOL) {
  if (QLineEdit* e = lineEdit()) {
    const int len = static_cast<int>(e->text().size());
    if (start < 0) {
      e->deselect();
      return;
    }
    if (end < 0 || end > len) end = len;
    start = std::min(start, len);
    e->setSelection(start, end - start);
  } else if (QPlainTextEdit* t = textEdit()) {
    QTextCursor c = t->textCursor();
    const int len = static_cast<int>(t->toPlainText().size());
    if (start < 0) {
      c.clearSelection();
    } else {
      if (end < 0 || end > len) end = len;
      // The first call moves anchor and cursor together; the second moves the cursor alone, and
      // the span between them becomes the selection.
      c.setPosition(std::min(start, len));
      c.setPosition(end, QTextCursor::KeepAnchor);
    }
    t->setTextCursor(c);
  }
}

void Edit::GetSel(int& start, int& end) const {
  start = end = 0;
  if (QLineEdit* e = lineEdit()) {
    // Without a selection QLineEdit reports a start of -1, so the cursor position stands in for
    // both ends.
    if (e->hasSelectedText()) {
      start = e->selectionStart();
      end = start + static_cast<int>(e->selectedText().size());
    } else {
      start = end = e->cursorPosition();
    }
  } else if (QPlainTextEdit* t = textEdit()) {
    const QTextCursor c = t->textCursor();
    start = c.selectionStart();
    end = c.selectionEnd();
  }
}

// Both Qt calls delete the selected text before inserting; with nothing selected the text goes in
// at the cursor.
void Edit::ReplaceSel(std::wstring_view text, BOOL) {
  if (QLineEdit* e = lineEdit()) {
    e->insert(ToQ(text));
  } else if (QPlainTextEdit* t = textEdit()) {
    t->textCursor().insertText(ToQ(text));
  }
}

void Edit::LimitText(int chars) {
  // 32767 is QLineEdit's own default, so a limit of 0 or less restores it.
  if (QLineEdit* e = lineEdit()) e->setMaxLength(chars > 0 ? chars : 32767);
  // Only stored here: text already too long stays whole until the next change, when the
  // textChanged handler cuts it.
  if (QPlainTextEdit* t = textEdit()) t->setProperty("qwl_limit", chars);
}

int Edit::GetLimitText() const {
  if (QLineEdit* e = lineEdit()) return e->maxLength();
  if (QPlainTextEdit* t = textEdit()) return t->property("qwl_limit").toInt();
  return 0;
}

BOOL Edit::SetReadOnly(BOOL readOnly) {
  if (readOnly) {
    ModifyStyle(0, ES_READONLY);
  } else {
    ModifyStyle(ES_READONLY, 0);
  }
  return TRUE;
}

bool Edit::IsReadOnly() const {
  return GetStyle() & ES_READONLY;
}

void Edit::OnStyleChanged(DWORD) {
  const bool ro = GetStyle() & ES_READONLY;
  if (QLineEdit* e = lineEdit()) {
    // The style already holds its new value here, so the widget is set from GetStyle() and the old
    // style is not needed.
    e->setReadOnly(ro);
    ApplyLineStyle(e, GetStyle());
  }
  if (QPlainTextEdit* t = textEdit()) t->setReadOnly(ro);
  if (QWidget* w = GetWidget()) ShowReadOnly(w, ro);
}

int Edit::GetLineCount() const {
  // Counts paragraphs, not wrapped rows: "a\nb" gives 2 however narrow the widget is, and empty
  // text gives 1.
  if (QPlainTextEdit* t = textEdit()) return t->document()->blockCount();
  return 1;
}

void Edit::ScrollCaret() {
  if (QPlainTextEdit* t = textEdit()) t->ensureCursorVisible();
}

BOOL Edit::SetTabStops(int dialogUnits) {
  QPlainTextEdit* t = textEdit();
  if (!t) return FALSE;
  const BaseUnits u = BaseUnitsOf(t->font());
  // A horizontal dialog unit is a quarter of the font's base width: with a base of 8 pixels, 16
  // units make 32 pixels.
  t->setTabStopDistance(MulDiv(dialogUnits, u.x, 4));
  return TRUE;
}

LRESULT Edit::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case EM_SETSEL:
      SetSel(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case EM_REPLACESEL:
      // A null pointer stands for empty text, which deletes the selection.
      ReplaceSel(lParam ? std::wstring_view(reinterpret_cast<const wchar_t*>(lParam)) : std::wstring_view());
      return 0;
    case EM_LIMITTEXT:
      LimitText(static_cast<int>(wParam));
      return 0;
    case EM_SETREADONLY:
      SetReadOnly(static_cast<BOOL>(wParam));
      return TRUE;
    case EM_SCROLLCARET:
      ScrollCaret();
      return TRUE;
    case WM_SETFOCUS:
      // Unlike the edit messages, which end here, focus messages are reported and then still go on
      // to the base class.
      Control::Notify(this, EN_SETFOCUS);
      break;
    case WM_KILLFOCUS:
      Control::Notify(this, EN_KILLFOCUS);
      break;
    default:
      break;
  }
  return Control::DefWindowProc(msg, wParam, lParam);
}

pellard::ustring Edit::GetTextInternal() const {
  if (QLineEdit* e = lineEdit()) return FromQ(e->text());
  if (QPlainTextEdit* t = textEdit()) {
    // The platform's multi-line text ends lines with CR LF.
    QString s = t->toPlainText();
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return FromQ(s);
  }
  return {};
}

void Edit::SetTextInternal(std::wstring_view text) {
  if (QLineEdit* e = lineEdit()) e->setText(ToQ(text));
  if (QPlainTextEdit* t = textEdit()) {
    QString s = ToQ(text);
    // Undone by GetTextInternal, so text with CR LF line ends reads back as it was set.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t->setPlainText(s);
  }
}

}  // namespace qwl
