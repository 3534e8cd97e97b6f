/*
 * Joins list cells into tab-separated lines and puts text on the system clipboard.
 */
#include "quilmet/ListClipboard.h"

#include <QApplication>
#include <QClipboard>

#include <qwl/qtext.h>

namespace quilmet {

pellard::ustring TabSeparatedText(const ListTextSource& s) {
  pellard::ustring text;
  auto line = [&](const std::function<pellard::ustring(int)>& cellOf) {
    for (int c = 0; c < s.columns; ++c) {
      // The tab goes before each cell but the first, so no line ends in one.
      if (c) text += L"\t";
      text += cellOf(c);
    }
    text += L"\r\n";
  };
  if (s.title) line(s.title);
  for (int r : s.rows) line([&](int c) { return s.cell(r, c); });
  return text;
}

bool PutTextOnClipboard(const pellard::ustring& text) {
  QClipboard* clipboard = QApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setText(qwl::ToQ(text));
  // setText returns nothing, so reading the text back is the test of success.
  return clipboard->text() == qwl::ToQ(text);
}

}  // namespace quilmet
