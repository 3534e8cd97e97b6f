// The progress bar (msctls_progress32) on QProgressBar.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/control.h>

namespace qwl {

class ProgressCtrl : public Control {
 public:
  void SetRange(short lower, short upper) { SetRange32(lower, upper); }
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  int SetPos(int pos);
  int GetPos() const;
  int OffsetPos(int delta) { return SetPos(GetPos() + delta); }
  int SetStep(int step);
  int StepIt();
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  int m_step = 10;
};

}  // namespace qwl
