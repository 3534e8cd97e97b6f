// The cases of the timing rows (pulse outputs, event inputs by channel letter, frequency input and
// oscillator) and of the power consumers and sounds: settings from the cache while it is on, the
// live status always asked afresh, enum texts outside the list read as the enum's fallback.
#pragma once

#include <optional>

#include "row_case.h"

namespace ferrox::test {

// clang-format off
inline const RowCase kSensorsCases[] = {
    {L"dev.pps.out", ParamArg::Letter(L'b'), Io{L"print,dev/pps/b/out", 1, 1}, L"on", true, L"1", std::nullopt,
     Io{L"set,dev/pps/b/out,off", 1, 1}, false},
    {L"dev.pps.per.ms", ParamArg::Letter(L'a'), Io{L"print,dev/pps/a/per/ms", 1, 1}, L"1000", I(1000), L"ms", std::nullopt,
     Io{L"set,dev/pps/a/per/ms,20", 1, 1}, I(20)},
    {L"dev.pps.offs.ms", ParamArg::Letter(L'a'), Io{L"print,dev/pps/a/offs/ms", 1, 1}, L"-2", I(-2), L"", std::nullopt,
     Io{L"set,dev/pps/a/offs/ms,-500000000", 1, 1}, I(-500000000)},
    {L"dev.pps.offs.ns", ParamArg::Letter(L'b'), Io{L"print,dev/pps/b/offs/ns", 1, 1}, L"499999", I(499999), L"x", std::nullopt,
     Io{L"set,dev/pps/b/offs/ns,-499999", 1, 1}, I(-499999)},
    {L"dev.pps.mper", ParamArg::Letter(L'a'), Io{L"print,dev/pps/a/mper", 1, 1}, L"0", I(0), L"none", std::nullopt,
     Io{L"set,dev/pps/a/mper,60000", 1, 1}, I(60000)},
    {L"dev.pps.tied", ParamArg::Letter(L'a'), Io{L"print,dev/pps/a/tied", 1, 1}, L"off", false, L"y", std::nullopt,
     Io{L"set,dev/pps/a/tied,on", 1, 1}, true},
    {L"dev.pps.edge", ParamArg::Letter(L'a'), Io{L"print,dev/pps/a/edge", 1, 1}, L"fall", I(1), L"both", I(0),
     Io{L"set,dev/pps/a/edge,rise", 1, 1}, I(0)},
    {L"dev.pps.time", ParamArg::Letter(L'b'), Io{L"print,dev/pps/b/time", 1, 1}, L"glo", I(3), L"tai", I(0),
     Io{L"set,dev/pps/b/time,utcsu", 1, 1}, I(1)},
    {L"dev.event.in", ParamArg::Letter(L'a'), Io{L"print,dev/event/a/in", 1, 1}, L"on", true, L"auto", std::nullopt,
     Io{L"set,dev/event/a/in,off", 1, 1}, false},
    {L"dev.event.tied", ParamArg::Letter(L'b'), Io{L"print,dev/event/b/tied", 1, 1}, L"off", false, L"2", std::nullopt,
     Io{L"set,dev/event/b/tied,on", 1, 1}, true},
    {L"dev.event.lock", ParamArg::Letter(L'a'), Io{L"print,dev/event/a/lock", 1, 1}, L"on", true, L"", std::nullopt,
     Io{L"set,dev/event/a/lock,on", 1, 1}, true},
    {L"dev.event.edge", ParamArg::Letter(L'b'), Io{L"print,dev/event/b/edge", 1, 1}, L"rise", I(0), L"up", I(0),
     Io{L"set,dev/event/b/edge,fall", 1, 1}, I(1)},
    {L"dev.event.time", ParamArg::Letter(L'a'), Io{L"print,dev/event/a/time", 1, 1}, L"gps", I(2), L"GPS", I(0),
     Io{L"set,dev/event/a/time,glo", 1, 1}, I(3)},
    {L"dev.event.locked", ParamArg::Letter(L'b'), Io{L"print,dev/event/b/locked", 0, 1}, L"on", true, L"wait", std::nullopt,
     std::nullopt, false},
    {L"frq.input", {}, Io{L"print,frq/input", 1, 1}, L"auto", I(3), L"gps", I(0), Io{L"set,frq/input,ext", 1, 1}, I(2)},
    {L"frq.ext", {}, Io{L"print,frq/ext", 1, 1}, L"10", I(10), L"ten", std::nullopt, Io{L"set,frq/ext,5", 1, 1}, I(5)},
    {L"frq.stat", {}, Io{L"print,frq/stat", 0, 1}, L"locked", I(2), L"lost", I(0), std::nullopt, I(0)},
    {L"frq.amp", {}, Io{L"print,frq/amp", 0, 1}, L"low", I(1), L"high", I(0), std::nullopt, I(0)},
    {L"osc.mode", {}, Io{L"print,osc/mode", 1, 1}, L"tied", I(2), L"on", I(0), Io{L"set,osc/mode,locked", 1, 1}, I(1)},
    {L"ins.elc.calib.mode", {}, Io{L"print,ins/elc/calib/mode", 0, 1}, L"compassA", I(2), L"tilt", I(0),
     Io{L"set,ins/elc/calib/mode,level", 0, 1}, I(3)},
    {L"ins.elc.calib.rtime", {}, Io{L"print,ins/elc/calib/rtime", 0, 1}, L"30s", I(30), L"soon", I(0), std::nullopt, I(0)},
    {L"ins.elc.calib.date.level", {}, Io{L"print,ins/elc/calib/date/level", 0, 1}, L"2026Y3M4D5h6m7s",
     S(L"2026Y3M4D5h6m7s"), L"", S(L""), std::nullopt, I(0)},
    {L"ins.elc.calib.date.compass", {}, Io{L"print,ins/elc/calib/date/compass", 0, 1}, L"2026-03-04 05:06:07",
     S(L"2026-03-04 05:06:07"), L"", S(L""), std::nullopt, I(0)},
    {L"ins.elc.calib.date.compassA", {}, Io{L"print,ins/elc/calib/date/compassA", 0, 1}, L"\"2026-03-04 05:06:07\"",
     S(L"2026-03-04 05:06:07"), L"", S(L""), std::nullopt, I(0)},
    {L"ins.elc.calib.need", {}, Io{L"print,ins/elc/calib/need", 0, 1}, L"{y,n,y}", S(L"{y,n,y}"), L"", S(L""),
     std::nullopt, I(0)},
    {L"pwr.pb.cell.mode", {}, Io{L"print,pwr/pb/cell/mode", 1, 1}, L"on", true, L"2", std::nullopt,
     Io{L"set,pwr/pb/cell/mode,off", 1, 1}, false},
    {L"pwr.pb.wifi.mode", {}, Io{L"print,pwr/pb/wifi/mode", 1, 1}, L"OFF", false, L"2", std::nullopt,
     Io{L"set,pwr/pb/wifi/mode,on", 1, 1}, true},
    {L"pwr.pb.bt.mode", {}, Io{L"print,pwr/pb/bt/mode", 1, 1}, L"on", true, L"", std::nullopt,
     Io{L"set,pwr/pb/bt/mode,off", 1, 1}, false},
    {L"pwr.charge.bat", {}, Io{L"print,pwr/charge/bat", 1, 1}, L"ab", I(4), L"c", I(1),
     Io{L"set,pwr/charge/bat,a", 1, 1}, I(2)},
    {L"pwr.switch", ParamArg::Number(10), Io{L"print,pwr/switch/10", 1, 1}, L"always", I(2), L"on", I(0),
     Io{L"set,pwr/switch/10,y", 1, 1}, I(1)},
    {L"ext.powerup.mode", {}, Io{L"print,/ext/powerup/mode", 1, 1}, L"on", true, L"yes", std::nullopt,
     Io{L"set,/ext/powerup/mode,off", 1, 1}, false},
    {L"ext.audio.vol.n", ParamArg::Number(4), Io{L"print,/ext/audio/vol/4", 0, 1}, L"3", I(3), L"loud", std::nullopt,
     Io{L"set,/ext/audio/vol/4,7", 0, 1}, I(7)},
    {L"ext.audio.play", ParamArg::Number(11), std::nullopt, L"", false, L"", std::nullopt,
     Io{L"set,/ext/audio/play/11,on", 0, 1}, true},
};
// clang-format on

}  // namespace ferrox::test
