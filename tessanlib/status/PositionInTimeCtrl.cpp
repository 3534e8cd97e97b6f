/*
 * Keeps time-stamped values in a vector and paints them as a trace that moves left as time passes.
 * AddPoint appends and trims; the timer invalidates the window, and OnPaint calls Render, which
 * copies a cached background and lets DrawContent scale and draw the points inside the window. An
 * exception while drawing is stored by Render and posted to OnReportDrawError. Points must be
 * added in time order, because AddPoint searches them by bisection and DrawContent stops at the
 * first one that is too old.
 */
#include "tessanlib/status/PositionInTimeCtrl.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QPainter>

#include "pellard/clock.h"
#include "qwl/msgbox.h"
#include "qwl/window.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/status/BufferedPaint.h"
#include "tessanlib/status/PlotLabels.h"
#include "tessanlib/status/res/PlotResources.h"

namespace {

using namespace tessanlib::status;

constexpr qwl::COLORREF kTitleColour = 0x808080;
constexpr qwl::COLORREF kTextColour = 0x404040;
constexpr qwl::COLORREF kMixedColour = 0x808080;
constexpr int kPositionInTimeCtrlReportLine = 435;
constexpr int kMarkRadius = 2;

pellard::ustring Metres(const pellard::ustring& number) {
  return number + L" " + g_TessanLibApp.XLoadString(IDS_METRES);
}

}  // namespace

QWL_BEGIN_MESSAGE_MAP(CPositionInTimeCtrl, qwl::Static)
m.Message(qwl::WM_PAINT, &CPositionInTimeCtrl::OnPaint);
m.OnTimer(&CPositionInTimeCtrl::OnTimer);
m.Message(qwl::WM_DESTROY, &CPositionInTimeCtrl::OnDestroy);
m.Message(WM_REPORT_DRAW_ERROR, &CPositionInTimeCtrl::OnReportDrawError);
QWL_END_MESSAGE_MAP()

CPositionInTimeCtrl::CPositionInTimeCtrl(qwl::UINT titleId) : m_titleId(titleId) {
  EnsurePlotResources();
  m_points.reserve(kReserved);
}

void CPositionInTimeCtrl::PreSubclassWindow() {
  qwl::Static::PreSubclassWindow();
  // SetTimer needs the window handle, which exists by now. The test on m_timer keeps a second
  // timer from being started.
  if (m_timer == 0) m_timer = SetTimer(kTimerId, kTimerMs);
}

void CPositionInTimeCtrl::OnDestroy() {
  if (m_timer != 0) KillTimer(m_timer);
  m_timer = 0;
  Default();
}

bool CPositionInTimeCtrl::AddPoint(double value, std::int64_t utcMs, int solutionType, const pellard::ustring& text) {
  // The second test refuses a double that is finite but too large for the float store, such as
  // 1e39.
  if (!std::isfinite(value) || !std::isfinite(static_cast<float>(value))) return false;
  m_points.push_back({utcMs, static_cast<float>(value), solutionType});
  // The newest of the points five hours old stays, so the trace still reaches the left edge.
  const std::int64_t old = utcMs - kOldAgeMs;
  const auto young = std::partition_point(m_points.begin(), m_points.end(),
                                          [old](const Point& p) { return p.timeMs <= old; });
  // k is the index of the newest old point, or -1 when none is old. With 1,001 old points k is
  // 1,000: the first 1,000 go and one stays. With 1,000 old points k is 999 and nothing is erased.
  const std::ptrdiff_t k = (young - m_points.begin()) - 1;
  if (k > static_cast<std::ptrdiff_t>(kOldKept)) m_points.erase(m_points.begin(), m_points.begin() + k);
  if (m_points.size() > kReserved) {
    // Reached at 101,001 points, this drops the oldest 1,001 in one go, so the costly move of the
    // vector's contents is not repeated for each new point.
    m_points.erase(m_points.begin(), m_points.end() - static_cast<std::ptrdiff_t>(kKept));
  }
  m_text = text;
  return true;
}

