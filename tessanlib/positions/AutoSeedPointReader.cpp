/*
 * Queries the receiver for one slot at a time, the name first, so that a free slot costs a single
 * request. A used slot is returned with one coordinate form for display or with both for the file.
 */
#include "tessanlib/positions/AutoSeedPointReader.h"

namespace tessanlib::positions {

bool IsFreePointName(const pellard::ustring& name) {
  return pellard::CompareNoCase(name, L"UNUSED") == 0;
}

bool ReadListedPoint(corvel::CZqvReceiverMate& mate, int slot, bool cartesian, AUTOSEED_POINT& out) {
  // Clearing first means a false result leaves nothing but the name in out, even when the caller
  // reuses the variable.
  out = {};
  out.name = mate.GetRefPointName(slot);
  if (IsFreePointName(out.name)) return false;
  out.id = mate.GetRefPointId(slot);
  out.date = mate.GetRefPointDate(slot);
  out.autoPoint = mate.GetRefPointAuto(slot);
  out.protect = mate.GetRefPointProtect(slot);
  // Records which form was filled, so later code can pick it without asking the global setting
  // again.
  out.geodetic = !cartesian;
  if (cartesian) {
    out.pc.xyz = mate.GetRefPointPosXyz(slot);
    out.arp.xyz = mate.GetRefPointArpXyz(slot);
  } else {
    out.pc.geo = mate.GetRefPointPosGeo(slot);
    out.arp.geo = mate.GetRefPointArpGeo(slot);
  }
  return true;
}

bool ReadFilePoint(corvel::CZqvReceiverMate& mate, int slot, POINT_FILE_ENTRY& out) {
  out = {};
  out.name = mate.GetRefPointName(slot);
  if (IsFreePointName(out.name)) return false;
  out.index = slot;
  out.id = mate.GetRefPointId(slot);
  out.pcGeo = mate.GetRefPointPosGeo(slot);
  out.arpGeo = mate.GetRefPointArpGeo(slot);
  out.pcXyz = mate.GetRefPointPosXyz(slot);
  out.arpXyz = mate.GetRefPointArpXyz(slot);
  return true;
}

}  // namespace tessanlib::positions
