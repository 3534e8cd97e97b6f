// CTiltTextCtrl: the heading page's inclination in its plain form, the angle and its accuracy as
// text. It takes the same SetValues as the drawn tilt scale, which replaces it.
//
// Thread safety: SetValues and the readers may be called from any thread (values under the
// control's lock, the redraw posted); everything else on the UI thread.
#pragma once

#include "tessanlib/status/TextIndicatorCtrl.h"

class CTiltTextCtrl : public CTextIndicatorCtrl {
 public:
  CTiltTextCtrl();

  void SetValues(float angle, float accuracy);
  float GetAngle() const;
  float GetAccuracy() const;
  unsigned GetUpdateCount() const;
  pellard::ustring GetText() const override;

 private:
  float m_angle = 0;
  float m_accuracy;
  unsigned m_updates = 0;
};
