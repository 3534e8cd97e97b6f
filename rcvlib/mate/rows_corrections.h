// The mate's rows for the correction services: SBAS channels, OmniSTAR, L-band and PPP.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"
#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/tables.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kCorrectionRows[] = {
    {.key = L"waas.numb", .path = L"waas/numb", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"waas.n.instead0", .path = L"waas/%d/instead0", .arg = ArgKind::Index, .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"omni.vbs.engine", .path = L"omni/vbs/engine", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"omni.hp.engine", .path = L"omni/hp/engine", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"omni.hp.waitvbs", .path = L"omni/hp/waitvbs", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"omni.beam.cfnom", .path = L"omni/beam/cfnom", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"omni.beam.srnom", .path = L"omni/beam/srnom", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::COmniSymbolRateWrapper>::Codec()},
    {.key = L"omni.vbs.sub.id", .path = L"omni/vbs/sub/id", .kind = ValueKind::Integer, .access = READ, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"omni.hp.sub.id", .path = L"omni/hp/sub/id", .kind = ValueKind::Integer, .access = READ, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"omni.vbs.ver", .path = L"omni/vbs/ver", .kind = ValueKind::Text, .access = READ, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"omni.hp.ver", .path = L"omni/hp/ver", .kind = ValueKind::Text, .access = READ, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"lband.stat.lock", .path = L"lband/stat/lock", .kind = ValueKind::Flag, .access = READ, .cacheMode = ISession::CACHE_NEVER},
    {.key = L"lband.service", .path = L"lband/service", .kind = ValueKind::Enum, .access = WRITE, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CLBandServiceWrapper>::Codec()},
    {.key = L"lband.sat", .path = L"lband/sat", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_NEVER, .writeFormat = kQuoted},
    {.key = L"lband.usersat.freq", .path = L"lband/usersat/freq", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_NEVER},
    {.key = L"lband.usersat.srate", .path = L"lband/usersat/srate", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_NEVER},
    {.key = L"lband.usersat.sid", .path = L"lband/usersat/sid", .kind = ValueKind::Hex, .cacheMode = ISession::CACHE_NEVER},
    {.key = L"lband.usersat.scrv", .path = L"lband/usersat/scrv", .kind = ValueKind::Hex, .cacheMode = ISession::CACHE_NEVER},
    {.key = L"pos.ppp.source", .path = L"pos/ppp/source", .kind = ValueKind::TableValue, .cacheMode = ISession::CACHE_IF_ENABLED, .table = &zqv::CorrectionSourceTable},
    {.key = L"pos.ppp.dynamic", .path = L"pos/ppp/dynamic", .kind = ValueKind::TableValue, .cacheMode = ISession::CACHE_IF_ENABLED, .table = &zqv::DynamicsTable},
    {.key = L"pos.ppp.intresolution", .path = L"pos/ppp/intresolution", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.ppp.alertflg", .path = L"pos/ppp/alertflg", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
};
// clang-format on

namespace P {
inline constexpr const PARAM& WaasTruePrnNumbers = RowOf(kCorrectionRows, L"waas.numb");
inline constexpr const PARAM& SbasInstead0 = RowOf(kCorrectionRows, L"waas.n.instead0");
inline constexpr const PARAM& OmniVbsEngine = RowOf(kCorrectionRows, L"omni.vbs.engine");
inline constexpr const PARAM& OmniHpEngine = RowOf(kCorrectionRows, L"omni.hp.engine");
inline constexpr const PARAM& OmniHpWaitVbs = RowOf(kCorrectionRows, L"omni.hp.waitvbs");
inline constexpr const PARAM& OmniBeamFrequency = RowOf(kCorrectionRows, L"omni.beam.cfnom");
inline constexpr const PARAM& OmniBeamSymbolRate = RowOf(kCorrectionRows, L"omni.beam.srnom");
inline constexpr const PARAM& OmniVbsSubscriptionId = RowOf(kCorrectionRows, L"omni.vbs.sub.id");
inline constexpr const PARAM& OmniHpSubscriptionId = RowOf(kCorrectionRows, L"omni.hp.sub.id");
inline constexpr const PARAM& OmniVbsVersion = RowOf(kCorrectionRows, L"omni.vbs.ver");
inline constexpr const PARAM& OmniHpVersion = RowOf(kCorrectionRows, L"omni.hp.ver");
inline constexpr const PARAM& LBandStatLock = RowOf(kCorrectionRows, L"lband.stat.lock");
inline constexpr const PARAM& LbandService = RowOf(kCorrectionRows, L"lband.service");
inline constexpr const PARAM& LbandSat = RowOf(kCorrectionRows, L"lband.sat");
inline constexpr const PARAM& LbandUserSatFreq = RowOf(kCorrectionRows, L"lband.usersat.freq");
inline constexpr const PARAM& LbandUserSatSymbolRate = RowOf(kCorrectionRows, L"lband.usersat.srate");
inline constexpr const PARAM& LbandUserSatServiceId = RowOf(kCorrectionRows, L"lband.usersat.sid");
inline constexpr const PARAM& LbandUserSatScrambler = RowOf(kCorrectionRows, L"lband.usersat.scrv");
inline constexpr const PARAM& PppCorrectionSource = RowOf(kCorrectionRows, L"pos.ppp.source");
inline constexpr const PARAM& PppDynamics = RowOf(kCorrectionRows, L"pos.ppp.dynamic");
inline constexpr const PARAM& PppIntegerResolution = RowOf(kCorrectionRows, L"pos.ppp.intresolution");
inline constexpr const PARAM& PppHealthFlagAnalysis = RowOf(kCorrectionRows, L"pos.ppp.alertflg");
}  // namespace P

}  // namespace corvel::mate
