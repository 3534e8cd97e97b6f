/*
 * Keeps the satellite rows of one antenna, merges new records into them and paints them as a table
 * with a header row per constellation. UpdateSatellites is the centre: records and the age timer
 * both go through it, and it drops old rows, rebuilds the header rows, sorts and asks for a
 * repaint. Painting, hit testing and the mouse handlers then read m_rows by list row, so the
 * list's item count has to follow its size. A header row is told from a satellite by number 0.
 * Column lookups work once PreSubclassWindow has filled m_columns, which maps column identifiers
 * to list columns.
 */
#include "tessanlib/status/SatListCtrl.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QCursor>
#include <QFontMetrics>
#include <QPainter>

#include "pellard/clock.h"
#include "qwl/draw.h"
#include "quilmet/HeaderCtrlEx.h"
#include "quilmet/ListCtrlEx2.h"
#include "quilmet/OwnerDrawRows.h"
#include "tessanlib/ListViewportMouse.h"

namespace {

namespace C = corvel::zqv::Constellation;
// OnKeyDown drops this key with or without modifiers; in a standard list view, Ctrl with it would
// size the columns to their content.
constexpr qwl::UINT kVkAdd = 0x6B;  // the numeric keypad's plus

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CSatListCtrl, quilmet::CListCtrlEx)
m.OnTimer(&CSatListCtrl::OnTimer);
m.Message(qwl::WM_DESTROY, &CSatListCtrl::OnDestroy);
m.OnMouse(qwl::WM_LBUTTONDOWN, &CSatListCtrl::OnLButtonDown);
m.OnMouse(qwl::WM_LBUTTONUP, &CSatListCtrl::OnLButtonUp);
m.OnMouse(qwl::WM_MOUSEMOVE, &CSatListCtrl::OnMouseMove);
m.OnKey(qwl::WM_KEYDOWN, &CSatListCtrl::OnKeyDown);
QWL_END_MESSAGE_MAP()

CSatListCtrl::CSatListCtrl(const int* antenna) : CListCtrlEx(false), m_antenna(antenna) {}

CSatListCtrl::~CSatListCtrl() = default;

// The higher of icon plus 2 and text plus 4 pixels: a 16 pixel icon and a 15 pixel font give
// max(18, 19) = 19.
int CSatListCtrl::RowHeight() const {
  const QFontMetrics fm(pellard::GetGUIFonts().GetBoldFont());
  return std::max<int>(CSatelliteImageLib::GetImageSize().cy + 2, fm.height() + 4);
}

// Columns, font, timer and mouse forwarding need the window, so they are set up here and not in
// the constructor. A column's place in GetAllColumns becomes its list column; the first one is
// left-aligned and wider because it also holds the icon.
void CSatListCtrl::PreSubclassWindow() {
  // Rows as high as an icon: this delegate before the base's own.
  quilmet::OwnerDrawRows::Install(this, [this] { return RowHeight(); });
  CListCtrlEx::PreSubclassWindow();
  const QFont& bold = pellard::GetGUIFonts().GetBoldFont();
  SetFont(bold, qwl::TRUE);
  const QFontMetrics fm(bold);
  const int firstWidth = fm.horizontalAdvance(QStringLiteral("W888")) + CSatelliteImageLib::GetImageSize().cx + 6;
  // Measured with a four-character title and an arrow, so that a sorted column's title still has
  // room for its mark.
  const int otherWidth = fm.horizontalAdvance(QString::fromWCharArray(L"E5AB\u2191")) + 6;
  std::vector<EColumn> ids;
  CSatelliteInfoEx::GetAllColumns(ids);
  m_columns.clear();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const int col = static_cast<int>(i);
    m_columns[ids[i]] = InsertColumn(col, L"", col == 0 ? qwl::LVCFMT_LEFT : qwl::LVCFMT_RIGHT,
                                     col == 0 ? firstWidth : otherWidth, col);
  }
  m_columnCount = static_cast<int>(ids.size());
  SetImageList(&m_images.GetImageList(), qwl::LVSIL_SMALL);
  m_timer = SetTimer(kAgeTimer, kAgeTimerMs);
  m_mouseForward = tessanlib::ForwardViewportMouse(*this);
}

int CSatListCtrl::ListColumnOf(EColumn column) const {
  const auto it = m_columns.find(column);
  return it == m_columns.end() ? -1 : it->second;
}

void CSatListCtrl::HideToolTip() {
  if (m_toolTip.IsAlive()) m_toolTip.DestroyWindow();
}

