/*
 * Plots recorded positions as north and east offsets from a centre, over a cached background of
 * axes and two range circles. AddPoint, SetRange, CenterOnPoints and mouse drags change the state
 * and invalidate the window; OnPaint then runs Render, which prepares the background, copies it
 * out and draws the points on top. The canvas must be prepared before points are projected,
 * because its size and radius set the scale. Range, point limit and line flag are shared by all
 * plots, while points, centre and pan belong to each one.
 */
#include "tessanlib/status/ScatterPlot.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QPainter>

#include "qwl/screen.h"
#include "qwl/window.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/coordinates.h"
#include "tessanlib/status/BufferedPaint.h"
#include "tessanlib/status/PlotLabels.h"
#include "tessanlib/status/res/PlotResources.h"

namespace {

using namespace tessanlib::status;

constexpr double kFitMargin = 1.2;
constexpr int kRadiusInset = 3;
constexpr int kLabelInset = 3;
// Beyond this many pixels from the middle a point is not drawn (the pixel type would overflow).
constexpr double kMaxPixel = 1.0e6;

struct Settings {
  double range = 1.0;
  unsigned maxPoints = CScatterPlot::kDefaultMaxPoints;
  bool drawLines = false;
};
// One function-local object serves every plot, so a new range set through one instance is used by
// the others at their next paint.
Settings& Shared() {
  static Settings settings;
  return settings;
}

double ClampRange(double range) {
  // NaN needs its own test, because std::clamp compares with it in vain and would hand it back.
  if (std::isnan(range)) return CScatterPlot::kMinRange;
  return std::clamp(range, CScatterPlot::kMinRange, CScatterPlot::kMaxRange);
}

bool Finite(const CScatterPlot::GEO& g) {
  return std::isfinite(g.latitude) && std::isfinite(g.longitude) && std::isfinite(g.height);
}

}  // namespace

// --- the background --------------------------------------------------------------------------------

void CScatterPlot::CCanvas::Reset() {
  m_bitmap = QImage();
  m_size = {0, 0};
  m_range = 0;
  m_radius = 0;
}

// Reuses the bitmap while size and range are unchanged. Otherwise the old one is dropped first, so
// a failure leaves a null bitmap that Commit refuses and the next call tries to rebuild. The fonts
// survive Reset and are made once.
bool CScatterPlot::CCanvas::Prepare(qwl::SIZE size, double range) {
  if (size.cx == m_size.cx && size.cy == m_size.cy && range == m_range && !m_bitmap.isNull()) return true;
  Reset();
  const int height = pellard::CLogFont::GetDefaultHeight();
  if (!m_bold) m_bold = pellard::CLogFont::Make(L"Arial", height, 700);
  if (!m_normal) m_normal = pellard::CLogFont::Make(L"Arial", height, 400);
  if (size.cx <= 0 || size.cy <= 0) return false;
  m_bitmap = QImage(size.cx, size.cy, QImage::Format_RGB32);
  if (m_bitmap.isNull()) return false;
  m_size = size;
  m_range = range;
  // The radius follows the shorter side, less an inset: 206 x 300 gives 206 / 2 - 3 = 100.
  m_radius = std::min(size.cx, size.cy) / 2 - kRadiusInset;
  m_bitmap.fill(Qt::white);
  QPainter dc(&m_bitmap);
  DrawBackground(dc);
  return true;
}

