/*
 * Draws and measures column captions that run over several lines. DrawItem and GetTextWidth both
 * split the text with CaptionLines and use the same font and inset, so a change to one must be
 * made in the other or the measured width no longer fits the drawing.
 */
#include "tessanlib/logging/HeaderCtrlEx.h"

#include <QFontMetrics>
#include <QPainter>

#include <qwl/controlkit.h>
#include <qwl/draw.h>
#include <qwl/qtext.h>
#include <qwl/screen.h>

#include <algorithm>

std::vector<pellard::ustring> CHeaderCtrlEx::CaptionLines(std::wstring_view caption) {
  std::vector<pellard::ustring> lines;
  std::size_t start = 0;
  // There is at least one line, even for an empty caption. "A\r\nB" gives "A" and "B", and "A\r"
  // gives "A" and an empty line.
  for (;;) {
    const std::size_t end = caption.find(L'\r', start);
    lines.emplace_back(caption.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start));
    if (end == std::wstring_view::npos) break;
    start = end + 1;
    if (start < caption.size() && caption[start] == L'\n') ++start;
  }
  return lines;
}

qwl::CRect CHeaderCtrlEx::LineBand(const qwl::CRect& rect, int line, int count) {
  // Whole pixels: a height of 31 shared by 2 lines gives bands of 15 and leaves one row over.
  const int height = count > 0 ? rect.Height() / count : rect.Height();
  qwl::CRect band = rect;
  band.top = rect.top + line * height;
  band.bottom = band.top + height;
  return band;
}

void CHeaderCtrlEx::DrawItem(qwl::DRAWITEMSTRUCT* dis) {
  if (!dis || !dis->hDC) return;
  QPainter& dc = *dis->hDC;
  qwl::DrawFrameControl(dc, dis->rcItem, qwl::DFC_BUTTON, qwl::DFCS_BUTTONPUSH);
  const int item = static_cast<int>(dis->itemID);
  // An index without a column gets just the button frame painted above.
  if (item < 0 || item >= GetItemCount()) return;
  qwl::CRect r = dis->rcItem;
  const int cx = TitleInset(), cy = pellard::GetSystemMetrics(qwl::SM_CYEDGE);
  r.left += cx, r.right -= cx, r.top += cy, r.bottom -= cy;
  const QFont old = dc.font();
  dc.setFont(pellard::GetGUIFonts().GetNormalFont());
  if (QWidget* w = GetWidget()) dc.setPen(w->palette().color(QPalette::ButtonText));
  const std::vector<pellard::ustring> lines = CaptionLines(GetItemText(item));
  for (int i = 0; i < int(lines.size()); ++i) {
    qwl::RECT band = LineBand(r, i, int(lines.size()));
    qwl::DrawTextWin(dc, lines[std::size_t(i)], band,
                     qwl::DT_CENTER | qwl::DT_SINGLELINE | qwl::DT_VCENTER | qwl::DT_END_ELLIPSIS);
  }
  dc.setFont(old);
}

int CHeaderCtrlEx::GetTextWidth(int column) const {
  if (column < 0 || column >= GetItemCount()) return 0;
  const QFontMetrics metrics(pellard::GetGUIFonts().GetNormalFont());
  int widest = 0;
  for (const pellard::ustring& line : CaptionLines(GetItemText(column))) {
    widest = std::max(widest, metrics.horizontalAdvance(qwl::StripMnemonic(qwl::ToQ(line))));
  }
  return widest + 2 * TitleInset();
}
