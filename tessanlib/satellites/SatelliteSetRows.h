// The member table of the satellite-set pages: one row per satellite system page (GPS, GLONASS,
// Galileo, BeiDou, QZSS, NavIC) with its template, texts, the receiver sets it reads and writes,
// how its labels are made, whether a refused positioning set only disables its list, and its menu.
//
// A page shows the tracking set in one list and its positioning sets in the other. BeiDou keeps
// two positioning sets (GEO and MEO satellites) in one list; each item remembers its set, so each
// set is written back with exactly the satellites it was read with.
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

struct SATELLITE_PAGE {
  qwl::UINT templateId;
  const wchar_t* caption;
  const wchar_t* trackGroup;
  const wchar_t* useGroup;
  const wchar_t* source;  // where errors of the page are reported from
  SATELLITE_SET_SOURCE track;
  std::array<SATELLITE_SET_SOURCE, 2> use;  // the positioning sets in writing order; unused ones null
  LabelRule label;
  corvel::zqv::Constellation::EConstellation system;
  bool guardedUse;  // a refused positioning set disables the list instead of ending the sheet
  qwl::UINT menu;

  std::size_t UseCount() const { return use[1].get ? 2 : 1; }
};

std::span<const SATELLITE_PAGE> SatellitePages();
// The row of a template; a template without a row stops the program (a build fault).
const SATELLITE_PAGE& SatellitePageOf(qwl::UINT templateId);

}  // namespace tessanlib::satellites
