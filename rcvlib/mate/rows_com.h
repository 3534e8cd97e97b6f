// The mate's rows for the receiver's communication slots ("com/a" to "com/d"); the slot's letter
// fills each pattern.
//
// Thread safety: constant data.
#pragma once

#include "rcvlib/mate/params.h"

namespace corvel::mate {

// clang-format off
inline constexpr PARAM kComRows[] = {
    // Written only: the slot's current profile started (on) or stopped (off).
    {.key = L"com.mode", .path = L"com/%c/mode", .arg = ArgKind::Channel, .kind = ValueKind::Flag,
     .access = WRITE, .cacheMode = ISession::CACHE_NEVER},
    {.key = L"com.cur.state", .path = L"com/%c/cur/state", .arg = ArgKind::Channel, .kind = ValueKind::Text,
     .access = READ, .cacheMode = ISession::CACHE_NEVER},
    // "port;model1[@rate1][;model2[@rate2]]" (CComModemId reads and writes it).
    {.key = L"com.id", .path = L"com/%c/id", .arg = ArgKind::Channel, .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_NEVER, .writeFormat = kQuoted},
    // Written only: the slot's driver removed (id, variables and files).
    {.key = L"com.clr", .path = L"com/%c/clr", .arg = ArgKind::Channel, .kind = ValueKind::Flag,
     .access = WRITE, .cacheMode = ISession::CACHE_NEVER, .trueText = L"y", .falseText = L"n"},
    // The driver's receiver variables by number.
    {.key = L"com.var.value", .path = L"com/%c/var/%d/value", .arg = ArgKind::ChannelIndex,
     .kind = ValueKind::Text, .cacheMode = ISession::CACHE_NEVER, .writeFormat = kQuoted},
    {.key = L"com.var.name", .path = L"com/%c/var/%d/name", .arg = ArgKind::ChannelIndex,
     .kind = ValueKind::Text, .cacheMode = ISession::CACHE_NEVER, .writeFormat = kQuoted},
    // What the running driver tells, the profile it runs (named by the slot's profile list) and
    // the script running it.
    {.key = L"com.cur.report", .path = L"com/%c/cur/report", .arg = ArgKind::Channel, .kind = ValueKind::Text,
     .access = READ, .cacheMode = ISession::CACHE_NEVER},
    {.key = L"com.profile", .path = L"com/%c/profile", .arg = ArgKind::Channel, .kind = ValueKind::Text,
     .cacheMode = ISession::CACHE_NEVER, .writeFormat = kQuoted},
    {.key = L"com.cur.script", .path = L"com/%c/cur/script", .arg = ArgKind::Channel, .kind = ValueKind::Text,
     .access = READ, .cacheMode = ISession::CACHE_NEVER},
    // Lists in braces, read whole and split by the mate.
    {.key = L"com.profiles", .path = L"com/%c/profiles", .arg = ArgKind::Channel, .kind = ValueKind::Text,
     .access = READ, .cacheMode = ISession::CACHE_NEVER},
    {.key = L"com.scripts", .path = L"com/%c/scripts", .arg = ArgKind::Channel, .kind = ValueKind::Text,
     .access = READ, .cacheMode = ISession::CACHE_NEVER},
    // "{<n>={name=...,value=...},...}"
    {.key = L"com.var.list", .path = L"com/%c/var:on", .arg = ArgKind::Channel, .kind = ValueKind::Text,
     .access = READ, .cacheMode = ISession::CACHE_NEVER},
};
// clang-format on

namespace P {
inline constexpr const PARAM& ComMode = RowOf(kComRows, L"com.mode");
inline constexpr const PARAM& ComCurState = RowOf(kComRows, L"com.cur.state");
inline constexpr const PARAM& ComId = RowOf(kComRows, L"com.id");
inline constexpr const PARAM& ComClr = RowOf(kComRows, L"com.clr");
inline constexpr const PARAM& ComVarValue = RowOf(kComRows, L"com.var.value");
inline constexpr const PARAM& ComVarName = RowOf(kComRows, L"com.var.name");
inline constexpr const PARAM& ComCurReport = RowOf(kComRows, L"com.cur.report");
inline constexpr const PARAM& ComProfile = RowOf(kComRows, L"com.profile");
inline constexpr const PARAM& ComCurScript = RowOf(kComRows, L"com.cur.script");
inline constexpr const PARAM& ComProfiles = RowOf(kComRows, L"com.profiles");
inline constexpr const PARAM& ComScripts = RowOf(kComRows, L"com.scripts");
inline constexpr const PARAM& ComVarList = RowOf(kComRows, L"com.var.list");
}  // namespace P

}  // namespace corvel::mate
