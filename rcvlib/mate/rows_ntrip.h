// The mate's rows for the receiver's NTRIP client: its mode, the port its corrections arrive on,
// the caster it asks and how, its state and last error, and the caster's source table, which the
// receiver fetches itself (a slow read: one minute, never from the cache, raw and in one tag).
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"
#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/tables.h"

namespace corvel::mate {

inline constexpr std::uint32_t kSourceTableTimeoutMs = 60000;

// clang-format off
inline constexpr PARAM kNtripRows[] = {
    {.key = L"ntrip.mode", .path = L"ntrip/mode", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CNtripModeWrapper>::Codec()},
    {.key = L"ntrip.data.port", .path = L"ntrip/data/port", .kind = ValueKind::TableValue, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kPortTarget, .table = &zqv::PortTable, .fallback = zqv::DEV_NULL},
    {.key = L"ntrip.caster.addr", .path = L"ntrip/caster/addr", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.caster.mountpt", .path = L"ntrip/caster/mountpt", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.caster.user", .path = L"ntrip/caster/user", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.caster.passwd", .path = L"ntrip/caster/passwd", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.caster.proxy.addr", .path = L"ntrip/caster/proxy/addr", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.caster.port", .path = L"ntrip/caster/port", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ntrip.caster.proxy.port", .path = L"ntrip/caster/proxy/port", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ntrip.caster.protocol", .path = L"ntrip/caster/protocol", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CNtripProtocolWrapper>::Codec()},
    // The period of the GGA position sent to the caster in seconds; -1: none is sent.
    {.key = L"ntrip.caster.nmea", .path = L"ntrip/caster/nmea", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ntrip.caster.init", .path = L"ntrip/caster/init", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED, .trueText = L"all", .falseText = L"none"},
    {.key = L"ntrip.state", .path = L"ntrip/state", .kind = ValueKind::Text, .access = READ},
    {.key = L"ntrip.error", .path = L"ntrip/error", .kind = ValueKind::Text, .access = READ},
    {.key = L"ntrip.caster.table", .path = L"ntrip/caster/table", .kind = ValueKind::Text, .access = READ, .flags = ISession::FLAG_CHECKSUM | ISession::FLAG_RAW, .timeout = kSourceTableTimeoutMs},
};
// clang-format on

namespace P {
inline constexpr const PARAM& NtripMode = RowOf(kNtripRows, L"ntrip.mode");
inline constexpr const PARAM& NtripDataPort = RowOf(kNtripRows, L"ntrip.data.port");
inline constexpr const PARAM& NtripCasterAddr = RowOf(kNtripRows, L"ntrip.caster.addr");
inline constexpr const PARAM& NtripMountpoint = RowOf(kNtripRows, L"ntrip.caster.mountpt");
inline constexpr const PARAM& NtripUser = RowOf(kNtripRows, L"ntrip.caster.user");
inline constexpr const PARAM& NtripPassword = RowOf(kNtripRows, L"ntrip.caster.passwd");
inline constexpr const PARAM& NtripProxyAddr = RowOf(kNtripRows, L"ntrip.caster.proxy.addr");
inline constexpr const PARAM& NtripCasterPort = RowOf(kNtripRows, L"ntrip.caster.port");
inline constexpr const PARAM& NtripProxyPort = RowOf(kNtripRows, L"ntrip.caster.proxy.port");
inline constexpr const PARAM& NtripProtocol = RowOf(kNtripRows, L"ntrip.caster.protocol");
inline constexpr const PARAM& NtripNmea = RowOf(kNtripRows, L"ntrip.caster.nmea");
inline constexpr const PARAM& NtripInit = RowOf(kNtripRows, L"ntrip.caster.init");
inline constexpr const PARAM& NtripState = RowOf(kNtripRows, L"ntrip.state");
inline constexpr const PARAM& NtripError = RowOf(kNtripRows, L"ntrip.error");
inline constexpr const PARAM& NtripTable = RowOf(kNtripRows, L"ntrip.caster.table");
}  // namespace P

// The receiver's built-in NTRIP caster: on or off, its name, its country (an ISO 3166-1 three-letter
// code) and how it asks for credentials. Its casters and users are the mate's own lists.
// clang-format off
inline constexpr PARAM kNtripCasterRows[] = {
    {.key = L"caster.mode", .path = L"/app/ntrip/caster/mode", .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"caster.name", .path = L"/app/ntrip/caster/name", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"caster.country", .path = L"/app/ntrip/caster/country", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"caster.auth", .path = L"/app/ntrip/caster/auth", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CNtripCasterAuthWrapper>::Codec()},
};
// clang-format on

namespace P {
inline constexpr const PARAM& CasterMode = RowOf(kNtripCasterRows, L"caster.mode");
inline constexpr const PARAM& CasterName = RowOf(kNtripCasterRows, L"caster.name");
inline constexpr const PARAM& CasterCountry = RowOf(kNtripCasterRows, L"caster.country");
inline constexpr const PARAM& CasterAuth = RowOf(kNtripCasterRows, L"caster.auth");
}  // namespace P
// The rows of the receiver's NTRIP servers: the first, single one under "ntrip/server/" (run by
// the receiver-wide mode above), and the two further ones under "/app/ntrip/server/<1 or 2>/",
// each with its own switch. Both prefixes take the same parameters.
// clang-format off
inline constexpr PARAM kNtripServerRows[] = {
    {.key = L"ntrip.server.addr", .path = L"ntrip/server/addr", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.server.port", .path = L"ntrip/server/port", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ntrip.server.mountpt.name", .path = L"ntrip/server/mountpt/name", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.server.mountpt.descr", .path = L"ntrip/server/mountpt/descr", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.server.user", .path = L"ntrip/server/user", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.server.passwd", .path = L"ntrip/server/passwd", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.server.proxy.addr", .path = L"ntrip/server/proxy/addr", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.server.proxy.port", .path = L"ntrip/server/proxy/port", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ntrip.server.protocol", .path = L"ntrip/server/protocol", .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CNtripProtocolWrapper>::Codec()},
    {.key = L"ntrip.server.n.addr", .path = L"/app/ntrip/server/%d/addr", .arg = ArgKind::Index, .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.server.n.port", .path = L"/app/ntrip/server/%d/port", .arg = ArgKind::Index, .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ntrip.server.n.mountpt.name", .path = L"/app/ntrip/server/%d/mountpt/name", .arg = ArgKind::Index, .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.server.n.mountpt.descr", .path = L"/app/ntrip/server/%d/mountpt/descr", .arg = ArgKind::Index, .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.server.n.user", .path = L"/app/ntrip/server/%d/user", .arg = ArgKind::Index, .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.server.n.passwd", .path = L"/app/ntrip/server/%d/passwd", .arg = ArgKind::Index, .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.server.n.proxy.addr", .path = L"/app/ntrip/server/%d/proxy/addr", .arg = ArgKind::Index, .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"ntrip.server.n.proxy.port", .path = L"/app/ntrip/server/%d/proxy/port", .arg = ArgKind::Index, .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"ntrip.server.n.protocol", .path = L"/app/ntrip/server/%d/protocol", .arg = ArgKind::Index, .kind = ValueKind::Enum, .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CNtripProtocolWrapper>::Codec()},
    {.key = L"ntrip.server.n.mode", .path = L"/app/ntrip/server/%d/mode", .arg = ArgKind::Index, .kind = ValueKind::Flag, .cacheMode = ISession::CACHE_IF_ENABLED},
};
// clang-format on

// One server's rows, for the pages that edit either prefix the same way; mode is null for the
// first server (the receiver-wide mode runs it).
struct NTRIP_SERVER_ROWS {
  const PARAM& addr;
  const PARAM& port;
  const PARAM& mountpoint;
  const PARAM& description;
  const PARAM& user;
  const PARAM& password;
  const PARAM& proxyAddr;
  const PARAM& proxyPort;
  const PARAM& protocol;
  const PARAM* mode;
};

inline constexpr NTRIP_SERVER_ROWS kNtripLegacyServer{
    RowOf(kNtripServerRows, L"ntrip.server.addr"),         RowOf(kNtripServerRows, L"ntrip.server.port"),
    RowOf(kNtripServerRows, L"ntrip.server.mountpt.name"), RowOf(kNtripServerRows, L"ntrip.server.mountpt.descr"),
    RowOf(kNtripServerRows, L"ntrip.server.user"),         RowOf(kNtripServerRows, L"ntrip.server.passwd"),
    RowOf(kNtripServerRows, L"ntrip.server.proxy.addr"),   RowOf(kNtripServerRows, L"ntrip.server.proxy.port"),
    RowOf(kNtripServerRows, L"ntrip.server.protocol"),     nullptr};
// Filled with the server's number (ParamArg::Number(1 or 2)).
inline constexpr NTRIP_SERVER_ROWS kNtripNumberedServer{
    RowOf(kNtripServerRows, L"ntrip.server.n.addr"),         RowOf(kNtripServerRows, L"ntrip.server.n.port"),
    RowOf(kNtripServerRows, L"ntrip.server.n.mountpt.name"), RowOf(kNtripServerRows, L"ntrip.server.n.mountpt.descr"),
    RowOf(kNtripServerRows, L"ntrip.server.n.user"),         RowOf(kNtripServerRows, L"ntrip.server.n.passwd"),
    RowOf(kNtripServerRows, L"ntrip.server.n.proxy.addr"),   RowOf(kNtripServerRows, L"ntrip.server.n.proxy.port"),
    RowOf(kNtripServerRows, L"ntrip.server.n.protocol"),     &RowOf(kNtripServerRows, L"ntrip.server.n.mode")};

}  // namespace corvel::mate
