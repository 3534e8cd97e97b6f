#include "tessanlib/status/TiltTextCtrl.h"

#include <cmath>
#include <limits>

#include <QPainter>

#include "pellard/matrix.h"
#include "qwl/draw.h"
#include "qwl/window.h"

QWL_BEGIN_MESSAGE_MAP(CTiltTextCtrl, qwl::Static)
m.Message(qwl::WM_PAINT, &CTiltTextCtrl::OnPaint);
m.Message(WM_REDRAW, &CTiltTextCtrl::OnRedraw);
QWL_END_MESSAGE_MAP()

CTiltTextCtrl::CTiltTextCtrl() : m_accuracy(std::numeric_limits<float>::quiet_NaN()) {}

void CTiltTextCtrl::SetValues(float angle, float accuracy) {
  pellard::CLocker lock(*this);
  ++m_updates;
  // IEEE inequality: a NaN always counts as a change.
  if (m_angle == angle && m_accuracy == accuracy) return;
  m_angle = angle;
  m_accuracy = accuracy;
  if (m_hWnd) PostMessage(WM_REDRAW);
}

float CTiltTextCtrl::GetAngle() const {
  pellard::CLocker lock(*this);
  return m_angle;
}

float CTiltTextCtrl::GetAccuracy() const {
  pellard::CLocker lock(*this);
  return m_accuracy;
}

unsigned CTiltTextCtrl::GetUpdateCount() const {
  pellard::CLocker lock(*this);
  return m_updates;
}

pellard::ustring CTiltTextCtrl::GetText() const {
  const float angle = GetAngle(), accuracy = GetAccuracy();
  pellard::ustring text = L"Inclination:\n";
  if (!std::isfinite(angle)) return text + L"----";
  text += pellard::ustring::fcvt(pellard::Rad2Deg(angle), 2, false);
  if (std::isfinite(accuracy)) text += L"\u00B1" + pellard::ustring::fcvt(pellard::Rad2Deg(accuracy), 2, false);
  return text + L"\u00B0";
}

qwl::LRESULT CTiltTextCtrl::OnRedraw(qwl::WPARAM, qwl::LPARAM) {
  Invalidate(qwl::FALSE);
  return 0;
}

void CTiltTextCtrl::OnPaint() {
  qwl::CPaintDC paint(this);
  if (!paint.IsValid()) return;
  qwl::RECT client{};
  GetClientRect(&client);
  paint->fillRect(QRect(0, 0, client.right, client.bottom), qwl::ToQColor(qwl::GetDlgSysColor(qwl::COLOR_BTNFACE)));
  paint->setFont(pellard::GetGUIFonts().GetBoldFont());
  paint->setPen(Qt::black);
  qwl::DrawTextWin(paint.painter(), GetText(), client, qwl::DT_CENTER | qwl::DT_WORDBREAK);
}
