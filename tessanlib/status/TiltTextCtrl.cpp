#include "tessanlib/status/TiltTextCtrl.h"

#include <cmath>
#include <limits>

#include "pellard/matrix.h"
#include "qwl/draw.h"

CTiltTextCtrl::CTiltTextCtrl() : CTextIndicatorCtrl(qwl::DT_CENTER), m_accuracy(std::numeric_limits<float>::quiet_NaN()) {}

void CTiltTextCtrl::SetValues(float angle, float accuracy) {
  pellard::CLocker lock(*this);
  ++m_updates;
  // IEEE inequality: a NaN always counts as a change.
  if (m_angle == angle && m_accuracy == accuracy) return;
  m_angle = angle;
  m_accuracy = accuracy;
  Changed();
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
