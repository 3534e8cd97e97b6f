/*
 * Keeps the last values fed to the compass and paints them as a rose with text in its corners.
 * SetValues and SetMode store under the control's lock. Snapshot copies everything out under the
 * same lock, and GetText and Render work only from such a copy, so a feeder on another thread
 * cannot change values halfway through a paint. Render picks the corner font through TextFont,
 * which has to measure the same texts that Render later draws; a change to one text or its place
 * needs both methods changed.
 */
#include "tessanlib/sensors/CompassCtrl.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "pellard/translator.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/sensors/IndicatorText.h"
#include "tessanlib/sensors/SensorsResources.h"

namespace {
using namespace tessanlib::sensors;

constexpr float kCompassCtrlNaN = std::numeric_limits<float>::quiet_NaN();
constexpr qwl::COLORREF kRing = qwl::RGB(32, 32, 32);
constexpr qwl::COLORREF kNorth = qwl::RGB(224, 0, 0);
constexpr qwl::COLORREF kLevelRing = qwl::RGB(0, 0, 128);
constexpr qwl::COLORREF kBubble = qwl::RGB(0, 0, 255);
constexpr qwl::COLORREF kWarning = qwl::RGB(192, 0, 0);
constexpr qwl::COLORREF kMarker = qwl::RGB(0, 160, 0);

// A point turned clockwise on the screen by theta.
QPoint Turned(double x, double y, double theta) {
  return {static_cast<int>(std::lround(x * std::cos(theta) - y * std::sin(theta))),
          static_cast<int>(std::lround(x * std::sin(theta) + y * std::cos(theta)))};
}

enum class Arrow { Up, Down, Left, Right };

void CompassCtrlDrawArrow(QPainter& p, qwl::RECT cell, Arrow arrow, double s) {
  // The head's size is a third of the cell's shorter side, taken before the cell is shrunk by a
  // pixel on each side to keep neighbouring arrows apart.
  const int k = std::min(cell.right - cell.left, cell.bottom - cell.top) / 3;
  const QPoint c((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  cell.left += 1;
  cell.top += 1;
  cell.right -= 1;
  cell.bottom -= 1;
  p.setPen(QPen(Qt::black, static_cast<int>(std::ceil(s))));
  switch (arrow) {
    case Arrow::Up:
    case Arrow::Down: {
      p.drawLine(c.x(), cell.top, c.x(), cell.bottom);
      const int tip = arrow == Arrow::Up ? cell.top : cell.bottom;
      const int back = arrow == Arrow::Up ? tip + k : tip - k;
      p.drawLine(c.x(), tip, c.x() - k, back);
      p.drawLine(c.x(), tip, c.x() + k, back);
      break;
    }
    case Arrow::Left:
    case Arrow::Right: {
      p.drawLine(cell.left, c.y(), cell.right, c.y());
      const int tip = arrow == Arrow::Right ? cell.right : cell.left;
      const int back = arrow == Arrow::Right ? tip - k : tip + k;
      p.drawLine(tip, c.y(), back, c.y() - k);
      p.drawLine(tip, c.y(), back, c.y() + k);
      break;
    }
  }
}

// One half of the needle: the triangle of base (-L/5, 0)..(L/5, 0) and tip (0, tipY) turned and
// moved to the centre, filled and its edges drawn smooth.
void DrawNeedleHalf(QPainter& p, QPoint centre, int length, int tipY, double theta, qwl::COLORREF colour) {
  // Each corner is turned about the origin first and moved to the centre afterwards; the other
  // order would swing the needle around the control's top left corner.
  const QPoint corners[] = {centre + Turned(-length / 5, 0, theta), centre + Turned(length / 5, 0, theta),
                            centre + Turned(0, tipY, theta)};
  const QColor c = qwl::ToQColor(colour);
  p.setPen(QPen(c, 0));
  p.setBrush(c);
  // Fills the triangle; the loop below then goes over its three edges, (i + 1) % 3 closing the
  // last one back to the first corner.
  p.drawPolygon(corners, 3);
  pellard::CDCEx smooth(p);
  for (int i = 0; i < 3; ++i) {
    const QPoint a = corners[i], b = corners[(i + 1) % 3];
    smooth.SmoothLine({a.x(), a.y()}, {b.x(), b.y()}, colour, 0);
  }
}

// A tilt row's text: the angle without its sign (the arrow gives the side), or "----".
pellard::ustring TiltText(bool fresh, float tilt) {
  if (!fresh) return pellard::ustring(kNoValue);
  pellard::ustring text = pellard::ustring::fcvt(std::fabs(Degrees(tilt)), 2);
  text += L"\u00B0";
  return text;
}

// The width of the widest line, so a text of several lines counts as wide as its longest line and
// not as their sum.
int Width(const QFontMetrics& m, const pellard::ustring& text) {
  int widest = 0;
  for (const QString& line : QString::fromStdWString(text).split(QStringLiteral("\r\n"))) {
    widest = std::max(widest, m.horizontalAdvance(line));
  }
  return widest;
}

// Clockwise from north in steps of 45 degrees. Render uses the index as the angle, so the order
// must stay.
const qwl::UINT kDirectionLabels[] = {IDS_DIR_N, IDS_DIR_NE, IDS_DIR_E, IDS_DIR_SE,
                                      IDS_DIR_S, IDS_DIR_SW, IDS_DIR_W, IDS_DIR_NW};

}  // namespace

// NaN marks a value as not given, so until the first feed the control shows no heading, tilts or
// distance.
CCompassCtrl::CCompassCtrl()
    : m_heading(kCompassCtrlNaN),
      m_tiltX(kCompassCtrlNaN),
      m_tiltY(kCompassCtrlNaN),
      m_headingAccuracy(kCompassCtrlNaN),
      m_fifth(kCompassCtrlNaN),
      m_distance(std::numeric_limits<double>::quiet_NaN()) {}

void CCompassCtrl::SetValues(float heading, float tiltX, float tiltY, float headingAccuracy, float fifth,
                             double distance, std::uint16_t magneticField, bool calibrationRequired) {
  pellard::CLocker lock(*this);
  // NaN never equals itself, so a NaN always counts as a change.
  const bool changed = heading != m_heading || tiltX != m_tiltX || tiltY != m_tiltY ||
                       headingAccuracy != m_headingAccuracy || fifth != m_fifth || distance != m_distance ||
                       magneticField != m_field || calibrationRequired != m_calibration;
  m_heading = heading;
  m_tiltX = tiltX;
  m_tiltY = tiltY;
  m_headingAccuracy = headingAccuracy;
  m_fifth = fifth;
  m_distance = distance;
  m_field = magneticField;
  m_calibration = calibrationRequired;
  // Called with the lock still held, so the values and the freshness that Snapshot reads under the
  // same lock belong together.
  Fed(changed);
}

void CCompassCtrl::SetMode(int levelRange) {
  {
    pellard::CLocker lock(*this);
    m_levelRange = levelRange;
  }
  // Outside the block above, so the lock is already released when the repaint is requested.
  // Without a window there is nothing to repaint, and the stored range is used at the first paint.
  if (m_hWnd) Invalidate(qwl::TRUE);
}

CCompassCtrl::SNAPSHOT CCompassCtrl::Snapshot() const {
  pellard::CLocker lock(*this);
  // Filled by position: the order here must match the fields of SNAPSHOT. Freshness is judged
  // under the same lock as the values it applies to.
  return {m_levelRange, m_heading, m_tiltX,       m_tiltY,         m_headingAccuracy,
          m_fifth,      m_distance, m_field, m_calibration, IsFreshLocked()};
}

pellard::ustring CCompassCtrl::GetText() const {
  const SNAPSHOT v = Snapshot();
  return AngleText(g_TessanLibApp.XLoadString(IDS_HEADING), v.fresh && !std::isnan(v.heading), v.heading,
                   v.headingAccuracy);
}

qwl::POINT CCompassCtrl::BubbleOffset(float tiltX, float tiltY, int levelRange, int radius) {
  // The direction of the tilt weights the two parts, so that a diagonal tilt is not overstated.
  // With a range of 90 and a radius of 100, a tiltX of 18 degrees alone gives 0.2 and an offset of
  // 11 pixels; 18 degrees on both axes gives about 0.141 each, 8 pixels each way, which is again
  // 0.2 in length.
  const float g = std::atan2(tiltY, tiltX);
  // A range of zero or less falls back to the default, which also keeps the divisions below from
  // dividing by zero.
  const float range = static_cast<float>(levelRange > 0 ? levelRange : kDefaultLevelRange);
  float bx = std::fabs(std::cos(g)) * static_cast<float>(Degrees(tiltX)) / range;
  float by = std::fabs(std::sin(g)) * static_cast<float>(Degrees(tiltY)) / range;
  const float length = std::sqrt(bx * bx + by * by);
  // Past the range the offset is cut to length 1 with its direction kept, so the bubble rests on
  // the rim on the side it was heading for.
  if (length > 1) {
    bx /= length;
    by /= length;
  }
  // The bubble's radius is 9/20 of the rose's, so its centre may travel only the rest: 100 - 45 =
  // 55 pixels for a radius of 100.
  const int reach = radius - 9 * radius / 20;
  return {static_cast<int>(std::lround(bx * reach)), static_cast<int>(std::lround(by * reach))};
}

QFont CCompassCtrl::TextFont(const SNAPSHOT& v, int cx) {
  const bool hasHeading = v.fresh && !std::isnan(v.heading);
  const bool hasTilts = !std::isnan(v.tiltX) && !std::isnan(v.tiltY);
  const bool hasDistance = !std::isnan(v.distance);
  const pellard::ustring heading =
      AngleText(g_TessanLibApp.XLoadString(IDS_HEADING), hasHeading, v.heading, v.headingAccuracy);
  pellard::ustring topRight;
  // The distance and the calibration warning share the top right corner, and the distance wins, as
  // in Render.
  if (hasDistance) {
    topRight = pellard::CTranslatorInstance::Ref().Xlate(L"Inter-Antenna Dist:") + L"\r\n" +
               pellard::ustring::format(L"%.3f %ls", v.distance, g_TessanLibApp.XLoadString(IDS_METRES).c_str());
  } else if (v.calibration) {
    // Drawn word by word, one under the other.
    topRight = g_TessanLibApp.XLoadString(IDS_CALIBRATION_REQUIRED);
    // One word to a line makes Width measure the longest word, which is how wide the warning is
    // when drawn.
    topRight.replace(L" ", L"\r\n");
  }
  const pellard::ustring field =
      v.field != 0 ? pellard::ustring::format(g_TessanLibApp.XLoadString(IDS_MAG_FIELD).c_str(), unsigned(v.field))
                   : pellard::ustring();
  const pellard::ustring tilts = hasTilts ? g_TessanLibApp.XLoadString(IDS_TILT) + L"\r\n" +
                                                TiltText(v.fresh, v.tiltX) + L"\r\n" + TiltText(v.fresh, v.tiltY)
                                          : pellard::ustring();
  // The test accepts a font only when both the top and the bottom row of texts fit into cx.
  return FitFont(pellard::GetGUIFonts().GetBoldFont(), [&](const QFontMetrics& m) {
    const int gap = m.averageCharWidth();
    const int top = Width(m, heading) + (topRight.empty() ? 0 : gap + Width(m, topRight));
    // The tilt rows (after their arrows) share the bottom row with the field unless the distance
    // has moved them up.
    const int tiltWidth = hasTilts ? m.height() + Width(m, tilts) : 0;
    const int fieldWidth = Width(m, field);
    // With a distance the tilts stand above the field and the wider one decides; otherwise they
    // lie side by side. Tilts of 60, a field of 50 and a gap of 6 need 60 pixels in the first case
    // and 116 in the second.
    const int bottom = hasDistance ? std::max(tiltWidth, fieldWidth) : tiltWidth + (field.empty() ? 0 : gap) + fieldWidth;
    return top <= cx && bottom <= cx;
  });
}

void CCompassCtrl::Render(pellard::CCompatibleDC& dc, double s) const {
  const SNAPSHOT v = Snapshot();
  QPainter& p = dc.painter();
  pellard::CDCEx smooth(p);
  const qwl::RECT client = dc.GetRect();
  const int cx = client.right, cy = client.bottom;
  const bool hasHeading = v.fresh && !std::isnan(v.heading);
  const bool hasTilts = !std::isnan(v.tiltX) && !std::isnan(v.tiltY);
  const bool hasDistance = !std::isnan(v.distance);

  // 1, 2: layout, background and the device's direction at the top.
  const int icon = s >= 1.5 ? 32 : 16;
  const int f = Scaled(15, s);
  // The strip of icon pixels at the top belongs to the direction marker, so the rose is centred in
  // what remains. For a control of 200 by 216 with icon 16 the centre is (100, 116).
  const QPoint centre(cx / 2, (cy - icon) / 2 + icon);
  // Room for the labels outside the ring is taken off; the lower bound of 0 covers a control too
  // small to hold them.
  const int radius = std::max(0, std::min(cx, cy - icon) / 2 - (f + 12));
  // Without a usable heading the rose stands with north at the top.
  const double rose = v.fresh && !std::isnan(v.heading) ? v.heading : 0.0;
  p.fillRect(QRect(0, 0, cx, cy), qwl::ToQColor(qwl::GetDlgSysColor(qwl::COLOR_BTNFACE)));
  p.setFont(TextFont(v, cx));
  p.setPen(Qt::black);
  {
    const QPoint marker[] = {{cx / 2, 0}, {cx / 2 + icon / 2, icon - 1}, {cx / 2 - icon / 2, icon - 1}};
    p.setPen(Qt::NoPen);
    p.setBrush(qwl::ToQColor(kMarker));
    p.drawPolygon(marker, 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::black);
  }

  // 3, 4: the ring, the ticks and the labels turned with the rose.
  const int q = Scaled(4, s);
  smooth.Circle({centre.x(), centre.y()}, radius, kRing, q / 4);
  for (int i = 0; i < 8; ++i) {
    // Label i stands at its own angle less the heading. Heading east, 90 degrees, puts label 2 at
    // 270 + 90 = 360 degrees, which is the top.
    const double theta = (2 * M_PI - rose) + i * M_PI / 4;
    const QPoint outer = centre + Turned(0, -(radius + 2 * q), theta);
    const QPoint inner = centre + Turned(0, -(radius - 2 * q), theta);
    smooth.SmoothLine({outer.x(), outer.y()}, {inner.x(), inner.y()}, kRing, 1);
    // Tenths of a degree counterclockwise, the opposite sense to theta, so that each label stands
    // upright on its tick. At a heading of 90 degrees label 2 gets 900 - 900 + 3600 = 3600, a full
    // turn. The loop below matters only for negative headings.
    int escapement = static_cast<int>(10 * Degrees(rose)) - 450 * i + 3600;
    while (escapement < 0) escapement += 3600;
    const QFont font = pellard::CLogFont::Make(L"Arial", f, 400, escapement);
    const pellard::ustring label = g_TessanLibApp.XLoadString(kDirectionLabels[i]);
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(QString::fromStdWString(label));
    const int h = metrics.height();
    // The label's top left corner, half its width to the left of the tick and its height outside
    // the ring, turned together with the tick.
    const QPoint origin = centre + Turned(-w / 2, -(radius + q + h), theta);
    // The shift, the turn and the font apply to one label only. Without the restore they would
    // pile up, and the corner texts would lose their fitted font.
    p.save();
    p.setFont(font);
    p.translate(origin);
    p.rotate(-escapement / 10.0);
    // Qt places text by its baseline, so the ascent is added to hang it from the origin.
    p.drawText(QPoint(0, metrics.ascent()), QString::fromStdWString(label));
    p.restore();
  }

  // 6: the needle, or the dot when there is no heading to point.
  const int length = radius - 10;
  if (!hasHeading) {
    // A ring as wide as its radius: a dot of radius 4 s.
    smooth.Circle({centre.x(), centre.y()}, Scaled(2, s), qwl::RGB(0, 0, 0), Scaled(4, s));
  } else {
    // The rose's angle for label 0, so the red half points at north on the rose and the black
    // half, with its tip on the other side of the base, at south.
    const double theta = 2 * M_PI - v.heading;
    DrawNeedleHalf(p, centre, length, -length, theta, kNorth);
    DrawNeedleHalf(p, centre, length, length, theta, qwl::RGB(0, 0, 0));
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(Qt::black);

  // 7: the heading text, top left.
  qwl::RECT headingRect = client;
  qwl::DrawTextWin(p, AngleText(g_TessanLibApp.XLoadString(IDS_HEADING), hasHeading, v.heading, v.headingAccuracy),
                   headingRect, qwl::DT_LEFT);

  // 8: the magnetic field, bottom right.
  if (v.field != 0) {
    qwl::RECT fieldRect = client;
    qwl::DrawTextWin(p, pellard::ustring::format(g_TessanLibApp.XLoadString(IDS_MAG_FIELD).c_str(), unsigned(v.field)),
                     fieldRect, qwl::DT_RIGHT | qwl::DT_BOTTOM | qwl::DT_SINGLELINE);
  }

  // 5, 9: the calibration warning, only without a distance, word by word at the top right.
  if (v.calibration && !hasDistance) {
    const pellard::ustring warning = g_TessanLibApp.XLoadString(IDS_CALIBRATION_REQUIRED);
    // Measuring in a rectangle one pixel wide forces a break after each word and widens the result
    // to the longest word; that width then places the drawn text at the right edge.
    qwl::RECT measure{cx - 1, 0, cx, cy};
    qwl::DrawTextWin(p, warning, measure, qwl::DT_RIGHT | qwl::DT_WORDBREAK | qwl::DT_CALCRECT);
    const int width = measure.right - measure.left;
    qwl::RECT warningRect{cx - width, 0, cx, cy};
    p.setPen(qwl::ToQColor(kWarning));
    qwl::DrawTextWin(p, warning, warningRect, qwl::DT_RIGHT | qwl::DT_WORDBREAK);
    p.setPen(Qt::black);
  }

  // 10: the level ring and the bubble.
  if (v.fresh && hasTilts) {
    smooth.Circle({centre.x(), centre.y()}, radius / 2, kLevelRing, Scaled(2, s));
    const qwl::POINT offset = BubbleOffset(v.tiltX, v.tiltY, v.levelRange, radius);
    // The offset is subtracted, so the bubble moves against the tilt arrows: a positive tiltX has
    // an arrow to the right and a bubble to the left.
    smooth.FilledCircle({centre.x() - offset.x, centre.y() - offset.y}, 9 * radius / 20, kBubble, 128);
  }

  // 11: the text rows.
  const int rowHeight = QFontMetrics(p.font()).height();
  // The number of rows left free below the tilt block.
  int n = 0;
  if (hasDistance) {
    qwl::RECT row0{rowHeight, 0, cx, rowHeight};
    qwl::DrawTextWin(p, pellard::CTranslatorInstance::Ref().Xlate(L"Inter-Antenna Dist:"), row0, qwl::DT_RIGHT | qwl::DT_SINGLELINE);
    qwl::RECT row1{rowHeight, rowHeight, cx, 2 * rowHeight};
    qwl::DrawTextWin(p,
                     pellard::ustring::format(L"%.3f %ls", v.distance, g_TessanLibApp.XLoadString(IDS_METRES).c_str()),
                     row1, qwl::DT_RIGHT | qwl::DT_SINGLELINE);
    n = 2;
  }
  if (hasTilts) {
    auto rowRect = [&](int j) {
      // Rows count upwards from the bottom. With cy 200 and rows of 15 pixels, row 0 spans 185 to
      // 200, or 155 to 170 when a distance has set n to 2.
      return qwl::RECT{0, cy - (n + j + 1) * rowHeight, cx, cy - (n + j) * rowHeight};
    };
    auto tiltText = [&](float tilt) { return TiltText(v.fresh, tilt); };
    // The arrow carries the sign that TiltText drops. Stale tilts keep their arrows and title and
    // show "----" for the angle, whereas the bubble above disappears.
    const std::pair<float, Arrow> rows[] = {{v.tiltY, v.tiltY >= 0 ? Arrow::Down : Arrow::Up},
                                            {v.tiltX, v.tiltX >= 0 ? Arrow::Right : Arrow::Left}};
    for (int j = 0; j < 2; ++j) {
      const qwl::RECT r = rowRect(j);
      CompassCtrlDrawArrow(p, {r.left, r.top, r.left + rowHeight, r.bottom}, rows[j].second, s);
      p.setPen(Qt::black);
      qwl::RECT textRect{r.left + rowHeight, r.top, r.right, r.bottom};
      qwl::DrawTextWin(p, tiltText(rows[j].first), textRect, qwl::DT_LEFT | qwl::DT_SINGLELINE);
    }
    qwl::RECT title = rowRect(2);
    qwl::DrawTextWin(p, g_TessanLibApp.XLoadString(IDS_TILT), title, qwl::DT_LEFT | qwl::DT_SINGLELINE);
  }
}
