// The simulated receiver's actions and the commands that change its state as a whole: an engine
// reset is set and printed on its own but stands in no folder print or list, and init puts the
// tree back to the file's values (power off and sleep are tried with the mate's maintenance
// commands).
#include <gtest/gtest.h>

#include "pellard/exception.h"
#include "support_sim/pty_rig.h"

namespace {

TEST(SimActions, AnEngineResetIsSetAndPrintedOnItsOwnButListedNowhere) {
  ferrox::test::PtyRig rig;
  auto& mate = *rig.mate;
  EXPECT_EQ(mate.Execute(L"set,pos/pd/reset,on", 0, 0, 1), L"");
  EXPECT_EQ(mate.Execute(L"print,pos/pd/reset", 0, 0, 1), L"on");
  EXPECT_EQ(mate.Execute(L"print,/par/pos:on", 0, 0, 1), L"{mode=rtk,elev=10,pdop=30,name=\"Base 1\"}");
  EXPECT_EQ(mate.Execute(L"list,/par/pos", 0, 0, 1), L"{mode,elev,pdop,name}");
}

TEST(SimActions, InitTakesOnlyItsTwoTargetsAndRestoresTheFilesValues) {
  struct Case {
    const wchar_t* command;
    bool accepted;
  } cases[] = {
      {L"init,/dev/nvm/a", true}, {L"init,/setup/", true}, {L"init,/par/pos", false}, {L"init", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.command).toUtf8());
    ferrox::test::PtyRig rig;
    rig.mate->Execute(L"set,pos/name,\"Rover\"", 0, 0, 1);
    if (c.accepted) {
      EXPECT_EQ(rig.mate->Execute(c.command, 0, 0, 1), L"");
    } else {
      EXPECT_THROW(rig.mate->Execute(c.command, 0, 0, 1), pellard::CCommException);
    }
    EXPECT_EQ(rig.sim.GetValue(L"/par/pos/name").value_or(L"?"), c.accepted ? L"Base 1" : L"Rover");
  }
}

}  // namespace
