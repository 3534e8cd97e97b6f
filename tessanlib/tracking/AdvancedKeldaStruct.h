// What the Kelda page reads for the advanced Kelda dialog and writes back after its own settings:
// the initial angles, the shifts and four switches, each with whether the receiver answered it
// (only an answered setting is shown enabled and written).
//
// Thread safety: a value.
#pragma once

struct AdvancedKeldaStruct {
  bool anglesPresent = false;
  double heading = 0.0;      // degrees, pos/hd/init/angles
  double inclination = 0.0;  // degrees, pos/hd/init/angles
  bool headingShiftPresent = false;
  double headingShift = 0.0;  // degrees, pos/hd/init/azmshift
  bool inclinationShiftPresent = false;
  double inclinationShift = 0.0;  // degrees, pos/hd/init/elvshift
  bool lineBiasesPresent = false;
  bool lineBiases = false;  // pos/hd/dlock
  bool smoothingPresent = false;
  bool smoothing = false;  // pos/hd/asmooth
  bool headingOnlyPresent = false;
  bool headingOnly = false;  // pos/hd/headonly
  bool cablePresent = false;
  bool cable = false;  // pos/hd/dcable

  friend bool operator==(const AdvancedKeldaStruct&, const AdvancedKeldaStruct&) = default;
};
