// Every row of the mate's parameter table, driven through the generic accessor against a recording
// session: the exact command text, cache mode, flags and time-out of the read and the write, one
// sample reply converted, and one reply outside the row's values refused (or mapped to the
// row's fallback where the kind defines one).
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "fakes.h"
#include "rcvlib/zqv/text.h"
#include "row_case.h"
#include "bluetooth_row_cases.h"
#include "notif_row_cases.h"
#include "network_row_cases.h"
#include "sensors_row_cases.h"
#include "ntrip_row_cases.h"
#include "caster_row_cases.h"
#include "ntrip_server_row_cases.h"
#include "settings_row_cases.h"
#include "logging_row_cases.h"
#include "rinex_row_cases.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/mate/params.h"
#include "support/locale_guard.h"

namespace {

using corvel::CZqvReceiverMate;
using corvel::mate::ParamArg;
using corvel::mate::ParamValue;
using ferrox::test::FakeReceiver;
using ferrox::test::kDefaultTimeout;
using ferrox::test::Reply;
using ferrox::test::I;
using ferrox::test::Io;
using ferrox::test::RowCase;
using ferrox::test::S;

using corvel::zqv::DEV_SER_B;

// clang-format off
const RowCase kCases[] = {
    {L"cur.term", {}, Io{L"print,/cur/term", 2, 5}, L"/dev/ser/c", I(102), L"/dev/none", I(0), std::nullopt, I(0)},
    {L"rcv.ver.board", {}, Io{L"print,rcv/ver/board", 2, 5}, L"\"MBS_2.1\"", S(L"MBS_2.1"), L"", S(L""), std::nullopt, I(0)},
    {L"ext.rcv.ver.hw", {}, Io{L"print,/ext/rcv/ver/hw", 2, 5}, L"\"2.0\"", S(L"2.0"), L"", S(L""), std::nullopt, I(0)},
    {L"rcv.sn", {}, Io{L"print,rcv/sn", 0, 5}, L"\"SIM 00042\"", S(L"SIM 00042"), L"", S(L""), std::nullopt, I(0)},
    {L"rcv.model", {}, Io{L"print,rcv/model", 2, 5}, L" \"ARVEX_Q4\" ", S(L"ARVEX_Q4"), L"", S(L""), std::nullopt, I(0)},
    {L"port.rate", DEV_SER_B, Io{L"print,dev/ser/b/rate", 1, 1}, L"921600", I(13), L"1234", I(9),
     Io{L"set,dev/ser/b/rate,921600", 1, 1}, I(13)},
    {L"port.rtscts", DEV_SER_B, Io{L"print,dev/ser/b/rtscts", 1, 1}, L"ON", true, L"yes", std::nullopt,
     Io{L"set,dev/ser/b/rtscts,off", 1, 1}, false},
    {L"port.rts", DEV_SER_B, std::nullopt, L"", false, L"", std::nullopt, Io{L"set,dev/ser/b/rts,on", 0, 1}, true},
    {L"port.stops", DEV_SER_B, Io{L"print,dev/ser/b/stops", 1, 1}, L"2", I(1), L"3", I(0),
     Io{L"set,dev/ser/b/stops,2", 1, 1}, I(1)},
    {L"port.parity", DEV_SER_B, Io{L"print,dev/ser/b/parity", 1, 1}, L"E", I(2), L"X", I(0),
     Io{L"set,dev/ser/b/parity,S", 1, 1}, I(4)},
    {L"port.bits", DEV_SER_B, Io{L"print,dev/ser/b/bits", 1, 1}, L"7", I(2), L"9", I(3),
     Io{L"set,dev/ser/b/bits,5", 1, 1}, I(0)},
    {L"port.imode", DEV_SER_B, Io{L"print,dev/ser/b/imode", 1, 1}, L"echo", I(2), L"telnet", I(0),
     Io{L"set,dev/ser/b/imode,none", 1, 1}, I(0)},
    {L"port.eoff", DEV_SER_B, Io{L"print,dev/ser/b/eoff", 1, 1}, L"\"#EO\\\"F#\"", S(L"#EO\"F#"), L"", S(L""),
     Io{L"set,dev/ser/b/eoff,\"a\\\"b\\\\c\"", 1, 1}, S(L"a\"b\\c")},
    {L"port.echo", DEV_SER_B, Io{L"print,dev/ser/b/echo", 1, 1}, L"/dev/ser/a", I(100), L"/dev/none", I(0),
     Io{L"set,dev/ser/b/echo,/cur/term", 1, 1}, I(1)},
    {L"port.dup", DEV_SER_B, Io{L"print,dev/ser/b/dup", 1, 1}, L"/dev/tcp/c", I(302), L"/dev/none", I(0),
     Io{L"set,dev/ser/b/dup,/dev/null", 1, 1}, I(9999)},
    {L"port.ewrap", DEV_SER_B, Io{L"print,dev/ser/b/ewrap", 1, 1}, L"off", false, L"1", std::nullopt,
     Io{L"set,dev/ser/b/ewrap,on", 1, 1}, true},
    {L"port.wsize", DEV_SER_B, Io{L"print,dev/ser/b/wsize", 0, 1}, L"64", I(64), L"big", std::nullopt,
     Io{L"set,dev/ser/b/wsize,128", 0, 1}, I(128)},
    {L"port.tcpport", corvel::zqv::DEV_TCP_A, Io{L"print,net/tcp/a/port", 1, 1}, L"80", I(80), L"http", std::nullopt,
     Io{L"set,net/tcp/a/port,8080", 1, 1}, I(8080)},
    {L"port.noauth", corvel::zqv::DEV_TCP_Z, Io{L"print,net/tcp/z/noauth", 1, 1}, L"on", true, L"1", std::nullopt,
     Io{L"set,net/tcp/z/noauth,off", 1, 1}, false},
    {L"net.udp.port", {}, Io{L"print,net/udp/port", 1, 1}, L"5017", I(5017), L"", std::nullopt,
     Io{L"set,net/udp/port,65535", 1, 1}, I(65535)},
    {L"port.open", DEV_SER_B, Io{L"print,dev/ser/b/open", 0, 1}, L"on", true, L"", std::nullopt, std::nullopt, false},
    {L"pwr.cell", {}, Io{L"print,pwr/cell", 0, 1}, L"on", true, L"auto", std::nullopt, Io{L"set,pwr/cell,off", 0, 1}, false},
    {L"pwr.uhf", {}, Io{L"print,pwr/uhf", 0, 1}, L"off", false, L"onn", std::nullopt, Io{L"set,pwr/uhf,on", 0, 1}, true},
    {L"pwr.pb.vq.mode", {}, Io{L"print,pwr/pb/vq/mode", 0, 1}, L"on", true, L"2", std::nullopt,
     Io{L"set,pwr/pb/vq/mode,off", 0, 1}, false},
    {L"pwr.pb.r2.mode", {}, Io{L"print,pwr/pb/r2/mode", 1, 1}, L"off", false, L"2", std::nullopt,
     Io{L"set,pwr/pb/r2/mode,on", 1, 1}, true},
    {L"spc.ble.reset", {}, std::nullopt, L"", false, L"", std::nullopt, Io{L"set,spc/ble/reset,on", 0, 1}, true},
    {L"modem.port", ParamArg::Letter(L'b'), Io{L"print,modem/b/port", 0, 1}, L"/dev/ser/d", I(103), L"/dev/none", I(0),
     std::nullopt, I(0)},
    {L"modem.mode", ParamArg::Letter(L'a'), Io{L"print,modem/a/mode", 0, 1}, L"on", true, L"auto", std::nullopt,
     Io{L"set,modem/a/mode,off", 0, 1}, false},
    {L"modem.state", ParamArg::Letter(L'c'), Io{L"print,modem/c/state", 0, 1}, L"running", S(L"running"), L"",
     S(L""), std::nullopt, I(0)},
    {L"com.mode", ParamArg::Letter(L'd'), std::nullopt, L"", false, L"", std::nullopt,
     Io{L"set,com/d/mode,off", 0, 1}, false},
    {L"com.cur.state", ParamArg::Letter(L'a'), Io{L"print,com/a/cur/state", 0, 1}, L"\"stopped\"", S(L"stopped"),
     L"", S(L""), std::nullopt, I(0)},
    {L"com.id", ParamArg::Letter(L'a'), Io{L"print,com/a/id", 0, 1}, L"\"/dev/ser/a;R\\\"1@9600\"",
     S(L"/dev/ser/a;R\"1@9600"), L"", S(L""), Io{L"set,com/a/id,\"/dev/ser/b;X\\\"\"", 0, 1}, S(L"/dev/ser/b;X\"")},
    {L"com.clr", ParamArg::Letter(L'b'), std::nullopt, L"", false, L"", std::nullopt,
     Io{L"set,com/b/clr,y", 0, 1}, true},
    {L"com.var.value", ParamArg::LetterNumber(L'c', 7), Io{L"print,com/c/var/7/value", 0, 1}, L"\"57600\"",
     S(L"57600"), L"", S(L""), Io{L"set,com/c/var/7/value,\"a\\\"b\"", 0, 1}, S(L"a\"b")},
    {L"com.var.name", ParamArg::LetterNumber(L'd', 12), Io{L"print,com/d/var/12/name", 0, 1}, L"\"apn\"",
     S(L"apn"), L"", S(L""), Io{L"set,com/d/var/12/name,\"x\\\\y\"", 0, 1}, S(L"x\\y")},
    {L"com.cur.report", ParamArg::Letter(L'b'), Io{L"print,com/b/cur/report", 0, 1}, L"\"Online, 12 s\"",
     S(L"Online, 12 s"), L"", S(L""), std::nullopt, I(0)},
    {L"com.profile", ParamArg::Letter(L'c'), Io{L"print,com/c/profile", 0, 1}, L"\"GPRS\"", S(L"GPRS"), L"", S(L""),
     Io{L"set,com/c/profile,\"a\\\"b\"", 0, 1}, S(L"a\"b")},
    {L"com.cur.script", ParamArg::Letter(L'd'), Io{L"print,com/d/cur/script", 0, 1}, L"\"dial\"", S(L"dial"), L"",
     S(L""), std::nullopt, I(0)},
    {L"com.profiles", ParamArg::Letter(L'a'), Io{L"print,com/a/profiles", 0, 1}, L"{GPRS}", S(L"{GPRS}"), L"", S(L""),
     std::nullopt, I(0)},
    {L"com.scripts", ParamArg::Letter(L'b'), Io{L"print,com/b/scripts", 0, 1}, L"{dial}", S(L"{dial}"), L"", S(L""),
     std::nullopt, I(0)},
    {L"com.var.list", ParamArg::Letter(L'c'), Io{L"print,com/c/var:on", 0, 1}, L"{}", S(L"{}"), L"", S(L""),
     std::nullopt, I(0)},
    {L"pwr.charger", {}, Io{L"print,pwr/charger", 0, 1}, L"12.34", 12.34, L"n/a", std::nullopt, std::nullopt, I(0)},
    {L"pwr.board", {}, Io{L"print,pwr/board", 0, 1}, L"12.34", 12.34, L"n/a", std::nullopt, std::nullopt, I(0)},
    {L"pwr.ext", {}, Io{L"print,pwr/ext", 0, 1}, L"12.34", 12.34, L"n/a", std::nullopt, std::nullopt, I(0)},
    {L"pwr.extbat", {}, Io{L"print,pwr/extbat", 0, 1}, L"12.34", 12.34, L"n/a", std::nullopt, std::nullopt, I(0)},
    {L"pwr.bat.a", {}, Io{L"print,pwr/bat/a", 0, 1}, L"12.34", 12.34, L"n/a", std::nullopt, std::nullopt, I(0)},
    {L"pwr.bat.b", {}, Io{L"print,pwr/bat/b", 0, 1}, L"12.34", 12.34, L"n/a", std::nullopt, std::nullopt, I(0)},
    {L"dev.thermo.out", {}, Io{L"print,dev/thermo/out", 0, 5}, L"12.34", 12.34, L"n/a", std::nullopt, std::nullopt, I(0)},
    {L"pwr.pb.bat.a.cap", {}, Io{L"print,pwr/pb/bat/a/cap", 0, 1}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"pwr.pb.bat.b.cap", {}, Io{L"print,pwr/pb/bat/b/cap", 0, 1}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"pwr.charge.level", {}, Io{L"print,pwr/charge/level", 0, 1}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"mc.dozer.imu.fw_revision", {}, Io{L"print,mc/dozer/imu/fw_revision", 0, 1}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"mc.dozer.imu.pcb_revision", {}, Io{L"print,mc/dozer/imu/pcb_revision", 0, 1}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"mc.dozer.blade.imu.fw_revision", {}, Io{L"print,mc/dozer/blade/imu/fw_revision", 0, 1}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"mc.dozer.blade.imu.pcb_revision", {}, Io{L"print,mc/dozer/blade/imu/pcb_revision", 0, 1}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"mc.dozer.body.imu.fw_revision", {}, Io{L"print,mc/dozer/body/imu/fw_revision", 0, 1}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"mc.dozer.body.imu.pcb_revision", {}, Io{L"print,mc/dozer/body/imu/pcb_revision", 0, 1}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"mc.dozer.frame.imu.fw_revision", {}, Io{L"print,mc/dozer/frame/imu/fw_revision", 0, 1}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"mc.dozer.frame.imu.pcb_revision", {}, Io{L"print,mc/dozer/frame/imu/pcb_revision", 0, 1}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"user.id", {}, Io{L"print,UserID", 0, 1}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"rcv.mem", {}, Io{L"print,rcv/mem", 0, 1}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"dev.blk.a.free", {}, Io{L"print,dev/blk/a/free", 0, 5}, L"6442450944", I(6442450944), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"dev.blk.a.max_files", {}, Io{L"print,dev/blk/a/max_files", 0, 5}, L"512", I(512), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"pwr.pb.cpu.temp", {}, Io{L"print,pwr/pb/cpu/temp", 0, 5}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"dtp.maxbs", {}, Io{L"print,dtp/maxbs", 2, 1}, L"4096", I(4096), L"big", std::nullopt, std::nullopt, I(0)},
    {L"dev.blk.mount", ParamArg::Letter(L'c'), Io{L"print,dev/blk/c/mount", 0, 1}, L"mounting", I(2), L"busy", I(0),
     std::nullopt, I(0)},
    {L"dev.blk.a.size", {}, Io{L"print,dev/blk/a/size", 0, 5}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"dev.blk.a.block_size", {}, Io{L"print,/dev/blk/a&block_size", 0, 5}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"dev.blk.a.blocks", {}, Io{L"print,/dev/blk/a&blocks", 0, 5}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"cpu.frq", {}, Io{L"print,cpu/frq", 2, 5}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"rcv.ver.pow.hw", {}, Io{L"print,rcv/ver/pow/hw", 2, 5}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"rcv.ver.hw", {}, Io{L"print,rcv/ver/hw", 2, 5}, L"-3", I(-3), L"x1", std::nullopt, std::nullopt, I(0)},
    {L"app.os.build", {}, Io{L"print,/app/os/build", 0, 5}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"app.os.version", {}, Io{L"print,/app/os/version", 0, 5}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"rcv.ver.pow.fw", {}, Io{L"print,rcv/ver/pow/fw", 0, 5}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"rcv.ver.main", {}, Io{L"print,rcv/ver/main", 0, 5}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"rcv.id", {}, Io{L"print,rcv/id", 0, 5}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"rcv.ver.cell.imei", {}, Io{L"print,rcv/ver/cell/imei", 0, 1}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"rcv.ver.cell.fw", {}, Io{L"print,rcv/ver/cell/fw", 0, 1}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"rcv.uptime", {}, Io{L"print,rcv/uptime", 0, 1}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"load", {}, Io{L"print,load", 0, 1}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"dev.rtc.time", {}, Io{L"print,dev/rtc/time", 0, 1}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"time.utc", {}, Io{L"print,time/utc", 0, 1}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"dev.core.state", ParamArg::Number(3), Io{L"print,dev/core/3/state", 0, 1}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"dev.core.mode", ParamArg::Number(0), Io{L"print,dev/core/0/mode", 0, 1}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"rcv.ver.bootdata.cpu.timestamp", ParamArg::Number(1), Io{L"print,rcv/ver/bootdata/cpu/1/timestamp", 0, 1}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"rcv.bootdata.cpu.sha.value", ParamArg::Number(2), Io{L"print,rcv/bootdata/cpu/2/sha/value", 0, 1}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"rcv.ver.bootdata.cpu.hash", ParamArg::Number(3), Io{L"print,rcv/ver/bootdata/cpu/3/hash", 0, 1}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"rcv.ver.himu.sn", {}, Io{L"print,rcv/ver/himu/sn", 2, 1}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"rcv.ver.himu.hw", {}, Io{L"print,rcv/ver/himu/hw", 2, 1}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"rcv.ver.himu.fw", {}, Io{L"print,rcv/ver/himu/fw", 2, 1}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"ext.rcv.ver.main", {}, Io{L"print,/ext/rcv/ver/main", 2, 5}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"vps.dec.pac", {}, Io{L"print,vps/dec/pac", 2, 5}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"rcv.vendor", {}, Io{L"print,rcv/vendor", 2, 5}, L"\"a\\\\b\\\"c\"", S(L"a\\b\"c"), L"", S(L""), std::nullopt, I(0)},
    {L"dev.rtc.valid", {}, Io{L"print,dev/rtc/valid", 0, 1}, L"y", true, L"on", std::nullopt, std::nullopt, I(0)},
    {L"rcv.ver.bootdata.cpu.valid", ParamArg::Number(3), Io{L"print,rcv/ver/bootdata/cpu/3/valid", 0, 1}, L"y", true, L"on", std::nullopt, std::nullopt, I(0)},
    {L"lband.service", {}, Io{L"print,lband/service", 1, 1}, L"terra", I(2), L"none", I(0), Io{L"set,lband/service,omni", 1, 1}, I(1)},
    {L"hd.mode", {}, Io{L"print,hd/mode", 1, 1}, L"on", true, L"1", std::nullopt, Io{L"set,hd/mode,off", 1, 1}, false},
    {L"pos.hd.mode", {}, Io{L"print,pos/hd/mode", 1, 1}, L"off", false, L"yes", std::nullopt, Io{L"set,pos/hd/mode,off", 1, 1}, false},
    {L"lock.hd", {}, Io{L"print,lock/hd", 1, 1}, L"on", true, L"", std::nullopt, Io{L"set,lock/hd,off", 1, 1}, false},
    {L"ins.elc.mode", {}, Io{L"print,ins/elc/mode", 1, 1}, L"on", true, L"auto", std::nullopt,
     Io{L"set,ins/elc/mode,off", 1, 1}, false},
    {L"ref.avg.mode", {}, Io{L"print,ref/avg/mode", 0, 1}, L"off", false, L"2", std::nullopt, Io{L"set,ref/avg/mode,on", 0, 1}, true},
    {L"ant.rcv.dc", {}, Io{L"print,ant/rcv/dc", 0, 1}, L"overload", I(2), L"weird", I(0), std::nullopt, I(0)},
    {L"ant.hd.dc", {}, Io{L"print,ant/hd/dc", 0, 1}, L"nooverload", I(3), L"Normal", I(0), std::nullopt, I(0)},
    {L"ant.curinp", {}, Io{L"print,ant/curinp", 0, 1}, L"ext", I(1), L"both", I(2), std::nullopt, I(0)},
    {L"pos.mode.cur", {}, Io{L"print,pos/mode/cur", 1, 1}, L"pr", I(5), L"PR", I(0), Io{L"set,pos/mode/cur,sp", 1, 1}, I(9)},
    {L"rover.mode", {}, Io{L"print,rover/mode", 1, 1}, L"{off,on}", S(L"{off,on}"), L"", S(L""), std::nullopt, I(0)},
    {L"out.elm", DEV_SER_B, Io{L"print,out/elm/dev/ser/b", 1, 1}, L"-90", I(-90), L"low", std::nullopt,
     Io{L"set,out/elm/dev/ser/b,-90", 1, 1}, I(-90)},
    {L"ext.audio.vol", {}, std::nullopt, L"", I(0), L"", std::nullopt, Io{L"set,/ext/audio/vol,5", 0, 1}, I(5)},
    {L"bt.device.txpower", {}, Io{L"print,bt/device/txpower", 0, 1}, L"{20,4}", S(L"{20,4}"), L"", S(L""),
     std::nullopt, I(0)},
    {L"spc.bttxpwr", {}, std::nullopt, L"", S(L""), L"", std::nullopt, Io{L"set,spc/bttxpwr,{10,0}", 0, 1}, S(L"{10,0}")},
    {L"modem.pin", {}, Io{L"print,modem/pin", 1, 1}, L"\"12\\\"4\"", S(L"12\"4"), L"", S(L""),
     Io{L"set,modem/pin,\"1\\\"34\"", 1, 1}, S(L"1\"34")},
    {L"ppp.sim", {}, Io{L"print,ppp/sim", 0, 1}, L"2", I(2), L"none", std::nullopt, Io{L"set,ppp/sim,1", 0, 1}, I(1)},
    {L"ppp.sim1", {}, Io{L"print,ppp/sim1", 0, 1}, L"ON", true, L"yes", std::nullopt, std::nullopt, false},
    {L"ppp.sim2", {}, Io{L"print,ppp/sim2", 0, 1}, L"off", false, L"1", std::nullopt, std::nullopt, false},
    {L"ins.elc.level.range", {}, Io{L"print,ins/elc/level/range", 1, 1}, L"30deg", I(30), L"wide", I(0),
     Io{L"set,ins/elc/level/range,45", 1, 1}, I(45)},
    {L"pos.rtk.kelda.distval", {}, Io{L"print,pos/rtk/kelda/distval", 0, 1}, L"1.2345", 1.2345, L"n/a", std::nullopt, std::nullopt, I(0)},
    {L"net.ftppush.logging", {}, Io{L"print,net/ftppush/logging", 1, 1}, L"multi", I(2), L"maybe", I(0),
     Io{L"set,net/ftppush/logging,y", 1, 1}, I(1)},
    {L"net.ftppush.path", {}, Io{L"print,net/ftppush/path", 1, 1}, L"\"/up\"", S(L"/up"), L"", S(L""),
     Io{L"set,net/ftppush/path,\"a\\\"b\\\\c\"", 1, 1}, S(L"a\"b\\c")},
    {L"net.ftppush.addr", {}, Io{L"print,net/ftppush/addr", 1, 1}, L"\"10.0.0.1\"", S(L"10.0.0.1"), L"", S(L""),
     Io{L"set,net/ftppush/addr,\"\"", 1, 1}, S(L"")},
    {L"net.ftppush.login", {}, Io{L"print,net/ftppush/login", 1, 1}, L"\"surveyor\"", S(L"surveyor"), L"", S(L""),
     Io{L"set,net/ftppush/login,\"a\\\"b\\\\c\"", 1, 1}, S(L"a\"b\\c")},
    {L"net.ftppush.passwd", {}, Io{L"print,net/ftppush/passwd", 1, 1}, L"\"s3cret\"", S(L"s3cret"), L"", S(L""),
     Io{L"set,net/ftppush/passwd,\"p\\\"w\"", 1, 1}, S(L"p\"w")},
    {L"net.ftppush.error", {}, Io{L"print,net/ftppush/error", 0, 1}, L"-3", S(L"-3"), L"", S(L""), std::nullopt, I(0)},
    {L"rinex.start", {}, Io{L"print,rinex/start", 1, 1}, L"off", false, L"2", std::nullopt,
     Io{L"set,rinex/start,on", 1, 1}, true},
    {L"dev.blk.ms.fs.mount", {}, Io{L"print,dev/blk/ms/fs/mount", 0, 1}, L"on", true, L"busy", std::nullopt, std::nullopt, false},
    {L"dev.blk.a.removed", {}, Io{L"print,dev/blk/a/removed", 0, 1}, L"on", true, L"2", std::nullopt,
     Io{L"set,dev/blk/a/removed,off", 0, 1}, false},
    {L"dev.blk.a.files", {}, Io{L"print,dev/blk/a/files", 0, 1}, L"12", I(12), L"many", std::nullopt, std::nullopt, I(0)},
    {L"dev.blk.check.start", ParamArg::Letter(L'b'), Io{L"print,dev/blk/b/check/start", 0, 1}, L"off", false, L"1",
     std::nullopt, Io{L"set,dev/blk/b/check/start,on", 0, 1}, true},
    {L"dev.blk.check.auto", ParamArg::Letter(L'c'), Io{L"print,dev/blk/c/check/auto", 0, 1}, L"on", true, L"auto",
     std::nullopt, Io{L"set,dev/blk/c/check/auto,off", 0, 1}, false},
    {L"dev.blk.cur.mode", {}, Io{L"print,dev/blk/cur/mode", 0, 1}, L"c", I(2), L"e", I(0),
     Io{L"set,dev/blk/cur/mode,auto", 0, 1}, I(9)},
    {L"dev.blk.ms.active", {}, Io{L"print,dev/blk/ms/active", 0, 1}, L"on", true, L"yes", std::nullopt,
     Io{L"set,dev/blk/ms/active,off", 0, 1}, false},
    {L"dev.blk.ms.overwrite", {}, Io{L"print,dev/blk/ms/overwrite", 0, 1}, L"off", false, L"", std::nullopt,
     Io{L"set,dev/blk/ms/overwrite,on", 0, 1}, true},
    {L"dev.blk.ms.autocopy", {}, Io{L"print,dev/blk/ms/autocopy", 0, 1}, L"on", true, L"2", std::nullopt,
     Io{L"set,dev/blk/ms/autocopy,on", 0, 1}, true},
    {L"dev.blk.ms.autodownload", {}, Io{L"print,dev/blk/ms/autodownload", 0, 1}, L"off", false, L"no", std::nullopt,
     Io{L"set,dev/blk/ms/autodownload,off", 0, 1}, false},
    {L"dev.blk.ms.hw.manufacturer", {}, Io{L"print,dev/blk/ms/hw/manufacturer", 0, 1}, L"\"Kel \\\"A\\\"\"",
     S(L"Kel \"A\""), L"", S(L""), std::nullopt, S(L"")},
    {L"dev.blk.ms.hw.product", {}, Io{L"print,dev/blk/ms/hw/product", 0, 1}, L"\"Stick 32\"", S(L"Stick 32"), L"",
     S(L""), std::nullopt, S(L"")},
    {L"dev.blk.ms.hw.version", {}, Io{L"print,dev/blk/ms/hw/version", 0, 1}, L"\"2.10\"", S(L"2.10"), L"", S(L""),
     std::nullopt, S(L"")},
    {L"dev.blk.ms.hw.sn", {}, Io{L"print,dev/blk/ms/hw/sn", 0, 1}, L"\"0A1B\"", S(L"0A1B"), L"", S(L""), std::nullopt,
     S(L"")},
    {L"dev.blk.ms.hw.model", {}, Io{L"print,dev/blk/ms/hw/model", 0, 1}, L"\"M1\"", S(L"M1"), L"", S(L""),
     std::nullopt, S(L"")},
    {L"dev.blk.ms.hw.type", {}, Io{L"print,dev/blk/ms/hw/type", 0, 1}, L"\"flash\"", S(L"flash"), L"", S(L""),
     std::nullopt, S(L"")},
    {L"dev.blk.ms.hw.firmware", {}, Io{L"print,dev/blk/ms/hw/firmware", 0, 1}, L"\"1.0\"", S(L"1.0"), L"", S(L""),
     std::nullopt, S(L"")},
    {L"dev.blk.ms.fs.state", {}, Io{L"print,dev/blk/ms/fs/state", 0, 1}, L"on", true, L"ok", std::nullopt,
     std::nullopt, false},
    {L"dev.blk.ms.fs.wp", {}, Io{L"print,dev/blk/ms/fs/wp", 0, 1}, L"off", false, L"ro", std::nullopt, std::nullopt,
     false},
    {L"dev.blk.ms.fs.type", {}, Io{L"print,dev/blk/ms/fs/type", 0, 1}, L"\"FAT32\"", S(L"FAT32"), L"", S(L""),
     std::nullopt, S(L"")},
    {L"dev.blk.ms.fs.size", {}, Io{L"print,dev/blk/ms/fs/size", 0, 1}, L"31250000", I(31250000), L"big", std::nullopt,
     std::nullopt, I(0)},
    {L"dev.blk.ms.fs.free", {}, Io{L"print,dev/blk/ms/fs/free", 0, 1}, L"4194305", I(4194305), L"", std::nullopt,
     std::nullopt, I(0)},
};
// clang-format on

// The landed areas' cases and those of the satellites and tracking settings, which the pty test
// drives through the simulated receiver as well.
const std::vector<RowCase>& AllCases() {
  // Built once, on the first call, and then shared by the tests as a constant list. A new area's
  // table must be appended here as well: without it the keys of its rows are missing from the
  // cases, and the test that compares rows with cases fails.
  static const std::vector<RowCase> all = [] {
    // Cases are filled by position: key, argument, read command, good reply and its value, bad
    // reply and its fallback, write command and the value written. For port.rate the reply 921600
    // reads as 13 and the unknown 1234 falls back to 9. An empty read marks a write-only row, an
    // empty write a read-only one, and an empty fallback says that the bad reply must be refused.
    std::vector<RowCase> cases(std::begin(kCases), std::end(kCases));
    cases.insert(cases.end(), std::begin(ferrox::test::kSettingsCases), std::end(ferrox::test::kSettingsCases));
    cases.insert(cases.end(), std::begin(ferrox::test::kReferenceCases), std::end(ferrox::test::kReferenceCases));
    cases.insert(cases.end(), std::begin(ferrox::test::kNotifCases), std::end(ferrox::test::kNotifCases));
    cases.insert(cases.end(), std::begin(ferrox::test::kNetworkCases), std::end(ferrox::test::kNetworkCases));
    cases.insert(cases.end(), std::begin(ferrox::test::kBluetoothCases), std::end(ferrox::test::kBluetoothCases));
    cases.insert(cases.end(), std::begin(ferrox::test::kSensorsCases), std::end(ferrox::test::kSensorsCases));
    cases.insert(cases.end(), std::begin(ferrox::test::kNtripCases), std::end(ferrox::test::kNtripCases));
    cases.insert(cases.end(), std::begin(ferrox::test::kNtripServerCases), std::end(ferrox::test::kNtripServerCases));
    cases.insert(cases.end(), std::begin(ferrox::test::kLoggingCases), std::end(ferrox::test::kLoggingCases));
    cases.insert(cases.end(), std::begin(ferrox::test::kCasterCases), std::end(ferrox::test::kCasterCases));
    cases.insert(cases.end(), std::begin(ferrox::test::kRinexCases), std::end(ferrox::test::kRinexCases));
    return cases;
  }();
  return all;
}

// The test framework's messages take narrow text, so the wide key is converted to UTF-8 for traces
// and failures.
std::string AccessorTableName(const wchar_t* key) {
  return pellard::ustring(key).toUtf8();
}

// Gives 0 for an exception that carries no Windows error code, so a comparison with 87 fails both
// on a wrong code and on a wrong exception type.
std::uint32_t CodeOf(const pellard::CStdException& e) {
  const auto* win = dynamic_cast<const pellard::CWinException*>(&e);
  return win ? win->GetErrorCode() : 0;
}

// The mate under test and the test itself share one fake receiver. What the mate sends is recorded
// in the receiver's session, where the test reads it back, and the script set on that session
// supplies the replies. Each test gets a new pair, so no script or record passes from one test to
// another.
class AccessorTable : public ::testing::Test {
 protected:
  // Must stay declared before mate: members are initialized in the order of their declaration, and
  // mate is built from this pointer.
  std::shared_ptr<FakeReceiver> receiver = std::make_shared<FakeReceiver>();
  CZqvReceiverMate mate{receiver};
};

// Comparing the two key sets catches both directions: a row added to the table without a case, and
// a case left behind after its row was removed or renamed. The other tests walk the cases only, so
// this one is what makes them cover the whole table.
TEST_F(AccessorTable, EveryRowHasItsCaseAndEveryCaseItsRow) {
  std::set<std::wstring> rows, cases;
  for (const corvel::mate::PARAM* row : corvel::mate::AllParams()) {
    // The set would swallow a repeated key silently, so the result of each insert is checked. As
    // an expectation and not an assertion, it names every duplicate in one run.
    EXPECT_TRUE(rows.insert(row->key).second) << "duplicate key " << AccessorTableName(row->key);
  }
  // Repeated keys are allowed here: one row may have several cases, for example with different
  // arguments.
  for (const RowCase& c : AllCases()) cases.insert(c.key);
  EXPECT_EQ(rows, cases);
}

// Each case goes through the generic accessor once, and three things are checked: the converted
// value, the number of commands sent, and the settings of that one command.
TEST_F(AccessorTable, ReadsSendTheRowsCommandAndConvertTheReply) {
  for (const RowCase& c : AllCases()) {
    SCOPED_TRACE(AccessorTableName(c.key));
    // The row is looked up by key, as the case holds no pointer to it. The pointer is dereferenced
    // below, so an unknown key has to stop the test here.
    const corvel::mate::PARAM* row = corvel::mate::FindParam(c.key);
    ASSERT_NE(row, nullptr);
    // Without this the commands of earlier cases would still be recorded, and the check for
    // exactly one command would fail from the second case on.
    receiver->session->Clear();
    // A write-only row such as port.rts has no read command. Asking for its value must throw error
    // 87, and must do so before anything reaches the session.
    if (!c.read) {
      try {
        mate.GetValue(*row, c.arg);
        ADD_FAILURE() << "a write-only row was read";
      } catch (const pellard::CWinException& e) {
        EXPECT_EQ(e.GetErrorCode(), 87u);
      }
      EXPECT_TRUE(receiver->session->Sent().empty());
      continue;
    }
    // The reply is the same whatever command arrives, so a right value says nothing about the
    // command; the text is checked separately below. The captured case is an element of the static
    // list and outlives the script.
    receiver->session->SetScript([&](const corvel::ISession::COMMAND&) { return Reply(c.reply); });
    EXPECT_EQ(mate.GetValue(*row, c.arg), c.value);
    const auto sent = receiver->session->Sent();
    // An assertion, as the lines below index the first entry. It also catches a read that asks
    // twice or is answered without any command.
    ASSERT_EQ(sent.size(), 1u);
    // The text shows that the argument was filled into the path: dev.core.state with the number 3
    // must send print,dev/core/3/state.
    EXPECT_EQ(sent[0].text, c.read->command);
    EXPECT_EQ(sent[0].cacheMode, c.read->cacheMode);
    EXPECT_EQ(sent[0].flags, c.read->flags);
    // Stands beside the exact comparison so that a case which itself lists flags without the
    // checksum bit fails too, instead of agreeing with an equally wrong row.
    EXPECT_TRUE(sent[0].flags & corvel::ISession::FLAG_CHECKSUM);
    // A time-out of 0 in a case means the session's default and is not a time-out of no length.
    // Only a row that sets its own needs a number in its case.
    EXPECT_EQ(sent[0].timeout, c.read->timeout ? c.read->timeout : kDefaultTimeout);
    // The keep time and the notice are the same for all reads, so they are checked as fixed values
    // and have no place in the cases.
    EXPECT_EQ(sent[0].keepTime, 10000u);
    EXPECT_TRUE(sent[0].notice);
  }
}

// What an unexpected reply does depends on the row's kind. With port.parity the letter X gives the
// fallback 0, while port.rtscts refuses the word yes with an exception. A change of kind in the
// table therefore shows up here even if the good reply still converts.
TEST_F(AccessorTable, RepliesOutsideTheValuesAreRefusedOrFallBack) {
  for (const RowCase& c : AllCases()) {
    // Write-only rows take no reply, so there is nothing to refuse.
    if (!c.read) continue;
    SCOPED_TRACE(AccessorTableName(c.key));
    const corvel::mate::PARAM* row = corvel::mate::FindParam(c.key);
    // The record of sent commands is not cleared, since this test looks at results and exceptions
    // only.
    receiver->session->SetScript([&](const corvel::ISession::COMMAND&) { return Reply(c.bad); });
    // For most text rows the bad reply is an empty one, and their fallback is the empty text: for
    // them an empty reply is a value and no error.
    if (c.badValue) {
      EXPECT_EQ(mate.GetValue(*row, c.arg), *c.badValue);
      continue;
    }
    // The refusal must look like an error reply about the command that was sent. The exception
    // carries a fixed reply text and not what the receiver answered, together with the device and
    // the exact command, so a handler can report it in the same way.
    try {
      mate.GetValue(*row, c.arg);
      // This records a failure without throwing, so the loop goes on and the remaining rows are
      // still tried.
      ADD_FAILURE() << "the reply \"" << pellard::ustring(c.bad).toUtf8() << "\" was taken";
    } catch (const pellard::CCommException& e) {
      EXPECT_EQ(e.GetReply(), L"{2,,value out of range}");
      EXPECT_EQ(e.GetDevice(), L"Receiver");
      EXPECT_EQ(e.GetCommand(), c.read->command);
    }
  }
}

// The mirror of the read test: the value in the case is encoded, and the resulting command is
// compared as text. The written value often differs from the one read, so a case covers two values
// of its row.
TEST_F(AccessorTable, WritesSendTheRowsCommand) {
  for (const RowCase& c : AllCases()) {
    SCOPED_TRACE(AccessorTableName(c.key));
    const corvel::mate::PARAM* row = corvel::mate::FindParam(c.key);
    // Only this case's command may be in the record when its size and first entry are checked.
    receiver->session->Clear();
    // No reply is prepared, since the test checks nothing that a write gives back.
    receiver->session->SetScript({});
    // A read-only row gets the case's good read value, not its written one, which is just a filler
    // in such cases. The value thus fits the row's kind, and the refusal can only come from the
    // missing write command.
    if (!c.write) {
      try {
        mate.SetValue(*row, c.arg, c.value);
        // The base class is caught here and CodeOf picks out the code, so an exception of another
        // kind shows up as 0 instead of 87.
        ADD_FAILURE() << "a read-only row was written";
      } catch (const pellard::CStdException& e) {
        EXPECT_EQ(CodeOf(e), 87u);
      }
      // The refusal must come before sending; a command that went out and then failed would be
      // recorded here.
      EXPECT_TRUE(receiver->session->Sent().empty());
      continue;
    }
    mate.SetValue(*row, c.arg, c.written);
    const auto sent = receiver->session->Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Quoting is part of the expected text. For port.eoff the value a"b\c goes out in quotes, with
    // a backslash before its quote and another before its backslash.
    EXPECT_EQ(sent[0].text, c.write->command);
    EXPECT_EQ(sent[0].cacheMode, c.write->cacheMode);
    EXPECT_EQ(sent[0].flags, c.write->flags);
    // Writes are held to the default time-out for all rows, even where the read of the same row
    // has its own.
    EXPECT_EQ(sent[0].timeout, kDefaultTimeout);
  }
}

// The named members must end in the same commands as their rows in the table, for reads and for
// writes. Only a sample is tried here, since the rows themselves are covered by the tests above.
TEST_F(AccessorTable, NamedMembersAreTheRows) {
  // Unlike the scripts above, this one answers by command text. A member that asks for the wrong
  // parameter gets an empty reply and so cannot return the port or rate expected of it.
  receiver->session->SetScript([](const corvel::ISession::COMMAND& c) {
    if (c.text == L"print,dev/ser/b/rate") return Reply(L"57600");
    if (c.text == L"print,dev/ser/b/echo") return Reply(L"/dev/ser/d");
    if (c.text == L"print,/cur/term") return Reply(L"/dev/ser/a");
    return Reply(L"");
  });
  EXPECT_EQ(mate.GetPortRate(DEV_SER_B).Get(), corvel::zqv::BAUD_57600);
  EXPECT_EQ(mate.GetPortEcho(DEV_SER_B), corvel::zqv::DEV_SER_D);
  EXPECT_EQ(mate.GetTerminalPort(), corvel::zqv::DEV_SER_A);
  // CUR_TERM stands in the path as cur/term, where a numbered port would give dev/ser/b and the
  // like.
  mate.SetPortInputMode(corvel::zqv::CUR_TERM, corvel::zqv::IMode::echo);
  mate.SetPortEchoOff(static_cast<corvel::zqv::EDev>(4711), L"#EOFF#");  // not a port: dev/null
  mate.SetUhfPower(true);
  const auto texts = receiver->session->Texts();
  // Three reads come first and three writes after them, so the writes are entries 3 to 5. The size
  // is asserted because those entries are indexed.
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[3], L"set,cur/term/imode,echo");
  EXPECT_EQ(texts[4], L"set,dev/null/eoff,\"#EOFF#\"");
  EXPECT_EQ(texts[5], L"set,pwr/uhf,on");
}

