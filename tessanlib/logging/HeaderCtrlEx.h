// CHeaderCtrlEx: the Logs page's column header, whose captions break into lines at each carriage
// return ("Current\rLogging Period, s"); each line is drawn centred in its share of the item's
// height, in the list's normal font, "&&" as one "&" ("MINTER && AFRM" reads "MINTER & AFRM").
// The page gives the header a taller font so that two lines fit, and sizes a column at least as
// wide as its widest caption line.
//
// Thread safety: UI thread only.
#pragma once

#include <vector>

#include "quilmet/HeaderCtrlEx.h"

class CHeaderCtrlEx : public quilmet::CHeaderCtrlEx {
 public:
  // The caption's lines: split at each carriage return, a line feed that follows one dropped.
  static std::vector<pellard::ustring> CaptionLines(std::wstring_view caption);
  // The band of line i of count lines inside rect (the height divided evenly, remainder at the
  // bottom).
  static qwl::CRect LineBand(const qwl::CRect& rect, int line, int count);

  void DrawItem(qwl::DRAWITEMSTRUCT* dis) override;
  // The width the column's widest caption line needs, edges included; 0 for a column it lacks.
  int GetTextWidth(int column) const override;
};
