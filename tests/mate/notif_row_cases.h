// The cases of the notifications sheet's rows: one per row, the account's texts with quotes and
// backslashes, the levels and methods outside their lists, a real threshold written "%f".
#pragma once

#include <optional>

#include "row_case.h"

namespace ferrox::test {

// clang-format off
inline const RowCase kNotifCases[] = {
    {L"notif.email.user", {}, Io{L"print,/app/notif/email/user", 1, 1}, L"\"a\\\"b\\\\\"", S(L"a\"b\\"), L"", S(L""),
     Io{L"set,/app/notif/email/user,\"a\\\"b\\\\\"", 1, 1}, S(L"a\"b\\")},
    {L"notif.email.password", {}, Io{L"print,/app/notif/email/password", 1, 1}, L"\"s3cret\"", S(L"s3cret"), L"", S(L""),
     Io{L"set,/app/notif/email/password,\"pw\"", 1, 1}, S(L"pw")},
    {L"notif.email.host", {}, Io{L"print,/app/notif/email/host", 1, 1}, L"\"smtp.example.org\"", S(L"smtp.example.org"),
     L"", S(L""), Io{L"set,/app/notif/email/host,\"mail\"", 1, 1}, S(L"mail")},
    {L"notif.email.port", {}, Io{L"print,/app/notif/email/port", 1, 1}, L"587", I(587), L"", std::nullopt,
     Io{L"set,/app/notif/email/port,65535", 1, 1}, I(65535)},
    {L"notif.email.auth", {}, Io{L"print,/app/notif/email/auth", 1, 1}, L"login", I(2), L"LOGIN", I(0),
     Io{L"set,/app/notif/email/auth,off", 1, 1}, I(7)},
    {L"notif.email.tls", {}, Io{L"print,/app/notif/email/tls", 1, 1}, L"on", true, L"maybe", std::nullopt,
     Io{L"set,/app/notif/email/tls,on", 1, 1}, true},
    {L"notif.email.starttls", {}, Io{L"print,/app/notif/email/starttls", 1, 1}, L"off", false, L"1", std::nullopt,
     Io{L"set,/app/notif/email/starttls,on", 1, 1}, true},
    {L"notif.sat.nmb.min", {}, Io{L"print,/app/notif/sat/nmb/min", 1, 1}, L"4", I(4), L"none", std::nullopt,
     Io{L"set,/app/notif/sat/nmb/min,15", 1, 1}, I(15)},
    {L"notif.bat.a.level.min", {}, Io{L"print,/app/notif/bat/a/level/min", 1, 1}, L"20", I(20), L"", std::nullopt,
     Io{L"set,/app/notif/bat/a/level/min,100", 1, 1}, I(100)},
    {L"notif.bat.b.level.min", {}, Io{L"print,/app/notif/bat/b/level/min", 1, 1}, L"20", I(20), L"", std::nullopt,
     Io{L"set,/app/notif/bat/b/level/min,0", 1, 1}, I(0)},
    {L"notif.storage.space.min", {}, Io{L"print,/app/notif/storage/space/min", 1, 1}, L"100", I(100), L"", std::nullopt,
     Io{L"set,/app/notif/storage/space/min,1000", 1, 1}, I(1000)},
    {L"notif.bat.a.level.period", {}, Io{L"print,/app/notif/bat/a/level/period", 1, 1}, L"2", I(2), L"", std::nullopt,
     Io{L"set,/app/notif/bat/a/level/period,0", 1, 1}, I(0)},
    {L"notif.bat.b.level.period", {}, Io{L"print,/app/notif/bat/b/level/period", 1, 1}, L"1", I(1), L"", std::nullopt,
     Io{L"set,/app/notif/bat/b/level/period,1", 1, 1}, I(1)},
    {L"notif.storage.space.period", {}, Io{L"print,/app/notif/storage/space/period", 1, 1}, L"0", I(0), L"", std::nullopt,
     Io{L"set,/app/notif/storage/space/period,2", 1, 1}, I(2)},
    {L"notif.pos.dist.max", {}, Io{L"print,/app/notif/pos/dist/max", 1, 1}, L"1000.5", 1000.5, L"far", std::nullopt,
     Io{L"set,/app/notif/pos/dist/max,1000.000000", 1, 1}, 1000.0},
    {L"notif.watcher.email", ParamArg::Number(1), Io{L"print,/app/notif/watchers/01/email", 1, 1}, L"\"a@b\"", S(L"a@b"),
     L"", S(L""), Io{L"set,/app/notif/watchers/01/email,\"\"", 1, 1}, S(L"")},
    {L"notif.watcher.level", ParamArg::Number(10), Io{L"print,/app/notif/watchers/10/level", 1, 1}, L"2", I(1), L"0", I(2),
     Io{L"set,/app/notif/watchers/10/level,1", 1, 1}, I(5)},
};
// clang-format on

}  // namespace ferrox::test
