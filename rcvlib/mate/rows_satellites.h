// The mate's rows for the satellite systems the receiver uses and the signals it tracks.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"
#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/tables.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kSatelliteRows[] = {
    {.key = L"pos.navsys.galileo", .path = L"pos/navsys/galileo", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.navsys.beidou", .path = L"pos/navsys/beidou", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.navsys.sbas", .path = L"pos/navsys/sbas", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.navsys.qzss", .path = L"pos/navsys/qzss", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.navsys.irnss", .path = L"pos/navsys/irnss", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"lock.glo.l2c", .path = L"lock/glo/l2c", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"lock.glo.l3", .path = L"lock/glo/l3", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"lock.beidou.b1c", .path = L"lock/beidou/b1c", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"lock.beidou.b2", .path = L"lock/beidou/b2", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"lock.beidou.b3", .path = L"lock/beidou/b3", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"lock.waas.l5", .path = L"lock/waas/l5", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"lock.qzss.lex.pilot", .path = L"lock/qzss/lex/pilot", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"lock.elm", .path = L"lock/elm", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
};
// clang-format on

namespace P {
inline constexpr const PARAM& NavSysGalileo = RowOf(kSatelliteRows, L"pos.navsys.galileo");
inline constexpr const PARAM& NavSysBeiDou = RowOf(kSatelliteRows, L"pos.navsys.beidou");
inline constexpr const PARAM& NavSysSbas = RowOf(kSatelliteRows, L"pos.navsys.sbas");
inline constexpr const PARAM& NavSysQzss = RowOf(kSatelliteRows, L"pos.navsys.qzss");
inline constexpr const PARAM& NavSysIrnss = RowOf(kSatelliteRows, L"pos.navsys.irnss");
inline constexpr const PARAM& GlonassL2cLock = RowOf(kSatelliteRows, L"lock.glo.l2c");
inline constexpr const PARAM& GlonassL3Lock = RowOf(kSatelliteRows, L"lock.glo.l3");
inline constexpr const PARAM& BeiDouB1cLock = RowOf(kSatelliteRows, L"lock.beidou.b1c");
inline constexpr const PARAM& BeiDouB2SignalLock = RowOf(kSatelliteRows, L"lock.beidou.b2");
inline constexpr const PARAM& BeiDouB3Lock = RowOf(kSatelliteRows, L"lock.beidou.b3");
inline constexpr const PARAM& SbasL5Lock = RowOf(kSatelliteRows, L"lock.waas.l5");
inline constexpr const PARAM& QzssLexPilotLock = RowOf(kSatelliteRows, L"lock.qzss.lex.pilot");
inline constexpr const PARAM& TrackingElevationMask = RowOf(kSatelliteRows, L"lock.elm");
}  // namespace P

}  // namespace corvel::mate
