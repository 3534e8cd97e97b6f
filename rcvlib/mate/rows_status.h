// The mate's rows the receiver status sheet asks before it chooses its pages (the settings pages
// write some of them), the output elevation mask of a port, and what the attitude pages read.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kStatusRows[] = {
    {.key = L"lband.service", .path = L"lband/service", .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CLBandServiceWrapper>::Codec()},
    {.key = L"hd.mode", .path = L"hd/mode", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.hd.mode", .path = L"pos/hd/mode", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"lock.hd", .path = L"lock/hd", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ins.elc.mode", .path = L"ins/elc/mode", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    // Asked afresh on every opening: averaging may have been switched since the last one.
    {.key = L"ref.avg.mode", .path = L"ref/avg/mode", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"pos.mode.cur", .path = L"pos/mode/cur", .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CPosComputationModeWrapper>::Codec()},
    // A list of the rover engines' states, e.g. "{on,off}".
    {.key = L"rover.mode", .path = L"rover/mode", .access = READ, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"out.elm", .path = L"out/elm/%ls", .arg = ArgKind::PortPath, .kind = ValueKind::Integer,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    // The level page's bubble scale, degrees (leading digits; none reads 0).
    {.key = L"ins.elc.level.range", .path = L"ins/elc/level/range", .kind = ValueKind::Integer,
     .cacheMode = ISession::CACHE_IF_ENABLED, .zeroWhenNotANumber = true},
    // The distance between the two antennas, metres; polled by the heading page, so never cached.
    {.key = L"pos.rtk.kelda.distval", .path = L"pos/rtk/kelda/distval", .kind = ValueKind::Number, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    // The antennas' supply changes while the page looks: always asked afresh.
    {.key = L"ant.rcv.dc", .path = L"ant/rcv/dc", .kind = ValueKind::Enum, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .codec = EnumCodecOf<zqv::CExtAntennaStatusWrapper>::Codec()},
    {.key = L"ant.hd.dc", .path = L"ant/hd/dc", .kind = ValueKind::Enum, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .codec = EnumCodecOf<zqv::CExtAntennaStatusWrapper>::Codec()},
};
// clang-format on

namespace P {
inline constexpr const PARAM& LbandService = RowOf(kStatusRows, L"lband.service");
inline constexpr const PARAM& HdMode = RowOf(kStatusRows, L"hd.mode");
inline constexpr const PARAM& PosHdMode = RowOf(kStatusRows, L"pos.hd.mode");
inline constexpr const PARAM& LockHd = RowOf(kStatusRows, L"lock.hd");
inline constexpr const PARAM& InsElcMode = RowOf(kStatusRows, L"ins.elc.mode");
inline constexpr const PARAM& RefAvgMode = RowOf(kStatusRows, L"ref.avg.mode");
inline constexpr const PARAM& PosModeCur = RowOf(kStatusRows, L"pos.mode.cur");
inline constexpr const PARAM& RoverMode = RowOf(kStatusRows, L"rover.mode");
inline constexpr const PARAM& OutputElevationMask = RowOf(kStatusRows, L"out.elm");
inline constexpr const PARAM& InsElcLevelRange = RowOf(kStatusRows, L"ins.elc.level.range");
inline constexpr const PARAM& PosRtkKeldaDistval = RowOf(kStatusRows, L"pos.rtk.kelda.distval");
inline constexpr const PARAM& AntRcvDc = RowOf(kStatusRows, L"ant.rcv.dc");
inline constexpr const PARAM& AntHdDc = RowOf(kStatusRows, L"ant.hd.dc");
}  // namespace P

}  // namespace corvel::mate
