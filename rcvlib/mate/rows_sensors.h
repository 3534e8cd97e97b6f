// The mate's rows for the receiver's timing signals: the pulse outputs and event inputs (one per
// channel letter), the frequency input with its live status and the oscillator offset reduction;
// and the level and compass sensor's calibration.
// The settings are read from the cache while it is on; the live values are always asked afresh.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kSensorsRows[] = {
    {.key = L"dev.pps.out", .path = L"dev/pps/%c/out", .arg = ArgKind::Channel, .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"dev.pps.per.ms", .path = L"dev/pps/%c/per/ms", .arg = ArgKind::Channel, .kind = ValueKind::Integer,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"dev.pps.offs.ms", .path = L"dev/pps/%c/offs/ms", .arg = ArgKind::Channel, .kind = ValueKind::Integer,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"dev.pps.offs.ns", .path = L"dev/pps/%c/offs/ns", .arg = ArgKind::Channel, .kind = ValueKind::Integer,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    // The marked pulses' period in ms; 0: none.
    {.key = L"dev.pps.mper", .path = L"dev/pps/%c/mper", .arg = ArgKind::Channel, .kind = ValueKind::Integer,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"dev.pps.tied", .path = L"dev/pps/%c/tied", .arg = ArgKind::Channel, .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"dev.pps.edge", .path = L"dev/pps/%c/edge", .arg = ArgKind::Channel, .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CSignalSyncWrapper>::Codec()},
    {.key = L"dev.pps.time", .path = L"dev/pps/%c/time", .arg = ArgKind::Channel, .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CSignalRefTimeWrapper>::Codec()},
    {.key = L"dev.event.in", .path = L"dev/event/%c/in", .arg = ArgKind::Channel, .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"dev.event.tied", .path = L"dev/event/%c/tied", .arg = ArgKind::Channel, .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"dev.event.lock", .path = L"dev/event/%c/lock", .arg = ArgKind::Channel, .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"dev.event.edge", .path = L"dev/event/%c/edge", .arg = ArgKind::Channel, .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CSignalSyncWrapper>::Codec()},
    {.key = L"dev.event.time", .path = L"dev/event/%c/time", .arg = ArgKind::Channel, .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CSignalRefTimeWrapper>::Codec()},
    // Whether the clock is synchronised to the event input now (live).
    {.key = L"dev.event.locked", .path = L"dev/event/%c/locked", .arg = ArgKind::Channel, .kind = ValueKind::Flag,
     .access = READ, .cacheMode = ISession::CACHE_NEVER},
    {.key = L"frq.input", .path = L"frq/input", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED,
     .codec = EnumCodecOf<zqv::CFrqInputWrapper>::Codec()},
    // The external source's frequency in MHz.
    {.key = L"frq.ext", .path = L"frq/ext", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"frq.stat", .path = L"frq/stat", .kind = ValueKind::Enum, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .codec = EnumCodecOf<zqv::CFrqStatusWrapper>::Codec()},
    {.key = L"frq.amp", .path = L"frq/amp", .kind = ValueKind::Enum, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .codec = EnumCodecOf<zqv::CFrqAmplitudeWrapper>::Codec()},
    {.key = L"osc.mode", .path = L"osc/mode", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED,
     .codec = EnumCodecOf<zqv::COscillatorOffsetReductionWrapper>::Codec()},
    // Auto seed: the receiver averages its position into a reference point, optionally checked
    // against a known point and limited to RTK fixed solutions.
    {.key = L"ref.avg.check", .path = L"ref/avg/check", .kind = ValueKind::Flag},
    {.key = L"ref.avg.limit", .path = L"ref/avg/limit", .kind = ValueKind::Number},
    {.key = L"ref.avg.span", .path = L"ref/avg/span", .kind = ValueKind::Integer},
    {.key = L"ref.avg.stb.mode", .path = L"ref/avg/stb/mode", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ref.avg.stb.rms", .path = L"ref/avg/stb/rms", .kind = ValueKind::Number,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    // The current point, which "add" stores into a slot (the receiver's choice for -1).
    {.key = L"ref.avg.list.curpnt.id", .path = L"ref/avg/list/curpnt/id", .kind = ValueKind::Integer},
    {.key = L"ref.avg.list.curpnt.name", .path = L"ref/avg/list/curpnt/name", .kind = ValueKind::Text,
     .writeFormat = kQuoted},
    {.key = L"ref.avg.list.curpnt.arp.xyz", .path = L"ref/avg/list/curpnt/arp/xyz", .kind = ValueKind::Text},
    {.key = L"ref.avg.list.curpnt.arp.geo", .path = L"ref/avg/list/curpnt/arp/geo", .kind = ValueKind::Text},
    {.key = L"ref.avg.list.curpnt.pos.xyz", .path = L"ref/avg/list/curpnt/pos/xyz", .kind = ValueKind::Text},
    {.key = L"ref.avg.list.curpnt.pos.geo", .path = L"ref/avg/list/curpnt/pos/geo", .kind = ValueKind::Text},
    {.key = L"ref.avg.list.pnts.add", .path = L"ref/avg/list/pnts/add", .kind = ValueKind::Integer, .access = WRITE},
    // -1 deletes every point.
    {.key = L"ref.avg.list.pnts.del", .path = L"ref/avg/list/pnts/del", .kind = ValueKind::Integer, .access = WRITE},
    // The stored points by slot (00..99); a free slot is named "UNUSED".
    {.key = L"ref.avg.list.pnts.name", .path = L"ref/avg/list/pnts/%02d/name", .arg = ArgKind::Index,
     .kind = ValueKind::Text, .access = READ},
    {.key = L"ref.avg.list.pnts.id", .path = L"ref/avg/list/pnts/%02d/id", .arg = ArgKind::Index,
     .kind = ValueKind::Integer, .access = READ},
    {.key = L"ref.avg.list.pnts.date", .path = L"ref/avg/list/pnts/%02d/date", .arg = ArgKind::Index,
     .kind = ValueKind::Text, .access = READ},
    {.key = L"ref.avg.list.pnts.auto", .path = L"ref/avg/list/pnts/%02d/auto", .arg = ArgKind::Index,
     .kind = ValueKind::Flag, .access = READ, .trueText = L"y", .falseText = L"n"},
    {.key = L"ref.avg.list.pnts.protect", .path = L"ref/avg/list/pnts/%02d/protect", .arg = ArgKind::Index,
     .kind = ValueKind::Flag, .access = READ, .trueText = L"y", .falseText = L"n"},
    {.key = L"ref.avg.list.pnts.option.protect", .path = L"ref/avg/list/pnts/%02d/option/protect",
     .arg = ArgKind::Index, .kind = ValueKind::Flag, .access = WRITE},
    {.key = L"ref.avg.list.pnts.pos.xyz", .path = L"ref/avg/list/pnts/%02d/pos/xyz", .arg = ArgKind::Index,
     .kind = ValueKind::Text, .access = READ},
    {.key = L"ref.avg.list.pnts.pos.geo", .path = L"ref/avg/list/pnts/%02d/pos/geo", .arg = ArgKind::Index,
     .kind = ValueKind::Text, .access = READ},
    {.key = L"ref.avg.list.pnts.arp.xyz", .path = L"ref/avg/list/pnts/%02d/arp/xyz", .arg = ArgKind::Index,
     .kind = ValueKind::Text, .access = READ},
    {.key = L"ref.avg.list.pnts.arp.geo", .path = L"ref/avg/list/pnts/%02d/arp/geo", .arg = ArgKind::Index,
     .kind = ValueKind::Text, .access = READ},
    // The level and compass sensor's calibration: every poll reaches the receiver.
    {.key = L"ins.elc.calib.mode", .path = L"ins/elc/calib/mode", .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_NEVER, .codec = EnumCodecOf<zqv::CELCCalibrationModeWrapper>::Codec()},
    // The running calibration's remaining time in the receiver's unit; no number reads as 0.
    {.key = L"ins.elc.calib.rtime", .path = L"ins/elc/calib/rtime", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .zeroWhenNotANumber = true},
    // When each kind was last calibrated, "2026Y3M4D5h6m7s" or "2026-03-04 05:06:07" (UTC).
    {.key = L"ins.elc.calib.date.level", .path = L"ins/elc/calib/date/level", .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"ins.elc.calib.date.compass", .path = L"ins/elc/calib/date/compass", .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"ins.elc.calib.date.compassA", .path = L"ins/elc/calib/date/compassA", .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    // Which calibrations the receiver asks for: "{level,compass,alignment}" as y/n.
    {.key = L"ins.elc.calib.need", .path = L"ins/elc/calib/need", .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
};
// clang-format on

namespace P {
inline constexpr const PARAM& PpsOutput = RowOf(kSensorsRows, L"dev.pps.out");
inline constexpr const PARAM& PpsPeriodMs = RowOf(kSensorsRows, L"dev.pps.per.ms");
inline constexpr const PARAM& PpsOffsetMs = RowOf(kSensorsRows, L"dev.pps.offs.ms");
inline constexpr const PARAM& PpsOffsetNs = RowOf(kSensorsRows, L"dev.pps.offs.ns");
inline constexpr const PARAM& PpsMultiplePeriod = RowOf(kSensorsRows, L"dev.pps.mper");
inline constexpr const PARAM& PpsTied = RowOf(kSensorsRows, L"dev.pps.tied");
inline constexpr const PARAM& PpsEdge = RowOf(kSensorsRows, L"dev.pps.edge");
inline constexpr const PARAM& PpsTimeScale = RowOf(kSensorsRows, L"dev.pps.time");
inline constexpr const PARAM& EventInput = RowOf(kSensorsRows, L"dev.event.in");
inline constexpr const PARAM& EventTied = RowOf(kSensorsRows, L"dev.event.tied");
inline constexpr const PARAM& EventLock = RowOf(kSensorsRows, L"dev.event.lock");
inline constexpr const PARAM& EventEdge = RowOf(kSensorsRows, L"dev.event.edge");
inline constexpr const PARAM& EventTimeScale = RowOf(kSensorsRows, L"dev.event.time");
inline constexpr const PARAM& EventLocked = RowOf(kSensorsRows, L"dev.event.locked");
inline constexpr const PARAM& FrqInput = RowOf(kSensorsRows, L"frq.input");
inline constexpr const PARAM& FrqExt = RowOf(kSensorsRows, L"frq.ext");
inline constexpr const PARAM& FrqStat = RowOf(kSensorsRows, L"frq.stat");
inline constexpr const PARAM& FrqAmp = RowOf(kSensorsRows, L"frq.amp");
inline constexpr const PARAM& OscMode = RowOf(kSensorsRows, L"osc.mode");
inline constexpr const PARAM& RefAvgCheck = RowOf(kSensorsRows, L"ref.avg.check");
inline constexpr const PARAM& RefAvgLimit = RowOf(kSensorsRows, L"ref.avg.limit");
inline constexpr const PARAM& RefAvgSpan = RowOf(kSensorsRows, L"ref.avg.span");
inline constexpr const PARAM& RefAvgStbMode = RowOf(kSensorsRows, L"ref.avg.stb.mode");
inline constexpr const PARAM& RefAvgStbRms = RowOf(kSensorsRows, L"ref.avg.stb.rms");
inline constexpr const PARAM& CurRefPointId = RowOf(kSensorsRows, L"ref.avg.list.curpnt.id");
inline constexpr const PARAM& CurRefPointName = RowOf(kSensorsRows, L"ref.avg.list.curpnt.name");
inline constexpr const PARAM& CurRefPointArpXyz = RowOf(kSensorsRows, L"ref.avg.list.curpnt.arp.xyz");
inline constexpr const PARAM& CurRefPointArpGeo = RowOf(kSensorsRows, L"ref.avg.list.curpnt.arp.geo");
inline constexpr const PARAM& CurRefPointPosXyz = RowOf(kSensorsRows, L"ref.avg.list.curpnt.pos.xyz");
inline constexpr const PARAM& CurRefPointPosGeo = RowOf(kSensorsRows, L"ref.avg.list.curpnt.pos.geo");
inline constexpr const PARAM& AddRefPoint = RowOf(kSensorsRows, L"ref.avg.list.pnts.add");
inline constexpr const PARAM& DeleteRefPoint = RowOf(kSensorsRows, L"ref.avg.list.pnts.del");
inline constexpr const PARAM& RefPointName = RowOf(kSensorsRows, L"ref.avg.list.pnts.name");
inline constexpr const PARAM& RefPointId = RowOf(kSensorsRows, L"ref.avg.list.pnts.id");
inline constexpr const PARAM& RefPointDate = RowOf(kSensorsRows, L"ref.avg.list.pnts.date");
inline constexpr const PARAM& RefPointAuto = RowOf(kSensorsRows, L"ref.avg.list.pnts.auto");
inline constexpr const PARAM& RefPointProtect = RowOf(kSensorsRows, L"ref.avg.list.pnts.protect");
inline constexpr const PARAM& SetRefPointProtect = RowOf(kSensorsRows, L"ref.avg.list.pnts.option.protect");
inline constexpr const PARAM& RefPointPosXyz = RowOf(kSensorsRows, L"ref.avg.list.pnts.pos.xyz");
inline constexpr const PARAM& RefPointPosGeo = RowOf(kSensorsRows, L"ref.avg.list.pnts.pos.geo");
inline constexpr const PARAM& RefPointArpXyz = RowOf(kSensorsRows, L"ref.avg.list.pnts.arp.xyz");
inline constexpr const PARAM& RefPointArpGeo = RowOf(kSensorsRows, L"ref.avg.list.pnts.arp.geo");
inline constexpr const PARAM& InsElcCalibMode = RowOf(kSensorsRows, L"ins.elc.calib.mode");
inline constexpr const PARAM& InsElcCalibRtime = RowOf(kSensorsRows, L"ins.elc.calib.rtime");
inline constexpr const PARAM& InsElcCalibDateLevel = RowOf(kSensorsRows, L"ins.elc.calib.date.level");
inline constexpr const PARAM& InsElcCalibDateCompass = RowOf(kSensorsRows, L"ins.elc.calib.date.compass");
inline constexpr const PARAM& InsElcCalibDateCompassA = RowOf(kSensorsRows, L"ins.elc.calib.date.compassA");
inline constexpr const PARAM& InsElcCalibNeed = RowOf(kSensorsRows, L"ins.elc.calib.need");
}  // namespace P

}  // namespace corvel::mate
