// The mate's rows for the tracking and positioning engines: modes, RTK, heading, masks,
// antenna input, multipath and anti-jamming.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"
#include "rcvlib/mate/rows_status.h"
#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/tables.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kPositioningRows[] = {
    {.key = L"pos.dion.mode", .path = L"pos/dion/mode", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CDIONModeWrapper>::Codec()},
    {.key = L"pos.mode.sp", .path = L"pos/mode/sp", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.mode.cd", .path = L"pos/mode/cd", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.rtk.dion", .path = L"pos/rtk/dion", .kind = ValueKind::Flag, .access = READ, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ref.ant.id", .path = L"ref/ant/id", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    // The reference point and the L1 phase centre of a base: printed in the form asked for,
    // set under the receiver's own datum (the empty path level), both "{W84,...}" unquoted.
    {.key = L"ref.arp.gps.xyz", .path = L"ref/arp/gps/xyz", .kind = ValueKind::Text, .access = READ},
    {.key = L"ref.arp.gps.geo", .path = L"ref/arp/gps/geo", .kind = ValueKind::Text, .access = READ},
    {.key = L"ref.pos.gps.xyz", .path = L"ref/pos/gps/xyz", .kind = ValueKind::Text, .access = READ},
    {.key = L"ref.pos.gps.geo", .path = L"ref/pos/gps/geo", .kind = ValueKind::Text, .access = READ},
    {.key = L"ref.arp.xyz", .path = L"ref/arp//xyz", .kind = ValueKind::Text, .access = WRITE},
    {.key = L"ref.arp.geo", .path = L"ref/arp//geo", .kind = ValueKind::Text, .access = WRITE},
    {.key = L"ref.pos.xyz", .path = L"ref/pos//xyz", .kind = ValueKind::Text, .access = WRITE},
    {.key = L"ref.pos.geo", .path = L"ref/pos//geo", .kind = ValueKind::Text, .access = WRITE},
    // An antenna's L1 phase-centre offset from its reference point, "{east,north,height}" in
    // metres as ref/ant/arpoffs: the database does not change while connected.
    {.key = L"antdb.id.l1_arp", .path = L"antdb/id/%ls/l1_arp", .arg = ArgKind::Name, .kind = ValueKind::Text, .access = READ, .cacheMode = ISession::CACHE_ALWAYS},
    {.key = L"raw.ionodet", .path = L"raw/ionodet", .kind = ValueKind::Flag, .access = READ_WRITE, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.pd.ver", .path = L"pos/pd/ver", .kind = ValueKind::Integer, .access = READ, .cacheMode = ISession::CACHE_IF_ENABLED, .zeroWhenNotANumber = true},
    {.key = L"pos.pd.mode", .path = L"pos/pd/mode", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CPositionOutputModeWrapper>::Codec()},
    {.key = L"pos.pd.textr", .path = L"pos/pd/textr", .kind = ValueKind::Number, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.pd.period", .path = L"pos/pd/period", .kind = ValueKind::Number, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.pd.dyn", .path = L"pos/pd/dyn", .kind = ValueKind::Number, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.rtk.dynamic", .path = L"pos/rtk/dynamic", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CRTKDynamicWrapper>::Codec()},
    {.key = L"pos.pd.aflevel", .path = L"pos/pd/aflevel", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CAmbiguityFixingLevelWrapper>::Codec()},
    {.key = L"pos.pd.vrs", .path = L"pos/pd/vrs", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.pd.ionr", .path = L"pos/pd/ionr", .kind = ValueKind::Number, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.rtk.ifr", .path = L"pos/rtk/ifr", .kind = ValueKind::Number, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.rtk.weightres", .path = L"pos/rtk/weightres", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.rtk.maxsatres", .path = L"pos/rtk/maxsatres", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.rtk.sec", .path = L"pos/rtk/sec", .kind = ValueKind::TableValue, .cacheMode = ISession::CACHE_IF_ENABLED, .table = &zqv::ProcessingModeTable},
    {.key = L"pos.hd.l2", .path = L"pos/hd/l2", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.hd.init.type", .path = L"pos/hd/init/type", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CKeldaInitializationTypeWrapper>::Codec()},
    {.key = L"pos.hd.len", .path = L"pos/hd/len", .kind = ValueKind::Number, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.rtk.kelda.distmode", .path = L"pos/rtk/kelda/distmode", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.hd.init.azmshift", .path = L"pos/hd/init/azmshift", .kind = ValueKind::Number, .cacheMode = ISession::CACHE_IF_ENABLED},
    // "{heading,inclination}" in degrees, unquoted both ways (GetHeadingInitAngles splits it).
    {.key = L"pos.hd.init.angles", .path = L"pos/hd/init/angles", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.hd.init.elvshift", .path = L"pos/hd/init/elvshift", .kind = ValueKind::Number, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.hd.dlock", .path = L"pos/hd/dlock", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.hd.dcable", .path = L"pos/hd/dcable", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.hd.asmooth", .path = L"pos/hd/asmooth", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.hd.headonly", .path = L"pos/hd/headonly", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.rtk.distval", .path = L"pos/rtk/distval", .kind = ValueKind::Number, .access = READ, .cacheMode = ISession::CACHE_NEVER},
    {.key = L"pos.rtk.distmode", .path = L"pos/rtk/distmode", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.filter.azm.mode", .path = L"pos/filter/azm/mode", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.filter.azm.wrms", .path = L"pos/filter/azm/wrms", .kind = ValueKind::Number, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ant.inp", .path = L"ant/inp", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CAntennaWrapper>::Codec()},
    // The input in use right now: asked afresh every time, it follows the receiver's own choice.
    {.key = L"ant.curinp", .path = L"ant/curinp", .kind = ValueKind::Enum, .access = READ, .cacheMode = ISession::CACHE_NEVER, .codec = EnumCodecOf<zqv::CAntennaWrapper>::Codec()},
    // "{east,north,height}" in metres, unquoted both ways (GetAntennaArpOffset maps the names).
    {.key = L"ref.ant.arpoffs", .path = L"ref/ant/arpoffs", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.elm", .path = L"pos/elm", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.rtk.elm", .path = L"pos/rtk/elm", .kind = ValueKind::Number, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.pdop", .path = L"pos/pdop", .kind = ValueKind::Number, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.rtk.pdop", .path = L"pos/rtk/pdop", .kind = ValueKind::Number, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"raw.msint", .path = L"raw/msint", .kind = ValueKind::Integer, .access = READ_WRITE, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.msint", .path = L"pos/msint", .kind = ValueKind::Integer, .access = READ_WRITE, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"raw.corr.ca.code", .path = L"raw/corr/ca/code", .kind = ValueKind::TableValue, .cacheMode = ISession::CACHE_IF_ENABLED, .table = &zqv::MultipathTable},
    {.key = L"raw.corr.ca.carrier", .path = L"raw/corr/ca/carrier", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED, .trueText = L"mpnew", .falseText = L"normal"},
    {.key = L"opts.nshift", .path = L"opts/nshift", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"raw.clp.qll", .path = L"raw/clp/qll", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"pos.rtk.asp", .path = L"pos/rtk/asp", .kind = ValueKind::Flag, .access = READ_WRITE, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ajm.mode", .path = L"ajm/mode", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CAntiJammingWrapper>::Codec()},
    {.key = L"ajm.chan.gps.l1", .path = L"ajm/chan/gps/l1", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ajm.chan.gps.l2", .path = L"ajm/chan/gps/l2", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ajm.chan.gps.l5", .path = L"ajm/chan/gps/l5", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ajm.chan.gln.l1", .path = L"ajm/chan/gln/l1", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ajm.chan.gln.l2", .path = L"ajm/chan/gln/l2", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
};
// clang-format on

namespace P {
// The row lives in kStatusRows, which is why rows_status.h is included. It is named here so that
// users of the positioning settings find the current mode beside the switches that follow.
inline constexpr const PARAM& PositionMode = RowOf(kStatusRows, L"pos.mode.cur");
// An enum with its own codec. RtkDion is a separate parameter under pos/rtk and a plain flag, so a
// value read from one cannot be passed to the other.
inline constexpr const PARAM& DionMode = RowOf(kPositioningRows, L"pos.dion.mode");
// Standalone and DGNSS are two flags on two paths, not one choice among modes. A caller that wants
// to change both has to write both rows.
inline constexpr const PARAM& StandaloneEnabled = RowOf(kPositioningRows, L"pos.mode.sp");
inline constexpr const PARAM& DgnssEnabled = RowOf(kPositioningRows, L"pos.mode.cd");
// Access is READ, so this flag can be shown but not set through its row. It may still come from
// the cache when the session has caching enabled.
inline constexpr const PARAM& RtkDion = RowOf(kPositioningRows, L"pos.rtk.dion");
// The identifier is written through kQuoted, while the coordinate texts of the base below go out
// without quotes.
inline constexpr const PARAM& RefAntId = RowOf(kPositioningRows, L"ref.ant.id");
// The four rows for reading name the gps level in the path, and the four for writing do not.
// Reading and setting a base position therefore take two different rows, and the caller has to
// pick the pair with the same point and the same form, xyz or geo.
inline constexpr const PARAM& RefArpXyzRead = RowOf(kPositioningRows, L"ref.arp.gps.xyz");
inline constexpr const PARAM& RefArpGeoRead = RowOf(kPositioningRows, L"ref.arp.gps.geo");
// This is the other point of the base, not another form of RefArp. Coordinates read here and
// written through RefArpXyzWrite would shift the base by the offset between the two points: with a
// phase centre 0.1 m above the reference point, the base would end up 0.1 m too high.
inline constexpr const PARAM& RefPosXyzRead = RowOf(kPositioningRows, L"ref.pos.gps.xyz");
inline constexpr const PARAM& RefPosGeoRead = RowOf(kPositioningRows, L"ref.pos.gps.geo");
// The double slash in ref/arp//xyz is the empty level and belongs to the path. Tidying it to a
// single slash would name a different parameter. Access is WRITE, so a check of what was set goes
// through RefArpXyzRead.
inline constexpr const PARAM& RefArpXyzWrite = RowOf(kPositioningRows, L"ref.arp.xyz");
inline constexpr const PARAM& RefArpGeoWrite = RowOf(kPositioningRows, L"ref.arp.geo");
inline constexpr const PARAM& RefPosXyzWrite = RowOf(kPositioningRows, L"ref.pos.xyz");
inline constexpr const PARAM& RefPosGeoWrite = RowOf(kPositioningRows, L"ref.pos.geo");
// The antenna's name fills the pattern, so ABC gives antdb/id/ABC/l1_arp. It is the only row of
// the table with CACHE_ALWAYS, which fits only data that stays the same for the whole connection.
// Do not copy that mode to a setting that can be written.
inline constexpr const PARAM& AntennaL1Offset = RowOf(kPositioningRows, L"antdb.id.l1_arp");
inline constexpr const PARAM& IonoScintillationDetection = RowOf(kPositioningRows, L"raw.ionodet");
// The only row here that sets zeroWhenNotANumber, so an answer that is not a number counts as
// version 0. Code that compares versions should take 0 as no known version, not as a very old
// engine.
inline constexpr const PARAM& RtkEngineVersion = RowOf(kPositioningRows, L"pos.pd.ver");
inline constexpr const PARAM& RtkOutputMode = RowOf(kPositioningRows, L"pos.pd.mode");
// This and the next two rows are of kind Number and sit under pos/pd, while the output mode above
// them is an enum. The rows carry no unit, so the caller has to know it.
inline constexpr const PARAM& ExtrapolationTime = RowOf(kPositioningRows, L"pos.pd.textr");
inline constexpr const PARAM& BaseCorrectionsPeriod = RowOf(kPositioningRows, L"pos.pd.period");
// A number under pos/pd, where RtkDynamics is an enum under pos/rtk with a codec of its own. The
// names are close, but the rows differ in path and in kind.
inline constexpr const PARAM& PdDynamics = RowOf(kPositioningRows, L"pos.pd.dyn");
inline constexpr const PARAM& RtkDynamics = RowOf(kPositioningRows, L"pos.rtk.dynamic");
// The level goes through the codec of its wrapper, so callers deal in enum values and not in the
// receiver's text or in a percentage.
inline constexpr const PARAM& AmbiguityFixingLevel = RowOf(kPositioningRows, L"pos.pd.aflevel");
inline constexpr const PARAM& VrsMode = RowOf(kPositioningRows, L"pos.pd.vrs");
// There are two such limits, pos/pd/ionr here and pos/rtk/ifr in the next row. Both are of kind
// Number, so swapping them compiles without complaint and changes the wrong parameter.
inline constexpr const PARAM& PdIonoFreeBaseline = RowOf(kPositioningRows, L"pos.pd.ionr");
inline constexpr const PARAM& RtkIonoFreeBaseline = RowOf(kPositioningRows, L"pos.rtk.ifr");
inline constexpr const PARAM& ResidualWeighting = RowOf(kPositioningRows, L"pos.rtk.weightres");
// An Integer, unlike the neighbouring baseline limits, which are of kind Number. The flag for the
// weighting is a separate row, so writing this one does not write that flag.
inline constexpr const PARAM& MaxResidual = RowOf(kPositioningRows, L"pos.rtk.maxsatres");
// The value is looked up in ProcessingModeTable instead of going through an enum codec. The row
// names no fallback, so PARAM's default holds for a value the table does not have.
inline constexpr const PARAM& AmpMode = RowOf(kPositioningRows, L"pos.rtk.sec");
// This switch comes from kStatusRows, while the Kelda settings that follow come from
// kPositioningRows. Looking for its key in the table above would find nothing.
inline constexpr const PARAM& KeldaEnabled = RowOf(kStatusRows, L"pos.hd.mode");
inline constexpr const PARAM& KeldaUseL2 = RowOf(kPositioningRows, L"pos.hd.l2");
inline constexpr const PARAM& KeldaInitType = RowOf(kPositioningRows, L"pos.hd.init.type");
// This is the separation as a setting. ComputedSeparation is the receiver's own result, read only
// and on another path, so the two can differ.
inline constexpr const PARAM& KeldaSeparation = RowOf(kPositioningRows, L"pos.hd.len");
// The path is under pos/rtk/kelda, although the other Kelda settings of this table are under
// pos/hd. SaveComputedSeparation has the same path without the kelda level, so dropping that level
// would switch the other parameter.
inline constexpr const PARAM& KeldaSaveComputedSeparation = RowOf(kPositioningRows, L"pos.rtk.kelda.distmode");
// One text holds both angles, so changing only the heading means reading the pair, replacing the
// first part and writing the whole back. From {90,0}, a new heading of 45 gives {45,0}.
inline constexpr const PARAM& KeldaInitAngles = RowOf(kPositioningRows, L"pos.hd.init.angles");
// The shifts are two numbers on two paths, unlike the initial angles. Setting both takes two
// writes, and if the second fails the first remains in force.
inline constexpr const PARAM& KeldaHeadingShift = RowOf(kPositioningRows, L"pos.hd.init.azmshift");
inline constexpr const PARAM& KeldaInclinationShift = RowOf(kPositioningRows, L"pos.hd.init.elvshift");
inline constexpr const PARAM& KeldaSaveLineBiases = RowOf(kPositioningRows, L"pos.hd.dlock");
inline constexpr const PARAM& KeldaAdjustCableDifference = RowOf(kPositioningRows, L"pos.hd.dcable");
inline constexpr const PARAM& KeldaAdaptiveSmoothing = RowOf(kPositioningRows, L"pos.hd.asmooth");
inline constexpr const PARAM& KeldaHeadingOnly = RowOf(kPositioningRows, L"pos.hd.headonly");
// The key is hd.mode, one level shorter than the pos.hd.mode of KeldaEnabled. Both are in
// kStatusRows, so a slip in the key would still find a row, but the wrong one.
inline constexpr const PARAM& Hd2Rover = RowOf(kStatusRows, L"hd.mode");
// Access is READ and the cache is off, so each read asks the receiver and sees a separation that
// changes while it works. Polling it costs a request every time.
inline constexpr const PARAM& ComputedSeparation = RowOf(kPositioningRows, L"pos.rtk.distval");
inline constexpr const PARAM& SaveComputedSeparation = RowOf(kPositioningRows, L"pos.rtk.distmode");
// The flag switches the smoothing and the next row holds its amount. They are separate parameters,
// so a new amount does not by itself write the flag.
inline constexpr const PARAM& AzimuthSmoothing = RowOf(kPositioningRows, L"pos.filter.azm.mode");
inline constexpr const PARAM& AzimuthSmoothingValue = RowOf(kPositioningRows, L"pos.filter.azm.wrms");
// The setting, which may be cached. What the receiver uses at the moment is in
// CurrentAntennaInput. Both rows share one codec, so their values can be compared directly.
inline constexpr const PARAM& AntennaInput = RowOf(kPositioningRows, L"ant.inp");
inline constexpr const PARAM& CurrentAntennaInput = RowOf(kPositioningRows, L"ant.curinp");
// The offset is set and read as one text of three parts, so changing the height alone means
// writing east and north again with it. The order matters: {0,0,1.5} is a height of 1.5 m, while
// {1.5,0,0} moves the point east.
inline constexpr const PARAM& AntennaArpOffset = RowOf(kPositioningRows, L"ref.ant.arpoffs");
// Another row of kStatusRows, found by the key lock.hd, which does not resemble the name given
// here.
inline constexpr const PARAM& TwinAntennaSystem = RowOf(kStatusRows, L"lock.hd");
// This mask is an Integer, while RtkElevationMask is of kind Number. Code shared by the two has to
// go by the row's kind and not assume one type.
inline constexpr const PARAM& PositionElevationMask = RowOf(kPositioningRows, L"pos.elm");
inline constexpr const PARAM& RtkElevationMask = RowOf(kPositioningRows, L"pos.rtk.elm");
// The general PDOP mask and the RTK one are both of kind Number and differ only in path, so
// writing one does not write the other.
inline constexpr const PARAM& PdopMask = RowOf(kPositioningRows, L"pos.pdop");
inline constexpr const PARAM& RtkPdopMask = RowOf(kPositioningRows, L"pos.rtk.pdop");
// The raw and position intervals are Integers on separate paths. A caller that wants them equal
// has to write both, and between the two writes they can differ.
inline constexpr const PARAM& RawMeasurementInterval = RowOf(kPositioningRows, L"raw.msint");
inline constexpr const PARAM& PosMeasurementInterval = RowOf(kPositioningRows, L"pos.msint");
// The value comes from MultipathTable, so it is one of several modes and not a switch, unlike its
// carrier counterpart.
inline constexpr const PARAM& CodeMultipathReduction = RowOf(kPositioningRows, L"raw.corr.ca.code");
// The receiver's words here are mpnew for true and normal for false, given by the row's own texts.
// Without those two fields the flag would use PARAM's default words, which this row replaces.
inline constexpr const PARAM& CarrierMultipathReduction = RowOf(kPositioningRows, L"raw.corr.ca.carrier");
inline constexpr const PARAM& Nightshift = RowOf(kPositioningRows, L"opts.nshift");
inline constexpr const PARAM& QuartzLockLoop = RowOf(kPositioningRows, L"raw.clp.qll");
// A plain flag under pos/rtk that the row marks READ_WRITE. It has no link to the ajm rows that
// follow, so each has to be set by itself.
inline constexpr const PARAM& SpoofingDetector = RowOf(kPositioningRows, L"pos.rtk.asp");
// The mode is an enum, and the five rows after it are flags for single bands. They are written
// separately, so choosing a mode does not write the band flags.
inline constexpr const PARAM& AntiJammingMode = RowOf(kPositioningRows, L"ajm.mode");
inline constexpr const PARAM& AntiJammingGpsL1 = RowOf(kPositioningRows, L"ajm.chan.gps.l1");
inline constexpr const PARAM& AntiJammingGpsL2 = RowOf(kPositioningRows, L"ajm.chan.gps.l2");
inline constexpr const PARAM& AntiJammingGpsL5 = RowOf(kPositioningRows, L"ajm.chan.gps.l5");
// For GLONASS the table has rows for L1 and L2 only, where GPS has L5 as well. A loop over bands
// cannot assume the same set for both systems.
inline constexpr const PARAM& AntiJammingGlonassL1 = RowOf(kPositioningRows, L"ajm.chan.gln.l1");
inline constexpr const PARAM& AntiJammingGlonassL2 = RowOf(kPositioningRows, L"ajm.chan.gln.l2");
}  // namespace P

}  // namespace corvel::mate
