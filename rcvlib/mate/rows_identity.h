// The mate's rows for the receiver's identity and the port its commands arrive on.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kIdentityRows[] = {
    // The port the mate's commands arrive on, as "/dev/ser/c"; read once per connection.
    {.key = L"cur.term", .path = L"/cur/term", .kind = ValueKind::TableValue, .access = READ,
     .cacheMode = ISession::CACHE_ALWAYS, .flags = ISession::FLAG_CHECKSUM | ISession::FLAG_SINGLE,
     .writeFormat = kPortTarget, .table = &zqv::PortTable, .fallback = zqv::DEV_NULL},
    {.key = L"rcv.ver.board", .path = L"rcv/ver/board", .access = READ,
     .cacheMode = ISession::CACHE_ALWAYS, .flags = ISession::FLAG_CHECKSUM | ISession::FLAG_SINGLE,
     .writeFormat = kQuoted},
    // Only a receiver with an extension board answers it.
    {.key = L"ext.rcv.ver.hw", .path = L"/ext/rcv/ver/hw", .access = READ,
     .cacheMode = ISession::CACHE_ALWAYS, .flags = ISession::FLAG_CHECKSUM | ISession::FLAG_SINGLE,
     .writeFormat = kQuoted},
    {.key = L"rcv.sn", .path = L"rcv/sn", .access = READ,
     .cacheMode = ISession::CACHE_NEVER, .flags = ISession::FLAG_CHECKSUM | ISession::FLAG_SINGLE,
     .writeFormat = kQuoted},
    {.key = L"rcv.model", .path = L"rcv/model", .access = READ,
     .cacheMode = ISession::CACHE_ALWAYS, .flags = ISession::FLAG_CHECKSUM | ISession::FLAG_SINGLE,
     .writeFormat = kQuoted},
};
// clang-format on

namespace P {
inline constexpr const PARAM& TerminalPort = RowOf(kIdentityRows, L"cur.term");
inline constexpr const PARAM& BoardVersion = RowOf(kIdentityRows, L"rcv.ver.board");
inline constexpr const PARAM& ExtHardwareVersion = RowOf(kIdentityRows, L"ext.rcv.ver.hw");
inline constexpr const PARAM& SerialNumberText = RowOf(kIdentityRows, L"rcv.sn");
inline constexpr const PARAM& ModelText = RowOf(kIdentityRows, L"rcv.model");
}  // namespace P

}  // namespace corvel::mate
