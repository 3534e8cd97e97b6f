// CCompassTextCtrl: the attitude pages' compass in its plain form: heading, the two level angles,
// the accuracies, the antenna distance, the magnetic field and the calibration warning written as
// lines of text, with the level bubble's full scale. It takes the same SetMode and SetValues as
// the drawn compass rose, which replaces it; values that are not given (NaN) are not shown.
//
// Thread safety: SetValues and the readers may be called from any thread (values under the
// control's lock, the redraw posted); everything else on the UI thread.
#pragma once

#include <cstdint>

#include "pellard/lock.h"
#include "qwl/static.h"

class CCompassTextCtrl : public qwl::Static, public pellard::CMultiThreadObject<pellard::CCriticalSection> {
 public:
  static constexpr qwl::UINT WM_REDRAW = qwl::WM_APP + 2;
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
  // The lines shown for the values now held.
  pellard::ustring GetText() const;

 protected:
  void OnPaint();
  qwl::LRESULT OnRedraw(qwl::WPARAM, qwl::LPARAM);
  QWL_DECLARE_MESSAGE_MAP()

 private:
  int m_levelRange = kDefaultLevelRange;
  Values m_values;
  unsigned m_updates = 0;
};
