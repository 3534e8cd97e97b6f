// The mate's rows for the receiver's internal modems ("modem/a" to "modem/d"); the modem's
// channel letter fills each pattern.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kModemRows[] = {
    // The receiver port the modem is wired to.
    {.key = L"modem.port", .path = L"modem/%c/port", .arg = ArgKind::Channel, .kind = ValueKind::TableValue,
     .access = READ, .cacheMode = ISession::CACHE_NEVER, .table = &zqv::PortTable, .fallback = zqv::DEV_NULL},
    {.key = L"modem.mode", .path = L"modem/%c/mode", .arg = ArgKind::Channel, .kind = ValueKind::Flag,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"modem.state", .path = L"modem/%c/state", .arg = ArgKind::Channel, .kind = ValueKind::Text,
     .access = READ, .cacheMode = ISession::CACHE_NEVER},
};
// clang-format on

namespace P {
inline constexpr const PARAM& ModemPort = RowOf(kModemRows, L"modem.port");
inline constexpr const PARAM& ModemMode = RowOf(kModemRows, L"modem.mode");
inline constexpr const PARAM& ModemState = RowOf(kModemRows, L"modem.state");
}  // namespace P

}  // namespace corvel::mate
