// CCompassTextCtrl: the attitude pages' compass in its plain form: heading, the two level angles,
// the accuracies, the antenna distance, the magnetic field and the calibration warning written as
// lines of text, with the level bubble's full scale. It takes the same SetMode and SetValues as
// the drawn compass rose, which replaces it; values that are not given (NaN) are not shown.
//
// Thread safety: SetValues and the readers may be called from any thread (values under the
// control's lock, the redraw posted); everything else on the UI thread.
#pragma once

#include <cstdint>

#include "tessanlib/status/TextIndicatorCtrl.h"

class CCompassTextCtrl : public CTextIndicatorCtrl {
 public:
  static constexpr int kDefaultLevelRange = 90;

  struct Values {
    float heading, tiltX, tiltY, headingAccuracy, tiltYAccuracy;
    double distance;
    std::uint16_t magneticField = 0;
    bool calibrationRequired = false;
  };

  CCompassTextCtrl();

  // The level bubble's full scale in degrees.
  void SetMode(int levelRange);
  void SetValues(float heading, float tiltX, float tiltY, float headingAccuracy, float tiltYAccuracy, double distance,
                 std::uint16_t magneticField, bool calibrationRequired);

  int GetLevelRange() const;
  Values GetValues() const;
  // SetValues calls so far.
  unsigned GetUpdateCount() const;
  pellard::ustring GetText() const override;

 private:
  int m_levelRange = kDefaultLevelRange;
  Values m_values;
  unsigned m_updates = 0;
};
