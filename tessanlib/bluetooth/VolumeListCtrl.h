// CVolumeListCtrl: a list whose rows each carry a trackbar (0 to 7) in the second column, which
// lives exactly as long as its row and moves with it. When the user lets go of a row's trackbar
// (a drag released, a key or a click that moved it), the list's parent gets WM_APP+2 code 2 with
// the position in the low 16 bits of lParam and the row in the high 16 bits, once per change.
//
// Thread safety: UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "qwl/listctrl.h"
#include "qwl/slider.h"
#include "quilmet/ResizableWnd.h"

class CVolumeListCtrl : public quilmet::CMFCBase<qwl::ListCtrl> {
 public:
  static constexpr qwl::UINT WM_VOLUME_NOTICE = qwl::WM_APP + 2;
  static constexpr qwl::WPARAM kCodeReleased = 2;

  CVolumeListCtrl();
  ~CVolumeListCtrl() override;

  // A row at the end with its text, image and item data, and its trackbar at position; its index.
  int AddRow(std::wstring_view text, int image, std::uintptr_t data, int position);
  // Every row and its trackbar.
  void DeleteAllRows();
  // The trackbars are the volume column's contents: it takes the room the first column leaves, and
  // at least minWidth pixels, which a long label gives up rather than push a trackbar out of sight.
  void FitVolumeColumn(int minWidth);
  // The row's trackbar; null for a row without one.
  qwl::SliderCtrl* Trackbar(int row) const;

  qwl::LRESULT WindowProc(qwl::UINT msg, qwl::WPARAM wParam, qwl::LPARAM lParam) override;

 private:
  std::vector<std::shared_ptr<qwl::SliderCtrl>> m_trackbars;
};
