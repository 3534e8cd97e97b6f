// The cases of the NTRIP servers' rows: each parameter of the first server and of a numbered one
// (server 2 for some, so the number really fills the path), the texts quoted and escaped, the
// ports as numbers, a protocol outside its list, and the numbered server's switch refusing any
// other word.
#pragma once

#include <optional>

#include "row_case.h"

namespace ferrox::test {

// clang-format off
inline const RowCase kNtripServerCases[] = {
    {L"ntrip.server.addr", {}, Io{L"print,ntrip/server/addr", 1, 1}, L"\"caster.example.org\"", S(L"caster.example.org"), L"", S(L""),
     Io{L"set,ntrip/server/addr,\"10.0.0.1\"", 1, 1}, S(L"10.0.0.1")},
    {L"ntrip.server.port", {}, Io{L"print,ntrip/server/port", 1, 1}, L"2101", I(2101), L"port", std::nullopt,
     Io{L"set,ntrip/server/port,65535", 1, 1}, I(65535)},
    {L"ntrip.server.mountpt.name", {}, Io{L"print,ntrip/server/mountpt/name", 1, 1}, L"\"BASE\"", S(L"BASE"), L"", S(L""),
     Io{L"set,ntrip/server/mountpt/name,\"A\\\"B\"", 1, 1}, S(L"A\"B")},
    {L"ntrip.server.mountpt.descr", {}, Io{L"print,ntrip/server/mountpt/descr", 1, 1}, L"\"roof\"", S(L"roof"), L"", S(L""),
     Io{L"set,ntrip/server/mountpt/descr,\"a,b\"", 1, 1}, S(L"a,b")},
    {L"ntrip.server.user", {}, Io{L"print,ntrip/server/user", 1, 1}, L"\"base\"", S(L"base"), L"", S(L""),
     Io{L"set,ntrip/server/user,\"u\"", 1, 1}, S(L"u")},
    {L"ntrip.server.passwd", {}, Io{L"print,ntrip/server/passwd", 1, 1}, L"\"pw\"", S(L"pw"), L"", S(L""),
     Io{L"set,ntrip/server/passwd,\"p\\\\w\"", 1, 1}, S(L"p\\w")},
    {L"ntrip.server.proxy.addr", {}, Io{L"print,ntrip/server/proxy/addr", 1, 1}, L"\"\"", S(L""), L"", S(L""),
     Io{L"set,ntrip/server/proxy/addr,\"proxy\"", 1, 1}, S(L"proxy")},
    {L"ntrip.server.proxy.port", {}, Io{L"print,ntrip/server/proxy/port", 1, 1}, L"8080", I(8080), L"", std::nullopt,
     Io{L"set,ntrip/server/proxy/port,0", 1, 1}, I(0)},
    {L"ntrip.server.protocol", {}, Io{L"print,ntrip/server/protocol", 1, 1}, L"http", I(1), L"ftp", I(0),
     Io{L"set,ntrip/server/protocol,udp", 1, 1}, I(3)},
    {L"ntrip.server.n.addr", ParamArg::Number(1), Io{L"print,/app/ntrip/server/1/addr", 1, 1}, L"\"c.example.org\"", S(L"c.example.org"), L"", S(L""),
     Io{L"set,/app/ntrip/server/1/addr,\"127.0.0.1\"", 1, 1}, S(L"127.0.0.1")},
    {L"ntrip.server.n.port", ParamArg::Number(2), Io{L"print,/app/ntrip/server/2/port", 1, 1}, L"2102", I(2102), L"x", std::nullopt,
     Io{L"set,/app/ntrip/server/2/port,80", 1, 1}, I(80)},
    {L"ntrip.server.n.mountpt.name", ParamArg::Number(2), Io{L"print,/app/ntrip/server/2/mountpt/name", 1, 1}, L"\"MP2\"", S(L"MP2"), L"", S(L""),
     Io{L"set,/app/ntrip/server/2/mountpt/name,\"MP\"", 1, 1}, S(L"MP")},
    {L"ntrip.server.n.mountpt.descr", ParamArg::Number(1), Io{L"print,/app/ntrip/server/1/mountpt/descr", 1, 1}, L"\"d\"", S(L"d"), L"", S(L""),
     Io{L"set,/app/ntrip/server/1/mountpt/descr,\"\"", 1, 1}, S(L"")},
    {L"ntrip.server.n.user", ParamArg::Number(1), Io{L"print,/app/ntrip/server/1/user", 1, 1}, L"\"u1\"", S(L"u1"), L"", S(L""),
     Io{L"set,/app/ntrip/server/1/user,\"u\"", 1, 1}, S(L"u")},
    {L"ntrip.server.n.passwd", ParamArg::Number(2), Io{L"print,/app/ntrip/server/2/passwd", 1, 1}, L"\"p2\"", S(L"p2"), L"", S(L""),
     Io{L"set,/app/ntrip/server/2/passwd,\"p\"", 1, 1}, S(L"p")},
    {L"ntrip.server.n.proxy.addr", ParamArg::Number(1), Io{L"print,/app/ntrip/server/1/proxy/addr", 1, 1}, L"\"\"", S(L""), L"", S(L""),
     Io{L"set,/app/ntrip/server/1/proxy/addr,\"px\"", 1, 1}, S(L"px")},
    {L"ntrip.server.n.proxy.port", ParamArg::Number(1), Io{L"print,/app/ntrip/server/1/proxy/port", 1, 1}, L"0", I(0), L"none", std::nullopt,
     Io{L"set,/app/ntrip/server/1/proxy/port,3128", 1, 1}, I(3128)},
    {L"ntrip.server.n.protocol", ParamArg::Number(2), Io{L"print,/app/ntrip/server/2/protocol", 1, 1}, L"auto", I(4), L"v3", I(0),
     Io{L"set,/app/ntrip/server/2/protocol,ntrip1", 1, 1}, I(0)},
    {L"ntrip.server.n.mode", ParamArg::Number(1), Io{L"print,/app/ntrip/server/1/mode", 1, 1}, L"on", true, L"server", std::nullopt,
     Io{L"set,/app/ntrip/server/1/mode,off", 1, 1}, false},
};
// clang-format on

}  // namespace ferrox::test
