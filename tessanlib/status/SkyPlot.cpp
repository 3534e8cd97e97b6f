/*
 * Draws satellites over a cached background and answers taps on them. SetStatus and the mode
 * setters only store state and invalidate; the work happens at the next paint, where Render
 * prepares the canvas, copies it and lets DrawSatellites add tracks, icons and captions. That pass
 * also rebuilds m_drawn, which HitTest and the menu commands read, so taps refer to the last
 * picture and not to the last status. A timer feeds in an empty status when none has arrived for a
 * while.
 */
#include "tessanlib/status/SkyPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QPainter>

#include "pellard/clock.h"
#include "pellard/exception.h"
#include "pellard/matrix.h"
#include "qwl/draw.h"
#include "qwl/menu.h"
#include "qwl/screen.h"
#include "quilmet/CustomMenu.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/status/SatelliteInfoEx.h"
#include "tessanlib/status/res/SatelliteViewResources.h"

namespace {

using namespace tessanlib::status;
namespace C = corvel::zqv::Constellation;

constexpr qwl::COLORREF kBlack = 0x000000;
constexpr qwl::COLORREF kGrey = 0x808080;
constexpr qwl::COLORREF kWhite = 0xFFFFFF;
// COLORREF keeps red in the lowest byte, so this is red and not blue.
constexpr qwl::COLORREF kMaskRed = 0x0000FF;
constexpr int kCanvasInset = 3;
constexpr qwl::DWORD kClipSiblings = 0x04000000;
constexpr qwl::DWORD kClipChildren = 0x02000000;
constexpr std::int64_t kTrackStartStepMs = 300000;
constexpr std::int64_t kTrackReachMs = 86400000;
constexpr int kPastWeight = 64;
constexpr int kFutureWeight = 255;
// SAIF identifiers that borrow the QZSS almanacs ten above them.
constexpr std::uint8_t kFirstSaif = 183;
constexpr std::uint8_t kLastSaif = 192;
constexpr std::uint8_t kSaifToQzss = 10;

// The plot's faces: the default sans-serif face, antialiased.
QFont PlotFont(int height, int weight) {
  QFont f = pellard::CLogFont::Make(L"Arial", height, weight);
  f.setStyleHint(QFont::SansSerif);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// Text on the background: its cell painted white over the lines first.
void OpaqueText(QPainter& dc, std::wstring_view text, const qwl::CRect& box, qwl::UINT flags) {
  // Measuring works on a copy, because DT_CALCRECT shrinks the rectangle while the final draw
  // still needs the full box for its alignment. The white cell is then placed by the same
  // alignment: a 20 pixel text centred in a 100 pixel box starts 40 pixels from its left edge.
  qwl::RECT measured = box;
  qwl::DrawTextWin(dc, text, measured, flags | qwl::DT_CALCRECT);
  const int w = measured.right - measured.left, h = measured.bottom - measured.top;
  int left = box.left;
  if (flags & qwl::DT_CENTER) left = box.left + (box.Width() - w) / 2;
  if (flags & qwl::DT_RIGHT) left = box.right - w;
  dc.fillRect(QRect(left, box.top, w, h), qwl::ToQColor(kWhite));
  qwl::RECT r = box;
  qwl::DrawTextWin(dc, text, r, flags);
}

const double kHalfPi = pellard::Deg2Rad(90.0);

}  // namespace

// --- canvas ------------------------------------------------------------------------------------

const QFont& CSkyPlot::CCanvas::BoldFont() {
  if (!m_bold) m_bold = PlotFont(pellard::CLogFont::GetDefaultHeight(), 700);
  return *m_bold;
}

const QFont& CSkyPlot::CCanvas::NormalFont() {
  if (!m_normal) m_normal = PlotFont(pellard::CLogFont::GetDefaultHeight(), 400);
  return *m_normal;
}

// All derived values are reset before the first failure return, so a failed call leaves the centre
// at (0, 0), which HitTest takes as nothing to hit, and no bitmap for Commit to copy.
bool CSkyPlot::CCanvas::Prepare(qwl::SIZE size, double mask) {
  if (!m_bitmap.isNull() && size.cx == m_size.cx && size.cy == m_size.cy && mask == m_mask) return true;
  m_bitmap = QPixmap();
  m_size = {0, 0};
  m_centre = {0, 0};
  m_radius = 0;
  m_rings = 0;
  m_maskRadius = -1;
  m_mask = mask;
  BoldFont();
  NormalFont();
  if (size.cx <= 0 || size.cy <= 0) return false;
  QPixmap bitmap(size.cx, size.cy);
  if (bitmap.isNull()) return false;
  // Must be set before DrawBackground, which lays out everything from m_size.
  m_size = size;
  bitmap.fill(qwl::ToQColor(kWhite));
  {
    // The inner scope ends the painter before its pixmap is moved into the cache.
    QPainter dc(&bitmap);
    DrawBackground(dc);
  }
  m_bitmap = std::move(bitmap);
  ++m_renders;
  return true;
}

bool CSkyPlot::CCanvas::Commit(QPainter& dc) const {
  if (m_bitmap.isNull()) return false;
  dc.drawPixmap(0, 0, m_bitmap);
  return true;
}

void CSkyPlot::CCanvas::DrawBackground(QPainter& dc) {
  const int W = pellard::GetSystemMetrics(qwl::SM_CXFULLSCREEN);
  const int H = pellard::GetSystemMetrics(qwl::SM_CYFULLSCREEN);
  pellard::CDCEx ex(dc);
  dc.setPen(qwl::ToQColor(kBlack));
  qwl::CRect area(0, 0, m_size.cx, m_size.cy);
  area.DeflateRect(kCanvasInset, kCanvasInset);
  m_centre = {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
  m_radius = std::min(area.Width(), area.Height()) / 2;
  const int cx = m_centre.x, cy = m_centre.y;
  if (m_radius > 0) {
    ex.Circle(m_centre, m_radius, kBlack, 0);
    dc.setFont(NormalFont());
    // The smallest ring spacing that leaves room for a label; abs copes with a negative font
    // height. With a height of -12 it is 22 pixels, so a radius of 200 (200 / 9 = 22) gets 3 rings
    // and one of 207 (23) gets 9.
    const int least = std::abs(qwl::RoundHalfAway(1.8 * pellard::CLogFont::GetDefaultHeight()));
    const int n = m_radius / 9 > least ? 9 : 3;
    m_rings = n;
    for (int i = 1; i < n; ++i) {
      // Rings run from the horizon inwards while their labels rise. With n = 3 and a radius of 90,
      // i = 1 gives radius 60 labelled 30 degrees and i = 2 gives radius 30 labelled 60.
      // Multiplying before dividing keeps the integer rounding below one pixel.
      const int r = (n - i) * m_radius / n;
      ex.Circle(m_centre, r, kGrey, 0);
      dc.setPen(qwl::ToQColor(kBlack));
      // The box reaches a full screen width to both sides of the ring's western crossing, so the
      // label is centred there whatever its length.
      OpaqueText(dc, pellard::ustring::format(L"%d\u00B0", i * 90 / n), qwl::CRect(cx - r - W, cy, cx - r + W, cy + H),
                 qwl::DT_CENTER | qwl::DT_SINGLELINE);
    }
  }
  dc.setPen(QPen(qwl::ToQColor(kBlack), 0));
  dc.drawLine(cx - m_radius, cy, cx + m_radius, cy);
  dc.drawLine(cx, cy - m_radius, cx, cy + m_radius);
  // A negative mask draws no ring and leaves m_maskRadius at -1. A mask of 10 degrees on a radius
  // of 180 gives 180 * 80 / 90 = 160.
  if (m_mask >= 0) {
    m_maskRadius = static_cast<int>(m_radius * (90.0 - m_mask) / 90.0);
    ex.Circle(m_centre, m_maskRadius, kMaskRed, 0);
  }
  dc.setFont(BoldFont());
  dc.setPen(qwl::ToQColor(kBlack));
  OpaqueText(dc, g_TessanLibApp.XLoadString(IDS_SKY_NORTH), qwl::CRect(cx - W - 1, cy - m_radius + 3, cx + W, cy - m_radius + H),
             qwl::DT_CENTER);
}

// --- plot --------------------------------------------------------------------------------------

QWL_BEGIN_MESSAGE_MAP(CSkyPlot, qwl::Static)
m.Message(qwl::WM_PAINT, &CSkyPlot::OnPaint);
m.OnTimer(&CSkyPlot::OnTimer);
m.Message(qwl::WM_DESTROY, &CSkyPlot::OnDestroy);
m.OnMouse(qwl::WM_LBUTTONDOWN, &CSkyPlot::OnLButtonDown);
m.CommandRange(kUsiCommand, kUsiCommand + 255, &CSkyPlot::OnSatelliteCommand);
m.CommandRange(kSlotCommand, kSlotCommand + 255, &CSkyPlot::OnSatelliteCommand);
QWL_END_MESSAGE_MAP()

CSkyPlot::CSkyPlot(const corvel::CAlmanacStorage* almanacs)
    : m_almanacs(almanacs),
      m_labelFont(PlotFont(static_cast<int>(0.75 * pellard::CLogFont::GetDefaultHeight()), 400)) {
  EnsureSatelliteViewResources();
}

CSkyPlot::~CSkyPlot() = default;

void CSkyPlot::PreSubclassWindow() {
  qwl::Static::PreSubclassWindow();
  ModifyStyle(0, kClipSiblings | kClipChildren);
  // The timer needs a window handle, so it starts here and not in the constructor.
  m_timer = SetTimer(kAgeTimer, kAgeTimerMs);
}

// The satellites, taken from entry 0, are replaced on every call, even by none. Position and time
// are overwritten only by complete, valid values, so the last good ones stay available for almanac
// computations through a status that lacks them.
void CSkyPlot::SetStatus(const STATUS& status, double mask) {
  const auto main = status.satellites.find(0);
  m_satellites = main == status.satellites.end() ? std::map<std::uint8_t, SatelliteInfo>{} : main->second;
  m_mask = mask;
  if (status.position.xyz && status.position.geo) m_position = status.position;
  if (status.dateTime && pellard::CSystemTime::IsValid(*status.dateTime)) m_time = pellard::CSystemTime(*status.dateTime);
  if (m_hWnd) Invalidate(qwl::TRUE);
  m_lastStatusTick = pellard::GetTickCount();
}

void CSkyPlot::SetConstellationFilter(const Filter& filter) {
  m_filter = filter;
  HideToolTip();
  if (m_hWnd) Invalidate(qwl::TRUE);
}

void CSkyPlot::SetShowOrbits(bool show) {
  if (show == m_showOrbits) return;
  m_showOrbits = show;
  if (m_hWnd) Invalidate(qwl::TRUE);
}

void CSkyPlot::SetPlanningMode(bool on) {
  if (on == m_planning) return;
  m_planning = on;
  // DrawSatellites applies the offset in orbit mode too, so leaving planning must clear it or the
  // tracks and look angles would stay shifted from the status time.
  if (!on) m_timeOffset = 0;
  HideToolTip();
  if (m_hWnd) Invalidate(qwl::TRUE);
}

void CSkyPlot::SetTimeOffset(int minutes) {
  m_timeOffset = minutes;
  HideToolTip();
  if (m_hWnd) Invalidate(qwl::TRUE);
}

void CSkyPlot::HideToolTip() {
  if (m_toolTip.IsAlive()) m_toolTip.DestroyWindow();
}

// Distance from the centre grows linearly as elevation falls. With a radius of 100, azimuth 90 and
// elevation 45 land 50 pixels right of the centre. The cosine is subtracted because y grows
// downwards; a negative elevation lands outside the horizon circle.
void CSkyPlot::Project(double azimuthDeg, double elevationDeg, qwl::POINT centre, int radius, double& x, double& y) {
  const double d = (90.0 - elevationDeg) / 90.0 * radius;
  const double a = pellard::Deg2Rad(azimuthDeg);
  x = centre.x + std::sin(a) * d;
  y = centre.y - std::cos(a) * d;
}

// Results are in radians, unlike the whole degrees kept in SatelliteInfo. The counter includes
// failed computations, but not calls made without an almanac storage.
bool CSkyPlot::LookAngles(EConstellation c, std::uint8_t number, const pellard::CSystemTime& t, double& az,
                          double& el) {
  if (!m_almanacs) return false;
  ++m_computations;
  return m_almanacs->CalculateAZ_EL(c, number, t, m_position, az, el);
}

bool CSkyPlot::Render(QPainter& dc, qwl::SIZE size) {
  // Centre and radius are valid only after Prepare, so this order matters.
  if (!m_canvas.Prepare(size, m_mask) || !m_canvas.Commit(dc)) return false;
  DrawSatellites(dc, m_canvas.Centre(), m_canvas.Radius());
  return true;
}

void CSkyPlot::OnPaint() {
  qwl::CPaintDC paint(this);
  if (!paint.IsValid()) return;
  qwl::CRect client;
  GetClientRect(&client);
  if (client.Width() <= 0 || client.Height() <= 0) return;
  // The picture is composed off screen and copied in one go, which avoids flicker; if Render
  // fails, nothing is copied.
  QPixmap memory(client.Width(), client.Height());
  if (memory.isNull()) return;
  bool drawn = false;
  {
    QPainter dc(&memory);
    drawn = Render(dc, {client.Width(), client.Height()});
  }
  if (drawn) paint.painter().drawPixmap(0, 0, memory);
}

// Works in two passes: the first picks the satellites, fixes their look angles and draws the
// tracks, the second draws icons and labels. An exception caught from either pass does not stop
// the planning captions below.
void CSkyPlot::DrawSatellites(QPainter& dc, qwl::POINT centre, int radius) {
  const int W = pellard::GetSystemMetrics(qwl::SM_CXFULLSCREEN);
  const int H = pellard::GetSystemMetrics(qwl::SM_CYFULLSCREEN);
  const qwl::SIZE icon = CSatelliteImageLib::GetImageSize();
  m_drawn.clear();
  m_icons.clear();
  m_captions.clear();
  try {
    std::vector<SatelliteInfo> candidates;
    if (m_planning) {
      if (m_almanacs) m_almanacs->EnumSatellites(candidates);
      std::map<std::uint8_t, std::size_t> byUsi;
      for (std::size_t i = 0; i < candidates.size(); ++i) byUsi.emplace(candidates[i].number, i);
      for (unsigned u = kFirstSaif; u <= kLastSaif; ++u) {
        const auto qzss = byUsi.find(static_cast<std::uint8_t>(u + kSaifToQzss));
        if (byUsi.count(static_cast<std::uint8_t>(u)) || qzss == byUsi.end()) continue;
        // A copy, not a reference, because push_back may reallocate the vector. USI 183, for
        // example, takes over the entry of 193 unless the almanacs already hold a 183 of their
        // own. The map stores indices for the same reason.
        SatelliteInfo saif = candidates[qzss->second];
        saif.number = static_cast<std::uint8_t>(u);
        candidates.push_back(saif);
      }
    } else {
      for (const auto& [usi, sat] : m_satellites) candidates.push_back(sat);
    }

    struct Placed {
      qwl::POINT centre;
      std::size_t index;
    };
    std::vector<Placed> placed;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      SatelliteInfo& sat = candidates[k];
      const EConstellation c = CSatelliteInfoEx::ConstellationOfUSI(sat.number);
      // SAIF satellites follow the SBAS switch. A constellation missing from the filter counts as
      // switched off, so an empty filter shows no satellites.
      const auto entry = m_filter.find(c == C::SAIF ? C::SBAS : c);
      if (entry == m_filter.end() || !entry->second) continue;
      const std::uint8_t number = CSatelliteInfoEx(sat).GetSatelliteNumber();
      bool computed = false;
      double az = 0, el = 0;
      if ((m_showOrbits || m_planning) && m_time) {
        const pellard::CSystemTime t = *m_time + pellard::CSystemTimeSpan(std::int64_t(m_timeOffset) * 60000);
        computed = LookAngles(c, number, t, az, el);
      }
      // Planning mode has no fallback: without a computed position the satellite is skipped. In
      // orbit mode the receiver's own angles are used instead.
      if (!computed && m_planning) continue;
      // Computed angles replace the receiver's in this copy, rounded to whole degrees, so the
      // icon, HitTest and the tooltip all work from the same values. Otherwise an azimuth of
      // 0xFFFF or an elevation of 127 means there is no angle to plot.
      if (computed) {
        sat.azimuth = static_cast<std::uint16_t>(qwl::RoundHalfAway(pellard::Rad2Deg(az)));
        sat.elevation = static_cast<std::int8_t>(qwl::RoundHalfAway(pellard::Rad2Deg(el)));
      } else if (sat.azimuth == 0xFFFF || sat.elevation == 127) {
        continue;
      }
      // Satellites below the horizon are dropped before they enter m_drawn, so they cannot be
      // tapped either.
      if (sat.elevation < 0) continue;
      m_drawn[sat.number] = sat;
      double x = 0, y = 0;
      Project(sat.azimuth, sat.elevation, centre, radius, x, y);
      if (m_showOrbits && m_time) {
        const pellard::CSystemTime t0 = *m_time + pellard::CSystemTimeSpan(std::int64_t(m_timeOffset) * 60000);
        DrawTrack(dc, sat, c, centre, radius, x, y, t0, false);
        DrawTrack(dc, sat, c, centre, radius, x, y, t0, true);
      }
      placed.push_back({{qwl::RoundHalfAway(x), qwl::RoundHalfAway(y)}, k});
    }

    // Icons over every track.
    dc.setFont(m_labelFont);
    for (const Placed& p : placed) {
      const SatelliteInfo& sat = candidates[p.index];
      const EConstellation c = CSatelliteInfoEx::ConstellationOfUSI(sat.number);
      m_images.Draw(dc, {p.centre.x - icon.cx / 2, p.centre.y - icon.cy / 2}, c, sat.navigationStatus,
                    sat.scintillation != 0);
      dc.setPen(qwl::ToQColor(CSatelliteImageLib::GetIconColor(c, 0.4)));
      qwl::RECT box{p.centre.x - W, p.centre.y + icon.cy / 2, p.centre.x + W, p.centre.y + icon.cy / 2 + H};
      m_labels.Draw(dc, CSatelliteInfoEx(sat).GetSVN(), box, qwl::DT_CENTER);
      m_icons.push_back({sat.number, p.centre});
    }
  } catch (const pellard::CStdException&) {
    // What was drawn stays; the rest waits for the next paint.
  }

  if (m_planning) {
    dc.setFont(pellard::GetGUIFonts().GetBoldFont());
    dc.setPen(qwl::ToQColor(kBlack));
    qwl::CRect client(0, 0, 0, 0);
    // Without a window the client size is rebuilt from the centre, to within a pixel: a width of
    // 201 has its centre at 100 and yields 200.
    if (m_hWnd) {
      GetClientRect(&client);
    } else {
      client = qwl::CRect(0, 0, 2 * centre.x, 2 * centre.y);
    }
    const pellard::ustring planning = g_TessanLibApp.XLoadString(IDS_SKY_PLANNING_CAPTION);
    const int offset = m_timeOffset;
    // The sign is printed apart from the absolute value, since integer division would lose it
    // below one hour: -30 gives "-00:30", 90 gives "+01:30" and 0 has no sign.
    const pellard::ustring time =
        pellard::ustring::format(L"%ls:\r\n%ls%02d:%02d", g_TessanLibApp.XLoadString(IDS_SKY_TIME).c_str(),
                                 offset == 0 ? L"" : (offset < 0 ? L"-" : L"+"), std::abs(offset) / 60,
                                 std::abs(offset) % 60);
    qwl::RECT r1 = client;
    qwl::DrawTextWin(dc, planning, r1, qwl::DT_LEFT);
    qwl::RECT r2 = client;
    qwl::DrawTextWin(dc, time, r2, qwl::DT_RIGHT);
    m_captions = {planning, time};
  }
}

// Walks away from t0 in time, backwards or forwards, joining successive projected positions with
// straight lines. The first line starts at the satellite's own place.
void CSkyPlot::DrawTrack(QPainter& dc, const SatelliteInfo& sat, EConstellation c, qwl::POINT centre, int radius,
                         double x, double y, const pellard::CSystemTime& t0, bool forward) {
  const std::uint8_t number = CSatelliteInfoEx(sat).GetSatelliteNumber();
  QPoint p(static_cast<int>(x), static_cast<int>(y));
  const qwl::COLORREF colour = qwl::MixColors(CSatelliteImageLib::GetIconColor(c, 1.0), kWhite,
                                              forward ? kFutureWeight : kPastWeight);
  dc.setPen(QPen(qwl::ToQColor(colour), 0));
  std::int64_t step = kTrackStartStepMs;
  double e = pellard::Deg2Rad(sat.elevation), a = pellard::Deg2Rad(sat.azimuth);
  double previous = 0;
  std::int64_t s = forward ? step : -step;
  // Ends at the horizon, after 24 hours, or when the elevation did not change between two steps,
  // as for a satellite that stands still in the sky. The test precedes each step, so the segment
  // that crosses the horizon is still drawn, and a satellite at elevation 0 gets no track.
  while (e > 0 && e != previous && s >= -kTrackReachMs && s <= kTrackReachMs) {
    previous = e;
    if (!LookAngles(c, number, t0 + pellard::CSystemTimeSpan(s), a, e)) break;
    const double d = (kHalfPi - e) / kHalfPi * radius;
    const QPoint q(qwl::RoundHalfAway(centre.x + std::sin(a) * d), qwl::RoundHalfAway(centre.y - std::cos(a) * d));
    dc.drawLine(p, q);
    // The squared segment length steers the time step towards segments of 10 to 20 pixels: below
    // 10 pixels, five minutes grow to seven and a half; above 20, they shrink to 3 min 20 s.
    // Comparing squares avoids a square root.
    const std::int64_t g = std::int64_t(p.y() - q.y()) * (p.y() - q.y()) + std::int64_t(p.x() - q.x()) * (p.x() - q.x());
    if (g < 100) {
      step = step * 3 / 2;
    } else if (g > 400) {
      step = step * 2 / 3;
    }
    p = q;
    s += forward ? step : -step;
  }
}

std::vector<CSkyPlot::SatelliteInfo> CSkyPlot::HitTest(qwl::CPoint pt) const {
  std::vector<SatelliteInfo> hits;
  const qwl::POINT centre = m_canvas.Centre();
  if (centre.x == 0 && centre.y == 0) return hits;
  const qwl::SIZE icon = CSatelliteImageLib::GetImageSize();
  for (const auto& [usi, sat] : m_drawn) {
    double x = 0, y = 0;
    Project(sat.azimuth, sat.elevation, centre, m_canvas.Radius(), x, y);
    // Both edges count as hits, so an icon 16 pixels wide answers from 8 pixels left of its centre
    // to 8 pixels right.
    if (x - icon.cx / 2 <= pt.x && pt.x <= x + icon.cx / 2 && y - icon.cy / 2 <= pt.y && pt.y <= y + icon.cy / 2) {
      hits.push_back(sat);
    }
  }
  return hits;
}

void CSkyPlot::ShowToolTipFor(const SatelliteInfo& sat) {
  m_toolTip.Show(this, {1, 1}, sat, m_timeOffset != 0, kToolTipLifetimeMs);
}

void CSkyPlot::OnLButtonDown(qwl::UINT, qwl::CPoint pt) {
  Default();
  HideToolTip();
  const std::vector<SatelliteInfo> hits = HitTest(pt);
  if (hits.size() == 1) {
    ShowToolTipFor(hits.front());
    return;
  }
  if (hits.empty()) return;
  auto menu = std::make_shared<qwl::MenuModel>();
  for (const SatelliteInfo& sat : hits) {
    // Ids encode the satellite for OnSatelliteCommand: slot 5 becomes 2005, USI 12 becomes 1012. A
    // GLONASS satellite with system number 255 has no slot and uses its USI.
    const bool slot = CSatelliteInfoEx::ConstellationOfUSI(sat.number) == C::GLONASS && sat.systemNumber != 255;
    const qwl::UINT id = slot ? kSlotCommand + sat.systemNumber : kUsiCommand + sat.number;
    menu->AppendMenu(qwl::MF_STRING, id, CSatelliteInfoEx(sat).GetSVN());
  }
  quilmet::CCustomMenu custom;
  custom.Attach(menu.get());
  qwl::POINT screen = pt;
  ClientToScreen(&screen);
  qwl::TrackPopupMenu(menu.get(), qwl::TPM_LEFTALIGN | qwl::TPM_TOPALIGN, screen.x, screen.y, this);
  custom.Detach();
}

// Looks the satellite up again in m_drawn, since a paint may have rebuilt that map after the menu
// was filled; if it is no longer drawn, nothing happens.
void CSkyPlot::OnSatelliteCommand(qwl::UINT id) {
  const SatelliteInfo* found = nullptr;
  for (const auto& [usi, sat] : m_drawn) {
    const bool match = (id > kUsiCommand && id < kUsiCommand + 255 && usi == id - kUsiCommand) ||
                       (id > kSlotCommand && id < kSlotCommand + 255 && sat.systemNumber == id - kSlotCommand);
    if (match) {
      found = &sat;
      break;
    }
  }
  if (found) ShowToolTipFor(*found);
}

void CSkyPlot::OnTimer(std::uintptr_t id) {
  if (id != kAgeTimer) {
    Default();
    return;
  }
  // With a check every 5 s, silence is normally noticed 10 to 15 s after the last status.
  // SetStatus also restarts the tick, so the plot is emptied again only after another such
  // interval.
  if (pellard::GetTickCount() - m_lastStatusTick > kSilenceMs) {
    static const STATUS kEmpty;
    SetStatus(kEmpty, 0);
  }
}

void CSkyPlot::OnDestroy() {
  // Timer and tooltip are released while the window handle still exists, before the default
  // handling.
  if (m_timer) {
    KillTimer(m_timer);
    m_timer = 0;
  }
  HideToolTip();
  Default();
}
