// The mate's rows for the receiver's own e-mail notifications: the account and outgoing server it
// sends from, the watchers (recipients by slot "01" to "10") and the thresholds of the events it
// reports.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"
#include "rcvlib/zqv/enums.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kNotifRows[] = {
    {.key = L"notif.email.user", .path = L"/app/notif/email/user", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"notif.email.password", .path = L"/app/notif/email/password", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"notif.email.host", .path = L"/app/notif/email/host", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"notif.email.port", .path = L"/app/notif/email/port", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"notif.email.auth", .path = L"/app/notif/email/auth", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CEmailAuthenticationWrapper>::Codec()},
    {.key = L"notif.email.tls", .path = L"/app/notif/email/tls", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"notif.email.starttls", .path = L"/app/notif/email/starttls", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"notif.sat.nmb.min", .path = L"/app/notif/sat/nmb/min", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"notif.bat.a.level.min", .path = L"/app/notif/bat/a/level/min", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"notif.bat.b.level.min", .path = L"/app/notif/bat/b/level/min", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"notif.storage.space.min", .path = L"/app/notif/storage/space/min", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"notif.bat.a.level.period", .path = L"/app/notif/bat/a/level/period", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"notif.bat.b.level.period", .path = L"/app/notif/bat/b/level/period", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"notif.storage.space.period", .path = L"/app/notif/storage/space/period", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"notif.pos.dist.max", .path = L"/app/notif/pos/dist/max", .kind = ValueKind::Number, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"notif.watcher.email", .path = L"/app/notif/watchers/%02u/email", .arg = ArgKind::Index, .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"notif.watcher.level", .path = L"/app/notif/watchers/%02u/level", .arg = ArgKind::Index, .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CNotificationLevelWrapper>::Codec()},
};
// clang-format on

namespace P {
inline constexpr const PARAM& EmailUser = RowOf(kNotifRows, L"notif.email.user");
inline constexpr const PARAM& EmailPassword = RowOf(kNotifRows, L"notif.email.password");
inline constexpr const PARAM& EmailHost = RowOf(kNotifRows, L"notif.email.host");
inline constexpr const PARAM& EmailPort = RowOf(kNotifRows, L"notif.email.port");
inline constexpr const PARAM& EmailAuth = RowOf(kNotifRows, L"notif.email.auth");
inline constexpr const PARAM& EmailTls = RowOf(kNotifRows, L"notif.email.tls");
inline constexpr const PARAM& EmailStartTls = RowOf(kNotifRows, L"notif.email.starttls");
inline constexpr const PARAM& NotifSatMin = RowOf(kNotifRows, L"notif.sat.nmb.min");
inline constexpr const PARAM& BatALevelMin = RowOf(kNotifRows, L"notif.bat.a.level.min");
inline constexpr const PARAM& BatBLevelMin = RowOf(kNotifRows, L"notif.bat.b.level.min");
inline constexpr const PARAM& StorageSpaceMin = RowOf(kNotifRows, L"notif.storage.space.min");
inline constexpr const PARAM& BatAPeriod = RowOf(kNotifRows, L"notif.bat.a.level.period");
inline constexpr const PARAM& BatBPeriod = RowOf(kNotifRows, L"notif.bat.b.level.period");
inline constexpr const PARAM& StoragePeriod = RowOf(kNotifRows, L"notif.storage.space.period");
inline constexpr const PARAM& PosDistMax = RowOf(kNotifRows, L"notif.pos.dist.max");
inline constexpr const PARAM& WatcherEmail = RowOf(kNotifRows, L"notif.watcher.email");
inline constexpr const PARAM& WatcherLevel = RowOf(kNotifRows, L"notif.watcher.level");
}  // namespace P

}  // namespace corvel::mate
