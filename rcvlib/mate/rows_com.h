// The mate's rows for the receiver's communication slots ("com/a" to "com/d"); the slot's letter
// fills each pattern.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kComRows[] = {
    // Written only: switching a slot off.
    {.key = L"com.mode", .path = L"com/%c/mode", .arg = ArgKind::Channel, .kind = ValueKind::Flag,
     .access = WRITE, .cacheMode = ISession::CACHE_NEVER},
    {.key = L"com.cur.state", .path = L"com/%c/cur/state", .arg = ArgKind::Channel, .kind = ValueKind::Text,
     .access = READ, .cacheMode = ISession::CACHE_NEVER},
    // "port;model1[@rate1][;model2[@rate2]]" (CComModemId reads and writes it).
    {.key = L"com.id", .path = L"com/%c/id", .arg = ArgKind::Channel, .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_NEVER, .writeFormat = kQuoted},
};
// clang-format on

namespace P {
inline constexpr const PARAM& ComMode = RowOf(kComRows, L"com.mode");
inline constexpr const PARAM& ComCurState = RowOf(kComRows, L"com.cur.state");
inline constexpr const PARAM& ComId = RowOf(kComRows, L"com.id");
}  // namespace P

}  // namespace corvel::mate
