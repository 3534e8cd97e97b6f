/*
 * Keeps the sort state across header clicks: from a cleared state, clicks on columns 2, 2 and 5
 * leave column 5 marked Down.
 */
#include "qwl/sortmarks.h"

namespace qwl {

void SortMarks::OnColumnClick(int col) {
  if (col < 0) {
    column = -1;
    mark = None;
    return;
  }
  if (col == column) {
    mark = mark == Up ? Down : Up;
    return;
  }
  column = col;
  if (mark == None) mark = Up;
}

}  // namespace qwl