void CScatterPlot::CCanvas::DrawBackground(QPainter& dc) {
  const int cx = m_size.cx / 2, cy = m_size.cy / 2;
  const int w = pellard::GetSystemMetrics(qwl::SM_CXFULLSCREEN);
  const int h = pellard::GetSystemMetrics(qwl::SM_CYFULLSCREEN);
  pellard::CDCEx ex(dc);
  ex.Circle({cx, cy}, m_radius, 0x000000, 0);
  ex.Circle({cx, cy}, m_radius / 2, 0x808080, 0);
  dc.setPen(QPen(Qt::black, 0));
  dc.drawLine(cx, 0, cx, m_size.cy);
  dc.drawLine(0, cy, m_size.cx, cy);

  // "N" on the vertical axis just inside the outer circle, its cell painted over the axis.
  dc.setFont(*m_bold);
  const pellard::ustring north = g_TessanLibApp.XLoadString(IDS_NORTH);
  // The box reaches a screen width to either side of the axis, so centring in it centres the
  // letter on cx whatever its width.
  qwl::RECT box{cx - w - 1, cy - m_radius + 3, cx + w, cy + h - m_radius};
  qwl::RECT cell = box;
  qwl::DrawTextWin(dc, north, cell, qwl::DT_CENTER | qwl::DT_CALCRECT);
  const int textWidth = cell.right - cell.left;
  // The measured cell is moved to where DT_CENTER will put the letter; the white fill then hides
  // just that piece of the axis. It has to come before the text is drawn.
  cell.left = box.left + ((box.right - box.left) - textWidth) / 2;
  cell.right = cell.left + textWidth;
  dc.fillRect(QRect(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top), Qt::white);
  qwl::DrawTextWin(dc, north, box, qwl::DT_CENTER);

  dc.setFont(*m_normal);
  m_outerLabel = ScaleText(m_range, m_range);
  // The inner circle has half the radius and so stands for half the range; the full range is
  // passed along with both values.
  m_innerLabel = ScaleText(m_range / 2, m_range);
  qwl::RECT outer{cx - m_radius + kLabelInset, cy, cx, cy + m_radius};
  qwl::DrawTextWin(dc, m_outerLabel, outer, qwl::DT_LEFT);
  qwl::RECT inner{cx - m_radius / 2 + kLabelInset, cy, cx, cy + m_radius};
  qwl::DrawTextWin(dc, m_innerLabel, inner, qwl::DT_LEFT);
}

bool CScatterPlot::CCanvas::Commit(QPainter& dc) const {
  if (m_bitmap.isNull()) return false;
  dc.drawImage(0, 0, m_bitmap);
  return true;
}

// Takes offsets as fractions of the range, where 1 lies on the outer circle. Pixel rows grow
// downwards, so north is subtracted: on a 206 x 206 canvas with radius 100, north 0.5 and east
// 0.25 give (128, 53).
qwl::POINT CScatterPlot::CCanvas::Project(double north, double east) const {
  return {static_cast<int>(m_size.cx / 2 + std::lround(east * m_radius)),
          static_cast<int>(m_size.cy / 2 - std::lround(north * m_radius))};
}

// --- the plot --------------------------------------------------------------------------------------

QWL_BEGIN_MESSAGE_MAP(CScatterPlot, qwl::Static)
m.Message(qwl::WM_PAINT, &CScatterPlot::OnPaint);
m.OnMouse(qwl::WM_LBUTTONDOWN, &CScatterPlot::OnLButtonDown);
m.OnMouse(qwl::WM_MOUSEMOVE, &CScatterPlot::OnMouseMove);
QWL_END_MESSAGE_MAP()

CScatterPlot::CScatterPlot() {
  EnsurePlotResources();
  const int side = pellard::CIcon::FindBestIconSize(static_cast<int>(25 * pellard::GetScaleFactor(false)),
                                                    {17, 25, 33, 49, 65});
  // If the list or the icon cannot be made, the image count stays 0 and DrawPoints leaves the
  // position icon out.
  if (m_positionIcon.Create(side, side, qwl::ILC_MASK | qwl::ILC_COLOR32, 1, 1)) {
    pellard::CIcon icon;
    if (icon.LoadFromResource(g_TessanLibApp.GetModuleState(), IDI_POSITION, side)) m_positionIcon.Add(icon.icon());
  }
}

CScatterPlot::~CScatterPlot() = default;

double CScatterPlot::GetRange() {
  return Shared().range;
}
unsigned CScatterPlot::GetMaxPoints() {
  return Shared().maxPoints;
}
void CScatterPlot::SetMaxPoints(unsigned points) {
  Shared().maxPoints = points;
}
bool CScatterPlot::IsDrawLines() {
  return Shared().drawLines;
}
void CScatterPlot::SetDrawLines(bool draw) {
  Shared().drawLines = draw;
}

