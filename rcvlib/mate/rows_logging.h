// The mate's rows of the receiver's logs (the file ports "cur/file/a" ... "cur/file/z"): each
// log's file-name prefix, default logging period, rotation multiplier, RINEX version, message
// set, drive, folder and quotas; the automatic file rotation they share; the front-panel logging. A log's rows take the port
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
    // The automatic file rotation: on or off, whether old files go, its schedule (period and phase
    // in seconds, a count), the rotations so far (always asked of the receiver) and a rotation now.
    {.key = L"log.rot.sc.period", .path = L"log/rot/sc/period", .kind = ValueKind::Integer,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"log.rot.mode", .path = L"log/rot/mode", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"log.rot.rmold", .path = L"log/rot/rmold", .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"log.rot.sc.phase", .path = L"log/rot/sc/phase", .kind = ValueKind::Integer,
     .cacheMode = ISession::CACHE_IF_ENABLED, .zeroWhenNotANumber = true},
    {.key = L"log.rot.sc.count", .path = L"log/rot/sc/count", .kind = ValueKind::Integer,
     .cacheMode = ISession::CACHE_IF_ENABLED, .zeroWhenNotANumber = true},
    {.key = L"log.rot.count", .path = L"log/rot/count", .kind = ValueKind::Integer, .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .zeroWhenNotANumber = true},
    {.key = L"log.rot.force", .path = L"log/rot/force", .kind = ValueKind::Flag, .access = WRITE,
     .cacheMode = ISession::CACHE_NEVER},
    // The front-panel logging: the key's action, the dynamics it starts, recording at power-on and
    // the file recording always appends to.
    {.key = L"button.action", .path = L"button/action", .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CFnKeyModeWrapper>::Codec()},
    {.key = L"button.dyn", .path = L"button/dyn", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED,
     .codec = EnumCodecOf<zqv::CButtonDynamicModeWrapper>::Codec()},
    {.key = L"button.auto", .path = L"button/auto", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED,
     .codec = EnumCodecOf<zqv::CReceiverBehaviorOnStartUpWrapper>::Codec()},
    {.key = L"button.file", .path = L"button/file", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED,
     .writeFormat = kQuoted},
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
inline constexpr const PARAM& LogRotationMode = RowOf(kLoggingRows, L"log.rot.mode");
inline constexpr const PARAM& LogRotationRemoveOld = RowOf(kLoggingRows, L"log.rot.rmold");
inline constexpr const PARAM& LogRotationPhase = RowOf(kLoggingRows, L"log.rot.sc.phase");
inline constexpr const PARAM& LogRotationCount = RowOf(kLoggingRows, L"log.rot.sc.count");
inline constexpr const PARAM& LogRotationRunningCount = RowOf(kLoggingRows, L"log.rot.count");
inline constexpr const PARAM& LogRotationForce = RowOf(kLoggingRows, L"log.rot.force");
inline constexpr const PARAM& ButtonAction = RowOf(kLoggingRows, L"button.action");
inline constexpr const PARAM& ButtonDynamics = RowOf(kLoggingRows, L"button.dyn");
inline constexpr const PARAM& ButtonAutoStart = RowOf(kLoggingRows, L"button.auto");
inline constexpr const PARAM& ButtonFile = RowOf(kLoggingRows, L"button.file");
}  // namespace P

}  // namespace corvel::mate
