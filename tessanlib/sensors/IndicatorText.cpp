#include "tessanlib/sensors/IndicatorText.h"

namespace tessanlib::sensors {

pellard::ustring AngleText(const pellard::ustring& label, bool shown, float angle, float accuracy) {
  pellard::ustring text = pellard::ustring::format(L"%ls:\r\n", label.c_str());
  if (!shown) {
    text += kNoValue;
    return text;
  }
  text += pellard::ustring::fcvt(Degrees(angle), 2);
  if (!std::isnan(accuracy)) {
    text += L"\u00B1";
    text += pellard::ustring::fcvt(Degrees(accuracy), 2);
  }
  text += L"\u00B0";
  return text;
}

}  // namespace tessanlib::sensors
