// CTiltCtrl: a vertical inclination scale from -90° to +90° with a green pointer and the angle
// (and its accuracy, when given) written above it. A feeder on any thread hands it the angle and
// the accuracy in radians (see CIndicatorCtrl); stale values show "----" and no pointer.
//
// Thread safety: SetValues and GetText from any thread (values under the control's lock); the
// rest on the UI thread.
#pragma once

#include <cstdint>

#include "tessanlib/sensors/IndicatorCtrl.h"

class CTiltCtrl : public CIndicatorCtrl {
 public:
  CTiltCtrl();

  // Radians; a NaN accuracy is not shown.
  virtual void SetValues(float angle, float accuracy);

  // The value text as the control shows it now.
  pellard::ustring GetText() const;
  void Render(pellard::CCompatibleDC& dc, double scale) const override;

  // What the control holds now, as one consistent copy (fresh: fed within the last 1,500 ms).
  struct SNAPSHOT {
    float angle;
    float accuracy;
    bool fresh;
  };
  SNAPSHOT Snapshot() const;

 private:
  float m_angle = 0;
  float m_accuracy;
};
