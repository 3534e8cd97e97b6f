// The button control (BUTTON): push buttons, check boxes with the platform's three-state cycle,
// radio buttons grouped by WS_GROUP and group boxes; taps report BN_CLICKED.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/control.h>

#include <QRect>

class QGroupBox;

namespace qwl {

// Where a group box's controls go, in the box's own coordinates. A group box is drawn as the
// platform draws it, its frame's top line through the middle of its title, so that a template's
// first row (11 dialog units below the box's top) lies inside the frame: the room is below the
// title, within the frame's lines.
QRect GroupBoxRoom(const QGroupBox& group);

class Button : public Control {
 public:
  int GetCheck() const;
  void SetCheck(int check);
  // BST_CHECKED / BST_INDETERMINATE plus 0x4 while pushed.
  UINT GetState() const;
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);
  UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
  HICON SetIcon(HICON icon);
  // Clicks the button as a tap would (BM_CLICK).
  void Click();
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  pellard::ustring GetTextInternal() const override;
  void SetTextInternal(std::wstring_view text) override;
  void OnStyleChanged(DWORD oldStyle) override;
};

}  // namespace qwl
