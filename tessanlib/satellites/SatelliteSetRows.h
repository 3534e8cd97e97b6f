// The member table of the satellite-set pages: one row per satellite system page (GPS, GLONASS,
// Galileo, BeiDou, QZSS, NavIC) with its template, texts, the receiver sets it reads and writes,
// how its labels are made, whether a refused positioning set only disables its list, and its menu.
//
// A page shows its tracking sets in one list and its positioning sets in the other, each list in
// ascending satellite order. BeiDou keeps two positioning sets (GEO and MEO satellites) in one
// list, the new SBAS page the SBAS and the QZSS SAIF satellites in its tracking list; each item
// remembers its set, so each set is written back with exactly the satellites it was read with.
//
// Thread safety: constant data.
#pragma once

#include <qwl/wintypes.h>

#include <array>
#include <cstddef>
#include <span>

#include "rcvlib/mate/mate.h"
#include "rcvlib/zqv/convert.h"

namespace tessanlib::satellites {

using SatelliteSet = corvel::CZqvReceiverMate::SatelliteSet;

// A receiver satellite set as the mate reads (true: read clean) and writes it.
struct SATELLITE_SET_SOURCE {
  bool (corvel::CZqvReceiverMate::*get)(SatelliteSet&) = nullptr;
  void (corvel::CZqvReceiverMate::*set)(const SatelliteSet&) = nullptr;
};

// Labels from the receiver's one-byte satellite number, or from the system and the number in it.
enum class LabelRule { ReceiverNumber, SystemNumber };

// What a refused positioning set does: end the sheet with a report (None), only disable the list
// on any failure (AnyError) or on an error reply (ErrorReply; a time-out ends the sheet).
enum class UseGuard { None, AnyError, ErrorReply };

struct SATELLITE_PAGE {
  qwl::UINT templateId;
  const wchar_t* caption;
  const wchar_t* trackGroup;
  const wchar_t* useGroup;
  const wchar_t* source;  // where errors of the page are reported from
  // The tracking sets; a second one is optional: refused, it is left out, and it is written only
  // when it holds satellites.
  std::array<SATELLITE_SET_SOURCE, 2> track;
  std::array<SATELLITE_SET_SOURCE, 2> use;  // the positioning sets in writing order; unused ones null
  LabelRule label;
  corvel::zqv::Constellation::EConstellation system;
  UseGuard useGuard;
  qwl::UINT menu;
  // The menu items of the positioning list follow whether the list is enabled.
  bool useMenuFollowsList;
};

// The six system pages, and the new SBAS page (whose template holds more).
std::span<const SATELLITE_PAGE> SatellitePages();
const SATELLITE_PAGE& SbasNewPage();
// The row of a template; a template without a row stops the program (a build fault).
const SATELLITE_PAGE& SatellitePageOf(qwl::UINT templateId);

}  // namespace tessanlib::satellites
