// The mate's rows for the receiver information readings: identity and version texts, supply
// voltages and battery capacities, storage sizes and drive states, the transfer block limit,
// processor figures, the inertial units' revisions, the per-core boot data and the clocks. All are read-only with the mate's default time-out.
//
// The Integer and Number kinds are the table's strict ones: a reply without a leading number is
// refused ("{2,,value out of range}"), so a list hides the row rather than showing a 0 the
// receiver never said. Cache mode 2 rows ask the parameter cache first; the cache holds listings
// only, so their prints still reach the receiver.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"

namespace corvel::mate {

inline constexpr std::uint32_t kSingleReply = ISession::FLAG_CHECKSUM | ISession::FLAG_SINGLE;

// clang-format off
inline constexpr PARAM kInfoRows[] = {
    {.key = L"pwr.charger", .path = L"pwr/charger", .kind = ValueKind::Number, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"pwr.board", .path = L"pwr/board", .kind = ValueKind::Number, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"pwr.ext", .path = L"pwr/ext", .kind = ValueKind::Number, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"pwr.extbat", .path = L"pwr/extbat", .kind = ValueKind::Number, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"pwr.bat.a", .path = L"pwr/bat/a", .kind = ValueKind::Number, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"pwr.bat.b", .path = L"pwr/bat/b", .kind = ValueKind::Number, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"dev.thermo.out", .path = L"dev/thermo/out", .kind = ValueKind::Number, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = kSingleReply},
    {.key = L"pwr.pb.bat.a.cap", .path = L"pwr/pb/bat/a/cap", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"pwr.pb.bat.b.cap", .path = L"pwr/pb/bat/b/cap", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"pwr.charge.level", .path = L"pwr/charge/level", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"mc.dozer.imu.fw_revision", .path = L"mc/dozer/imu/fw_revision", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"mc.dozer.imu.pcb_revision", .path = L"mc/dozer/imu/pcb_revision", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"mc.dozer.blade.imu.fw_revision", .path = L"mc/dozer/blade/imu/fw_revision", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"mc.dozer.blade.imu.pcb_revision", .path = L"mc/dozer/blade/imu/pcb_revision", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"mc.dozer.body.imu.fw_revision", .path = L"mc/dozer/body/imu/fw_revision", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"mc.dozer.body.imu.pcb_revision", .path = L"mc/dozer/body/imu/pcb_revision", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"mc.dozer.frame.imu.fw_revision", .path = L"mc/dozer/frame/imu/fw_revision", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"mc.dozer.frame.imu.pcb_revision", .path = L"mc/dozer/frame/imu/pcb_revision", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"user.id", .path = L"UserID", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"rcv.mem", .path = L"rcv/mem", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"dev.blk.a.free", .path = L"dev/blk/a/free", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = kSingleReply},
    // How many files the memory may hold: its answer tells the receiver keeps files.
    {.key = L"dev.blk.a.max_files", .path = L"dev/blk/a/max_files", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = kSingleReply},
    {.key = L"pwr.pb.cpu.temp", .path = L"pwr/pb/cpu/temp", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = kSingleReply},
    // The largest block the receiver's data-transfer protocol takes.
    {.key = L"dtp.maxbs", .path = L"dtp/maxbs", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_ALWAYS, .flags = ISession::FLAG_CHECKSUM},
    // A drive's mount state; written with its own command texts (SetDriveMount).
    {.key = L"dev.blk.mount", .path = L"dev/blk/%c/mount", .arg = ArgKind::Channel, .kind = ValueKind::TableValue,
     .access = READ, .cacheMode = ISession::CACHE_NEVER, .table = &zqv::DriveStateTable},
    {.key = L"dev.blk.a.size", .path = L"dev/blk/a/size", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = kSingleReply},
    {.key = L"dev.blk.a.block_size", .path = L"/dev/blk/a&block_size", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = kSingleReply},
    {.key = L"dev.blk.a.blocks", .path = L"/dev/blk/a&blocks", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = kSingleReply},
    {.key = L"cpu.frq", .path = L"cpu/frq", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_ALWAYS, .flags = kSingleReply},
    {.key = L"rcv.ver.pow.hw", .path = L"rcv/ver/pow/hw", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_ALWAYS, .flags = kSingleReply},
    {.key = L"rcv.ver.hw", .path = L"rcv/ver/hw", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_ALWAYS, .flags = kSingleReply},
    {.key = L"app.os.build", .path = L"/app/os/build", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = kSingleReply},
    {.key = L"app.os.version", .path = L"/app/os/version", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = kSingleReply},
    {.key = L"rcv.ver.pow.fw", .path = L"rcv/ver/pow/fw", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = kSingleReply},
    {.key = L"rcv.ver.main", .path = L"rcv/ver/main", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = kSingleReply},
    {.key = L"rcv.id", .path = L"rcv/id", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = kSingleReply},
    {.key = L"rcv.ver.cell.imei", .path = L"rcv/ver/cell/imei", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"rcv.ver.cell.fw", .path = L"rcv/ver/cell/fw", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"rcv.uptime", .path = L"rcv/uptime", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"load", .path = L"load", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"dev.rtc.time", .path = L"dev/rtc/time", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"time.utc", .path = L"time/utc", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"dev.core.state", .path = L"dev/core/%d/state", .arg = ArgKind::Index, .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"dev.core.mode", .path = L"dev/core/%d/mode", .arg = ArgKind::Index, .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"rcv.ver.bootdata.cpu.timestamp", .path = L"rcv/ver/bootdata/cpu/%d/timestamp", .arg = ArgKind::Index, .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"rcv.bootdata.cpu.sha.value", .path = L"rcv/bootdata/cpu/%d/sha/value", .arg = ArgKind::Index, .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"rcv.ver.bootdata.cpu.hash", .path = L"rcv/ver/bootdata/cpu/%d/hash", .arg = ArgKind::Index, .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"rcv.ver.himu.sn", .path = L"rcv/ver/himu/sn", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_ALWAYS, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"rcv.ver.himu.hw", .path = L"rcv/ver/himu/hw", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_ALWAYS, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"rcv.ver.himu.fw", .path = L"rcv/ver/himu/fw", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_ALWAYS, .flags = ISession::FLAG_CHECKSUM},
    {.key = L"ext.rcv.ver.main", .path = L"/ext/rcv/ver/main", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_ALWAYS, .flags = kSingleReply},
    {.key = L"vps.dec.pac", .path = L"vps/dec/pac", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_ALWAYS, .flags = kSingleReply},
    {.key = L"rcv.vendor", .path = L"rcv/vendor", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_ALWAYS, .flags = kSingleReply},
    {.key = L"dev.rtc.valid", .path = L"dev/rtc/valid", .kind = ValueKind::Flag, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM, .trueText = L"y", .falseText = L"n"},
    {.key = L"rcv.ver.bootdata.cpu.valid", .path = L"rcv/ver/bootdata/cpu/%d/valid", .arg = ArgKind::Index, .kind = ValueKind::Flag, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM, .trueText = L"y", .falseText = L"n"},
};
// clang-format on

namespace P {
inline constexpr const PARAM& PwrCharger = RowOf(kInfoRows, L"pwr.charger");
inline constexpr const PARAM& PwrBoard = RowOf(kInfoRows, L"pwr.board");
inline constexpr const PARAM& PwrExt = RowOf(kInfoRows, L"pwr.ext");
inline constexpr const PARAM& PwrExtbat = RowOf(kInfoRows, L"pwr.extbat");
inline constexpr const PARAM& PwrBatA = RowOf(kInfoRows, L"pwr.bat.a");
inline constexpr const PARAM& PwrBatB = RowOf(kInfoRows, L"pwr.bat.b");
inline constexpr const PARAM& DevThermoOut = RowOf(kInfoRows, L"dev.thermo.out");
inline constexpr const PARAM& PwrPbBatACap = RowOf(kInfoRows, L"pwr.pb.bat.a.cap");
inline constexpr const PARAM& PwrPbBatBCap = RowOf(kInfoRows, L"pwr.pb.bat.b.cap");
inline constexpr const PARAM& PwrChargeLevel = RowOf(kInfoRows, L"pwr.charge.level");
inline constexpr const PARAM& McDozerImuFwRevision = RowOf(kInfoRows, L"mc.dozer.imu.fw_revision");
inline constexpr const PARAM& McDozerImuPcbRevision = RowOf(kInfoRows, L"mc.dozer.imu.pcb_revision");
inline constexpr const PARAM& McDozerBladeImuFwRevision = RowOf(kInfoRows, L"mc.dozer.blade.imu.fw_revision");
inline constexpr const PARAM& McDozerBladeImuPcbRevision = RowOf(kInfoRows, L"mc.dozer.blade.imu.pcb_revision");
inline constexpr const PARAM& McDozerBodyImuFwRevision = RowOf(kInfoRows, L"mc.dozer.body.imu.fw_revision");
inline constexpr const PARAM& McDozerBodyImuPcbRevision = RowOf(kInfoRows, L"mc.dozer.body.imu.pcb_revision");
inline constexpr const PARAM& McDozerFrameImuFwRevision = RowOf(kInfoRows, L"mc.dozer.frame.imu.fw_revision");
inline constexpr const PARAM& McDozerFrameImuPcbRevision = RowOf(kInfoRows, L"mc.dozer.frame.imu.pcb_revision");
inline constexpr const PARAM& UserId = RowOf(kInfoRows, L"user.id");
inline constexpr const PARAM& MemoryKb = RowOf(kInfoRows, L"rcv.mem");
inline constexpr const PARAM& DevBlkAFree = RowOf(kInfoRows, L"dev.blk.a.free");
inline constexpr const PARAM& PwrPbCpuTemp = RowOf(kInfoRows, L"pwr.pb.cpu.temp");
inline constexpr const PARAM& DtpMaxbs = RowOf(kInfoRows, L"dtp.maxbs");
inline constexpr const PARAM& DriveMount = RowOf(kInfoRows, L"dev.blk.mount");
inline constexpr const PARAM& DevBlkAMaxFiles = RowOf(kInfoRows, L"dev.blk.a.max_files");
inline constexpr const PARAM& DevBlkASize = RowOf(kInfoRows, L"dev.blk.a.size");
inline constexpr const PARAM& DevBlkABlockSize = RowOf(kInfoRows, L"dev.blk.a.block_size");
inline constexpr const PARAM& DevBlkABlocks = RowOf(kInfoRows, L"dev.blk.a.blocks");
inline constexpr const PARAM& CpuFrq = RowOf(kInfoRows, L"cpu.frq");
inline constexpr const PARAM& RcvVerPowHw = RowOf(kInfoRows, L"rcv.ver.pow.hw");
inline constexpr const PARAM& RcvVerHw = RowOf(kInfoRows, L"rcv.ver.hw");
inline constexpr const PARAM& AppOsBuild = RowOf(kInfoRows, L"app.os.build");
inline constexpr const PARAM& AppOsVersion = RowOf(kInfoRows, L"app.os.version");
inline constexpr const PARAM& RcvVerPowFw = RowOf(kInfoRows, L"rcv.ver.pow.fw");
inline constexpr const PARAM& RcvVerMain = RowOf(kInfoRows, L"rcv.ver.main");
inline constexpr const PARAM& RcvId = RowOf(kInfoRows, L"rcv.id");
inline constexpr const PARAM& RcvVerCellImei = RowOf(kInfoRows, L"rcv.ver.cell.imei");
inline constexpr const PARAM& RcvVerCellFw = RowOf(kInfoRows, L"rcv.ver.cell.fw");
inline constexpr const PARAM& UptimeText = RowOf(kInfoRows, L"rcv.uptime");
inline constexpr const PARAM& LoadText = RowOf(kInfoRows, L"load");
inline constexpr const PARAM& RtcTimeText = RowOf(kInfoRows, L"dev.rtc.time");
inline constexpr const PARAM& UtcTimeText = RowOf(kInfoRows, L"time.utc");
inline constexpr const PARAM& CoreState = RowOf(kInfoRows, L"dev.core.state");
inline constexpr const PARAM& CoreMode = RowOf(kInfoRows, L"dev.core.mode");
inline constexpr const PARAM& BootDataTimestamp = RowOf(kInfoRows, L"rcv.ver.bootdata.cpu.timestamp");
inline constexpr const PARAM& BootDataShaValue = RowOf(kInfoRows, L"rcv.bootdata.cpu.sha.value");
inline constexpr const PARAM& BootDataHash = RowOf(kInfoRows, L"rcv.ver.bootdata.cpu.hash");
inline constexpr const PARAM& RcvVerHimuSn = RowOf(kInfoRows, L"rcv.ver.himu.sn");
inline constexpr const PARAM& RcvVerHimuHw = RowOf(kInfoRows, L"rcv.ver.himu.hw");
inline constexpr const PARAM& RcvVerHimuFw = RowOf(kInfoRows, L"rcv.ver.himu.fw");
inline constexpr const PARAM& ExtRcvVerMain = RowOf(kInfoRows, L"ext.rcv.ver.main");
inline constexpr const PARAM& VpsDecPac = RowOf(kInfoRows, L"vps.dec.pac");
inline constexpr const PARAM& RcvVendor = RowOf(kInfoRows, L"rcv.vendor");
inline constexpr const PARAM& RtcValid = RowOf(kInfoRows, L"dev.rtc.valid");
inline constexpr const PARAM& BootDataValid = RowOf(kInfoRows, L"rcv.ver.bootdata.cpu.valid");
}  // namespace P

}  // namespace corvel::mate
