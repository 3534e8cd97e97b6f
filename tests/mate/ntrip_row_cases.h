// The cases of the NTRIP sheet's rows: one per row, the modes and protocols outside their lists,
// the data port written as a port target, the caster's texts quoted, the GGA period of -1, the
// initial messages flag with its own words, and the source table read raw.
#pragma once

#include <optional>

#include "row_case.h"

namespace ferrox::test {

// clang-format off
inline const RowCase kNtripCases[] = {
    {L"ntrip.mode", {}, Io{L"print,ntrip/mode", 1, 1}, L"on", I(1), L"client", I(0), Io{L"set,ntrip/mode,server", 1, 1}, I(2)},
    {L"ntrip.data.port", {}, Io{L"print,ntrip/data/port", 1, 1}, L"/dev/ntrip/a", I(1000), L"/dev/none", I(0),
     Io{L"set,ntrip/data/port,/dev/ser/b", 1, 1}, I(101)},
    {L"ntrip.caster.addr", {}, Io{L"print,ntrip/caster/addr", 1, 1}, L"\"caster.example.org\"", S(L"caster.example.org"), L"", S(L""),
     Io{L"set,ntrip/caster/addr,\"10.0.0.1\"", 1, 1}, S(L"10.0.0.1")},
    {L"ntrip.caster.mountpt", {}, Io{L"print,ntrip/caster/mountpt", 1, 1}, L"\"MP1\"", S(L"MP1"), L"", S(L""),
     Io{L"set,ntrip/caster/mountpt,\"A\\\"B\"", 1, 1}, S(L"A\"B")},
    {L"ntrip.caster.user", {}, Io{L"print,ntrip/caster/user", 1, 1}, L"\"surveyor\"", S(L"surveyor"), L"", S(L""),
     Io{L"set,ntrip/caster/user,\"u\"", 1, 1}, S(L"u")},
    {L"ntrip.caster.passwd", {}, Io{L"print,ntrip/caster/passwd", 1, 1}, L"\"s3cret\"", S(L"s3cret"), L"", S(L""),
     Io{L"set,ntrip/caster/passwd,\"pw\\\\1\"", 1, 1}, S(L"pw\\1")},
    {L"ntrip.caster.proxy.addr", {}, Io{L"print,ntrip/caster/proxy/addr", 1, 1}, L"\"\"", S(L""), L"", S(L""),
     Io{L"set,ntrip/caster/proxy/addr,\"proxy\"", 1, 1}, S(L"proxy")},
    {L"ntrip.caster.port", {}, Io{L"print,ntrip/caster/port", 1, 1}, L"2101", I(2101), L"port", std::nullopt,
     Io{L"set,ntrip/caster/port,65535", 1, 1}, I(65535)},
    {L"ntrip.caster.proxy.port", {}, Io{L"print,ntrip/caster/proxy/port", 1, 1}, L"0", I(0), L"", std::nullopt,
     Io{L"set,ntrip/caster/proxy/port,8080", 1, 1}, I(8080)},
    {L"ntrip.caster.protocol", {}, Io{L"print,ntrip/caster/protocol", 1, 1}, L"rtsp", I(2), L"ftp", I(0),
     Io{L"set,ntrip/caster/protocol,auto", 1, 1}, I(4)},
    {L"ntrip.caster.nmea", {}, Io{L"print,ntrip/caster/nmea", 1, 1}, L"-1", I(-1), L"never", std::nullopt,
     Io{L"set,ntrip/caster/nmea,3600", 1, 1}, I(3600)},
    {L"ntrip.caster.init", {}, Io{L"print,ntrip/caster/init", 1, 1}, L"all", true, L"on", std::nullopt,
     Io{L"set,ntrip/caster/init,none", 1, 1}, false},
    {L"ntrip.state", {}, Io{L"print,ntrip/state", 0, 1}, L"\"data\"", S(L"data"), L"", S(L""), std::nullopt, I(0)},
    {L"ntrip.error", {}, Io{L"print,ntrip/error", 0, 1}, L"\"Connection refused\"", S(L"Connection refused"), L"", S(L""),
     std::nullopt, I(0)},
    {L"ntrip.caster.table", {}, Io{L"print,ntrip/caster/table", 0, 3, 60000}, L"\"STR;MP1;\"", S(L"STR;MP1;"), L"", S(L""),
     std::nullopt, I(0)},
};
// clang-format on

}  // namespace ferrox::test
