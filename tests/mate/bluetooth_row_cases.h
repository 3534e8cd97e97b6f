// The cases of the Bluetooth rows: the three device trees, the long-range module's service,
// client and inquiry, and the extension board's module. Texts with quotes and backslashes, enum
// texts in the wrong letter case falling back, flags outside their pair refused.
#pragma once

#include <optional>

#include "row_case.h"

namespace ferrox::test {

// clang-format off
inline const RowCase kBluetoothCases[] = {
    {L"app.bt.device.mode", {}, Io{L"print,/app/bt/device/mode", 1, 1}, L"bcsp", I(1), L"BCSP", I(0),
     Io{L"set,/app/bt/device/mode,none", 1, 1}, I(0)},
    {L"app.bt.device.name", {}, Io{L"print,/app/bt/device/name", 1, 1}, L"\"base 1\"", S(L"base 1"), L"", S(L""),
     Io{L"set,/app/bt/device/name,\"a\\\"b\\\\\"", 1, 1}, S(L"a\"b\\")},
    {L"app.bt.device.pincode", {}, Io{L"print,/app/bt/device/pincode", 1, 1}, L"\"1234\"", S(L"1234"), L"", S(L""),
     Io{L"set,/app/bt/device/pincode,\"9\\\\9\"", 1, 1}, S(L"9\\9")},
    {L"app.bt.device.addr", {}, Io{L"print,/app/bt/device/addr", 1, 1}, L"00:11:22:AA:BB:CC", S(L"00:11:22:AA:BB:CC"),
     L"", S(L""), std::nullopt, S(L"")},
    {L"bts.device.mode", {}, Io{L"print,bts/device/mode", 1, 1}, L"none", I(0), L"on", I(0),
     Io{L"set,bts/device/mode,bcsp", 1, 1}, I(1)},
    {L"bts.device.name", {}, Io{L"print,bts/device/name", 1, 1}, L"\"rover\"", S(L"rover"), L"", S(L""),
     Io{L"set,bts/device/name,\"r\\\"2\"", 1, 1}, S(L"r\"2")},
    {L"bts.device.pincode", {}, Io{L"print,bts/device/pincode", 1, 1}, L"\"0000\"", S(L"0000"), L"", S(L""),
     Io{L"set,bts/device/pincode,\"12\"", 1, 1}, S(L"12")},
    {L"bts.device.addr", {}, Io{L"print,bts/device/addr", 1, 1}, L"\"00:0A:0B:0C:0D:0E\"", S(L"00:0A:0B:0C:0D:0E"),
     L"", S(L""), std::nullopt, S(L"")},
    {L"bt.device.name", {}, Io{L"print,bt/device/name", 1, 1}, L"\"long range\"", S(L"long range"), L"", S(L""),
     Io{L"set,bt/device/name,\"a b\"", 1, 1}, S(L"a b")},
    {L"bt.device.pincode", {}, Io{L"print,bt/device/pincode", 1, 1}, L"\"4711\"", S(L"4711"), L"", S(L""),
     Io{L"set,bt/device/pincode,\"\\\"\"", 1, 1}, S(L"\"")},
    {L"bt.device.addr", {}, Io{L"print,bt/device/addr", 1, 1}, L"00:11:22:33:44:55", S(L"00:11:22:33:44:55"), L"",
     S(L""), std::nullopt, S(L"")},
    {L"bt.svc.a.type", {}, Io{L"print,bt/svc/a/type", 1, 1}, L"sb", I(1), L"base", I(0),
     Io{L"set,bt/svc/a/type,sb", 1, 1}, I(1)},
    {L"bt.client.enable", {}, Io{L"print,bt/client/enable", 1, 1}, L"y", true, L"on", std::nullopt,
     Io{L"set,bt/client/enable,n", 1, 1}, false},
    {L"bt.client.addr", {}, Io{L"print,bt/client/addr", 1, 1}, L"\"00:11:22:AA:BB:CC\"", S(L"00:11:22:AA:BB:CC"), L"",
     S(L""), Io{L"set,bt/client/addr,\"00:11:22:AA:BB:CC\"", 1, 1}, S(L"00:11:22:AA:BB:CC")},
    {L"bt.client.mode", {}, Io{L"print,bt/client/mode", 1, 1}, L"ser", I(2), L"SER", I(0),
     Io{L"set,bt/client/mode,svc", 1, 1}, I(1)},
    {L"bt.client.pincode", {}, Io{L"print,bt/client/pincode", 1, 1}, L"\"1\\\\2\"", S(L"1\\2"), L"", S(L""),
     Io{L"set,bt/client/pincode,\"0000\"", 1, 1}, S(L"0000")},
    {L"bt.inquiry.timeout", {}, Io{L"print,bt/inquiry/timeout", 1, 1}, L"10", I(10), L"long", std::nullopt,
     std::nullopt, I(0)},
    {L"bt.inquiry.run", {}, std::nullopt, L"", false, L"", std::nullopt, Io{L"set,bt/inquiry/run,y", 0, 1}, true},
    {L"ext.bt.name", {}, Io{L"print,/ext/bt/name", 1, 1}, L"\"Velsk\"", S(L"Velsk"), L"", S(L""),
     Io{L"set,/ext/bt/name,\"a\\\"b\"", 1, 1}, S(L"a\"b")},
    {L"ext.bt.pincode", {}, Io{L"print,/ext/bt/pincode", 1, 1}, L"\"1234\"", S(L"1234"), L"", S(L""),
     Io{L"set,/ext/bt/pincode,\"a\\\\b\"", 1, 1}, S(L"a\\b")},
    {L"ext.bt.bdaddr", {}, Io{L"print,/ext/bt/bdaddr", 1, 1}, L"0001:02:030405", S(L"0001:02:030405"), L"", S(L""),
     std::nullopt, S(L"")},
    {L"ext.bt.ver.main", {}, Io{L"print,/ext/bt/ver/main", 2, 1}, L"\"3.1\"", S(L"3.1"), L"", S(L""), std::nullopt,
     S(L"")},
    {L"ext.bt.mux", {}, Io{L"print,/ext/bt/mux", 1, 1}, L"on", true, L"auto", std::nullopt,
     Io{L"set,/ext/bt/mux,off", 1, 1}, false},
    {L"ext.bt.power", {}, Io{L"print,/ext/bt/power", 1, 1}, L"off", false, L"y", std::nullopt,
     Io{L"set,/ext/bt/power,on", 1, 1}, true},
    {L"ext.bt.reset", {}, std::nullopt, L"", false, L"", std::nullopt, Io{L"set,/ext/bt/reset,yes", 0, 1}, true},
};
// clang-format on

}  // namespace ferrox::test