// The antenna is read through the pointer on each call, so a change of the pointed-to number takes
// effect at the next update. A record without that antenna still runs the whole pass, which is how
// OnTimer ages rows with an empty status.
void CSatListCtrl::UpdateSatellites(const STATUS& status) {
  static const corvel::IStatusListener::SatelliteGroup kNone;
  const auto group = status.satellites.find(*m_antenna);
  const auto& satellites = group == status.satellites.end() ? kNone : group->second;
  for (const auto& entry : satellites) {
    const auto& sat = entry.second;
    const auto usi = entry.first;
    const auto row = std::find_if(m_rows.begin(), m_rows.end(), [&](const CSatelliteInfoEx& r) { return r.number == usi; });
    if (row != m_rows.end()) {
      row->Update(sat);
    } else {
      m_rows.emplace_back(sat);
    }
  }
  std::vector<int> constellations;
  // One pass does two jobs: it removes the old header rows and the stale satellites, and notes the
  // constellation of each survivor, so a constellation whose last satellite went gets no new
  // header. A row aged exactly 10000 ms stays, one of 10001 ms goes.
  std::erase_if(m_rows, [&](const CSatelliteInfoEx& r) {
    if (r.number == 0 || r.GetAge() > kMaxAgeMs) return true;
    const int c = r.GetConstellation(true);
    if (std::find(constellations.begin(), constellations.end(), c) == constellations.end()) constellations.push_back(c);
    return false;
  });
  std::sort(constellations.begin(), constellations.end());
  for (const int c : constellations) {
    CSatelliteInfoEx header(static_cast<CSatelliteInfoEx::EConstellation>(c));
    // The constructor leaves 255 here; 0 is what marks the row as a header and what LE puts ahead
    // of the constellation's satellites.
    header.number = 0;
    m_rows.push_back(header);
  }
  Sort();
  // The rows are merged and sorted even without a window, so they are current when one is made.
  if (!m_hWnd) return;
  const int count = static_cast<int>(m_rows.size());
  if (count != GetItemCount()) {
    SetItemCountEx(count, quilmet::LVSICF_NOSCROLL);
    Invalidate(qwl::TRUE);
  } else if (QAbstractItemView* rows = view()) {
    // As many rows as before: only their area is drawn again, not the list's frame, header and
    // scroll bars, which a new count lays out afresh.
    rows->viewport()->update();
  } else {
    Invalidate(qwl::TRUE);
  }
}

// LE wants a column identifier while m_sortColumn is a list column, so the map is searched
// backwards. Before the columns exist the identifier stays 0.
void CSatListCtrl::Sort() {
  EColumn column = static_cast<EColumn>(0);
  for (const auto& [id, col] : m_columns) {
    if (col == m_sortColumn) column = id;
  }
  // Stable, so satellites with equal values keep their order and do not swap places from one
  // refresh to the next.
  std::stable_sort(m_rows.begin(), m_rows.end(), [&](const CSatelliteInfoEx& a, const CSatelliteInfoEx& b) {
    return CSatelliteInfoEx::LE(a, b, column, m_ascending, true);
  });
}

qwl::CRect CSatListCtrl::CellArea(const qwl::CRect& rowRect, int col, int code) const {
  return CellArea(quilmet::CellRects(*this, rowRect), col, code);
}

// A column out of range gives an empty rectangle. With a first cell from 0 to 60 and a 16 pixel
// icon, the icon takes 0 to 16 and the label 16 to 60; narrowed to 10, the icon takes it all and
// the label is empty.
qwl::CRect CSatListCtrl::CellArea(const std::vector<qwl::CRect>& cells, int col, int code) {
  if (col < 0 || col >= static_cast<int>(cells.size())) return {};
  qwl::CRect cell = cells[static_cast<std::size_t>(col)];
  if (col == 0 && code != qwl::LVIR_BOUNDS) {
    // Column 0 holds the icon, its label follows it.
    const int iconRight = std::min<int>(cell.right, cell.left + CSatelliteImageLib::GetImageSize().cx);
    if (code == qwl::LVIR_ICON) cell.right = iconRight;
    if (code == qwl::LVIR_LABEL) cell.left = iconRight;
  }
  return cell;
}

bool CSatListCtrl::GetCellRect(int row, int col, int code, qwl::CRect& out) const {
  qwl::RECT r{};
  // Asks for the bounds of subitem 0, which stand for the whole row, and lets CellArea cut the
  // column out of them.
  if (!GetSubItemRect(row, 0, qwl::LVIR_BOUNDS, r)) return false;
  out = CellArea(qwl::CRect(r), col, code);
  return col >= 0 && col < m_columnCount;
}

