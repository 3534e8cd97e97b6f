// The mate's communication-slot members against the simulated receiver over a pty: the slot's
// driver variables and files, its removal, and the stop of what the slot runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "pellard/event.h"
#include "pellard/exception.h"
#include "rcvlib/mate/commodemid.h"
#include "rcvlib/mate/mate.h"
#include "simulator/lib/modems/modempaths.h"
#include "sim_rig.h"

namespace {

using corvel::CZqvReceiverMate;
using ferrox::test::PtyRig;
namespace zqv = corvel::zqv;
using Texts = std::vector<std::wstring>;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(ComSlot, PathsAndPortsOfTheSlots) {
  struct Case {
    int slot;
    const wchar_t* path;
    zqv::EDev port;
  };
  const Case cases[] = {{0, L"com/a", zqv::DEV_SER_A}, {1, L"com/b", zqv::DEV_SER_B}, {2, L"com/c", zqv::DEV_SER_C},
                        {3, L"com/d", zqv::DEV_SER_D}, {4, L"", zqv::DEV_SER_C},      {-1, L"", zqv::DEV_SER_C}};
  for (const Case& c : cases) {
    EXPECT_EQ(zqv::ComSlotToPathText(c.slot), c.path) << c.slot;
    EXPECT_EQ(zqv::ComIndexToDev(c.slot), c.port) << c.slot;
  }
}

TEST(ComSlot, VariablesAreWrittenEscapedAndTheClearTakesTheDriverAway) {
  PtyRig rig;
  rig.sim.SetValue(L"/par/com/b/id", L"\"/dev/ser/b;R1@9600\"");
  rig.sim.SetValue(L"/par/com/b/mode", L"off");
  rig.Take();
  rig.mate->SetComVariableValue(1, 7, L"a\"b");
  rig.mate->SetComVariableName(1, 7, L"pin");
  EXPECT_EQ(rig.Take(), (Texts{L"set,com/b/var/7/value,\"a\\\"b\"", L"set,com/b/var/7/name,\"pin\""}));
  EXPECT_EQ(rig.mate->Execute(L"print,com/b/var:on", 0, 0, corvel::ISession::FLAG_CHECKSUM),
            L"{7={value=\"a\\\"b\",name=\"pin\"}}");

  ASSERT_TRUE(rig.sim.Files().Write(L"/com/b/script/init", Bytes("AT\r")));
  ASSERT_TRUE(rig.sim.Files().Write(L"/com/b/profile/main", Bytes("\x11\x01")));
  ASSERT_TRUE(rig.sim.Files().Write(L"/com/a/script/keep", Bytes("x")));
  EXPECT_EQ(rig.mate->GetComScriptInfo(1, L"init"), 3);
  EXPECT_EQ(rig.mate->GetComProfileInfo(1, L"main"), 2);
  EXPECT_EQ(rig.mate->Execute(L"print,com/b/scripts", 0, 0, corvel::ISession::FLAG_CHECKSUM), L"{init}");

  rig.mate->ClearComSlot(1);
  EXPECT_EQ(rig.Take().back(), L"set,com/b/clr,y");
  EXPECT_EQ(rig.mate->GetComId(1), L"");
  EXPECT_THROW(rig.mate->Execute(L"print,com/b/var", 0, 0, corvel::ISession::FLAG_CHECKSUM), pellard::CCommException);
  EXPECT_THROW(rig.mate->GetComScriptInfo(1, L"init"), pellard::CCommException);
  EXPECT_THROW(rig.mate->GetComProfileInfo(1, L"main"), pellard::CCommException);
  EXPECT_EQ(rig.mate->GetComScriptInfo(0, L"keep"), 1);  // another slot's files stay
  EXPECT_THROW(rig.mate->ClearComSlot(4), pellard::CWinException);
}

// The slot runs on the port its id names (serial B) and the internal modem a uses that port too:
// both go off, then the slot's state is asked until the receiver reports it stopped (here at
// once: the timing of the wait is ReleasePort's, tested with it).
TEST(ComSlot, StopComDriverQuietsTheSlotsPortAndSwitchesOffWhatUsesIt) {
  struct Case {
    const char* name;
    const wchar_t* id;
    const wchar_t* modemPort;
    const wchar_t* quiet;  // the command that makes the port quiet
  };
  const Case cases[] = {
      {"the id names the port", L"\"/dev/ser/b;R1@9600\"", L"/dev/ser/b", L"dm,/dev/ser/b"},
      {"no id: the slot's own serial port", L"\"\"", L"/dev/ser/a", L"dm,/dev/ser/a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyRig rig;
    ferrox::sim::AddModemPaths(rig.sim);
    rig.sim.SetValue(L"/par/com/a/id", c.id);
    rig.sim.SetValue(L"/par/com/a/stopms", L"0");
    rig.sim.SetValue(L"/par/modem/a/port", c.modemPort);
    rig.sim.SetValue(L"/par/modem/a/mode", L"on");
    rig.sim.SetValue(L"/par/modem/a/state", L"stopped");
    rig.mate->Execute(L"set,com/a/mode,on", 0, 0, corvel::ISession::FLAG_CHECKSUM);
    EXPECT_EQ(rig.sim.GetValue(L"/par/com/a/cur/state"), L"running");
    rig.Take();
    rig.mate->StopComDriver(0);
    const Texts sent = rig.Take();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), c.quiet), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), L"set,modem/a/mode,off"), 1);
    const Texts tail(std::find(sent.begin(), sent.end(), L"set,com/a/mode,off"), sent.end());
    EXPECT_EQ(tail, (Texts{L"set,com/a/mode,off", L"print,modem/a/state", L"print,com/a/cur/state"}));
    EXPECT_EQ(rig.sim.GetValue(L"/par/com/a/cur/state"), L"stopped");
    // A slot that does not run is left alone.
    rig.mate->StopComDriver(0);
    const Texts again = rig.Take();
    EXPECT_EQ(std::count(again.begin(), again.end(), L"set,com/a/mode,off"), 0);
  }
}

}  // namespace
