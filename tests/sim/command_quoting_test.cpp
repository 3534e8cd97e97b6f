// The simulated receiver reads a command line as the receiver does, so the tests that send it
// hostile values mean something: ";" outside double quotes ends a command and starts the next;
// inside quotes it is text, and \" and \\ are the quote and the backslash; a text parameter keeps
// the value unquoted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvel/ISession.h"
#include "simulator/lib/paramtree.h"
#include "support_sim/pty_rig.h"

namespace {

TEST(SimCommandLine, ASemicolonOutsideQuotesSplitsTheLineAndInsideQuotesIsText) {
  struct Case {
    const wchar_t* line;
    std::vector<std::wstring> commands;  // as logged
    const wchar_t* name;                 // /par/pos/name afterwards
    const wchar_t* elm;                  // /par/lock/elm afterwards
  };
  const Case cases[] = {
      {L"set,pos/name,on;set,/par/lock/elm,77", {L"set,pos/name,on", L"set,/par/lock/elm,77"}, L"on", L"77"},
      {L"set,pos/name,\"x\";set,/par/lock/elm,79", {L"set,pos/name,\"x\"", L"set,/par/lock/elm,79"}, L"x", L"79"},
      {L"set,pos/name,\"a;set,/par/lock/elm,78\"", {L"set,pos/name,\"a;set,/par/lock/elm,78\""},
       L"a;set,/par/lock/elm,78", L"5"},
      {L"set,pos/name,\"q\\\";set,/par/lock/elm,76\"", {L"set,pos/name,\"q\\\";set,/par/lock/elm,76\""},
       L"q\";set,/par/lock/elm,76", L"5"},
      {L"set,pos/name,\"b\\\\\";set,/par/lock/elm,75", {L"set,pos/name,\"b\\\\\"", L"set,/par/lock/elm,75"}, L"b\\",
       L"75"},
  };
  for (const Case& c : cases) {
    ferrox::test::PtyRig rig;
    rig.sim.LoadTree(ferrox::sim::CParamTree::DataFile("receiver.xml"));
    ASSERT_EQ(rig.sim.GetValue(L"/par/lock/elm"), std::wstring(L"5"));
    rig.Take();
    rig.mate->Execute(c.line, corvel::ISession::CACHE_NEVER, 0, corvel::ISession::FLAG_CHECKSUM);
    const std::string where = pellard::ustring(c.line).toUtf8();
    EXPECT_EQ(rig.Take(), c.commands) << where;
    EXPECT_EQ(rig.sim.GetValue(L"/par/pos/name"), std::wstring(c.name)) << where;
    EXPECT_EQ(rig.sim.GetValue(L"/par/lock/elm"), std::wstring(c.elm)) << where;
  }
}

}  // namespace
