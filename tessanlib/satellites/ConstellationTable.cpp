#include "tessanlib/satellites/ConstellationTable.h"

namespace tessanlib::satellites {

namespace {

using M = corvel::CZqvReceiverMate;

const CONSTELLATION_ROW kConstellationTableRows[] = {
    {3026, L"GPS", &M::GetPosSysGps, &M::SetPosSysGps},
    {3027, L"GLONASS", &M::GetPosSysGlonass, &M::SetPosSysGlonass},
    {3502, L"Galileo", &M::GetNavSysGalileo, &M::SetNavSysGalileo},
    {3561, L"BeiDou", &M::GetNavSysBeiDou, &M::SetNavSysBeiDou},
    {3168, L"SBAS", &M::GetNavSysSbas, &M::SetNavSysSbas},
    {3462, L"QZSS", &M::GetNavSysQzss, &M::SetNavSysQzss},
    {3893, L"NavIC", &M::GetNavSysIrnss, &M::SetNavSysIrnss},
};

}  // namespace

std::span<const CONSTELLATION_ROW> ConstellationTable() {
  return kConstellationTableRows;
}

const CONSTELLATION_ROW* FindConstellation(qwl::UINT stringId) {
  for (const CONSTELLATION_ROW& row : kConstellationTableRows) {
    if (row.stringId == stringId) return &row;
  }
  return nullptr;
}

}  // namespace tessanlib::satellites
