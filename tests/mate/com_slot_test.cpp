// The mate's communication-slot members against the simulated receiver over a pty: the slot's
// driver variables and files, its removal, the stop of what the slot runs, and its live state;
// the lists' forms that no receiver of ours prints are read from a scripted session.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "fakes.h"
#include "pellard/event.h"
#include "pellard/exception.h"
#include "rcvlib/mate/commodemid.h"
#include "rcvlib/mate/mate.h"
#include "simulator/lib/modems/modempaths.h"
#include "simulator/lib/paramtree.h"
#include "sim_rig.h"

namespace {

using corvel::CZqvReceiverMate;
using ferrox::test::PtyRig;
namespace zqv = corvel::zqv;
using Texts = std::vector<std::wstring>;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Slot b of the default tree holds a running cellular driver; these tests start from an empty one.
void EmptySlotB(PtyRig& rig) {
  rig.sim.RemoveValue(L"/par/com/b/var");
  for (const std::wstring& name : rig.sim.Files().Names()) {
    if (name.starts_with(L"/com/b/")) rig.sim.Files().Remove(name);
  }
}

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
  EmptySlotB(rig);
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
  // The slot stays, without variables.
  EXPECT_EQ(rig.mate->Execute(L"print,com/b/var:on", 0, 0, corvel::ISession::FLAG_CHECKSUM), L"{}");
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

TEST(ComSlot, LiveStateReportProfileAndScriptAreReadAfreshAndTheStatesNotInTheEnumReadOff) {
  struct Case {
    const wchar_t* state;
    zqv::ComState::EComState read;
  };
  const Case cases[] = {{L"running", zqv::ComState::RUNNING}, {L"stopping", zqv::ComState::STOPPING},
                        {L"off", zqv::ComState::OFF},         {L"stopped", zqv::ComState::OFF},
                        {L"Running", zqv::ComState::OFF},     {L"\"\"", zqv::ComState::OFF}};
  PtyRig rig;
  rig.sim.SetValue(L"/par/com/b/mode", L"off");
  rig.sim.SetValue(L"/par/com/b/profile", L"\"GPRS \\\"2\\\"\"");
  rig.sim.SetValue(L"/par/com/b/cur/script", L"\"dial\"");
  rig.sim.SetValue(L"/par/com/b/cur/report", L"\"Idle\"");
  for (const Case& c : cases) {
    rig.sim.SetValue(L"/par/com/b/cur/state", c.state);
    EXPECT_EQ(rig.mate->GetComState(1), c.read) << pellard::ustring(c.state).toUtf8();
  }
  rig.Take();
  EXPECT_EQ(rig.mate->GetComProfile(1), L"GPRS \"2\"");
  EXPECT_EQ(rig.mate->GetComCurrentScript(1), L"dial");
  EXPECT_EQ(rig.mate->GetComCurrentReport(1), L"Idle");
  EXPECT_EQ(rig.mate->GetComState(1), zqv::ComState::OFF);
  EXPECT_EQ(rig.mate->GetComCurrentReport(1), L"Idle") << "asked again, not taken from a cache";
  EXPECT_EQ(rig.Take(), (Texts{L"print,com/b/profile", L"print,com/b/cur/script", L"print,com/b/cur/report",
                               L"print,com/b/cur/state", L"print,com/b/cur/report"}));
  EXPECT_THROW(rig.mate->GetComState(4), pellard::CWinException);
  EXPECT_THROW(rig.mate->GetComProfile(2), pellard::CCommException) << "no slot c on this receiver";
}

TEST(ComSlot, ModeAndProfileAreWrittenAsTheReceiverTakesThem) {
  PtyRig rig;
  rig.sim.SetValue(L"/par/com/b/mode", L"off");
  rig.sim.SetValue(L"/par/com/b/cur/state", L"stopped");
  rig.sim.SetValue(L"/par/com/b/profile", L"\"\"");
  rig.sim.SetValue(L"/par/com/b/stopms", L"0");
  rig.Take();
  rig.mate->SetComProfile(1, L"a\"b\\c");
  rig.mate->SetComMode(1, true);
  rig.mate->SetComMode(1, false);
  EXPECT_EQ(rig.Take(), (Texts{L"set,com/b/profile,\"a\\\"b\\\\c\"", L"set,com/b/mode,on", L"set,com/b/mode,off"}));
  EXPECT_EQ(rig.mate->GetComProfile(1), L"a\"b\\c");
}

TEST(ComSlot, ProfilesAndScriptsAreTheSlotsFilesInTheReceiversOrder) {
  PtyRig rig;
  EmptySlotB(rig);
rig.sim.SetValue(L"/par/com/b/mode", L"off");
  ASSERT_TRUE(rig.sim.Files().Write(L"/com/b/profile/LTE", Bytes("1")));
  ASSERT_TRUE(rig.sim.Files().Write(L"/com/b/profile/GPRS", Bytes("22")));
  ASSERT_TRUE(rig.sim.Files().Write(L"/com/b/script/dial", Bytes("AT")));
  std::vector<pellard::ustring> names;
  rig.mate->GetComProfiles(1, names);
  EXPECT_EQ(Texts(names.begin(), names.end()), (Texts{L"GPRS", L"LTE"}));
  rig.mate->GetComScripts(1, names);
  EXPECT_EQ(Texts(names.begin(), names.end()), (Texts{L"dial"}));
  EXPECT_THROW(rig.mate->GetComScripts(3, names), pellard::CCommException);
}

// Lists as the receiver may print them: quoted names with commas, nested braces kept in their
// item, an empty list, and lists that do not split (no names rather than a wrong one).
TEST(ComSlot, NameListsSplitHonouringQuotesAndBraces) {
  struct Case {
    const wchar_t* reply;
    Texts names;
  };
  const Case cases[] = {
      {L"{GPRS,\"LTE, fast\",\"a\\\"b\"}", {L"GPRS", L"LTE, fast", L"a\"b"}},
      {L" { x , {y,z} } ", {L"x", L"{y,z}"}},
      {L"{}", {}},
      {L"", {}},
      {L"{GPRS,LTE", {}},
      {L"{\"GPRS}", {}},
  };
  auto receiver = std::make_shared<ferrox::test::FakeReceiver>();
  CZqvReceiverMate mate(receiver);
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.reply).toUtf8());
    receiver->session->SetScript([&](const corvel::ISession::COMMAND&) { return ferrox::test::Reply(c.reply); });
    std::vector<pellard::ustring> names{L"stale"};
    mate.GetComProfiles(2, names);
    EXPECT_EQ(Texts(names.begin(), names.end()), c.names);
    names = {L"stale"};
    mate.GetComScripts(2, names);
    EXPECT_EQ(Texts(names.begin(), names.end()), c.names);
  }
  const Texts sent = [&] {
    Texts t;
    for (const auto& c : receiver->session->Sent()) t.push_back(c.text);
    return t;
  }();
  EXPECT_EQ(sent.front(), L"print,com/c/profiles");
  EXPECT_EQ(sent[1], L"print,com/c/scripts");
}