// The argument kinds and value kinds the table offers later rows, on rows of the test's own.
TEST(ParamRows, ArgumentKindsFillThePattern) {
  using corvel::mate::ArgKind;
  using corvel::mate::PARAM;
  // These rows live in the test alone and are not part of the parameter table. BuildPath needs
  // just the path pattern and the argument kind, so the other fields keep their defaults.
  PARAM letter;
  letter.path = L"log/%c/rot/mul";
  // This kind takes a port and puts only its letter into the path, whereas PortPath below puts in
  // the port's whole path.
  letter.arg = ArgKind::PortLetter;
  PARAM channel;
  channel.path = L"dev/pps/%c/out";
  // Here the caller gives the letter itself, with no port involved.
  channel.arg = ArgKind::Channel;
  PARAM index;
  index.path = L"ref/avg/list/pnts/%02d/name";
  index.arg = ArgKind::Index;
  PARAM port;
  // The pattern ends in the port's path, which is filled in without a leading slash: port 4711 is
  // unknown and gives out/elm/dev/null.
  port.path = L"out/elm/%ls";
  port.arg = ArgKind::PortPath;
  // Port 1202 gives c, just as 102 is /dev/ser/c in the cases above: the last two digits count
  // from 00 for a.
  EXPECT_EQ(corvel::mate::BuildPath(letter, corvel::zqv::EDev(1202)), L"log/c/rot/mul");
  // A port without a path does not fail; the letter falls back to a.
  EXPECT_EQ(corvel::mate::BuildPath(letter, corvel::zqv::DEV_THIS), L"log/a/rot/mul");  // no path
  EXPECT_EQ(corvel::mate::BuildPath(channel, ParamArg::Letter(L'b')), L"dev/pps/b/out");
  // The pattern's %02d pads the number to two digits, so 7 becomes 07.
  EXPECT_EQ(corvel::mate::BuildPath(index, ParamArg::Number(7)), L"ref/avg/list/pnts/07/name");
  EXPECT_EQ(corvel::mate::BuildPath(port, corvel::zqv::EDev(4711)), L"out/elm/dev/null");
  PARAM name;
  name.path = L"antdb/id/%ls/l1_arp";
  name.arg = ArgKind::Name;
  // Slashes and blanks in a name are kept as they are, so ARV/X 1 adds one more level to the path.
  EXPECT_EQ(corvel::mate::BuildPath(name, ParamArg::Name(L"ARV/X 1")), L"antdb/id/ARV/X 1/l1_arp");
  // A name typed by the user never adds or retags a command.
  for (const wchar_t* bad : {L"A,B", L"A;B", L"A\"B", L"A%B", L"A@B", L"A\nB"}) {
    // Each name has a single forbidden character between two harmless letters, so the failure
    // message shows which one got through. They are refused and not escaped, because the path part
    // of a command has no quoting.
    try {
      corvel::mate::BuildPath(name, ParamArg::Name(bad));
      ADD_FAILURE() << pellard::ustring(bad).toUtf8();
    } catch (const pellard::CWinException& e) {
      EXPECT_EQ(e.GetErrorCode(), 87u);
    }
  }
}

