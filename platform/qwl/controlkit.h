// What the control families share: the mark of changes the program makes (which notify nothing),
// notifications from a widget's signals, mnemonic texts, sorted insertion and searches over items,
// owner drawing and the key notifications of item views.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/control.h>

#include <QString>
#include <string_view>

class QObject;
class QWidget;

namespace qwl {

// Whether the program is changing the widget now (set by Programmatic).
bool IsProgrammatic(const QObject* o);
void SetProgrammatic(QObject* o, bool on);

// Runs f with the widget marked as changed by the program (no user notification).
template <class F>
void Programmatic(QObject* o, F&& f) {
  const bool old = IsProgrammatic(o);
  SetProgrammatic(o, true);
  f();
  SetProgrammatic(o, old);
}

// The control's widget as the Qt class its family made (null when it is another or there is none).
template <class W>
W* WidgetOf(const Window* w) {
  return qobject_cast<W*>(w->GetWidget());
}

// The style word of the control behind w (its template's while no object runs it yet).
DWORD StyleOf(const QWidget* w);

// Sends code from the control behind w to its parent, unless the program made the change.
void NotifyFrom(QWidget* w, UINT code);

// The text of a static without its mnemonic marks ("&&" stays one "&").
QString StripMnemonic(const QString& s);

// Sorted position of text among the items (letter case ignored, then code point; after equals).
template <class GetText>
int SortedIndex(int count, std::wstring_view text, GetText get) {
  int i = 0;
  while (i < count) {
    const pellard::ustring t = get(i);
    const int c = pellard::CompareNoCase(t, text);
    if (c > 0 || (c == 0 && t.compare(text) > 0)) break;
    ++i;
  }
  return i;
}

// The first item after start (from the top when start is out of range) that matches, wrapping
// round; CB_ERR (LB_ERR) when none.
template <class Match>
int FindFrom(int count, int start, Match match) {
  if (count <= 0) return CB_ERR;
  const int first = (start < 0 || start >= count) ? 0 : start + 1;
  for (int k = 0; k < count; ++k) {
    const int i = (first + k) % count;
    if (match(i)) return i;
  }
  return CB_ERR;
}

// Paints an owner-drawn control: its DrawItem gets the whole widget with the given item state.
void PaintOwnerDrawn(QWidget* w, UINT ctlType, UINT itemState);

// Key presses on view reach the control behind `control` as code (LVN_KEYDOWN, TVN_KEYDOWN) first.
void ForwardKeys(QObject* view, QWidget* control, UINT code);

}  // namespace qwl
