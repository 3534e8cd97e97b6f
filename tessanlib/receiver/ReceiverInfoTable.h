// The item table of the receiver information list: the row definitions in their order, for one
// receiver.
//
// Four blocks: A (receiver, GNSS board, auxiliary and power boards, operating system, HIMU), then
// B (one inertial unit) or C (the machine-control units that this receiver has), then D (cell
// modem, processor and cores, memory, storage, power, clocks). Ids are fixed per place: A 1-32,
// B 33-36, C 37-46 (rows of an absent unit are left out, their ids unused), D from 47, so a row
// keeps its id whatever the receiver. C is decided for every receiver anew.
//
// Thread safety: pure functions over the reader (one thread at a time).
#pragma once

#include <rcvlib/mate/params.h>

#include <vector>

#include "tessanlib/receiver/ReceiverInfoReader.h"

// One row of the table. A separator has the icon ICON_NONE and nothing else; a heading has a
// label and no getter. Thread safety: a value.
struct CReceiverInfoItemDefinition {
  int id = 0;
  int icon = tessanlib::info::ICON_NONE;
  int level = 0;
  unsigned label = 0;                               // string id of the name
  CReceiverInfoReader::Getter getter = nullptr;     // fills the value
  CReceiverInfoReader::Getter alternate = nullptr;  // the raw value; shown as "Original Value" when it differs
  const corvel::mate::PARAM* param = nullptr;       // the parameter of the simple readings
  int core = -1;                                    // per-core rows: the core number

  bool IsSeparator() const { return icon == tessanlib::info::ICON_NONE; }
};

namespace tessanlib::info {

// The id of the "Original Value" row under a row.
constexpr int OriginalValueId(int id) {
  return (id & 0xFFFF) | 0x10000;
}

struct ImuUnits {
  bool blade = false;
  bool body = false;
  bool frame = false;
  bool Any() const { return blade || body || frame; }
};

// Blade, body and frame in turn: present when the receiver confirms the unit's board-revision
// path and the revision read there is 1 or more. An error reply ends the probing (the units not
// yet probed count as absent); other errors leave.
ImuUnits ProbeImuUnits(corvel::CZqvReceiverMate& mate);

// Block A, then C for the units present (B when there are none), then D.
std::vector<CReceiverInfoItemDefinition> GetItemTable(CReceiverInfoReader& reader);
std::vector<CReceiverInfoItemDefinition> BuildItemTable(const ImuUnits& units);

}  // namespace tessanlib::info
