// The track bar (msctls_trackbar32) on QSlider; the user's moves reach the parent as WM_HSCROLL
// or WM_VSCROLL (TBS_VERT) with the track-bar codes.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/control.h>

namespace qwl {

class SliderCtrl : public Control {
 public:
  void SetRange(int min, int max, BOOL redraw = FALSE);
  int GetRangeMin() const;
  int GetRangeMax() const;
  void SetPos(int pos);
  int GetPos() const;
  void SetTicFreq(int freq);
  int SetPageSize(int size);
  int SetLineSize(int size);
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace qwl
