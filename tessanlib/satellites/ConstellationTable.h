// The constellation table: the satellite systems of the constellations page in their order, each
// with its display string (whose id is also the list item's data) and the mate operations that
// read and write whether the receiver uses it for positioning.
//
// Thread safety: constant data.
#pragma once

#include <qwl/wintypes.h>

#include <span>

#include "rcvlib/mate/mate.h"

namespace tessanlib::satellites {

struct CONSTELLATION_ROW {
  qwl::UINT stringId;
  const wchar_t* text;
  bool (corvel::CZqvReceiverMate::*get)();
  void (corvel::CZqvReceiverMate::*set)(bool);
};

std::span<const CONSTELLATION_ROW> ConstellationTable();
// The row whose string id is the given one, null for none.
const CONSTELLATION_ROW* FindConstellation(qwl::UINT stringId);

}  // namespace tessanlib::satellites
