// What the RTK page reads for the advanced RTK dialog and writes back after it: the engine
// generation, whether the receiver has the heading L2 switch, its firmware version, and the
// advanced settings. A setting whose read failed stays empty: the dialog disables its control and
// the page does not write it.
//
// Thread safety: a value.
#pragma once

#include <optional>

#include "rcvlib/zqv/fwversion.h"

struct AdvancedRTKStruct {
  int m_rtkEngineVersion = 2;   // pos/pd/ver
  bool m_hasHeadingL2 = false;  // the receiver has pos/hd/l2
  corvel::zqv::FW_VERSION m_firmwareVersion;
  std::optional<bool> m_vrsMode;            // pos/pd/vrs
  std::optional<double> m_ifBaseline;       // metres: pos/pd/ionr (generation 2), pos/rtk/ifr (3)
  std::optional<bool> m_residualWeighting;  // pos/rtk/weightres
  std::optional<int> m_maxResidual;         // millimetres: pos/rtk/maxsatres
  std::optional<int> m_ampMode;             // a processing-mode table value: pos/rtk/sec

  friend bool operator==(const AdvancedRTKStruct&, const AdvancedRTKStruct&) = default;
};
