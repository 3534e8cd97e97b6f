// The up-down control (msctls_updown32): two arrow buttons that step a position, may write it
// into a buddy (UDS_SETBUDDYINT) and ask the parent first (UDN_DELTAPOS).
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/control.h>

namespace qwl {

class SpinButtonCtrl : public Control {
 public:
  void SetRange32(int lower, int upper);
  void GetRange32(int& lower, int& upper) const;
  int SetPos32(int pos);
  int GetPos32(BOOL* error = nullptr) const;
  Window* SetBuddy(Window* buddy);
  Window* GetBuddy() const;
  // One step as a tap on an arrow gives (+1 up, -1 down): UDN_DELTAPOS first, which may refuse it.
  void Step(int delta);
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace qwl
