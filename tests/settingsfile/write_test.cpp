// Writing a tree into the simulated receiver: plain sets, list elements merged into one set,
// a port's message output, a message set, the walk's selection, a stop, and a receiver that falls
// silent; what goes out, in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "simulator/lib/paramtree.h"
#include "dictionary_file.h"
#include "support/time_runner.h"
#include "support_sim/pty_rig.h"
#include "tessanlib/settingsfile/CZqvReceiverAccessor.h"
#include "tessanlib/settingsfile/Dictionary.h"
#include "tessanlib/settingsfile/Variable.h"

// The converter's names are seen by this file only, not by the next file of a batch.
namespace settings_write_tests {
namespace {

using namespace MIVO2JSON;
using Sent = std::vector<std::wstring>;

// Holds a small dictionary and the subtree "/R" that the tests write. A test fills it by Variable
// name through Give and then hands *root to Object::WriteToReceiver, so the walk starts at R and
// the reports begin with "R".
struct WriteLoaded : ferrox::test::DictionaryFile {
  explicit WriteLoaded(const std::string& inside) : DictionaryFile(Wrapped(inside)) {
    // An ASSERT_ cannot stand in a constructor, because it returns from the function. A failed
    // load is therefore only recorded here, and the next line still runs.
    EXPECT_TRUE(ok);
    root = dictionary.CopySubtree("/R");
  }
  // Looks at root's direct children and takes the first match. The result is null both for an
  // unknown name and for a child that is not a Variable, so a caller that dereferences it at once
  // relies on the name being in its own dictionary text.
  std::shared_ptr<Variable> operator[](const std::string& name) const {
    for (const auto& child : root->GetChildren()) {
      if (child->GetName() == name) return std::dynamic_pointer_cast<Variable>(child);
    }
    return nullptr;
  }
  // Selects the Variable and gives it the value read from the reply.
  void Give(const std::string& name, const std::string& reply, const std::string& t = "", const std::string& f = "") {
    const auto v = (*this)[name];
    ASSERT_TRUE(v) << name;
    v->SetSelected(true);
    // t and f are the reply's words for true and false, needed where the dictionary gives them:
    // "cell" has True="on" False="off" and passes the same pair. A failed ASSERT leaves Give but
    // not the test that called it, which then goes on without the value.
    ASSERT_TRUE(v->GetValueRef().FromReply(reply, 10, t, f)) << name;
  }
  std::shared_ptr<Object> root;
};

// The commands that change something or read a value (lists only choose the form).
Sent Changes(const Sent& sent) {
  Sent out;
  for (const auto& s : sent) {
    // rfind with position 0 tests for a prefix. Prints of paths outside /par/rcv/ stay in, which
    // is how the read that precedes a merged list set can be checked.
    if (s.rfind(L"list,", 0) != 0 && s.rfind(L"print,/par/rcv/", 0) != 0) out.push_back(s);
  }
  return out;
}

// Collects the walk's reports in the order they come. Add is static because the walk takes a plain
// function and an untyped pointer, which must point to a Results that outlives the write.
struct Results {
  std::vector<std::pair<std::string, bool>> items;
  static void Add(void* self, Element& e, bool ok) { static_cast<Results*>(self)->items.emplace_back(e.GetName(), ok); }
};

TEST(SettingsWrite, PlainSetsAndListElementsMergedIntoOneSet) {
  ferrox::test::PtyRig rig;
  rig.sim.LoadTree(ferrox::sim::CParamTree::DataFile("profiles/logging.xml"));
  WriteLoaded d(R"(<Variable Name="elev" Type="Integer"><MIVO Parameter="pos/elev"/></Variable>
      <Variable Name="cell" Type="Boolean"><MIVO Parameter="except" True="on" False="off"/></Variable>
      <Variable Name="imp0" Type="String"><MIVO Parameter="log/imp" Index="0"/></Variable>
      <Variable Name="unselected" Type="Integer"><MIVO Parameter="pos/pdop"/></Variable>
      <Variable Name="imp2" Type="String"><MIVO Parameter="log/imp" Index="2"/></Variable>
      <Variable Name="imp5" Type="String"><MIVO Parameter="log/imp" Index="5"/></Variable>
      <Variable Name="empty" Type="Integer"><MIVO Parameter="pos/elev"/></Variable>)");
  d.Give("elev", "15");
  d.Give("cell", "on", "on", "off");
  d.Give("imp0", "y");
  d.Give("imp2", "y");
  d.Give("imp5", "y");
  // Selected but given no value. It shares pos/elev with "elev", so if it were written, a second
  // set of that path would show in the log.
  d["empty"]->SetSelected(true);
  CZqvReceiverAccessor accessor(rig.receiver);
  Results results;
  // Empties the log of what was sent before, so that the next Take holds the write's commands
  // alone. The tests below do the same.
  rig.Take();
  Object::WriteToReceiver(*d.root, accessor, &Results::Add, &results);
  // Three Variables of log/imp cost one print and one set. Index 0 and 2 give the two y, and the n
  // between them belongs to no Variable, so it comes from the printed list. The unselected sibling
  // that stands between them does not split the merge. Index 5 lies beyond the three elements and
  // does not spoil the set for the others.
  EXPECT_EQ(Changes(rig.Take()), (Sent{L"set,pos/elev,15", L"set,except,on", L"print,/par/log/imp",
                                      L"set,log/imp,{y,n,y}"}));
  EXPECT_EQ(results.items, (std::vector<std::pair<std::string, bool>>{
                               {"R", true}, {"elev", true}, {"cell", true}, {"imp0", true}, {"imp2", true}, {"imp5", false}}))
      << "unselected and empty Variables get no report; the sibling beyond the list fails on its own";
  // The log shows what was sent; this shows that the receiver took it.
  EXPECT_EQ(rig.sim.GetValue(L"/par/log/imp"), L"{y,n,y}");
  EXPECT_EQ(rig.sim.GetValue(L"/par/pos/elev"), L"15");
}

TEST(SettingsWrite, AFormByItsTestPathTakesItsDefaultWithoutACommand) {
  ferrox::test::PtyRig rig;  // lists pos/pd/reset, lacks pos/pd/vrs
  WriteLoaded d(R"(<Variable Name="same" Type="String"><MIVO Parameter="pos/pd/vrs" Test="pos/pd/reset" Default="off"/></Variable>
      <Variable Name="other" Type="String"><MIVO Parameter="pos/pd/vrs" Test="pos/pd/reset" Default="off"/></Variable>)");
  d.Give("same", "off");
  d.Give("other", "on");
  CZqvReceiverAccessor accessor(rig.receiver);
  Results results;
  rig.Take();
  Object::WriteToReceiver(*d.root, accessor, &Results::Add, &results);
  // "same" holds off, which equals Default, so it is reported as written with no set. "other"
  // holds on, so its set goes out, and the receiver, which lacks the path, refuses it.
  EXPECT_EQ(Changes(rig.Take()), Sent{L"set,pos/pd/vrs,on"}) << "only a value the receiver does not stand at";
  EXPECT_EQ(results.items, (std::vector<std::pair<std::string, bool>>{{"R", true}, {"same", true}, {"other", false}}));
  EXPECT_FALSE(d["other"]->GetErrorText().empty()) << "the receiver's reply";
}

TEST(SettingsWrite, APortsMessageOutputIsRestoredInOrderAndARefusalEndsIt) {
  ferrox::test::PtyRig rig;
  WriteLoaded d(R"(<Variable Name="none" Type="[Message" Alt="OMode"><MIVO Parameter="dev/ser/a"/></Variable>
      <Variable Name="two" Type="[Message" Alt="OMode"><MIVO Parameter="dev/ser/b"/></Variable>
      <Variable Name="refused" Type="[Message" Alt="OMode"><MIVO Parameter="dev/ser/c"/></Variable>
      <Variable Name="breaking" Type="[Message" Alt="OMode"><MIVO Parameter="dev/ser/d"/></Variable>)");
  // An empty list is still a value to restore: the port's output is cleared with dm and no em
  // follows.
  d.Give("none", "{}");
  d.Give("two", "{wyn/RT={1.00,0.00,0,0x1F},nmea/GGA={0.50,0.00,0,0x0}}");
  d.Give("refused", "{wyn/RT={1.00,0.00,0,0x0},zzz/NONE={1.00,0.00,0,0x0},wyn/ET={1.00,0.00,0,0x0}}");
  d["breaking"]->SetSelected(true);
  // The comma in the name would read as a separator in the em command. The messages are put in
  // directly, so Give is not used and the Variable is selected by hand above.
  d["breaking"]->GetValueRef().SetMessages({{"wyn/RT,set", 1, 0, 0, 0}});
  CZqvReceiverAccessor accessor(rig.receiver);
  Results results;
  rig.Take();
  Object::WriteToReceiver(*d.root, accessor, &Results::Add, &results);
  // Each port is cleared first, then its messages are added in the order of the value. Numbers are
  // written in a form of their own: 1.00 goes out as 1.000000 and 0x1F as 0x1f. For dev/ser/d not
  // even the dm is sent, so that port keeps its output.
  EXPECT_EQ(Changes(rig.Take()),
            (Sent{L"dm,dev/ser/a", L"dm,dev/ser/b", L"em,dev/ser/b,wyn/RT:{1.000000,0.000000,0,0x1f}",
                  L"em,dev/ser/b,nmea/GGA:{0.500000,0.000000,0,0x0}", L"dm,dev/ser/c",
                  L"em,dev/ser/c,wyn/RT:{1.000000,0.000000,0,0x0}", L"em,dev/ser/c,zzz/NONE:{1.000000,0.000000,0,0x0}"}))
      << "nothing after the refused item, and nothing for a name that would break the command";
  EXPECT_EQ(results.items, (std::vector<std::pair<std::string, bool>>{
                               {"R", true}, {"none", true}, {"two", true}, {"refused", false}, {"breaking", false}}));
  EXPECT_FALSE(d["refused"]->GetErrorText().empty()) << "the receiver's reply";
  EXPECT_EQ(d["breaking"]->GetErrorText(), kCannotCompose);
}

// Path and word together pick the command to hit: "/msg/def/nmea/GGA" with "create" refuses the
// create of that one item and leaves those of its siblings alone.
ferrox::sim::Fault Fault(ferrox::sim::Fault::Kind kind, std::wstring path, std::wstring word) {
  ferrox::sim::Fault f;
  f.kind = kind;
  f.path = std::move(path);
  f.word = std::move(word);
  f.errorText = L"{2,,wrong 1st parameter}";
  return f;
}

TEST(SettingsWrite, AMessageSetIsRecreatedItemByItem) {
  ferrox::test::PtyRig rig;
  // Gives the set a member that the value to restore does not have, so that the result tells a
  // replaced set from a merged one.
  rig.sim.AddMessageSet(L"def", {{L"wyn/PO", L"{1.00,0.00,0,0x0}"}});
  rig.sim.AddFault(Fault(ferrox::sim::Fault::Kind::Error, L"/msg/def/nmea/GGA", L"create"));
  WriteLoaded d(R"(<Variable Name="def" Type="[Message" Alt="DefMsgSet"><MIVO Parameter="/msg/def/"/></Variable>)");
  d.Give("def", "{wyn/RT={1.00,0.00,1,0x1F},nmea/GGA={0.50,0.00,0,0x0},wyn/ET={2.00,0.50,0,0x0}}");
  CZqvReceiverAccessor accessor(rig.receiver);
  rig.Take();
  // The report callback may be null; the outcome is then read from the Variable's error text.
  Object::WriteToReceiver(*d.root, accessor, nullptr, nullptr);
  // The refused create of nmea/GGA gets no set after it, yet wyn/ET is still created and set. This
  // differs from a port's output, where a refusal ends the restore.
  EXPECT_EQ(Changes(rig.Take()),
            (Sent{L"remove,/msg/def/", L"create,/msg/def/wyn/RT", L"set,/msg/def/wyn/RT,{1.000000,0.000000,1,0x1f}",
                  L"create,/msg/def/nmea/GGA", L"create,/msg/def/wyn/ET",
                  L"set,/msg/def/wyn/ET,{2.000000,0.500000,0,0x0}"}));
  EXPECT_EQ(d["def"]->GetErrorText(), "2 of 3 messages have been restored.");
  EXPECT_EQ(rig.sim.MessageSet(L"def"),
            (std::vector<std::pair<std::wstring, std::wstring>>{{L"wyn/RT", L"{1.000000,0.000000,1,0x1f}"},
                                                                {L"wyn/ET", L"{2.000000,0.500000,0,0x0}"}}))
      << "the set holds what was created; the old member is gone";
}

TEST(SettingsWrite, AStopDuringARestoreLetsItFinishAndStopsWhatFollows) {
  ferrox::test::PtyRig rig;
  WriteLoaded d(R"(<Variable Name="out" Type="[Message" Alt="OMode"><MIVO Parameter="dev/ser/b"/></Variable>
      <Variable Name="after" Type="Integer"><MIVO Parameter="pos/elev"/></Variable>)");
  d.Give("out", "{wyn/RT={1.00,0.00,0,0x0},nmea/GGA={0.50,0.00,0,0x0}}");
  d.Give("after", "12");
  // The first "em" is answered only when the clock moves: the stop comes while it waits, and then
  // time runs.
  ferrox::sim::Fault late = Fault(ferrox::sim::Fault::Kind::Delay, L"/", L"em");
  // One delay only: the second em is answered without any need for the clock to move.
  late.count = 1;
  late.delayMs = 1;  // well inside the mate's time-out
  rig.sim.AddFault(late);
  pellard::CEvent stop;
  CZqvReceiverAccessor accessor(rig.receiver, stop);
  Results results;
  rig.Take();
  // The write blocks this thread until it ends, so the stop has to come from another one.
  std::thread stopper([&] {
    // The first "em" got, its answer held back.
    EXPECT_TRUE(rig.sim.WaitForHeld(1));
    // This must be reached even if the wait above fails, hence EXPECT there and not ASSERT: the
    // clock below runs only once the stop is set, and without it the held answer would not be
    // released.
    stop.Set();
  });
  {
    // Just to the held answer: the commands after it must not see their time-outs pass.
    ferrox::test::TimeRunner time(rig.clock.clock(), [&] { return stop.IsSet(); }, rig.clock->NowMs() + 1);
    Object::WriteToReceiver(*d.root, accessor, &Results::Add, &results);
  }
  // The thread uses rig and stop by reference, and destroying a std::thread that has not been
  // joined ends the program.
  stopper.join();
  // "out" succeeds although the stop came during its first em; "after" was not begun, so it is
  // reported as failed.
  EXPECT_EQ(results.items, (std::vector<std::pair<std::string, bool>>{{"R", true}, {"out", true}, {"after", false}}));
  EXPECT_EQ(d["after"]->GetErrorText(), kStopped);
  EXPECT_EQ(Changes(rig.Take()), (Sent{L"dm,dev/ser/b", L"em,dev/ser/b,wyn/RT:{1.000000,0.000000,0,0x0}",
                                      L"em,dev/ser/b,nmea/GGA:{0.500000,0.000000,0,0x0}"}));
  EXPECT_EQ(rig.sim.GetValue(L"/par/out/dev/ser/b"), L"{wyn/RT={1.00,0.00,0,0x0},nmea/GGA={0.50,0.00,0,0x0}}")
      << "the port is not left half written";
}

// One silent path costs one wait and is named, and the walk goes on; a receiver silent altogether
// costs that wait and one short check, and the rest is reported without a command, as after a
// link that drops.
TEST(SettingsWrite, ASilentPathCostsOneWaitAndIsNamedAndASilentReceiverEndsTheWrite) {
  using Kind = ferrox::sim::Fault::Kind;
  struct Case {
    const char* name;
    Kind kind;
    const wchar_t* checkPath;  // a second fault, on the receiver's check; none: it answers
    bool restWritten;
  };
  const Case cases[] = {
      {"one silent path", Kind::Silence, nullptr, true},
      {"a silent receiver", Kind::Silence, L"/par/rcv", false},
      {"the link drops", Kind::Drop, nullptr, false},
  };
  // Each case gets a rig of its own, since faults and a dropped link would carry over into the
  // next.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ferrox::test::PtyRig rig;
    WriteLoaded d(R"(<Variable Name="a" Type="Integer"><MIVO Parameter="pos/elev"/></Variable>
        <Variable Name="b" Type="Float"><MIVO Parameter="pos/pdop"/></Variable>
        <Variable Name="c" Type="[Message" Alt="OMode"><MIVO Parameter="dev/ser/b"/></Variable>
        <Variable Name="e" Type="Integer"><MIVO Parameter="lock/elm"/></Variable>)");
    d.Give("a", "12");
    d.Give("b", "20");
    d.Give("c", "{wyn/RT={1.00,0.00,0,0x0}}");
    d.Give("e", "7");
    CZqvReceiverAccessor accessor(rig.receiver);
    // Done before the faults are added and the log is emptied, so identification is neither
    // disturbed by them nor counted among the write's commands.
    ASSERT_TRUE(accessor.Identify()) << "kept over the write's reset";
    rig.sim.AddFault(Fault(k.kind, L"/par/pos/pdop", L"set"));
    if (k.checkPath) rig.sim.AddFault(Fault(Kind::Silence, k.checkPath, L""));
    Results results;
    rig.Take();
    {
      // Time runs for the silent set, and for the check only when the receiver will not answer it.
      const std::size_t checks = rig.sim.CountOf(L"print", L"/par/rcv/model");
      // The clock stands still until the set of pos/pdop has arrived, then runs so that its wait
      // can expire. Without a checkPath it halts again as soon as the count of model prints passes
      // the number taken beforehand, or the check itself could time out and a receiver that
      // answers would look silent. With a checkPath it keeps running, because that check has to
      // expire too.
      ferrox::test::TimeRunner time(
          rig.clock.clock(),
          [&] {
            return rig.sim.CountOf(L"set", L"/par/pos/pdop") > 0 &&
                   (k.checkPath || rig.sim.CountOf(L"print", L"/par/rcv/model") == checks);
          },
          pellard::kNeverMs, true);
      Object::WriteToReceiver(*d.root, accessor, &Results::Add, &results);
    }
    const bool w = k.restWritten;
    // "a" is written before the fault is met and "b" is the one that meets it, so those two are
    // the same in each case. Only "c" and "e" depend on whether the receiver still answers.
    EXPECT_EQ(results.items, (std::vector<std::pair<std::string, bool>>{
                                 {"R", true}, {"a", true}, {"b", false}, {"c", w}, {"e", w}}));
    // The Float given as 20 goes out as 20.0, while the Integer 12 stays as it is.
    Sent expected{L"set,pos/elev,12", L"set,pos/pdop,20.0"};
    if (w) {
      expected.insert(expected.end(), {L"dm,dev/ser/b", L"em,dev/ser/b,wyn/RT:{1.000000,0.000000,0,0x0}",
                                       L"set,lock/elm,7"});
    }
    EXPECT_EQ(Changes(rig.Take()), expected);
    EXPECT_EQ(d["b"]->GetErrorText(), kNoAnswer);
    // Where the rest is not written, "c" and "e" carry the same text as "b", though no command was
    // sent for them.
    for (const char* name : {"c", "e"}) EXPECT_EQ(d[name]->GetErrorText(), w ? "" : kNoAnswer) << name;
  }
}

TEST(SettingsWrite, AfterAStopNothingMoreIsSentAndTheRestIsReported) {
  ferrox::test::PtyRig rig;
  WriteLoaded d(R"(<Variable Name="a" Type="Integer"><MIVO Parameter="pos/elev"/></Variable>
      <Variable Name="b" Type="Integer"><MIVO Parameter="pos/pdop"/></Variable>)");
  d.Give("a", "12");
  d.Give("b", "20");
  pellard::CEvent stop;
  CZqvReceiverAccessor accessor(rig.receiver, stop);
  // Sets the stop from inside the report, that is, between two commands, with no second thread and
  // no held answer.
  struct Stopper {
    pellard::CEvent* stop;
    std::vector<bool> oks;
    static void After(void* self, Element& e, bool ok) {
      auto* s = static_cast<Stopper*>(self);
      // R is reported too, and before its children. Without this test the stop would be set at R,
      // before "a" is written.
      if (dynamic_cast<Variable*>(&e)) {
        s->oks.push_back(ok);
        s->stop->Set();
      }
    }
  } stopper{&stop, {}};
  rig.Take();
  Object::WriteToReceiver(*d.root, accessor, &Stopper::After, &stopper);
  EXPECT_EQ(stopper.oks, (std::vector<bool>{true, false}));
  EXPECT_EQ(d["b"]->GetErrorText(), kStopped);
  EXPECT_EQ(Changes(rig.Take()), Sent{L"set,pos/elev,12"});
}

}  // namespace
}  // namespace settings_write_tests
