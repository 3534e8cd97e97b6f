// The cases of the built-in caster's rows: the mode read as on or off only, the name and country
// quoted with their escapes, and the authentication by its letters (any other text is none).
#pragma once

#include <optional>

#include "row_case.h"

namespace ferrox::test {

// clang-format off
inline const RowCase kCasterCases[] = {
    {L"caster.mode", {}, Io{L"print,/app/ntrip/caster/mode", 1, 1}, L"ON", true, L"enabled", std::nullopt,
     Io{L"set,/app/ntrip/caster/mode,off", 1, 1}, false},
    {L"caster.name", {}, Io{L"print,/app/ntrip/caster/name", 1, 1}, L"\"Base \\\"A\\\"\"", S(L"Base \"A\""), L"", S(L""),
     Io{L"set,/app/ntrip/caster/name,\"C:\\\\x\"", 1, 1}, S(L"C:\\x")},
    {L"caster.country", {}, Io{L"print,/app/ntrip/caster/country", 1, 1}, L"\"DEU\"", S(L"DEU"), L"", S(L""),
     Io{L"set,/app/ntrip/caster/country,\"\"", 1, 1}, S(L"")},
    {L"caster.auth", {}, Io{L"print,/app/ntrip/caster/auth", 1, 1}, L"D", I(2), L"b", I(0),
     Io{L"set,/app/ntrip/caster/auth,B", 1, 1}, I(1)},
};
// clang-format on

}  // namespace ferrox::test
