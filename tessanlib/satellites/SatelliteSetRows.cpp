#include "tessanlib/satellites/SatelliteSetRows.h"

#include <cstdlib>

#include "tessanlib/satellites/SatellitesResources.h"

namespace tessanlib::satellites {

namespace {

using M = corvel::CZqvReceiverMate;
using corvel::zqv::Constellation::EConstellation;
namespace C = corvel::zqv::Constellation;

constexpr const wchar_t* kTrackPrn = L"Track (PRN)";
constexpr const wchar_t* kUsePrn = L"Use for Positioning (PRN)";
constexpr SATELLITE_SET_SOURCE kNone{};

// clang-format off
const SATELLITE_PAGE kPages[] = {
    {IDD_GPS, L"GPS", kTrackPrn, kUsePrn, L"Satellites_GPSPP",
     {&M::GetGpsLockSat, &M::SetGpsLockSat}, {{{&M::GetGpsPosSat, &M::SetGpsPosSat}, kNone}},
     LabelRule::ReceiverNumber, C::GPS, false, IDR_GPS_MENU},
    {IDD_GLONASS, L"GLONASS", L"Track (FCN)", L"Use for Positioning (FCN)", L"Satellites_GlonassPP",
     {&M::GetGlonassLockFcn, &M::SetGlonassLockFcn}, {{{&M::GetGlonassPosFcn, &M::SetGlonassPosFcn}, kNone}},
     LabelRule::SystemNumber, C::GLONASS, false, IDR_GLONASS_MENU},
    {IDD_GALILEO, L"Galileo", kTrackPrn, kUsePrn, L"Satellites_GalileoPP",
     {&M::GetGalileoLockSat, &M::SetGalileoLockSat}, {{{&M::GetGalileoPosSat, &M::SetGalileoPosSat}, kNone}},
     LabelRule::SystemNumber, C::GALILEO, true, IDR_GALILEO_MENU},
    {IDD_BEIDOU, L"BeiDou", kTrackPrn, kUsePrn, L"Satellites_BeiDouPP",
     {&M::GetBeiDouLockSat, &M::SetBeiDouLockSat},
     {{{&M::GetBeiDouPosGeoSat, &M::SetBeiDouPosGeoSat}, {&M::GetBeiDouPosMeoSat, &M::SetBeiDouPosMeoSat}}},
     LabelRule::SystemNumber, C::BEIDOU, true, IDR_BEIDOU_MENU},
    {IDD_QZSS, L"QZSS", kTrackPrn, kUsePrn, L"Satellites_QZSSPP",
     {&M::GetQzssLockSat, &M::SetQzssLockSat}, {{{&M::GetQzssPosSat, &M::SetQzssPosSat}, kNone}},
     LabelRule::ReceiverNumber, C::QZSS, true, IDR_QZSS_MENU},
    {IDD_IRNSS, L"NavIC", kTrackPrn, kUsePrn, L"Satellites_IRNSSPP",
     {&M::GetIrnssLockSat, &M::SetIrnssLockSat}, {{{&M::GetIrnssPosSat, &M::SetIrnssPosSat}, kNone}},
     LabelRule::SystemNumber, C::IRNSS, true, IDR_IRNSS_MENU},
};
// clang-format on

}  // namespace

std::span<const SATELLITE_PAGE> SatellitePages() {
  return kPages;
}

const SATELLITE_PAGE& SatellitePageOf(qwl::UINT templateId) {
  for (const SATELLITE_PAGE& page : kPages) {
    if (page.templateId == templateId) return page;
  }
  std::abort();
}

}  // namespace tessanlib::satellites
