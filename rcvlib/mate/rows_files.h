// The mate's rows the receiver file explorer reads and writes: FTP push and the RINEX and USB
// stick probes. Drive a's size, block size and blocks are the information area's rows.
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
    {.key = L"dev.blk.ms.fs.mount", .path = L"dev/blk/ms/fs/mount", .kind = ValueKind::Flag, .access = READ,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    // Drive a's recovery of deleted files, and its file count: read afresh when the list's menu opens.
    {.key = L"dev.blk.a.removed", .path = L"dev/blk/a/removed", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"dev.blk.a.files", .path = L"dev/blk/a/files", .kind = ValueKind::Integer, .access = READ,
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
}  // namespace P

}  // namespace corvel::mate