TEST(ParamRows, NumbersReadTheirLeadingValueAndRefuseOtherText) {
  using corvel::mate::DecodeValue;
  using corvel::mate::PARAM;
  using corvel::mate::ValueKind;
  // DecodeValue and EncodeValue need only the kind here, so path, argument and formats stay unset.
  PARAM integer;
  integer.kind = ValueKind::Integer;
  PARAM number;
  number.kind = ValueKind::Number;
  // A locale with a decimal comma shows that numbers are converted without regard to it. A
  // conversion that followed the locale would stop at the point in 1.5e3 and return 1 instead of
  // 1500.
  ferrox::test::CommaLocale comma;
  // If the locale cannot be set, the checks below would pass without proving anything about it, so
  // the test stops here.
  ASSERT_TRUE(comma.active());
  EXPECT_EQ(DecodeValue(integer, L"  -42 "), ParamValue(I(-42)));
  // Conversion takes the longest number at the start and ignores the rest, so 12dB reads as 12.
  // Text that does not begin with a number, like abc below, is refused.
  EXPECT_EQ(DecodeValue(integer, L"12dB"), ParamValue(I(12)));
  // The receiver may send a number in quotes; they are taken off before the conversion.
  EXPECT_EQ(DecodeValue(integer, L"\"5\""), ParamValue(I(5)));
  EXPECT_EQ(DecodeValue(number, L"1.5e3"), ParamValue(1500.0));
  EXPECT_EQ(DecodeValue(number, L"-0.25m"), ParamValue(-0.25));
  // Both ends of the 64-bit range must convert exactly. The negative end has no positive
  // counterpart, so code that reads the digits first and changes the sign afterwards would
  // overflow on it.
  EXPECT_EQ(DecodeValue(integer, L"9223372036854775807"), ParamValue(I(INT64_MAX)));
  EXPECT_EQ(DecodeValue(integer, L"-9223372036854775808"), ParamValue(I(INT64_MIN)));
  for (const wchar_t* bad : {L"", L"abc", L"-", L"9223372036854775808", L"184467440737095516160"}) {
    // Two of these texts are too large. The first is one above the maximum. The second is ten
    // times 2 to the 64th, which wraps to exactly 0 in 64-bit arithmetic, so a check for a
    // negative result alone would let it through. Both must be refused, not clamped.
    EXPECT_THROW(DecodeValue(integer, bad), pellard::CCommException) << pellard::ustring(bad).toUtf8();
  }
  for (const wchar_t* bad : {L"", L"e5", L".", L"+"}) {
    // Each text has a part of a number but no digit before the exponent, after the point or after
    // the sign.
    EXPECT_THROW(DecodeValue(number, bad), pellard::CCommException) << pellard::ustring(bad).toUtf8();
  }
  EXPECT_EQ(corvel::mate::EncodeValue(integer, I(-7)), L"-7");
  // Numbers are written with six decimals and a point, even under the comma locale that is still
  // active here. A comma would separate fields in the command.
  EXPECT_EQ(corvel::mate::EncodeValue(number, 2.5), L"2.500000");
  // A value of the wrong kind is the caller's error and not a bad reply, so it throws
  // CWinException where the decoding above throws CCommException.
  EXPECT_THROW(corvel::mate::EncodeValue(integer, S(L"x")), pellard::CWinException);
}