void CSatListCtrl::DrawItem(qwl::DRAWITEMSTRUCT* dis) {
  // The list may still ask for a row that m_rows no longer has; such a request draws nothing.
  if (!dis || !dis->hDC || dis->itemID >= m_rows.size()) return;
  // OnTimer reads this tick and leaves the list alone while painting is recent.
  m_lastPaintTick = pellard::GetTickCount();
  const qwl::CRect row(dis->rcItem);
  DrawRow(*dis->hDC, row, row, m_rows[dis->itemID]);
}

void CSatListCtrl::DrawRow(QPainter& dc, const qwl::CRect& rowRect, const qwl::CRect& paintArea,
                           const CSatelliteInfoEx& row) {
  ++m_drawnRows;
  const std::vector<qwl::CRect> cells = quilmet::CellRects(*this, rowRect);
  dc.setFont(pellard::GetGUIFonts().GetBoldFont());
  // Cells that merely touch the edge of the paint area count as outside it and are skipped.
  auto visible = [&](const qwl::CRect& r) { return r.right > paintArea.left && r.left < paintArea.right; };
  const qwl::COLORREF back = qwl::GetSysColor(qwl::COLOR_WINDOW);
  if (row.number != 0) {
    // The outline in the window colour separates the tinted cells like grid lines.
    dc.setPen(QPen(qwl::ToQColor(back), 0));
    dc.setBrush(qwl::ToQColor(row.GetBkColor(back)));
    for (int i = 0; i < m_columnCount; ++i) {
      const qwl::CRect r = CellArea(cells, i, i == 0 ? qwl::LVIR_BOUNDS : qwl::LVIR_LABEL);
      if (!visible(r)) continue;
      dc.drawRect(QRect(r.left, r.top, r.Width(), r.Height()));
    }
    const qwl::CRect icon = CellArea(cells, 0, qwl::LVIR_ICON);
    const qwl::SIZE size = CSatelliteImageLib::GetImageSize();
    // Centred in the row's height: a 16 pixel icon in a 20 pixel row starts 2 pixels down. SAIF
    // keeps its own icon here, although its rows are listed under SBAS.
    m_images.Draw(dc, {icon.left, icon.top + (icon.Height() - size.cy) / 2}, row.GetConstellation(false),
                  row.navigationStatus, row.scintillation != 0);
    dc.setPen(qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_WINDOWTEXT)));
    // Built at the first satellite row painted and shared from then on; the getters are member
    // pointers, so the table does not depend on a row.
    static const std::vector<std::pair<EColumn, CSatelliteInfoEx::Getter>> kGetters = [] {
      std::vector<std::pair<EColumn, CSatelliteInfoEx::Getter>> getters;
      CSatelliteInfoEx::GetAllColumnsEx(getters);
      return getters;
    }();
    for (const auto& [id, getter] : kGetters) {
      const int col = ListColumnOf(id);
      if (col < 0) continue;
      qwl::CRect r = CellArea(cells, col, qwl::LVIR_LABEL);
      if (!visible(r)) continue;
      r.DeflateRect(1, 0);
      m_texts.Draw(dc, (row.*getter)(), r,
                   qwl::DT_VCENTER | qwl::DT_SINGLELINE | (id == CSatelliteInfoEx::COL_SVN ? 0 : qwl::DT_RIGHT));
    }
    return;
  }
  // A header row: push buttons titled with the constellation's own columns.
  for (int k = 0; k < m_columnCount; ++k) {
    const qwl::CRect bounds = CellArea(cells, k, qwl::LVIR_BOUNDS);
    if (!visible(bounds)) continue;
    qwl::DrawFrameControl(dc, bounds, qwl::DFC_BUTTON, qwl::DFCS_BUTTONPUSH);
    const pellard::ustring title = HeaderTitle(row, k);
    // A header row has no icon, so its first title may use the icon's space too.
    qwl::CRect r = CellArea(cells, k, k == 0 ? qwl::LVIR_BOUNDS : qwl::LVIR_LABEL);
    r.DeflateRect(3, 3);
    // The sort column is common to the whole list, so each header row shows the mark in the same
    // column.
    const auto mark = k != m_sortColumn ? quilmet::CHeaderCtrlEx::smNone
                      : m_ascending     ? quilmet::CHeaderCtrlEx::smUp
                                        : quilmet::CHeaderCtrlEx::smDown;
    dc.setPen(qwl::ToQColor(qwl::GetSysColor(qwl::COLOR_BTNTEXT)));
    quilmet::CHeaderCtrlEx::DrawItemText(dc, r, k == 0 ? quilmet::HDF_LEFT : quilmet::HDF_RIGHT, title, mark);
  }
}

