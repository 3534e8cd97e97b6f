// The button control (BUTTON): push buttons, check boxes with the platform's three-state cycle,
// radio buttons grouped by WS_GROUP and group boxes; taps report BN_CLICKED.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/control.h>

namespace qwl {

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
