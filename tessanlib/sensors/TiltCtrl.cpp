/*
 * Keeps the last angle and accuracy under the control's lock and paints them as text above a
 * vertical scale with a pointer. GetText and Render each work from one Snapshot, so the text, the
 * pointer and the freshness they use belong to the same feed. Render goes top down: the text's
 * measured height sets where the scale begins, and the pointer is drawn last, over the ticks.
 */
#include "tessanlib/sensors/TiltCtrl.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/sensors/IndicatorText.h"
#include "tessanlib/sensors/SensorsResources.h"

namespace {
using namespace tessanlib::sensors;
constexpr qwl::COLORREF kPointer = qwl::RGB(0, 192, 0);
}  // namespace

CTiltCtrl::CTiltCtrl() : m_accuracy(std::numeric_limits<float>::quiet_NaN()) {}

void CTiltCtrl::SetValues(float angle, float accuracy) {
  pellard::CLocker lock(*this);
  // A NaN never equals itself, so it always counts as a change.
  const bool changed = angle != m_angle || accuracy != m_accuracy;
  m_angle = angle;
  m_accuracy = accuracy;
  // Reported for unchanged values too, since freshness counts from the last feed and not from the
  // last change.
  Fed(changed);
}

CTiltCtrl::SNAPSHOT CTiltCtrl::Snapshot() const {
  pellard::CLocker lock(*this);
  return {m_angle, m_accuracy, IsFreshLocked()};
}

pellard::ustring CTiltCtrl::GetText() const {
  const SNAPSHOT v = Snapshot();
  return AngleText(g_TessanLibApp.XLoadString(IDS_INCLINATION), v.fresh, v.angle, v.accuracy);
}

void CTiltCtrl::Render(pellard::CCompatibleDC& dc, double s) const {
  const SNAPSHOT v = Snapshot();
  const pellard::ustring text = AngleText(g_TessanLibApp.XLoadString(IDS_INCLINATION), v.fresh, v.angle, v.accuracy);
  QPainter& p = dc.painter();
  const qwl::RECT client = dc.GetRect();
  const int m = Scaled(3, s);
  p.fillRect(QRect(0, 0, client.right, client.bottom), qwl::ToQColor(qwl::GetDlgSysColor(qwl::COLOR_BTNFACE)));
  // The title's lines across the whole width, the scale's labels left of the scale.
  const int labelRoom = Scaled(30, s) - m;
  // A font fits when the widest text line stays within the client width and "-80", the longest
  // scale label, stays within the room left of the scale.
  p.setFont(FitFont(pellard::GetGUIFonts().GetBoldFont(), [&](const QFontMetrics& metrics) {
    int widest = 0;
    for (const QString& line : QString::fromStdWString(text).split(QStringLiteral("\r\n"))) {
      widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest <= client.right && metrics.horizontalAdvance(QStringLiteral("-80")) <= labelRoom;
  }));
  p.setPen(Qt::black);
  qwl::RECT textRect = client;
  textRect.top += m;
  const int h = qwl::DrawTextWin(p, text, textRect, qwl::DT_CENTER);

  qwl::RECT scale = client;
  scale.left += Scaled(30, s);
  scale.right -= Scaled(7, s);
  scale.top += 2 * m + h;
  scale.bottom -= Scaled(3, s);
  // In a very small window the margins can cross; the clamps then give a width or height of 0
  // instead of a negative one.
  scale.right = std::max(scale.right, scale.left);
  scale.bottom = std::max(scale.bottom, scale.top);
  const int width = scale.right - scale.left;
  const int height = scale.bottom - scale.top;
  const int centreY = (scale.top + scale.bottom) / 2;
  QPen pen(Qt::black, Scaled(2, s));
  p.setPen(pen);
  p.setBrush(qwl::ToQColor(qwl::GetDlgSysColor(qwl::COLOR_BTNFACE)));
  p.drawRect(QRect(scale.left, scale.top, width, height));
  for (int value = -80; value <= 80; value += 10) {
    // The full height stands for 180°, with 0 in the middle and positive angles upwards: at a
    // height of 200, the tick for 30 lies 200 * 30 / 2 / 90 = 33 pixels above the centre.
    const int y = centreY - ((height * value) / 2) / 90;
    const bool even = value % 20 == 0;
    const int length = value == 0 ? width : even ? width / 3 : width / 6;
    p.drawLine(scale.left, y, scale.left + length - 1, y);
    if (!even) continue;
    // The label box reaches 100 pixels above and below the tick, so vertical centring puts the
    // number level with its line.
    qwl::RECT label{client.left, y - 100, scale.left - m, y + 100};
    qwl::DrawTextWin(p, pellard::ustring::format(L"%d", value), label,
                     qwl::DT_RIGHT | qwl::DT_VCENTER | qwl::DT_SINGLELINE);
  }
  if (!v.fresh) return;
  // Same mapping as the ticks, but rounded: at a height of 180, 0.5236 rad is 30° and lies 30
  // pixels above the centre.
  const int y = centreY - static_cast<int>(std::lround(height * Degrees(v.angle) / 2 / 90));
  const int k = Scaled(5, s);
  const QColor green = qwl::ToQColor(kPointer);
  p.setPen(QPen(green, 2));
  p.setBrush(green);
  p.drawLine(scale.left, y, scale.right, y);
  const QPoint head[] = {{scale.right, y}, {scale.right + k, y - k}, {scale.right + k, y + k}};
  p.drawPolygon(head, 3);
}
