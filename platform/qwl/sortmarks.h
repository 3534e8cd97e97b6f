// The sorting mark of a list header, a pure rule for the lists that sort by a column.
//
// Thread safety: a plain value.
#pragma once

namespace qwl {

// The sorting mark of a header: which column is sorted and which way.
struct SortMarks {
  enum Mark { None = 0, Up = 1, Down = 2 };
  int column = -1;
  Mark mark = None;
  // A click on the sorted column flips its mark; on another column it makes that column the
  // sorted one and keeps the mark (ascending when there was none); -1 clears the sorted column.
  void OnColumnClick(int col);
};

}  // namespace qwl
