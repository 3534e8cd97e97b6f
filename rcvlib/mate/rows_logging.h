// The mate's rows of the receiver's logs (the file ports "cur/file/a" ... "cur/file/z"): each
// log's file-name prefix, default logging period, rotation multiplier, RINEX version, message
// set, drive, folder and quotas, and the rotation period they share. A log's rows take the port
// and use its letter. The elevation mask of a port is the status area's row.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kLoggingRows[] = {
    {.key = L"cmd.create.pre", .path = L"cmd/create/pre/%c", .arg = ArgKind::PortLetter, .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"log.sc.period", .path = L"log/%c/sc/period", .arg = ArgKind::PortLetter, .kind = ValueKind::Number,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"log.rot.mul", .path = L"log/%c/rot/mul", .arg = ArgKind::PortLetter, .kind = ValueKind::Integer,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"log.rinex", .path = L"log/%c/rinex", .arg = ArgKind::PortLetter, .kind = ValueKind::TableValue,
     .cacheMode = ISession::CACHE_IF_ENABLED, .table = &zqv::RinexVersionTable},
    // Written bare: the caller refuses a name that would change the command.
    {.key = L"log.msgset", .path = L"log/%c/msgset", .arg = ArgKind::PortLetter, .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"log.dev", .path = L"log/%c/dev", .arg = ArgKind::PortLetter, .kind = ValueKind::TableValue,
     .cacheMode = ISession::CACHE_IF_ENABLED, .table = &zqv::DriveBlockTable},
    {.key = L"log.path", .path = L"log/%c/path", .arg = ArgKind::PortLetter, .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"log.quota.size", .path = L"log/%c/quota/size", .arg = ArgKind::PortLetter, .kind = ValueKind::Integer,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"log.quota.num", .path = L"log/%c/quota/num", .arg = ArgKind::PortLetter, .kind = ValueKind::Integer,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"log.quota.time", .path = L"log/%c/quota/time", .arg = ArgKind::PortLetter, .kind = ValueKind::Integer,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    // Which logs the front-panel logging uses: "{y,n,...}", one element a log in port order.
    {.key = L"log.imp", .path = L"log/imp", .kind = ValueKind::Text, .access = READ,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    // The rotation period, seconds.
    {.key = L"log.rot.sc.period", .path = L"log/rot/sc/period", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_IF_ENABLED},
};
// clang-format on

namespace P {
inline constexpr const PARAM& FileNamePrefix = RowOf(kLoggingRows, L"cmd.create.pre");
inline constexpr const PARAM& LogSchedulePeriod = RowOf(kLoggingRows, L"log.sc.period");
inline constexpr const PARAM& LogRotationMultiplier = RowOf(kLoggingRows, L"log.rot.mul");
inline constexpr const PARAM& LogRinex = RowOf(kLoggingRows, L"log.rinex");
inline constexpr const PARAM& LogMessageSet = RowOf(kLoggingRows, L"log.msgset");
inline constexpr const PARAM& LogDevice = RowOf(kLoggingRows, L"log.dev");
inline constexpr const PARAM& LogPath = RowOf(kLoggingRows, L"log.path");
inline constexpr const PARAM& LogQuotaSize = RowOf(kLoggingRows, L"log.quota.size");
inline constexpr const PARAM& LogQuotaNum = RowOf(kLoggingRows, L"log.quota.num");
inline constexpr const PARAM& LogQuotaTime = RowOf(kLoggingRows, L"log.quota.time");
inline constexpr const PARAM& LogImport = RowOf(kLoggingRows, L"log.imp");
inline constexpr const PARAM& LogRotationPeriod = RowOf(kLoggingRows, L"log.rot.sc.period");
}  // namespace P

}  // namespace corvel::mate
