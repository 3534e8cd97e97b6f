// The simulated receiver's wire over a real pty, through the SDK: a port's settings sent as one
// checked unit of several commands, error replies braced or bare, print with and without ":on",
// and a reply too long for a frame refused with its tag cut.
#include <gtest/gtest.h>

#include <algorithm>

#include "support_sim/plain_tree.h"
#include "corvel/IPortAddr.h"
#include "corvel/ISession.h"
#include "pellard/exception.h"
#include "rcvlib/zqv/tables.h"
#include "sdk_client.h"
#include "simrcv_process.h"
#include "simulator/lib/ptylink.h"
#include "simulator/lib/simreceiver.h"

namespace {

using ferrox::test::SdkClient;
using ferrox::test::WynClient;
using ferrox::test::WynFrame;

// The plain receiver: no extension board.
struct PtySim {
  ferrox::sim::CSimReceiver sim{ferrox::test::PlainTree()};
  ferrox::sim::CSimPtyLink link{sim};
};

TEST(SimWire, APortsSettingsAreOneCheckedUnitAndAllTakeEffect) {
  PtySim rig;
  SdkClient sdk(rig.link.SlavePath());
  pellard::DCB dcb{};
  dcb.DCBlength = pellard::DCB_LENGTH;
  dcb.BaudRate = 57600;
  dcb.ByteSize = 7;
  dcb.Parity = pellard::ODDPARITY;
  dcb.StopBits = pellard::TWOSTOPBITS;
  dcb.fOutxCtsFlow = 1;
  const std::size_t before = rig.sim.LogSize();
  sdk.mate->ApplyPortProperties(corvel::zqv::DEV_NULL, sdk.mate->GetPortProperties(corvel::zqv::DEV_SER_B, dcb, 115200));

  const struct {
    const wchar_t* path;
    const wchar_t* value;
  } expected[] = {
      {L"/par/dev/ser/b/rate", L"57600"}, {L"/par/dev/ser/b/rtscts", L"on"}, {L"/par/dev/ser/b/bits", L"7"},
      {L"/par/dev/ser/b/parity", L"O"},   {L"/par/dev/ser/b/stops", L"2"},
  };
  for (const auto& e : expected) EXPECT_EQ(rig.sim.GetValue(e.path).value_or(L"?"), e.value) << e.path;
  const auto log = rig.sim.GetLog();
  ASSERT_EQ(log.size() - before, 5u);
  for (std::size_t i = before; i < log.size(); ++i) {
    EXPECT_EQ(log[i].tag, log[before].tag) << "one tag for the unit";
    EXPECT_TRUE(log[i].hasChecksum && log[i].checksumOk) << "one checksum over the whole unit";
  }
}

TEST(SimWire, ErrorRepliesBracedByDefaultAndBareWhenAsked) {
  for (const bool bare : {false, true}) {
    SCOPED_TRACE(bare);
    PtySim rig;
    rig.sim.SetBareErrors(bare);
    SdkClient sdk(rig.link.SlavePath());
    try {
      sdk.mate->Execute(L"print,/par/nothing", corvel::ISession::CACHE_NEVER, 0, corvel::ISession::FLAG_CHECKSUM);
      ADD_FAILURE() << "no error";
    } catch (const pellard::CCommException& e) {
      EXPECT_EQ(e.GetReply(), bare ? L"wrong 1st parameter" : L"{2,,wrong 1st parameter}");
    }
    pellard::SYSTEMTIME time{};
    EXPECT_EQ(sdk.mate->GetFileInfo(L"missing.zqv", time, true), -1);
    EXPECT_FALSE(sdk.mate->IsParameterPresent(L"/par/nothing"));
  }
}

TEST(SimWire, PrintNamesValuesOnlyWithOn) {
  PtySim rig;
  WynClient client(corvel::IPort::CreateInstance(
      corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(rig.link.SlavePath()))));
  const struct {
    const char* command;
    const char* reply;
  } cases[] = {
      {"print,/par/pos/elev", "10"},
      {"print,/par/pos/elev:on", "elev=10"},
      {"print,/par/pos", "{rtk,10,30,\"Base 1\"}"},
      {"print,/par/pos:on", "{mode=rtk,elev=10,pdop=30,name=\"Base 1\"}"},
      {"print,out/cur/term:on", "a={}"},
  };
  int id = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string tag = "sgl?" + std::to_string(++id);
    client.Write("%" + tag + "%" + c.command + "\r\n");
    WynFrame frame;
    ASSERT_TRUE(client.Reply(tag, frame));
    EXPECT_EQ(frame.Id(), "RE");
    EXPECT_EQ(std::string(frame.payload.begin(), frame.payload.end()), "%" + tag + "%" + c.reply);
  }
}