// A list column holds different signals by constellation: the second signal column reads L1C for
// GPS and L2CA for GLONASS. A column outside the set, such as FCN for GPS, gets an empty title.
pellard::ustring CSatListCtrl::HeaderTitle(const CSatelliteInfoEx& header, int col) const {
  std::vector<std::pair<EColumn, unsigned>> set;
  CSatelliteInfoEx::GetColumnsFor(header.GetConstellation(true), set);
  for (const auto& [id, string] : set) {
    if (ListColumnOf(id) == col) return CSatelliteInfoEx::ColumnTitle(string);
  }
  return {};
}

// Both outputs are written by the hit test even when the result is false.
bool CSatListCtrl::HeaderCellAt(qwl::CPoint pt, int& row, int& col) const {
  row = HitTest(pt, &col);
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return false;
  return m_rows[static_cast<std::size_t>(row)].number == 0 && col >= 0;
}

void CSatListCtrl::OnLButtonDown(qwl::UINT, qwl::CPoint pt) {
  Default();
  HideToolTip();
  int col = -1;
  const int row = HitTest(pt, &col);
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
  const CSatelliteInfoEx& hit = m_rows[static_cast<std::size_t>(row)];
  if (hit.number != 0) {
    m_toolTip.Show(this, {1, 1}, hit, false, kToolTipLifetimeMs);
    return;
  }
  if (col < 0) return;
  qwl::CRect r;
  if (!GetCellRect(row, col, qwl::LVIR_BOUNDS, r)) return;
  // The strip at a cell's left edge belongs to the column before it. In a cell from 60 to 100, a
  // tap at 60 to 64 grabs the previous column, one at 96 or beyond grabs this one, and one between
  // them sorts. The left edge is tested first, so it wins in a very narrow cell.
  if (pt.x >= r.left - kDividerSlop && pt.x <= r.left + kDividerSlop) {
    if (col > 0) m_resizeColumn = col - 1;
  } else if (pt.x >= r.right - kDividerSlop && pt.x <= r.right + kDividerSlop) {
    m_resizeColumn = col;
  } else {
    if (col == m_sortColumn) {
      m_ascending = !m_ascending;
    } else {
      // The direction is kept when another column is chosen; only a second tap on the same column
      // turns it.
      m_sortColumn = col;
    }
    Sort();
    Invalidate(qwl::TRUE);
  }
}

void CSatListCtrl::OnMouseMove(qwl::UINT flags, qwl::CPoint pt) {
  int row = -1, col = -1;
  if (HeaderCellAt(pt, row, col)) {
    qwl::CRect r;
    if (GetCellRect(row, col, qwl::LVIR_BOUNDS, r) && view()) {
      const bool left = pt.x >= r.left - kDividerSlop && pt.x <= r.left + kDividerSlop;
      const bool right = pt.x >= r.right - kDividerSlop && pt.x <= r.right + kDividerSlop;
      // The first column's left edge is no divider, so the cursor is left as it is there.
      if (!(left && col == 0)) {
        view()->viewport()->setCursor((left || right) ? Qt::SizeHorCursor : Qt::ArrowCursor);
      }
    }
  }
  // Without the button a drag is over, even if its release never reached this window.
  if (!(flags & qwl::MK_LBUTTON)) {
    m_resizeColumn = -1;
  } else if (m_resizeColumn >= 0) {
    qwl::CRect r;
    // Row 0 serves for any drag, since a column has the same edges in each row. With the left edge
    // at 100, a pointer at 150 gives a width of 50 and one at 90 gives 0.
    if (GetCellRect(0, m_resizeColumn, qwl::LVIR_BOUNDS, r)) {
      // Left of the column's own edge the column closes; a negative width would ask the list to
      // size it to its content.
      SetColumnWidth(m_resizeColumn, std::max<int>(0, pt.x - r.left));
    }
  }
  Default();
}

void CSatListCtrl::OnLButtonUp(qwl::UINT, qwl::CPoint) {
  m_resizeColumn = -1;
  Default();
}

void CSatListCtrl::OnKeyDown(qwl::UINT key, qwl::UINT, qwl::UINT) {
  if (key == kVkAdd) return;
  Default();
}

void CSatListCtrl::OnTimer(std::uintptr_t id) {
  if (id != kAgeTimer) {
    Default();
    return;
  }
  // A list painted within the last second needs no refresh. Otherwise the empty status adds no
  // satellite, but it removes stale rows and repaints the others with their faded tint.
  if (pellard::GetTickCount() - m_lastPaintTick <= kAgeTimerMs) return;
  static const STATUS kEmpty;
  UpdateSatellites(kEmpty);
}

// The timer and the tooltip go before Default() lets the base finish with the window; the cleared
// id keeps the timer from being killed twice.
void CSatListCtrl::OnDestroy() {
  if (m_timer) {
    KillTimer(m_timer);
    m_timer = 0;
  }
  HideToolTip();
  Default();
}
