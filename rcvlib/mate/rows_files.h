// The mate's rows the receiver file explorer reads and writes: FTP push, the RINEX and USB stick
// probes, the drives' checks and the current drive, and the USB stick's settings and hardware.
// Drive a's size, block size and blocks are the information area's rows.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kFilesRows[] = {
    {.key = L"net.ftppush.logging", .path = L"net/ftppush/logging", .kind = ValueKind::TableValue,
     .cacheMode = ISession::CACHE_IF_ENABLED, .table = &zqv::FtpPushLoggingTable},
    {.key = L"net.ftppush.path", .path = L"net/ftppush/path", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"net.ftppush.addr", .path = L"net/ftppush/addr", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"net.ftppush.login", .path = L"net/ftppush/login", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"net.ftppush.passwd", .path = L"net/ftppush/passwd", .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    // Polled while the page shows it: always asked afresh. The page parses the text itself.
    {.key = L"net.ftppush.error", .path = L"net/ftppush/error", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"rinex.start", .path = L"rinex/start", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    // A stick comes and goes while a window watches it: never from the cache.
    {.key = L"dev.blk.ms.fs.mount", .path = L"dev/blk/ms/fs/mount", .kind = ValueKind::Flag, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    // Drive a's recovery of deleted files, and its file count: read afresh when the list's menu opens.
    {.key = L"dev.blk.a.removed", .path = L"dev/blk/a/removed", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.a.files", .path = L"dev/blk/a/files", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    // A drive's error check: started and stopped, and run by the receiver by itself.
    {.key = L"dev.blk.check.start", .path = L"dev/blk/%c/check/start", .arg = ArgKind::Channel,
     .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.check.auto", .path = L"dev/blk/%c/check/auto", .arg = ArgKind::Channel,
     .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_NEVER},
    // The drive the receiver logs to; a choice outside the table is written as "auto".
    {.key = L"dev.blk.cur.mode", .path = L"dev/blk/cur/mode", .kind = ValueKind::TableValue,
     .cacheMode = ISession::CACHE_NEVER, .table = &zqv::DriveLetterTable, .fallback = 0},
    // The USB stick: the four copy settings, its hardware texts and its file system.
    {.key = L"dev.blk.ms.active", .path = L"dev/blk/ms/active", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.ms.overwrite", .path = L"dev/blk/ms/overwrite", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.ms.autocopy", .path = L"dev/blk/ms/autocopy", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.ms.autodownload", .path = L"dev/blk/ms/autodownload", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.ms.hw.manufacturer", .path = L"dev/blk/ms/hw/manufacturer", .kind = ValueKind::Text,
     .access = READ, .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.ms.hw.product", .path = L"dev/blk/ms/hw/product", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.ms.hw.version", .path = L"dev/blk/ms/hw/version", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.ms.hw.sn", .path = L"dev/blk/ms/hw/sn", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.ms.hw.model", .path = L"dev/blk/ms/hw/model", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.ms.hw.type", .path = L"dev/blk/ms/hw/type", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.ms.hw.firmware", .path = L"dev/blk/ms/hw/firmware", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.ms.fs.state", .path = L"dev/blk/ms/fs/state", .kind = ValueKind::Flag, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.ms.fs.wp", .path = L"dev/blk/ms/fs/wp", .kind = ValueKind::Flag, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.ms.fs.type", .path = L"dev/blk/ms/fs/type", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    // In kilobytes (GetMassStorageSize and GetMassStorageFree give bytes).
    {.key = L"dev.blk.ms.fs.size", .path = L"dev/blk/ms/fs/size", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.ms.fs.free", .path = L"dev/blk/ms/fs/free", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
};
// clang-format on

namespace P {
inline constexpr const PARAM& FtpPushLogging = RowOf(kFilesRows, L"net.ftppush.logging");
inline constexpr const PARAM& FtpPushPath = RowOf(kFilesRows, L"net.ftppush.path");
inline constexpr const PARAM& FtpPushAddr = RowOf(kFilesRows, L"net.ftppush.addr");
inline constexpr const PARAM& FtpPushLogin = RowOf(kFilesRows, L"net.ftppush.login");
inline constexpr const PARAM& FtpPushPassword = RowOf(kFilesRows, L"net.ftppush.passwd");
inline constexpr const PARAM& FtpPushError = RowOf(kFilesRows, L"net.ftppush.error");
inline constexpr const PARAM& RinexStart = RowOf(kFilesRows, L"rinex.start");
inline constexpr const PARAM& MassStorageMount = RowOf(kFilesRows, L"dev.blk.ms.fs.mount");
inline constexpr const PARAM& DriveRemoved = RowOf(kFilesRows, L"dev.blk.a.removed");
inline constexpr const PARAM& LogFileCount = RowOf(kFilesRows, L"dev.blk.a.files");
inline constexpr const PARAM& DriveCheckStart = RowOf(kFilesRows, L"dev.blk.check.start");
inline constexpr const PARAM& DriveCheckAuto = RowOf(kFilesRows, L"dev.blk.check.auto");
inline constexpr const PARAM& CurrentDrive = RowOf(kFilesRows, L"dev.blk.cur.mode");
inline constexpr const PARAM& MassStorageActive = RowOf(kFilesRows, L"dev.blk.ms.active");
inline constexpr const PARAM& MassStorageOverwrite = RowOf(kFilesRows, L"dev.blk.ms.overwrite");
inline constexpr const PARAM& MassStorageAutoCopy = RowOf(kFilesRows, L"dev.blk.ms.autocopy");
inline constexpr const PARAM& MassStorageAutoDownload = RowOf(kFilesRows, L"dev.blk.ms.autodownload");
inline constexpr const PARAM& MassStorageManufacturer = RowOf(kFilesRows, L"dev.blk.ms.hw.manufacturer");
inline constexpr const PARAM& MassStorageProduct = RowOf(kFilesRows, L"dev.blk.ms.hw.product");
inline constexpr const PARAM& MassStorageVersion = RowOf(kFilesRows, L"dev.blk.ms.hw.version");
inline constexpr const PARAM& MassStorageSerial = RowOf(kFilesRows, L"dev.blk.ms.hw.sn");
inline constexpr const PARAM& MassStorageModel = RowOf(kFilesRows, L"dev.blk.ms.hw.model");
inline constexpr const PARAM& MassStorageType = RowOf(kFilesRows, L"dev.blk.ms.hw.type");
inline constexpr const PARAM& MassStorageFirmware = RowOf(kFilesRows, L"dev.blk.ms.hw.firmware");
inline constexpr const PARAM& MassStorageFsState = RowOf(kFilesRows, L"dev.blk.ms.fs.state");
inline constexpr const PARAM& MassStorageWriteProtected = RowOf(kFilesRows, L"dev.blk.ms.fs.wp");
inline constexpr const PARAM& MassStorageFsType = RowOf(kFilesRows, L"dev.blk.ms.fs.type");
inline constexpr const PARAM& MassStorageSizeKb = RowOf(kFilesRows, L"dev.blk.ms.fs.size");
inline constexpr const PARAM& MassStorageFreeKb = RowOf(kFilesRows, L"dev.blk.ms.fs.free");
}  // namespace P

}  // namespace corvel::mate