TEST(ComSlot, VariablesAreReadFromTheNestedListAndABadListGivesNone) {
  using Vars = CZqvReceiverMate::ComVariables;
  struct Case {
    const char* name;
    const wchar_t* reply;
    Vars vars;
  };
  const Case cases[] = {
      {"two entries, keys in any order",
       L"{1={name=\"apn\",value=\"internet\"},12={value=\"a\\\"b, c\",name=\"pass\"}}",
       {{1, {L"apn", L"internet"}}, {12, {L"pass", L"a\"b, c"}}}},
      {"an entry without its value is skipped", L"{3={name=\"dial\"},4={name=\"user\",value=\"\"}}",
       {{4, {L"user", L""}}}},
      {"an entry that is no list is skipped", L"{5=x,6={name=a,value=b}}", {{6, {L"a", L"b"}}}},
      {"an empty list", L"{}", {}},
      {"unbalanced", L"{1={name=\"apn\",value=\"internet\"}", {}},
      {"a number that is no number", L"{1={name=a,value=b},x={name=c,value=d}}", {}},
      {"a number beyond 255", L"{256={name=a,value=b}}", {}},
      {"a negative number", L"{-1={name=a,value=b}}", {}},
      {"an open quote", L"{1={name=\"a,value=b}}", {}},
  };
  auto receiver = std::make_shared<ferrox::test::FakeReceiver>();
  CZqvReceiverMate mate(receiver);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    receiver->session->SetScript([&](const corvel::ISession::COMMAND&) { return ferrox::test::Reply(c.reply); });
    Vars vars{{9, {L"stale", L"stale"}}};
    mate.GetComVariables(1, vars);
    EXPECT_EQ(vars, c.vars);
  }
  EXPECT_EQ(receiver->session->Sent().front().text, L"print,com/b/var:on");
  EXPECT_EQ(receiver->session->Sent().front().cacheMode, 0);
}

