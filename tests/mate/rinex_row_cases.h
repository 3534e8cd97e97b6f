// The cases of the receiver-side RINEX rows: on/off switches (the format's two words), the ZIP
// compression whose unknown text reads as off, texts quoted and escaped, the state and the antenna
// position always asked afresh.
#pragma once

#include <optional>

#include "row_case.h"

namespace ferrox::test {

// clang-format off
inline const RowCase kRinexCases[] = {
    {L"rinex.state", {}, Io{L"print,rinex/state", 0, 1}, L"pending", S(L"pending"), L"", S(L""), std::nullopt, S(L"")},
    {L"rinex.snr", {}, Io{L"print,rinex/snr", 1, 1}, L"on", true, L"yes", std::nullopt,
     Io{L"set,rinex/snr,off", 1, 1}, false},
    {L"rinex.smooth", {}, Io{L"print,rinex/smooth", 1, 1}, L"off", false, L"1", std::nullopt,
     Io{L"set,rinex/smooth,on", 1, 1}, true},
    {L"rinex.format", {}, Io{L"print,rinex/format", 1, 1}, L"rinexc", true, L"on", std::nullopt,
     Io{L"set,rinex/format,rinex", 1, 1}, false},
    {L"rinex.lfname", {}, Io{L"print,rinex/lfname", 1, 1}, L"on", true, L"long", std::nullopt,
     Io{L"set,rinex/lfname,off", 1, 1}, false},
    {L"rinex.zip", {}, Io{L"print,rinex/zip", 1, 1}, L"max", I(2), L"gzip", I(0),
     Io{L"set,rinex/zip,fast", 1, 1}, I(1)},
    {L"rinex.path.local", {}, Io{L"print,rinex/path/local", 1, 1}, L"\"rinex/day\"", S(L"rinex/day"), L"", S(L""),
     Io{L"set,rinex/path/local,\"a\\\"b\"", 1, 1}, S(L"a\"b")},
    {L"rinex.path.ftp", {}, Io{L"print,rinex/path/ftp", 1, 1}, L"\"/up\"", S(L"/up"), L"", S(L""),
     Io{L"set,rinex/path/ftp,\"c:\\\\x\"", 1, 1}, S(L"c:\\x")},
    {L"rinex.file", {}, Io{L"print,rinex/file", 1, 1}, L"\"*.zqv\"", S(L"*.zqv"), L"", S(L""),
     Io{L"set,rinex/file,\"*.zqv\"", 1, 1}, S(L"*.zqv")},
    {L"rinex.country", {}, Io{L"print,rinex/country", 1, 1}, L"\"DEU\"", S(L"DEU"), L"", S(L""),
     Io{L"set,rinex/country,\"FRA\"", 1, 1}, S(L"FRA")},
    {L"rinex.agency", {}, Io{L"print,rinex/agency", 1, 1}, L"\"Survey, Inc\"", S(L"Survey, Inc"), L"", S(L""),
     Io{L"set,rinex/agency,\"A \\\"B\\\"\"", 1, 1}, S(L"A \"B\"")},
    {L"rinex.observer", {}, Io{L"print,rinex/observer", 1, 1}, L"\"Jo\"", S(L"Jo"), L"", S(L""),
     Io{L"set,rinex/observer,\"\"", 1, 1}, S(L"")},
    {L"rinex.mrkname", {}, Io{L"print,rinex/mrkname", 1, 1}, L"\"PT1\"", S(L"PT1"), L"", S(L""),
     Io{L"set,rinex/mrkname,\"PT2\"", 1, 1}, S(L"PT2")},
    {L"rinex.mrknum", {}, Io{L"print,rinex/mrknum", 1, 1}, L"\"0042\"", S(L"0042"), L"", S(L""),
     Io{L"set,rinex/mrknum,\"7\"", 1, 1}, S(L"7")},
    {L"rinex.antnum", {}, Io{L"print,rinex/antnum", 1, 1}, L"\"SN9\"", S(L"SN9"), L"", S(L""),
     Io{L"set,rinex/antnum,\"SN10\"", 1, 1}, S(L"SN10")},
    {L"rinex.antpos", {}, Io{L"print,rinex/antpos", 0, 1}, L"{1.5,-2,3}", S(L"{1.5,-2,3}"), L"", S(L""),
     Io{L"set,rinex/antpos,{1.0000,2.0000,3.0000}", 0, 1}, S(L"{1.0000,2.0000,3.0000}")},
};
// clang-format on

}  // namespace ferrox::test