TEST(ParamRows, TextsAreWrittenSoTheReceiverReadsBackWhatWasMeant) {
  using corvel::mate::EncodeValue;
  using corvel::mate::PARAM;
  using corvel::mate::ValueKind;
  // A text row without a write format sends its value bare where it can, and puts it in quotes
  // only when the value needs them.
  PARAM bare;
  bare.kind = ValueKind::Text;
  PARAM quoted = bare;
  // This row differs from the bare one in its write format alone, which asks for quotes around
  // each value.
  quoted.writeFormat = corvel::mate::kQuoted;
  struct Case {
    const PARAM* row;
    const wchar_t* value;
    const wchar_t* written;
  };
  const Case cases[] = {
      {&bare, L"RTCM3", L"RTCM3"},
      {&bare, L"a\"b", L"\"a\\\"b\""},  // bare escapes would stay in the value
      {&bare, L"c:\\x", L"\"c:\\\\x\""},
      {&bare, L" padded\t", L"\" padded\t\""},  // a bare value loses the blanks at its ends
      {&quoted, L"My site", L"\"My site\""},
      {&quoted, L"a\"b\\", L"\"a\\\"b\\\\\""},
  };
  for (const Case& c : cases) {
    // The exact text is checked first, then the way back through UnquoteValue. Either alone would
    // miss something: a wrong form might still read back, and a right form is of no use if the
    // reader does not undo it.
    EXPECT_EQ(EncodeValue(*c.row, S(c.value)), c.written) << pellard::ustring(c.value).toUtf8();
    // What the receiver hands back reads as the value again.
    EXPECT_EQ(corvel::zqv::UnquoteValue(EncodeValue(*c.row, S(c.value))), c.value);
  }
  // A line end would start another command, a NUL would cut the value short.
  for (const std::wstring_view bad : {std::wstring_view(L"a\r\nset,/par/x,1"), std::wstring_view(L"line\n"),
                                      std::wstring_view(L"cut\0off", 7)}) {
    // The last text contains a NUL and is given with its length of 7. Without the length the view
    // would end at the NUL, leaving the valid text cut, and nothing would be refused.
    const corvel::mate::ParamValue value{pellard::ustring(bad)};
    EXPECT_THROW(EncodeValue(bare, value), pellard::CWinException);
    // Quotes do not help against these characters, so the quoted row must refuse them just as the
    // bare one does.
    EXPECT_THROW(EncodeValue(quoted, value), pellard::CWinException);
  }
}

}  // namespace
