// The cases of the receiver logs' rows: a log's rows named by its file port and written with the
// port's letter, texts quoted where the receiver wants them quoted (the set name bare), table
// values outside their tables read as the first row.
#pragma once

#include <optional>

#include "row_case.h"

namespace ferrox::test {

// File port argument for rows whose expected commands carry the letter b. Where the letter stands
// depends on the row: log.rinex has it in the middle, log/b/rinex, while cmd.create.pre ends in
// it, cmd/create/pre/b. Another code here would need another letter in both the read and the write
// command of each row that uses it. Rows such as log.rot.mode and button.file pass {} instead, and
// their paths have no letter.
inline const ParamArg kFileB{corvel::zqv::EDev(1201)};
// 1225 lies 24 above 1201 just as z lies 24 letters after b, so log.sc.period checks that letters
// follow the codes in step. In the table below, an odd reply ends in one of two ways for numbers:
// "hourly" gives log.rot.sc.period no value (std::nullopt), while "noon" gives log.rot.sc.phase 0.
// Rows with a text table hold positions: log.rinex reads 3.05 as 9 and writes 2 as 2.11. Letter
// case counts there, so "Dyn" reads as 0 though "dyn" is 1, whereas the flag log.rot.mode takes
// "ON".
inline const ParamArg kFileZ{corvel::zqv::EDev(1225)};

// clang-format off
inline const RowCase kLoggingCases[] = {
    {L"cmd.create.pre", kFileB, Io{L"print,cmd/create/pre/b", 1, 1}, L"\"site\"", S(L"site"), L"", S(L""),
     Io{L"set,cmd/create/pre/b,\"a\\\"b\"", 1, 1}, S(L"a\"b")},
    {L"log.sc.period", kFileZ, Io{L"print,log/z/sc/period", 1, 1}, L"0.5", 0.5, L"fast", std::nullopt,
     Io{L"set,log/z/sc/period,1.000000", 1, 1}, 1.0},
    {L"log.rot.mul", kFileB, Io{L"print,log/b/rot/mul", 1, 1}, L"24", I(24), L"x", std::nullopt,
     Io{L"set,log/b/rot/mul,3", 1, 1}, I(3)},
    {L"log.rinex", kFileB, Io{L"print,log/b/rinex", 1, 1}, L"3.05", I(9), L"4.00", I(0),
     Io{L"set,log/b/rinex,2.11", 1, 1}, I(2)},
    {L"log.msgset", kFileB, Io{L"print,log/b/msgset", 1, 1}, L"def2", S(L"def2"), L"", S(L""),
     Io{L"set,log/b/msgset,def", 1, 1}, S(L"def")},
    {L"log.dev", kFileB, Io{L"print,log/b/dev", 1, 1}, L"c", I(2), L"e", I(0),
     Io{L"set,log/b/dev,auto", 1, 1}, I(0)},
    {L"log.path", kFileB, Io{L"print,log/b/path", 1, 1}, L"\"2023/site\"", S(L"2023/site"), L"", S(L""),
     Io{L"set,log/b/path,\"a/b\"", 1, 1}, S(L"a/b")},
    {L"log.quota.size", kFileB, Io{L"print,log/b/quota/size", 1, 1}, L"4096", I(4096), L"big", std::nullopt,
     Io{L"set,log/b/quota/size,0", 1, 1}, I(0)},
    {L"log.quota.num", kFileB, Io{L"print,log/b/quota/num", 1, 1}, L"6000", I(6000), L"", std::nullopt,
     Io{L"set,log/b/quota/num,3000", 1, 1}, I(3000)},
    {L"log.quota.time", kFileB, Io{L"print,log/b/quota/time", 1, 1}, L"48", I(48), L"-", std::nullopt,
     Io{L"set,log/b/quota/time,1", 1, 1}, I(1)},
    {L"log.imp", {}, Io{L"print,log/imp", 1, 1}, L"{y,n}", S(L"{y,n}"), L"", S(L""), std::nullopt, S(L"")},
    {L"log.rot.sc.period", {}, Io{L"print,log/rot/sc/period", 1, 1}, L"3600", I(3600), L"hourly", std::nullopt,
     Io{L"set,log/rot/sc/period,86400", 1, 1}, I(86400)},
    {L"log.rot.mode", {}, Io{L"print,log/rot/mode", 1, 1}, L"ON", true, L"maybe", std::nullopt,
     Io{L"set,log/rot/mode,off", 1, 1}, false},
    {L"log.rot.rmold", {}, Io{L"print,log/rot/rmold", 1, 1}, L"Off", false, L"y", std::nullopt,
     Io{L"set,log/rot/rmold,on", 1, 1}, true},
    {L"log.rot.sc.phase", {}, Io{L"print,log/rot/sc/phase", 1, 1}, L"-30", I(-30), L"noon", I(0),
     Io{L"set,log/rot/sc/phase,0", 1, 1}, I(0)},
    {L"log.rot.sc.count", {}, Io{L"print,log/rot/sc/count", 1, 1}, L"2147483647", I(2147483647), L"", I(0),
     Io{L"set,log/rot/sc/count,12", 1, 1}, I(12)},
    {L"log.rot.count", {}, Io{L"print,log/rot/count", 0, 1}, L"17", I(17), L"many", I(0), std::nullopt, I(0)},
    {L"log.rot.force", {}, std::nullopt, L"", false, L"", std::nullopt, Io{L"set,log/rot/force,on", 0, 1}, true},
    {L"button.action", {}, Io{L"print,button/action", 1, 1}, L"dyn", I(1), L"Dyn", I(0),
     Io{L"set,button/action,led", 1, 1}, I(0)},
    {L"button.dyn", {}, Io{L"print,button/dyn", 1, 1}, L"dynamic", I(1), L"kinematic", I(0),
     Io{L"set,button/dyn,dynamic", 1, 1}, I(1)},
    {L"button.auto", {}, Io{L"print,button/auto", 1, 1}, L"always", I(2), L"sometimes", I(0),
     Io{L"set,button/auto,on", 1, 1}, I(1)},
    {L"button.file", {}, Io{L"print,button/file", 1, 1}, L"\"site 1\"", S(L"site 1"), L"", S(L""),
     Io{L"set,button/file,\"a\\\"b\"", 1, 1}, S(L"a\"b")},
};
// clang-format on

}  // namespace ferrox::test