void CScatterPlot::PreSubclassWindow() {
  qwl::Static::PreSubclassWindow();
  // As in Win32, a static control gets mouse messages only with SS_NOTIFY; without it dragging
  // would not work.
  ModifyStyle(0, qwl::SS_NOTIFY);
}

void CScatterPlot::SetRange(double range) {
  const double r = ClampRange(range);
  // The pan is kept in pixels, so it is scaled with the zoom to hold the same spot in the middle:
  // going from range 10 to 5 turns a pan of 30 into 60.
  const double factor = Shared().range / r;
  m_panX *= factor;
  m_panY *= factor;
  Shared().range = r;
  if (m_hWnd) Invalidate(qwl::TRUE);
}

void CScatterPlot::AddPoint(const POSITION& position) {
  // Positions without finite coordinates are dropped here, which keeps NaN out of the minima and
  // maxima in CenterOnPoints.
  if (!position.geo || !Finite(*position.geo)) return;
  m_points.push_back(*position.geo);
  // At least one point is kept even with a limit of 0. The oldest go first: with a limit of 3, a
  // fourth point erases the first. A lowered limit takes effect at the next AddPoint.
  const std::size_t max = std::max<unsigned>(GetMaxPoints(), 1);
  if (m_points.size() > max) m_points.erase(m_points.begin(), m_points.end() - static_cast<std::ptrdiff_t>(max));
  if (m_hWnd) Invalidate(qwl::TRUE);
}

void CScatterPlot::Clear() {
  m_points.clear();
  m_centre.reset();
  m_panX = m_panY = 0;
  Shared().range = 1.0;
  m_stylus = {0, 0};
  if (m_hWnd) Invalidate(qwl::TRUE);
}

// Moves the centre to the middle of the points' bounding box and drops the pan. With two or more
// points the range changes only if fit is set; with fewer there is no extent to fit, so it becomes
// 1.
void CScatterPlot::CenterOnPoints(bool fit) {
  m_panX = m_panY = 0;
  if (m_points.size() < 2) {
    if (m_points.empty()) {
      m_centre.reset();
    } else {
      m_centre = m_points.front();
    }
    Shared().range = 1.0;
  } else {
    GEO low = m_points.front(), high = m_points.front();
    for (const GEO& p : m_points) {
      low.latitude = std::min(low.latitude, p.latitude);
      low.longitude = std::min(low.longitude, p.longitude);
      low.height = std::min(low.height, p.height);
      high.latitude = std::max(high.latitude, p.latitude);
      high.longitude = std::max(high.longitude, p.longitude);
      high.height = std::max(high.height, p.height);
    }
    GEO centre;
    centre.latitude = (low.latitude + high.latitude) / 2;
    centre.longitude = (low.longitude + high.longitude) / 2;
    centre.height = (low.height + high.height) / 2;
    m_centre = centre;
    if (fit) {
      double north = 0, east = 0, up = 0;
      // Measured from the centre to the high corner, so these are half extents. A spread of 10
      // north by 4 east gives 5 and 2, hence a range of 1.2 * 5 = 6 before clamping. Identical
      // points give 0, which ClampRange raises to the minimum.
      GeoDifference2Neh(centre.latitude, centre.longitude, centre.height, high.latitude, high.longitude, high.height,
                        north, east, up);
      Shared().range = ClampRange(kFitMargin * std::max(std::fabs(north), std::fabs(east)));
    }
  }
  if (m_hWnd) Invalidate(qwl::TRUE);
}

