// The mate's rows for the receiver's internal modems ("modem/a" to "modem/d"; the modem's
// channel letter fills each pattern) and for the cellular modem's SIM cards.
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
    // The PIN of the cellular modem's SIM card, written quoted and escaped.
    {.key = L"modem.pin", .path = L"modem/pin", .kind = ValueKind::Text, .cacheMode = ISession::CACHE_IF_ENABLED,
     .writeFormat = kQuoted},
    // The active SIM card (1 or 2) and whether each slot holds one.
    {.key = L"ppp.sim", .path = L"ppp/sim", .kind = ValueKind::Integer, .cacheMode = ISession::CACHE_NEVER},
    {.key = L"ppp.sim1", .path = L"ppp/sim1", .kind = ValueKind::Flag, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
    {.key = L"ppp.sim2", .path = L"ppp/sim2", .kind = ValueKind::Flag, .access = READ,
     .cacheMode = ISession::CACHE_NEVER},
};
// clang-format on

namespace P {
inline constexpr const PARAM& ModemPort = RowOf(kModemRows, L"modem.port");
inline constexpr const PARAM& ModemMode = RowOf(kModemRows, L"modem.mode");
inline constexpr const PARAM& ModemState = RowOf(kModemRows, L"modem.state");
inline constexpr const PARAM& ModemPin = RowOf(kModemRows, L"modem.pin");
inline constexpr const PARAM& PppSim = RowOf(kModemRows, L"ppp.sim");
inline constexpr const PARAM& PppSim1 = RowOf(kModemRows, L"ppp.sim1");
inline constexpr const PARAM& PppSim2 = RowOf(kModemRows, L"ppp.sim2");
}  // namespace P

}  // namespace corvel::mate
