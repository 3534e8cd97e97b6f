// An edit field that never becomes writable, shows no caret and paints its background in a colour
// of its own (the button face unless given).
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/edit.h>

#include "quilmet/ResizableWnd.h"

namespace quilmet {

class CReadOnlyEdit : public CMFCBase<qwl::Edit> {
 public:
  CReadOnlyEdit();
  explicit CReadOnlyEdit(qwl::COLORREF background);

  // Shown at the field's next paint.
  void SetBkColor(qwl::COLORREF colour);
  qwl::COLORREF GetBkColor() const { return m_crBk; }
  // Whether the field draws a text cursor now.
  bool IsCaretVisible() const;

  qwl::BOOL OnWndMsg(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam, qwl::LRESULT* result) override;

 protected:
  void PreSubclassWindow() override;
  void OnStyleChanged(qwl::DWORD oldStyle) override;

 private:
  void HideCaret();
  void ApplyBackground();
  qwl::COLORREF m_crBk;
};

}  // namespace quilmet
