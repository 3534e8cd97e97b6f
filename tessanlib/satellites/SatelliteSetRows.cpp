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
     {{{&M::GetGpsLockSat, &M::SetGpsLockSat}, kNone}}, {{{&M::GetGpsPosSat, &M::SetGpsPosSat}, kNone}},
     LabelRule::ReceiverNumber, C::GPS, UseGuard::None, IDR_GPS_MENU, false},
    {IDD_GLONASS, L"GLONASS", L"Track (FCN)", L"Use for Positioning (FCN)", L"Satellites_GlonassPP",
     {{{&M::GetGlonassLockFcn, &M::SetGlonassLockFcn}, kNone}},
     {{{&M::GetGlonassPosFcn, &M::SetGlonassPosFcn}, kNone}},
     LabelRule::SystemNumber, C::GLONASS, UseGuard::None, IDR_GLONASS_MENU, false},
    {IDD_GALILEO, L"Galileo", kTrackPrn, kUsePrn, L"Satellites_GalileoPP",
     {{{&M::GetGalileoLockSat, &M::SetGalileoLockSat}, kNone}},
     {{{&M::GetGalileoPosSat, &M::SetGalileoPosSat}, kNone}},
     LabelRule::SystemNumber, C::GALILEO, UseGuard::AnyError, IDR_GALILEO_MENU, true},
    {IDD_BEIDOU, L"BeiDou", kTrackPrn, kUsePrn, L"Satellites_BeiDouPP",
     {{{&M::GetBeiDouLockSat, &M::SetBeiDouLockSat}, kNone}},
     {{{&M::GetBeiDouPosGeoSat, &M::SetBeiDouPosGeoSat}, {&M::GetBeiDouPosMeoSat, &M::SetBeiDouPosMeoSat}}},
     LabelRule::SystemNumber, C::BEIDOU, UseGuard::AnyError, IDR_BEIDOU_MENU, true},
    {IDD_QZSS, L"QZSS", kTrackPrn, kUsePrn, L"Satellites_QZSSPP",
     {{{&M::GetQzssLockSat, &M::SetQzssLockSat}, kNone}}, {{{&M::GetQzssPosSat, &M::SetQzssPosSat}, kNone}},
     LabelRule::ReceiverNumber, C::QZSS, UseGuard::AnyError, IDR_QZSS_MENU, true},
    {IDD_IRNSS, L"NavIC", kTrackPrn, kUsePrn, L"Satellites_IRNSSPP",
     {{{&M::GetIrnssLockSat, &M::SetIrnssLockSat}, kNone}}, {{{&M::GetIrnssPosSat, &M::SetIrnssPosSat}, kNone}},
     LabelRule::SystemNumber, C::IRNSS, UseGuard::AnyError, IDR_IRNSS_MENU, true},
};

const SATELLITE_PAGE kSbasNew = {
    IDD_SBAS_NEW, L"SBAS", kTrackPrn, kUsePrn, L"Satellites_SBAS_NewPP",
    {{{&M::GetWaasLockSat, &M::SetWaasLockSat}, {&M::GetQzssLockSaif, &M::SetQzssLockSaif}}},
    {{{&M::GetSbasPosSat, &M::SetSbasPosSat}, kNone}},
    LabelRule::ReceiverNumber, C::SBAS, UseGuard::ErrorReply, IDR_SBAS_NEW_MENU, true};
// clang-format on

}  // namespace

std::span<const SATELLITE_PAGE> SatellitePages() {
  return kPages;
}

const SATELLITE_PAGE& SbasNewPage() {
  return kSbasNew;
}

const SATELLITE_PAGE& SatellitePageOf(qwl::UINT templateId) {
  for (const SATELLITE_PAGE& page : kPages) {
    if (page.templateId == templateId) return page;
  }
  std::abort();
}

}  // namespace tessanlib::satellites
