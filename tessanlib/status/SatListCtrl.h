// CSatListCtrl: the satellite list of one antenna. An owner-data report list whose rows are kept
// here: per constellation (SAIF among SBAS) a header row with the constellation's own column
// titles, then its satellites. Every row is drawn here: satellites tinted with their
// constellation's colour fading with age, header rows as push buttons with the sorting mark.
//
// A satellite's row goes at the first refresh after it is more than 10,000 ms old; a refresh comes
// with a record or, when nothing was painted for over a second, from the one-second timer. A tap
// on a header cell sorts by that column (again: the other direction), a drag at a header divider
// sets the column's width, a tap on a satellite opens its tooltip.
//
// Thread safety: UI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "corvel/IStatusListener.h"
#include "qwl/draw.h"
#include "quilmet/ListCtrlEx.h"
#include "tessanlib/status/SatelliteImageLib.h"
#include "tessanlib/status/SatelliteInfoEx.h"
#include "tessanlib/status/SatelliteToolTip.h"

class QObject;

class CSatListCtrl : public quilmet::CListCtrlEx {
 public:
  using STATUS = corvel::IStatusListener::STATUS;
  using EColumn = CSatelliteInfoEx::EColumn;

  static constexpr std::uintptr_t kAgeTimer = 1002;
  static constexpr qwl::UINT kAgeTimerMs = 1000;
  static constexpr int kMaxAgeMs = 10000;
  static constexpr qwl::DWORD kToolTipLifetimeMs = 5000;
  // How near a header divider a tap or drag counts as on it, in pixels.
  static constexpr int kDividerSlop = 4;

  explicit CSatListCtrl(const int* antenna);
  ~CSatListCtrl() override;

  // Merges the record's satellites of the antenna, drops stale rows, rebuilds the header rows.
  void UpdateSatellites(const STATUS& status);
  void HideToolTip();

  const std::vector<CSatelliteInfoEx>& Rows() const { return m_rows; }
  int SortColumn() const { return m_sortColumn; }
  bool IsAscending() const { return m_ascending; }
  int ResizeColumn() const { return m_resizeColumn; }
  // The list column of a column identifier, -1 when it has none.
  int ListColumnOf(EColumn column) const;
  const CSatelliteToolTip& ToolTip() const { return m_toolTip; }
  // Rows drawn since the window was made (each painted row counts once per paint).
  std::size_t DrawnRowCount() const { return m_drawnRows; }
  // The title a header row shows in a list column (empty where its constellation has none).
  pellard::ustring HeaderTitle(const CSatelliteInfoEx& header, int col) const;
  // The rectangle of a cell (LVIR_BOUNDS, LVIR_ICON or LVIR_LABEL) in client coordinates.
  bool GetCellRect(int row, int col, int code, qwl::CRect& out) const;

  void DrawItem(qwl::DRAWITEMSTRUCT* dis) override;
  QWL_DECLARE_MESSAGE_MAP()

 protected:
  void PreSubclassWindow() override;

 private:
  void Sort();
  // The cells of a row whose rectangle is given, by the rectangle code.
  qwl::CRect CellArea(const qwl::CRect& rowRect, int col, int code) const;
  // The same from the row's cells (quilmet::CellRects), computed once for a row.
  static qwl::CRect CellArea(const std::vector<qwl::CRect>& cells, int col, int code);
  void DrawRow(QPainter& dc, const qwl::CRect& rowRect, const qwl::CRect& paintArea, const CSatelliteInfoEx& row);
  // The header row and its column under a point, or false.
  bool HeaderCellAt(qwl::CPoint pt, int& row, int& col) const;
  int RowHeight() const;

  void OnTimer(std::uintptr_t id);
  void OnDestroy();
  void OnLButtonDown(qwl::UINT flags, qwl::CPoint pt);
  void OnLButtonUp(qwl::UINT flags, qwl::CPoint pt);
  void OnMouseMove(qwl::UINT flags, qwl::CPoint pt);
  void OnKeyDown(qwl::UINT key, qwl::UINT repeat, qwl::UINT flags);

  const int* m_antenna;
  std::uintptr_t m_timer = 0;
  std::uint32_t m_lastPaintTick = 0;
  int m_columnCount = 0;
  std::vector<CSatelliteInfoEx> m_rows;
  std::map<EColumn, int> m_columns;
  CSatelliteImageLib m_images;
  CSatelliteToolTip m_toolTip;
  bool m_ascending = true;
  int m_sortColumn = 0;
  int m_resizeColumn = -1;
  std::size_t m_drawnRows = 0;
  // The cells' texts as shaped at their first paint: most are the same at the next refresh.
  qwl::CachedText m_texts;
  std::unique_ptr<QObject> m_mouseForward;
};