TEST(ComSlot, VariablesOverThePtyAsTheReceiverPrintsThem) {
  PtyRig rig;
  EmptySlotB(rig);
rig.sim.SetValue(L"/par/com/b/mode", L"off");
  rig.mate->SetComVariableName(1, 3, L"apn");
  rig.mate->SetComVariableValue(1, 3, L"web,\"x\"");
  rig.mate->SetComVariableName(1, 200, L"user");
  rig.mate->SetComVariableValue(1, 200, L"");
  rig.mate->SetComVariableName(1, 7, L"half");
  CZqvReceiverMate::ComVariables vars;
  rig.mate->GetComVariables(1, vars);
  EXPECT_EQ(vars, (CZqvReceiverMate::ComVariables{{3, {L"apn", L"web,\"x\""}}, {200, {L"user", L""}}}));
}

TEST(ComSlot, IdentityTextsSplitWithoutASlot) {
  struct Case {
    const wchar_t* text;
    zqv::EDev port;
    const wchar_t* model1;
    std::uint32_t rate1;
    const wchar_t* model2;
    std::uint32_t rate2;
  };
  const Case cases[] = {
      {L"/dev/ser/b;Satel|EASy-35W@38400;Cinterion|HC25@115200", zqv::DEV_SER_B, L"Satel|EASy-35W", 38400,
       L"Cinterion|HC25", 115200},
      {L"dev/ser/c;;Motorola|G24@9600", zqv::DEV_SER_C, L"", 0, L"Motorola|G24", 9600},
      {L"/dev/ser/a;R1", zqv::DEV_SER_A, L"R1", 0, L"", 0},
      {L"/dev/ser/a;R1@fast", zqv::DEV_SER_A, L"R1", 0, L"", 0},
      {L"/dev/nowhere;R1@9600", zqv::DEV_NULL, L"R1", 9600, L"", 0},
      {L"", zqv::DEV_NULL, L"", 0, L"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.text).toUtf8());
    zqv::EDev port = zqv::DEV_USB_A;
    pellard::ustring model1 = L"x", model2 = L"y";
    std::uint32_t rate1 = 1, rate2 = 2;
    corvel::CComModemId::Parse(c.text, port, model1, rate1, model2, rate2);
    EXPECT_EQ(port, c.port);
    EXPECT_EQ(model1, c.model1);
    EXPECT_EQ(rate1, c.rate1);
    EXPECT_EQ(model2, c.model2);
    EXPECT_EQ(rate2, c.rate2);
  }
}

TEST(ComSlot, PortsAreNamedByTheirDisplayNames) {
  EXPECT_EQ(corvel::EDev2String(zqv::DEV_SER_A), zqv::DevToName(zqv::DEV_SER_A));
  EXPECT_FALSE(corvel::EDev2String(zqv::DEV_SER_A).empty());
  EXPECT_EQ(corvel::EDev2String(static_cast<zqv::EDev>(12345)), L"");
}

// The simulated receiver's slot as the cellular page sees it: a running slot's report counts its
// connected seconds on the receiver's clock and the profile is switched only while the slot is off.
TEST(ComSlot, ARunningSlotReportsItsTimeAndKeepsItsProfile) {
  PtyRig rig;
  rig.sim.SetValue(L"/par/com/b/mode", L"off");
  rig.sim.SetValue(L"/par/com/b/cur/state", L"stopped");
  rig.sim.SetValue(L"/par/com/b/profile", L"\"CSD\"");
  rig.sim.SetValue(L"/par/com/b/cur/report", L"\"Stopped\"");
  rig.sim.SetValue(L"/par/com/b/stopms", L"0");
  EXPECT_EQ(rig.mate->GetComCurrentReport(1), L"Stopped");
  rig.mate->SetComProfile(1, L"GPRS");
  rig.mate->SetComMode(1, true);
  EXPECT_EQ(rig.mate->GetComState(1), zqv::ComState::RUNNING);
  EXPECT_EQ(rig.mate->GetComCurrentReport(1), L"Connected, 0 s");
  rig.clock->Advance(2500);
  EXPECT_EQ(rig.mate->GetComCurrentReport(1), L"Connected, 2 s");
  try {
    rig.mate->SetComProfile(1, L"CSD");
    ADD_FAILURE() << "a running slot switched its profile";
  } catch (const pellard::CCommException&) {
  }
  EXPECT_EQ(rig.mate->GetComProfile(1), L"GPRS");
  rig.mate->SetComMode(1, false);
  EXPECT_EQ(rig.mate->GetComState(1), zqv::ComState::OFF);
  EXPECT_EQ(rig.mate->GetComCurrentReport(1), L"Connected, 2 s") << "the last report stays";
  rig.mate->SetComProfile(1, L"CSD");
  EXPECT_EQ(rig.mate->GetComProfile(1), L"CSD");
  // A new run counts from its own start.
  rig.mate->SetComMode(1, true);
  rig.clock->Advance(1000);
  EXPECT_EQ(rig.mate->GetComCurrentReport(1), L"Connected, 0 s");
}

// The cellular data profile: slot b runs a driver whose files the tree puts into the memory.
TEST(ComSlot, TheCellularProfilesSlotBRunsADriverWithItsFiles) {
  PtyRig rig;
  const std::string tree = ferrox::sim::CParamTree::DefaultFile();
  rig.sim.LoadTree(tree.substr(0, tree.rfind('/')) + "/profiles/cellular.xml");
  EXPECT_EQ(rig.mate->GetComSlots(), (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(rig.mate->GetComState(1), zqv::ComState::RUNNING);
  std::vector<pellard::ustring> names;
  rig.mate->GetComProfiles(1, names);
  EXPECT_EQ(Texts(names.begin(), names.end()), (Texts{L"CSD", L"GPRS"}));
  const auto version = rig.sim.Files().Read(L"/com/b/script/version");
  ASSERT_TRUE(version);
  const std::string text(version->begin(), version->end());
  EXPECT_EQ(text, std::string("name=Cellular\0version=1.2\0description=GPRS and CSD\0"
                              "id=/dev/ser/b;Satel|EASy-35W@38400;Cinterion|HC25@115200\0",
                              108));
  // An empty slot answers with empty texts and no variables.
  CZqvReceiverMate::ComVariables vars{{1, {L"x", L"y"}}};
  rig.mate->GetComVariables(2, vars);
  EXPECT_TRUE(vars.empty());
  EXPECT_EQ(rig.mate->GetComProfile(2), L"");
  EXPECT_EQ(rig.mate->GetComCurrentScript(3), L"");
  EXPECT_EQ(rig.mate->GetComCurrentReport(3), L"");
}

}  // namespace
