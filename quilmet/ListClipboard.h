// The clipboard form of the lists: titles (when given) and rows as tab-separated cells, each line
// ending in CR LF, handed to the clipboard as text.
//
// Thread safety: UI thread only.
#pragma once

#include <pellard/ustring.h>

#include <functional>
#include <vector>

namespace quilmet {

struct ListTextSource {
  int columns = 0;
  std::function<pellard::ustring(int col)> title;  // empty: no title line
  std::vector<int> rows;
  std::function<pellard::ustring(int row, int col)> cell;
};

pellard::ustring TabSeparatedText(const ListTextSource& source);
// Whether the clipboard took the text.
bool PutTextOnClipboard(const pellard::ustring& text);

}  // namespace quilmet