unsigned CPositionInTimeCtrl::SetWindowLength(unsigned seconds) {
  const unsigned w = std::clamp(seconds, kMinWindow, kMaxWindow);
  if (w != m_windowLength) {
    m_windowLength = w;
    // The length may be set before the window exists. No background is rebuilt here:
    // PrepareBackground notices the changed length at the next paint.
    if (m_hWnd) Invalidate(qwl::TRUE);
  }
  return m_windowLength;
}

void CPositionInTimeCtrl::Clear() {
  m_points.clear();
  if (m_hWnd) Invalidate(qwl::TRUE);
}

pellard::ustring CPositionInTimeCtrl::FormatSeconds(unsigned seconds) {
  // 45 gives ":45", 90 gives "01:30" and 18000 gives "05:00:00".
  if (seconds < 60) return pellard::ustring::format(L":%02u", seconds);
  if (seconds >= 3600) {
    return pellard::ustring::format(L"%02u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
  }
  return pellard::ustring::format(L"%02u:%02u", seconds / 60, seconds % 60);
}

void CPositionInTimeCtrl::OnTimer(std::uintptr_t id) {
  if (id != m_timer || m_timer == 0) {
    Default();
    return;
  }
  // A tick that comes within kTimerMs of the last successful paint is skipped. Erasing is not
  // needed, as Render covers the whole area with the background image.
  if (pellard::GetTickCount() - m_lastPaint > kTimerMs) Invalidate(qwl::FALSE);
}

bool CPositionInTimeCtrl::PrepareBackground(qwl::SIZE size) {
  // The title, the middle line and the time labels depend only on size and window length here, so
  // they are redrawn only when one of these changes.
  if (!m_background.isNull() && size.cx == m_backgroundSize.cx && size.cy == m_backgroundSize.cy &&
      m_backgroundWindow == m_windowLength) {
    return true;
  }
  const int height = pellard::CLogFont::GetDefaultHeight();
  if (!m_titleFont) m_titleFont = pellard::CLogFont::Make(L"Arial", static_cast<int>(1.25 * height), 400);
  // DrawContent dereferences m_labelFont too, so it must not run before this method has succeeded
  // once.
  if (!m_labelFont) m_labelFont = pellard::CLogFont::Make(L"Arial", height, 400);
  m_background = QImage(size.cx, size.cy, QImage::Format_RGB32);
  if (m_background.isNull()) return false;
  m_backgroundSize = size;
  m_backgroundWindow = m_windowLength;
  m_background.fill(Qt::white);
  QPainter dc(&m_background);
  dc.setFont(*m_titleFont);
  dc.setPen(qwl::ToQColor(kTitleColour));
  qwl::RECT all{0, 0, size.cx, size.cy};
  qwl::DrawTextWin(dc, g_TessanLibApp.XLoadString(m_titleId), all, qwl::DT_CENTER | qwl::DT_SINGLELINE);
  dc.setPen(QPen(Qt::black, 1));
  dc.drawLine(0, size.cy / 2, size.cx, size.cy / 2);
  dc.setFont(*m_labelFont);
  m_windowLabel = FormatSeconds(m_windowLength);
  m_halfLabel = FormatSeconds(m_windowLength / 2);
  qwl::RECT lower{0, size.cy / 2, size.cx, size.cy};
  qwl::DrawTextWin(dc, m_windowLabel, lower, qwl::DT_LEFT | qwl::DT_SINGLELINE);
  qwl::DrawTextWin(dc, m_halfLabel, lower, qwl::DT_CENTER | qwl::DT_SINGLELINE);
  qwl::DrawTextWin(dc, L"0", lower, qwl::DT_RIGHT | qwl::DT_SINGLELINE);
  return true;
}

void CPositionInTimeCtrl::DrawContent(QPainter& dc, qwl::SIZE size, std::int64_t nowMs) {
  // LastDrawn then describes this paint alone, even when the store is empty or drawing throws
  // halfway.
  m_drawn = Drawn{};
  if (m_points.empty()) return;
  const int W = size.cx, H = size.cy;
  dc.setFont(*m_labelFont);
  dc.setPen(qwl::ToQColor(kTextColour));
  qwl::RECT all{0, 0, W, H};
  qwl::DrawTextWin(dc, m_text, all, qwl::DT_LEFT | qwl::DT_BOTTOM | qwl::DT_SINGLELINE);

  // The points inside the window, newest first.
  const double windowMs = m_windowLength * 1000.0;
  std::size_t count = 0;
  // The range starts from the newest point even if that one lies outside the window, so low and
  // high have values when count stays 0.
  float low = m_points.back().value, high = low;
  for (auto it = m_points.rbegin(); it != m_points.rend(); ++it) {
    // A point stamped later than nowMs has a negative age and counts as inside the window.
    if (static_cast<double>(nowMs - it->timeMs) > windowMs) break;
    low = std::min(low, it->value);
    high = std::max(high, it->value);
    ++count;
  }
  const float span = high - low;
  // The span is infinite when the difference of two finite floats overflows; it is then treated as
  // flat, which also keeps rowOf from dividing by zero.
  const bool flat = !(span > 0.0f) || !std::isfinite(span);
  // The decimals come from the whole span, not from its half: a span of 0.05 gives 3 decimals and
  // the numbers 0.025 and -0.025.
  m_drawn.upper = Metres(flat ? ScaleText(0.0, 0.0) : ScaleText(span / 2.0, span));
  m_drawn.lower = Metres(flat ? ScaleText(0.0, 0.0) : ScaleText(-span / 2.0, span));
  qwl::RECT labels{0, 0, W, H};
  qwl::DrawTextWin(dc, m_drawn.upper, labels, qwl::DT_RIGHT | qwl::DT_SINGLELINE);
  qwl::DrawTextWin(dc, m_drawn.lower, labels, qwl::DT_RIGHT | qwl::DT_BOTTOM | qwl::DT_SINGLELINE);
  m_drawn.points = count;
  if (count == 0) return;

  const CTessanGlobalSettings& settings = CTessanGlobalSettings::Ref();
  auto colourOf = [&](int type) {
    return settings.GetSolutionTypeColor(static_cast<corvel::IStatusListener::ESolutionType>(type));
  };
  // The distance in pixels from the right edge: in a 60 s window 400 pixels wide, a point 15 s old
  // has the offset 100 and is drawn at x = 300.
  auto offsetOf = [&](const Point& p) {
    return static_cast<int>(std::lround(static_cast<double>(nowMs - p.timeMs) / windowMs * W));
  };
  auto rowOf = [&](const Point& p) {
    if (flat) return H / 2;
    // The lowest value lands on row H - 2 and the highest on row 1: with H = 100 these are rows 98
    // and 1.
    return H - static_cast<int>(std::lround((p.value - low) / span * (H - 3))) - 2;
  };
  const auto newest = m_points.rbegin();
  const auto end = newest + static_cast<std::ptrdiff_t>(count);
  // count is at least 1 here, so end - 1 is a valid point.
  const Point& oldest = *(end - 1);

  if (count == 1) {
    const qwl::POINT at{W - offsetOf(*newest), rowOf(*newest)};
    pellard::CDCEx(dc).FilledCircle(at, kMarkRadius, colourOf(newest->solutionType));
    m_drawn.mark = true;
    m_drawn.runs.push_back({at.x, at.y, at.y, colourOf(newest->solutionType)});
    return;
  }
  // Compares the points with the columns they stretch over: 60 points across 400 columns are
  // joined by lines, 3,000 points across the same width become column runs.
  if (static_cast<std::ptrdiff_t>(count) < offsetOf(oldest) - offsetOf(*newest)) {
    m_drawn.lines = true;
    pellard::CDCEx ex(dc);
    qwl::POINT previous{W - offsetOf(*newest), rowOf(*newest)};
    for (auto it = newest + 1; it != end; ++it) {
      const qwl::POINT at{W - offsetOf(*it), rowOf(*it)};
      const qwl::COLORREF colour = colourOf(it->solutionType);  // the older end's
      ex.SmoothLine(previous, at, colour, 1);
      m_drawn.segments.push_back(colour);
      previous = at;
    }
    return;
  }
  // One vertical run per column, joined to the run before it.
  std::optional<qwl::POINT> last;
  // The outer loop has no step of its own. The inner one takes at least the current point, since
  // that point's offset equals itself, and so the iteration moves on.
  for (auto it = newest; it != end;) {
    const int offset = offsetOf(*it);
    const int x = W - offset;
    const int firstRow = rowOf(*it);
    int top = firstRow, bottom = firstRow;
    const int type = it->solutionType;
    bool mixed = false;
    int lastRow = firstRow;
    for (; it != end && offsetOf(*it) == offset; ++it) {
      const int y = rowOf(*it);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      mixed |= it->solutionType != type;
      // The points run from new to old, so this ends as the row of the column's oldest point, from
      // which the join to the next column on the left starts.
      lastRow = y;
    }
    if (last) {
      dc.setPen(QPen(qwl::ToQColor(colourOf(type)), 1));
      dc.drawLine(last->x, last->y, x, firstRow);
    }
    // A column holding more than one solution type cannot show a single type's colour, so it is
    // drawn in the neutral one; the joining line above still takes the colour of the column's
    // newest point.
    const qwl::COLORREF colour = mixed ? kMixedColour : colourOf(type);
    dc.setPen(QPen(qwl::ToQColor(colour), 1));
    dc.drawLine(x, top, x, bottom);
    m_drawn.runs.push_back({x, top, bottom, colour});
    last = qwl::POINT{x, lastRow};
  }
}

bool CPositionInTimeCtrl::Render(QPainter& dc, qwl::SIZE size, std::int64_t nowMs) {
  if (size.cx <= 0 || size.cy <= 0 || !PrepareBackground(size)) return false;
  dc.drawImage(0, 0, m_background);
  try {
    DrawContent(dc, size, nowMs);
  } catch (const pellard::CStdException& e) {
    // The first error is kept until it is reported; after the report no further one is stored, so
    // a fault that recurs at each paint does not bring up a message each second.
    if (m_drawError.IsEmpty() && !m_reported) m_drawError.Set(e);
  } catch (const std::exception& e) {
    if (m_drawError.IsEmpty() && !m_reported) {
      m_drawError.Set(pellard::CStdException(__FILE__, __LINE__, __func__, L"",
                                             pellard::ustring::fromUtf8(e.what())));
    }
  }
  // Posted, not called, so that the report runs after the paint has ended. Repeated paints may
  // post it several times; the handler ignores the surplus.
  if (!m_drawError.IsEmpty() && m_hWnd) PostMessage(WM_REPORT_DRAW_ERROR);
  return true;
}

void CPositionInTimeCtrl::OnPaint() {
  // The time is read once, so that the points of one picture are placed against the same moment.
  const std::int64_t now = pellard::GetClock()->UtcNowMs();
  if (PaintBuffered(*this, [&](QPainter& dc, qwl::SIZE size) { return Render(dc, size, now); })) {
    // A failed paint leaves the old time in place, so the timer soon asks for another.
    m_lastPaint = pellard::GetTickCount();
  }
}

qwl::LRESULT CPositionInTimeCtrl::OnReportDrawError(qwl::WPARAM, qwl::LPARAM) {
  if (m_drawError.IsEmpty() || m_reported) return 0;
  // The flag is set and the stored error cleared before ReportError, so a paint or a second notice
  // handled during the report finds nothing more to report.
  m_reported = true;
  const pellard::ExceptionPtr error = m_drawError.error;
  m_drawError.Clear();
  error->ReportError(m_hWnd, pellard::MB_ICONERROR, L"PositionInTimeCtrl", kPositionInTimeCtrlReportLine);
  return 0;
}
