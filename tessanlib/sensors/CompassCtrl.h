// CCompassCtrl: a heading-up compass rose: the device's direction marked at the top, the rose
// turned by the heading with its eight labels, a red and black needle (a black dot when there is
// no heading), the level bubble inside its ring, the tilt rows with their arrows, the inter-antenna
// distance, the magnetic field and a calibration warning. A feeder on any thread hands it radians
// (see CIndicatorCtrl); stale values show "----", no needle and no bubble.
//
// Thread safety: SetValues, SetMode's value and GetText from any thread (values under the
// control's lock); painting on the UI thread.
#pragma once

#include <cstdint>

#include "tessanlib/sensors/IndicatorCtrl.h"

class CCompassCtrl : public CIndicatorCtrl {
 public:
  static constexpr int kDefaultLevelRange = 90;

  CCompassCtrl();

  // Radians and metres; NaN is "not given". The fifth angle only counts as a change.
  virtual void SetValues(float heading, float tiltX, float tiltY, float headingAccuracy, float fifth,
                         double distance, std::uint16_t magneticField, bool calibrationRequired);
  // The tilt in degrees that puts the bubble on its rim.
  virtual void SetMode(int levelRange);

  // The heading text as the control shows it now.
  pellard::ustring GetText() const;
  void Render(pellard::CCompatibleDC& dc, double scale) const override;

  // The bubble's offset from the rose centre for a rose of radius R: the tilts over the level
  // range, kept within R - V of the centre (V the bubble's radius).
  static qwl::POINT BubbleOffset(float tiltX, float tiltY, int levelRange, int radius);

  // What the control holds now, as one consistent copy (fresh: fed within the last 1,500 ms).
  struct SNAPSHOT {
    int levelRange;
    float heading, tiltX, tiltY, headingAccuracy, fifth;
    double distance;
    std::uint16_t field;
    bool calibration;
    bool fresh;
  };
  SNAPSHOT Snapshot() const;

 private:
  // The corner texts' font for a control cx pixels wide.
  static QFont TextFont(const SNAPSHOT& v, int cx);

  int m_levelRange = kDefaultLevelRange;
  float m_heading, m_tiltX, m_tiltY, m_headingAccuracy, m_fifth;
  double m_distance;
  std::uint16_t m_field = 0;
  bool m_calibration = false;
};
