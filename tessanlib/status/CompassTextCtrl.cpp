#include "tessanlib/status/CompassTextCtrl.h"

#include <cmath>
#include <limits>

#include "pellard/matrix.h"
#include "qwl/draw.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void AddAngle(pellard::ustring& text, const wchar_t* label, float radians, float accuracy) {
  if (std::isnan(radians) || !std::isfinite(radians)) return;
  text += pellard::ustring(label) + L": " + pellard::ustring::fcvt(pellard::Rad2Deg(radians), 1, false);
  if (std::isfinite(accuracy)) text += L" \u00B1" + pellard::ustring::fcvt(pellard::Rad2Deg(accuracy), 1, false);
  text += L"\u00B0\n";
}

// IEEE inequality: a NaN always counts as a change.
bool Differs(float a, float b) {
  return !(a == b);
}

}  // namespace

CCompassTextCtrl::CCompassTextCtrl()
    : CTextIndicatorCtrl(qwl::DT_LEFT),
      m_values{kNaN, kNaN, kNaN, kNaN, kNaN, std::numeric_limits<double>::quiet_NaN(), 0, false} {}

void CCompassTextCtrl::SetMode(int levelRange) {
  {
    pellard::CLocker lock(*this);
    m_levelRange = levelRange;
  }
  Changed();
}

void CCompassTextCtrl::SetValues(float heading, float tiltX, float tiltY, float headingAccuracy, float tiltYAccuracy,
                                 double distance, std::uint16_t magneticField, bool calibrationRequired) {
  pellard::CLocker lock(*this);
  ++m_updates;
  const Values& v = m_values;
  const bool changed = Differs(v.heading, heading) || Differs(v.tiltX, tiltX) || Differs(v.tiltY, tiltY) ||
                       Differs(v.headingAccuracy, headingAccuracy) || Differs(v.tiltYAccuracy, tiltYAccuracy) ||
                       !(v.distance == distance) || v.magneticField != magneticField ||
                       v.calibrationRequired != calibrationRequired;
  if (!changed) return;
  m_values = {heading, tiltX, tiltY, headingAccuracy, tiltYAccuracy, distance, magneticField, calibrationRequired};
  Changed();
}

int CCompassTextCtrl::GetLevelRange() const {
  pellard::CLocker lock(*this);
  return m_levelRange;
}

CCompassTextCtrl::Values CCompassTextCtrl::GetValues() const {
  pellard::CLocker lock(*this);
  return m_values;
}

unsigned CCompassTextCtrl::GetUpdateCount() const {
  pellard::CLocker lock(*this);
  return m_updates;
}

pellard::ustring CCompassTextCtrl::GetText() const {
  const Values v = GetValues();
  const int range = GetLevelRange();
  pellard::ustring text;
  AddAngle(text, L"Heading", v.heading, v.headingAccuracy);
  AddAngle(text, L"Level X", v.tiltX, kNaN);
  AddAngle(text, L"Level Y", v.tiltY, v.tiltYAccuracy);
  text += pellard::ustring::format(L"Level range: %d\u00B0\n", range);
  if (std::isfinite(v.distance)) text += L"Distance: " + pellard::ustring::fcvt(v.distance, 3, false) + L" m\n";
  if (v.magneticField != 0) text += pellard::ustring::format(L"Field: %u \u00B5T\n", unsigned(v.magneticField));
  if (v.calibrationRequired) text += L"Calibration required\n";
  return text;
}
