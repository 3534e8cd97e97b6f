// CScatterPlot: the history of the receiver's horizontal position as a scatter of points round a
// centre, north up, on a scale the user zooms and pans. Each point carries its solution type's
// marker, consecutive points may be joined in the newer one's solution colour, and the newest
// carries the position icon. Two circles mark the range (labelled at the outer one) and its half.
//
// The range, the maximum number of points and the line option are process-wide and in memory
// only: a reopened sheet shows an empty plot at the last range. Points, centre and pan belong to
// the control. The background (circles, axes, labels) is cached per size and range.
//
// Points whose coordinates are not finite are not kept, and a point that projects outside any
// reasonable drawing area is left out of the picture rather than drawn at a wrapped place.
//
// Thread safety: UI thread only.
#pragma once

#include <optional>
#include <vector>

#include <QFont>
#include <QImage>

#include "corvel/IStatusListener.h"
#include "qwl/draw.h"
#include "qwl/static.h"
#include "tessanlib/status/SolutionTypeImageList.h"

class CScatterPlot : public qwl::Static {
 public:
  using POSITION = corvel::IStatusListener::POSITION;
  using GEO = corvel::IStatusListener::GEO_SOLUTION;
  static constexpr double kMinRange = 0.001;
  static constexpr double kMaxRange = 10000000.0;
  static constexpr double kZoomStep = 1.25;
  static constexpr unsigned kDefaultMaxPoints = 1000;

  // The cached background: white, the two circles, the axes, "N" and the two range labels.
  class CCanvas {
   public:
    // Renders the background again when size or range changed; false when it cannot be made.
    bool Prepare(qwl::SIZE size, double range);
    // Copies the background to the painter's origin; false without one.
    bool Commit(QPainter& dc) const;
    // The pixel of (north, east) given in units of the range.
    qwl::POINT Project(double north, double east) const;
    void Reset();

    qwl::SIZE Size() const { return m_size; }
    int Radius() const { return m_radius; }
    // The labels drawn for the range now prepared.
    const pellard::ustring& OuterLabel() const { return m_outerLabel; }
    const pellard::ustring& InnerLabel() const { return m_innerLabel; }

   private:
    void DrawBackground(QPainter& dc);

    qwl::SIZE m_size{0, 0};
    double m_range = 0;
    int m_radius = 0;
    QImage m_bitmap;
    std::optional<QFont> m_bold, m_normal;
    pellard::ustring m_outerLabel, m_innerLabel;
  };

  // What the last paint drew, oldest point first.
  struct Drawn {
    std::vector<qwl::POINT> points;  // each kept point's place (left out: not drawn)
    std::vector<bool> shown;
    struct Segment {
      qwl::POINT from, to;
      qwl::COLORREF colour;
    };
    std::vector<Segment> segments;
    std::optional<qwl::POINT> icon;  // the position icon's centre
  };

  CScatterPlot();
  ~CScatterPlot() override;

  // Process-wide settings.
  static double GetRange();
  static unsigned GetMaxPoints();
  static void SetMaxPoints(unsigned points);
  static bool IsDrawLines();
  static void SetDrawLines(bool draw);

  // Clamped to kMinRange .. kMaxRange; the pan is scaled so that the point in the middle stays.
  void SetRange(double range);
  void ZoomIn() { SetRange(GetRange() / kZoomStep); }
  void ZoomOut() { SetRange(GetRange() * kZoomStep); }
  // Nothing without a geodetic value; keeps the newest GetMaxPoints points.
  void AddPoint(const POSITION& position);
  // No points, no centre, no pan, range 1.0.
  void Clear();
  // The middle of the points' bounding box to the middle; with fit the larger half-extent at 1/1.2
  // of the outer radius. No point or one: range 1.0.
  void CenterOnPoints(bool fit);

  const std::vector<GEO>& Points() const { return m_points; }
  const std::optional<GEO>& Centre() const { return m_centre; }
  double HorizontalPan() const { return m_panX; }
  double VerticalPan() const { return m_panY; }
  const CCanvas& Canvas() const { return m_canvas; }
  const Drawn& LastDrawn() const { return m_drawn; }

  // The whole picture for a client area of size; false when nothing could be drawn.
  bool Render(QPainter& dc, qwl::SIZE size);
  // The pixel of a point relative to the centre (after the background was prepared).
  std::optional<qwl::POINT> ProjectPoint(const GEO& point) const;

 protected:
  void PreSubclassWindow() override;
  void OnPaint();
  void OnLButtonDown(qwl::UINT flags, qwl::CPoint pt);
  void OnMouseMove(qwl::UINT flags, qwl::CPoint pt);
  QWL_DECLARE_MESSAGE_MAP()

 private:
  void DrawPoints(QPainter& dc);

  CCanvas m_canvas;
  std::optional<GEO> m_centre;
  double m_panY = 0, m_panX = 0;
  qwl::CPoint m_stylus{0, 0};
  CSolutionTypeImageList m_markers;
  qwl::ImageList m_positionIcon;
  std::vector<GEO> m_points;
  Drawn m_drawn;
};