TEST(SimWire, AReplyNoFrameCanHoldIsRefusedWithItsTagCut) {
  PtySim rig;
  WynClient client(corvel::IPort::CreateInstance(
      corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(rig.link.SlavePath()))));
  // "%tag%10" fills a frame at a tag of 4091 bytes.
  for (const std::size_t length : {4091u, 4092u, 4094u, 5000u}) {
    SCOPED_TRACE(length);
    const std::string tag(length, 't');
    client.Write("%" + tag + "%print,/par/pos/elev\r\n%sgl?end%\r\n");
    WynFrame frame;
    // Every frame the detector cuts has the length its field states; the refusal is one of them.
    ASSERT_TRUE(client.Next(frame));
    const std::string body(frame.payload.begin(), frame.payload.end());
    if (length <= 4091) {
      EXPECT_EQ(frame.Id(), "RE");
      EXPECT_EQ(body, "%" + tag + "%10");
    } else {
      EXPECT_EQ(frame.Id(), "ER");
      EXPECT_LE(body.size(), 0xFFFu);
      EXPECT_EQ(body.substr(0, 4), "%ttt");
      EXPECT_EQ(body.substr(body.size() - 19), "{3,,reply too long}");
    }
    ASSERT_TRUE(client.Next(frame));
    EXPECT_EQ(std::string(frame.payload.begin(), frame.payload.end()), "%sgl?end%");
  }
}

TEST(SimOptions, BadValuesEndTheProgramWithOneLineAndCodeTwo) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--rate", "0"}, "--rate"},
      {{"--rate", "x"}, "--rate"},
      {{"--position", "50,14"}, "--position"},
      {{"--position", "91,14,200"}, "--position"},
      {{"--start", "yesterday"}, "--start"},
      {{"--seed", "-1"}, "--seed"},
      {{"--log", "many"}, "--log"},
      {{"--tcp", "70000"}, "--tcp"},
      {{"--fault", "flood"}, "unknown kind"},
      {{"--fault", "badsum:0"}, "badsum"},
      {{"--fault", "dtp:lostack:x"}, "dtp"},
      {{"--fault", "drop at soon"}, "time"},
      {{"--fault", "badsum:2@/par/pos"}, "no path"},
      {{"--frobnicate"}, "unknown argument"},
      {{"--rate"}, "missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    const auto result = ferrox::test::RunSimToEnd(c.args);
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.errors.find(c.says), std::string::npos) << result.errors;
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
  }
}

}  // namespace

namespace {

// A receiver without an extension board answers the print of its hardware version with an error:
// the SDK takes the board as absent and every path that asks goes the plain receiver's way.
TEST(SimWire, NoExtensionBoardIsAnErrorReplyTheSdkTakesAsAbsent) {
  PtySim rig;
  SdkClient sdk(rig.link.SlavePath());
  EXPECT_FALSE(sdk.mate->HasExtBoard());
  EXPECT_THROW(sdk.mate->GetExtHardwareVersion(), pellard::CCommException);
  // The receiver's own hardware version is there all the same.
  EXPECT_EQ(rig.sim.GetValue(L"/par/rcv/ver/hw").value_or(L""), L"2.1");
}

}  // namespace
