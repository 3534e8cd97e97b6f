// The mate's rows for the settings of one receiver port; the port's path fills each pattern.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kPortRows[] = {
    {.key = L"port.rate", .path = L"%ls/rate", .arg = ArgKind::PortPath, .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CBaudRateWrapper>::Codec()},
    {.key = L"port.rtscts", .path = L"%ls/rtscts", .arg = ArgKind::PortPath, .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    // Written only.
    {.key = L"port.rts", .path = L"%ls/rts", .arg = ArgKind::PortPath, .kind = ValueKind::Flag,
     .access = WRITE, .cacheMode = ISession::CACHE_NEVER},
    {.key = L"port.stops", .path = L"%ls/stops", .arg = ArgKind::PortPath, .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CStopBitsWrapper>::Codec()},
    {.key = L"port.parity", .path = L"%ls/parity", .arg = ArgKind::PortPath, .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CParityWrapper>::Codec()},
    {.key = L"port.bits", .path = L"%ls/bits", .arg = ArgKind::PortPath, .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CByteSizeWrapper>::Codec()},
    {.key = L"port.imode", .path = L"%ls/imode", .arg = ArgKind::PortPath, .kind = ValueKind::Enum,
     .cacheMode = ISession::CACHE_IF_ENABLED, .codec = EnumCodecOf<zqv::CInputModeWrapper>::Codec()},
    {.key = L"port.eoff", .path = L"%ls/eoff", .arg = ArgKind::PortPath, .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kQuoted},
    {.key = L"port.echo", .path = L"%ls/echo", .arg = ArgKind::PortPath, .kind = ValueKind::TableValue,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kPortTarget, .table = &zqv::PortTable,
     .fallback = zqv::DEV_NULL},
    {.key = L"port.dup", .path = L"%ls/dup", .arg = ArgKind::PortPath, .kind = ValueKind::TableValue,
     .cacheMode = ISession::CACHE_IF_ENABLED, .writeFormat = kPortTarget, .table = &zqv::PortTable,
     .fallback = zqv::DEV_NULL},
    {.key = L"port.ewrap", .path = L"%ls/ewrap", .arg = ArgKind::PortPath, .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"port.wsize", .path = L"%ls/wsize", .arg = ArgKind::PortPath, .kind = ValueKind::Integer},
    {.key = L"port.tcpport", .path = L"net/%ls/port", .arg = ArgKind::PortNetPath, .kind = ValueKind::Integer,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    // "on": the port takes clients without authentication.
    {.key = L"port.noauth", .path = L"net/%ls/noauth", .arg = ArgKind::PortNetPath, .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    {.key = L"net.udp.port", .path = L"net/udp/port", .kind = ValueKind::Integer,
     .cacheMode = ISession::CACHE_IF_ENABLED},
    // Read only.
    {.key = L"port.open", .path = L"%ls/open", .arg = ArgKind::PortPath, .kind = ValueKind::Flag,
     .access = READ, .cacheMode = ISession::CACHE_NEVER},
};
// clang-format on

namespace P {
// A constexpr reference needs a constant initialiser, so each lookup by key is done while
// compiling and none is left for run time. The key is the only link between a name and its row, so
// a key changed in the table has to change here too. The port's path goes in front: ser/a would
// give ser/a/rate.
inline constexpr const PARAM& PortRate = RowOf(kPortRows, L"port.rate");
inline constexpr const PARAM& PortRtsCts = RowOf(kPortRows, L"port.rtscts");
// Access is WRITE and the cache is off, so there is no value to read back through this row. A
// caller that needs the line's state later has to remember what it set.
inline constexpr const PARAM& PortRts = RowOf(kPortRows, L"port.rts");
// Stop bits, parity and byte size are enums, not plain numbers. Each row carries the codec of its
// own wrapper type, so a value of one cannot stand in for a value of another.
inline constexpr const PARAM& PortStops = RowOf(kPortRows, L"port.stops");
inline constexpr const PARAM& PortParity = RowOf(kPortRows, L"port.parity");
inline constexpr const PARAM& PortBits = RowOf(kPortRows, L"port.bits");
inline constexpr const PARAM& PortInputMode = RowOf(kPortRows, L"port.imode");
// Unlike PortEcho, this is a text and not a port, and it is written through kQuoted.
inline constexpr const PARAM& PortEchoOff = RowOf(kPortRows, L"port.eoff");
// The value names another port, looked up in PortTable and written through kPortTarget, with
// DEV_NULL as the row's fallback. PortDup is built the same way.
inline constexpr const PARAM& PortEcho = RowOf(kPortRows, L"port.echo");
inline constexpr const PARAM& PortDup = RowOf(kPortRows, L"port.dup");
inline constexpr const PARAM& PortEchoWrap = RowOf(kPortRows, L"port.ewrap");
// The one row of this table that sets no cacheMode, so PARAM's default decides.
inline constexpr const PARAM& PortWindowSize = RowOf(kPortRows, L"port.wsize");
// This row and PortNoAuth take PortNetPath, which lands in the middle of the pattern: tcp/a would
// give net/tcp/a/port.
inline constexpr const PARAM& PortTcpPort = RowOf(kPortRows, L"port.tcpport");
inline constexpr const PARAM& PortNoAuth = RowOf(kPortRows, L"port.noauth");
// The path is fixed and takes no port, so one setting serves the whole receiver.
inline constexpr const PARAM& UdpPort = RowOf(kPortRows, L"net.udp.port");
// A port can open or close without a write from the mate, so a cached answer could be stale.
inline constexpr const PARAM& PortOpen = RowOf(kPortRows, L"port.open");
}  // namespace P

}  // namespace corvel::mate
