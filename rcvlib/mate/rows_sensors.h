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
inline constexpr const PARAM& InsElcCalibMode = RowOf(kSensorsRows, L"ins.elc.calib.mode");
inline constexpr const PARAM& InsElcCalibRtime = RowOf(kSensorsRows, L"ins.elc.calib.rtime");
inline constexpr const PARAM& InsElcCalibDateLevel = RowOf(kSensorsRows, L"ins.elc.calib.date.level");
inline constexpr const PARAM& InsElcCalibDateCompass = RowOf(kSensorsRows, L"ins.elc.calib.date.compass");
inline constexpr const PARAM& InsElcCalibDateCompassA = RowOf(kSensorsRows, L"ins.elc.calib.date.compassA");
inline constexpr const PARAM& InsElcCalibNeed = RowOf(kSensorsRows, L"ins.elc.calib.need");
}  // namespace P

}  // namespace corvel::mate
