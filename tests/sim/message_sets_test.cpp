// The simulated receiver's message sets, the one home of its sets: the sets a tree file names,
// the set commands a settings restore sends ("print" of a whole set, "remove" unquoted, "create",
// "set"), "list,/msg" and "em" of a set, through the bytes of a real mate.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pellard/exception.h"
#include "simulator/lib/paramtree.h"
#include "support_sim/pty_rig.h"

namespace {

using Content = std::vector<std::pair<std::wstring, std::wstring>>;

// Every test gets a fresh rig, so the sets one test adds or removes are not seen by another.
class SimMessageSets : public ::testing::Test {
 protected:
  // Returns the text of the receiver's answer, empty for a command that only succeeds. A refused
  // command throws pellard::CCommException instead, which the refusal checks rely on.
  std::wstring Run(const wchar_t* command) { return rig.mate->Execute(command, 0, 0, 1); }
  ferrox::test::PtyRig rig;
};

TEST_F(SimMessageSets, TheDefaultTreeNamesItsSetsWithFamilyAndName) {
  rig.sim.LoadTree(ferrox::sim::CParamTree::DefaultFile());
  // The contents are a vector, so the order of the messages is checked along with their values.
  EXPECT_EQ(rig.sim.MessageSet(L"def"), (Content{{L"wyn/RT", L"{1.00,0.00,0,0x0}"}, {L"wyn/SI", L"{1.00,0.00,0,0x0}"}}));
  EXPECT_TRUE(rig.sim.MessageSet(L"def1").has_value());
  const std::wstring listed = Run(L"list,/msg");
  // A search from position 0 that yields 0 means the text starts with the mark.
  EXPECT_EQ(listed.rfind(L"{wyn=", 0), 0u) << "the families first";
  EXPECT_NE(listed.find(L",def={wyn/RT,wyn/SI},def1={wyn/PG,nmea/GGA},def2={wyn/PO}}"), std::wstring::npos)
      << pellard::ustring(listed).toUtf8();
  EXPECT_EQ(Run(L"print,/msg/def/:on"), L"{wyn/RT={1.00,0.00,0,0x0},wyn/SI={1.00,0.00,0,0x0}}");
  EXPECT_EQ(Run(L"list,/msg/def/"), L"{wyn/RT,wyn/SI}");

  // A profile that removes a set has it no more.
  rig.sim.LoadTree(ferrox::sim::CParamTree::DataFile("profiles/small.xml"));
  // Loading a second tree replaces the sets of the first: "def" was there a moment ago and is now
  // absent, not merely empty.
  EXPECT_FALSE(rig.sim.MessageSet(L"def").has_value());
  EXPECT_THROW(Run(L"print,/msg/def/:on"), pellard::CCommException);
}

TEST_F(SimMessageSets, ARestoreRemovesCreatesAndSchedulesAsTheReceiverDoes) {
  rig.sim.AddMessageSet(L"user", {{L"wyn/PO", L"{1.00,0.00,0,0x0}"}});
  EXPECT_EQ(Run(L"remove,/msg/user/"), L"") << "unquoted, as a restore sends it";
  // Removing a set's messages leaves the set itself, so this is an empty Content and not an absent
  // value. The print below answers "{}" for the same reason, where an unknown set throws.
  EXPECT_EQ(rig.sim.MessageSet(L"user"), Content{});
  EXPECT_EQ(Run(L"print,/msg/user/:on"), L"{}");
  EXPECT_EQ(Run(L"create,/msg/user/wyn/RT"), L"");
  EXPECT_EQ(Run(L"set,/msg/user/wyn/RT,{2.000000,0.500000,1,0x1f}"), L"");
  EXPECT_EQ(Run(L"create,/msg/user/nmea/GGA"), L"");
  // The values given by "set" come back exactly as sent, six decimals included, while the message
  // that was only created has the default {1.00,0.00,0,0x0}.
  EXPECT_EQ(Run(L"print,/msg/user/:on"), L"{wyn/RT={2.000000,0.500000,1,0x1f},nmea/GGA={1.00,0.00,0,0x0}}");
  EXPECT_EQ(Run(L"remove,\"/msg/user/\""), L"") << "quoted as well";
  EXPECT_EQ(rig.sim.MessageSet(L"user"), Content{});
  // What the receiver refuses: a message without family, a set it lacks.
  for (const wchar_t* refused : {L"create,/msg/user/RT", L"remove,/msg/nosuch/", L"print,/msg/nosuch/:on"}) {
    EXPECT_THROW(Run(refused), pellard::CCommException) << pellard::ustring(refused).toUtf8();
  }
}

TEST_F(SimMessageSets, EnablingASetPutsItsMessagesOnThePort) {
  rig.sim.AddMessageSet(L"def", {{L"wyn/RT", L"{1.00,0.00,0,0x0}"}, {L"nmea/GGA", L"{0.50,0.00,0,0x0}"}});
  rig.sim.AddMessageSet(L"empty", {});
  EXPECT_EQ(Run(L"em,dev/ser/b,/msg/def"), L"");
  EXPECT_EQ(rig.sim.GetValue(L"/par/out/dev/ser/b"), L"{wyn/RT={1.00,0.00,0,0x0},nmea/GGA={0.50,0.00,0,0x0}}");
  EXPECT_EQ(Run(L"em,dev/ser/b,wyn/RT:{2.000000,0.000000,0,0x1f}"), L"") << "a message of the set, by its name";
  // On the port the value is rewritten, 2.000000 as 2.00 and 0x1f as 0x1F, and the other message
  // keeps its own period.
  EXPECT_EQ(rig.sim.GetValue(L"/par/out/dev/ser/b"), L"{wyn/RT={2.00,0.00,0,0x1F},nmea/GGA={0.50,0.00,0,0x0}}");
  EXPECT_EQ(Run(L"em,dev/ser/c,def:{0.2}"), L"") << "the set with a period of its own";
  // The one period given replaces those of both messages, 1.00 and 0.50, with 0.20.
  EXPECT_EQ(rig.sim.GetValue(L"/par/out/dev/ser/c"), L"{wyn/RT={0.20,0.00,0,0x0},nmea/GGA={0.20,0.00,0,0x0}}");
  EXPECT_THROW(Run(L"em,dev/ser/c,empty"), pellard::CCommException) << "a set with nothing to enable";
}

TEST_F(SimMessageSets, ATreeFileNamesItsSetsAndRefusesOnesItCannotHold) {
  ferrox::sim::CParamTree tree;
  tree.LoadText(R"(<receiver>
      <msgset path="/msg/a"><message name="wyn/RT" value="{1.00,0.00,0,0x0}"/><message name="nmea/GGA"/></msgset>
      <msgset path="/msg/b"/>
    </receiver>)");
  // A message without a value gets the default one, and a set without messages is still listed,
  // with empty contents.
  EXPECT_EQ(tree.InitialMessageSets(),
            (ferrox::sim::CParamTree::MessageSets{
                {L"a", {{L"wyn/RT", L"{1.00,0.00,0,0x0}"}, {L"nmea/GGA", L"{1.00,0.00,0,0x0}"}}}, {L"b", {}}}));
  EXPECT_EQ(tree.Find(L"/msg/a"), nullptr) << "no folder of the tree";
  // In turn: a path with a level below the set's name, a path outside /msg, and a message without
  // a family.
  for (const char* bad : {R"(<receiver><msgset path="/msg/a/b"/></receiver>)", R"(<receiver><msgset path="/par/a"/></receiver>)",
                          R"(<receiver><msgset path="/msg/a"><message name="RT"/></msgset></receiver>)"}) {
    EXPECT_THROW(tree.LoadText(bad), std::runtime_error) << bad;
  }
}

}  // namespace
