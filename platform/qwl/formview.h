// qwl::FormView: a view whose window is a dialog template, a child of its frame.
//
// Create makes the window from the template (visible and bordered when the style is 0);
// OnInitialUpdate runs once after creation (the default loads the controls). The view keeps the
// scroll sizes it is given; the layer's views do not scroll, their controls are laid out instead.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/dialog.h>

namespace qwl {

inline constexpr int MM_TEXT = 1;

class FormView : public Dialog {
 public:
  explicit FormView(UINT nIDTemplate) : Dialog(nIDTemplate, nullptr) {}

  // style 0: WS_CHILD | WS_VISIBLE | WS_BORDER.
  virtual BOOL Create(DWORD style, const RECT& rect, Window* parent, UINT id);
  virtual void OnInitialUpdate();
  void SetScrollSizes(int mapMode, SIZE total) {
    (void)mapMode;
    m_total = total;
  }
  SIZE GetTotalSize() const { return m_total; }

 private:
  SIZE m_total;
};

}  // namespace qwl