// Returns nothing when there is no centre or the point falls too far out to be held as a pixel.
std::optional<qwl::POINT> CScatterPlot::ProjectPoint(const GEO& point) const {
  if (!m_centre) return std::nullopt;
  double north = 0, east = 0, up = 0;
  GeoDifference2Neh(m_centre->latitude, m_centre->longitude, m_centre->height, point.latitude, point.longitude,
                    point.height, north, east, up);
  const double range = GetRange();
  const double n = north / range, e = east / range;
  // The limit is checked on the fractions, before Project rounds them to int. With radius 100 a
  // point may lie up to 10,000 ranges away; the max avoids dividing by a zero or negative radius
  // on a tiny canvas.
  const double limit = kMaxPixel / std::max(1, m_canvas.Radius());
  if (!std::isfinite(n) || !std::isfinite(e) || std::fabs(n) > limit || std::fabs(e) > limit) return std::nullopt;
  const qwl::POINT p = m_canvas.Project(n, e);
  const double x = p.x + m_panX, y = p.y + m_panY;
  // Tested again because the pan can push a valid pixel past the limit; the negated comparison
  // also rejects NaN.
  if (!(std::fabs(x) < kMaxPixel) || !(std::fabs(y) < kMaxPixel)) return std::nullopt;
  return qwl::POINT{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

void CScatterPlot::DrawPoints(QPainter& dc) {
  m_drawn.points.clear();
  m_drawn.shown.clear();
  m_drawn.segments.clear();
  m_drawn.icon.reset();
  if (m_points.empty()) return;
  // Without a call to CenterOnPoints the oldest stored point becomes the centre and stays so when
  // that point is later trimmed away.
  if (!m_centre) m_centre = m_points.front();
  const bool lines = IsDrawLines();
  const CTessanGlobalSettings& settings = CTessanGlobalSettings::Ref();
  std::optional<qwl::POINT> previous;
  for (const GEO& point : m_points) {
    const std::optional<qwl::POINT> q = ProjectPoint(point);
    // points and shown stay parallel to m_points; the (0, 0) entry of a skipped point means
    // something only together with its false flag.
    m_drawn.points.push_back(q.value_or(qwl::POINT{0, 0}));
    m_drawn.shown.push_back(q.has_value());
    if (!q) {
      // Breaks the line, so no segment bridges a point that could not be placed.
      previous.reset();
      continue;
    }
    if (lines && previous) {
      // A segment takes the colour of the point it leads to, not of the one it leaves.
      const qwl::COLORREF colour = settings.GetSolutionTypeColor(point.solutionType);
      dc.setPen(QPen(qwl::ToQColor(colour), 0));
      dc.drawLine(previous->x, previous->y, q->x, q->y);
      m_drawn.segments.push_back({*previous, *q, colour});
    }
    m_markers.Draw(dc, *q, point.solutionType);
    previous = q;
  }
  // previous is empty if the newest point was skipped, so the icon marks the latest position or
  // nothing, never an older point.
  if (previous && m_drawn.shown.back() && m_positionIcon.GetImageCount() > 0) {
    const qwl::SIZE s = m_positionIcon.GetImageSize();
    m_positionIcon.Draw(dc, 0, {previous->x - s.cx / 2, previous->y - s.cy / 2}, qwl::ILD_TRANSPARENT);
    m_drawn.icon = previous;
  }
}

bool CScatterPlot::Render(QPainter& dc, qwl::SIZE size) {
  try {
    if (!m_canvas.Prepare(size, GetRange()) || !m_canvas.Commit(dc)) return false;
    DrawPoints(dc);
    return true;
  } catch (const std::exception&) {
    // Out of memory for the picture: nothing this time, the next paint tries again.
    m_canvas.Reset();
    return false;
  }
}

void CScatterPlot::OnPaint() {
  PaintBuffered(*this, [this](QPainter& dc, qwl::SIZE size) { return Render(dc, size); });
}

void CScatterPlot::OnLButtonDown(qwl::UINT, qwl::CPoint pt) {
  Default();
  // Remembers where the drag starts; OnMouseMove measures its first step from here.
  m_stylus = pt;
}

void CScatterPlot::OnMouseMove(qwl::UINT flags, qwl::CPoint pt) {
  Default();
  if (!(flags & qwl::MK_LBUTTON)) return;
  // Each move adds just the step since the last one, so m_stylus has to be updated afterwards or
  // earlier steps would count again. Moving from (10, 10) to (14, 9) adds 4 to m_panX and -1 to
  // m_panY.
  m_panY += pt.y - m_stylus.y;
  m_panX += pt.x - m_stylus.x;
  m_stylus = pt;
  Invalidate(qwl::TRUE);
}
