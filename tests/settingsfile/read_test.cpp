// Reading Variables and subtrees from the simulated receiver: the print path by Alt, Test and
// Default, list elements, message outputs, the walk's flags and progress, a stop mid-walk, and
// the shipped dictionary read on the simulated trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "simulator/lib/paramtree.h"
#include "dictionary_file.h"
#include "support_sim/pty_rig.h"
#include "support_sim/silent_gate.h"
#include "tessanlib/settingsfile/CZqvReceiverAccessor.h"
#include "tessanlib/settingsfile/Dictionary.h"
#include "tessanlib/settingsfile/Variable.h"
#include "support/source_dirs.h"
#include "support/time_runner.h"
#include "simulator/lib/faults.h"

// The converter's names are seen by this file only, not by the next file of a batch.
namespace settings_read_tests {
namespace {

using namespace MIVO2JSON;
using Sent = std::vector<std::wstring>;

// The root is the dictionary's own subtree, found and not copied, so what a walk fills or removes
// below it is what later lookups by path see.
struct ReadLoaded : ferrox::test::DictionaryFile {
  explicit ReadLoaded(const std::string& inside) : DictionaryFile(Wrapped(inside)) {
    EXPECT_TRUE(ok);
    root = std::dynamic_pointer_cast<Object>(dictionary.Find("/R"));
  }
  // Takes a path below R, such as port/again. The result is null for a missing Variable and also
  // for an Object, so tests look Objects up through the dictionary itself.
  std::shared_ptr<Variable> operator[](const std::string& name) const {
    return std::dynamic_pointer_cast<Variable>(dictionary.Find("/R/" + name));
  }
  std::shared_ptr<Object> root;
};

// An array with no items is a value and shows as a pair of braces; the word in angle brackets
// means there is no value at all.
std::string Shown(const Variable& v) {
  std::string text;
  return v.GetValue().ToCommandText(text, 10, "true", "false", true) ? text : "<empty>";
}

TEST(SettingsRead, EachVariableByItsForm) {
  ferrox::test::PtyRig rig;
  // Index counts from 0 in this list: 2 picks c, the last item, and 3 lies past the end. The word
  // set next has no braces and is no number, so it suits neither the message array nor the Integer
  // that read it.
  rig.sim.SetValue(L"/par/x/list", L"{a,b,c}");
  rig.sim.SetValue(L"/par/x/word", L"none");
  ReadLoaded d(R"(
      <Variable Name="omode" Type="[Message" Alt="omode"><MIVO Parameter="dev/ser/a"/></Variable>
      <Variable Name="vrs" Type="String"><MIVO Parameter="pos/pd/vrs" Test="pos/pd/reset" Default="off"/></Variable>
      <Variable Name="third" Type="String"><MIVO Parameter="x/list" Index="2"/></Variable>
      <Variable Name="fourth" Type="String"><MIVO Parameter="x/list" Index="3"/></Variable>
      <Variable Name="nobrace" Type="[Message"><MIVO Parameter="x/word"/></Variable>
      <Variable Name="elsewhere" Type="Integer"><MIVO Parameter="pos/elev" ReceiverModels="NODE-W8"/></Variable>
      <Variable Name="word" Type="Integer"><MIVO Parameter="x/word"/></Variable>
      <Variable Name="mode" Type="String"><MIVO Parameter="pos/mode"/></Variable>)");
  struct Case {
    const char* name;
    bool ok;
    std::string shown;
    std::string error;
  };
  // A failed read does not always leave an error text: the message array without braces fails
  // silently, while the Integer on the same word says it cannot be parsed. The Variable limited to
  // another receiver model does not apply, although its parameter exists here and other tests read
  // it.
  const Case cases[] = {
      {"omode", true, "{}", ""},
      // The failed listing of the form's choice answers the print: no text.
      {"vrs", true, "off", ""},
      {"third", true, "c", ""},
      {"fourth", false, "<empty>", kCannotParse},
      {"nobrace", false, "<empty>", ""},
      {"elsewhere", false, "<empty>", kDoesNotApply},
      {"word", false, "<empty>", kCannotParse},
      {"mode", true, "rtk", ""},
  };
  // One accessor serves all the cases, and the commands they caused are looked at together after
  // the loop.
  CZqvReceiverAccessor accessor(rig.receiver);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto v = d[c.name];
    ASSERT_TRUE(v);
    EXPECT_EQ(v->ReadFromReceiver(accessor), c.ok);
    EXPECT_EQ(Shown(*v), c.shown);
    EXPECT_EQ(v->GetErrorText(), c.error);
  }
  const Sent sent = rig.Take();
  EXPECT_NE(std::find(sent.begin(), sent.end(), L"print,/par/out/dev/ser/a:on"), sent.end())
      << "\"omode\" reads the port's output as \"OMode\" does";
}

TEST(SettingsRead, AWalkReadsEveryVariableOnceAndHonoursItsFlags) {
  ferrox::test::PtyRig rig;
  // Five Variables in all. Two share pos/elev, to show the cache at work, and two name a parameter
  // the receiver lacks, one of them alone in its Object so that the Object can end up empty.
  const std::string tree = R"(
      <Variable Name="elev" Type="Integer"><MIVO Parameter="pos/elev"/></Variable>
      <Object Name="gone"><Variable Name="none" Type="Integer"><MIVO Parameter="pos/none"/></Variable></Object>
      <Object Name="port"><Variable Name="rate" Type="Integer"><MIVO Parameter="dev/ser/a/rate"/></Variable>
        <Variable Name="again" Type="Integer"><MIVO Parameter="pos/elev"/></Variable></Object>
      <Variable Name="none" Type="Integer"><MIVO Parameter="pos/none"/></Variable>)";
  // The walk takes a plain function and an untyped pointer, so the static method casts the pointer
  // back to the object that collects the counts.
  struct Progress {
    std::vector<std::size_t> counts;
    static void Add(void* self, std::size_t n) { static_cast<Progress*>(self)->counts.push_back(n); }
  };
  {
    ReadLoaded d(tree);
    CZqvReceiverAccessor accessor(rig.receiver);
    Progress progress;
    rig.Take();
    d.root->ReadFromReceiver(accessor, &Progress::Add, &progress, true, false, false);
    // The callback gets a running total, once after each Variable, and the two that cannot be read
    // count as well.
    EXPECT_EQ(progress.counts, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Shown(*d["elev"]), "10");
    EXPECT_EQ(Shown(*d["port/again"]), "10");
    EXPECT_TRUE(d["none"]->GetValue().IsEmpty());
    EXPECT_TRUE(d.dictionary.Find("/R/gone")) << "an Object keeps its unread Variables";
    // Its own print, or the print of its folder's values.
    int prints = 0;
    // Either form of print brings the value, so both are counted and their sum has to be 1.
    for (const auto& s : rig.Take()) prints += s == L"print,/par/pos/elev" || s == L"print,/par/pos:on";
    EXPECT_EQ(prints, 1) << "the cache answers the second Variable of the path";
  }
  {
    ReadLoaded d(tree);
    CZqvReceiverAccessor accessor(rig.receiver);
    // 77 differs from the 10 the receiver holds, so the check after the walk can tell a kept value
    // from a stored one.
    d["elev"]->GetValueRef().FromReply("77", 10, "", "");
    // With the last two flags on, the walk keeps the values already there, removes the Variables
    // it could not read and then the Objects this empties. The port stays because its Variables
    // can be read.
    d.root->ReadFromReceiver(accessor, nullptr, nullptr, true, true, true);
    EXPECT_EQ(Shown(*d["elev"]), "77") << "the read only proves it can be read";
    EXPECT_FALSE(d.dictionary.Find("/R/none"));
    EXPECT_FALSE(d.dictionary.Find("/R/gone")) << "emptied, then pruned";
    EXPECT_TRUE(d.dictionary.Find("/R/port/rate"));
  }
}

TEST(SettingsRead, AfterAStopTheVariablesNotReachedAreNotAsked) {
  ferrox::test::PtyRig rig;
  ReadLoaded d(R"(<Variable Name="a" Type="Integer"><MIVO Parameter="pos/elev"/></Variable>
      <Variable Name="b" Type="String"><MIVO Parameter="pos/mode"/></Variable>
      <Variable Name="c" Type="Float"><MIVO Parameter="pos/pdop"/></Variable>)");
  // Declared before the accessor that is given it, so it is destroyed after it.
  pellard::CEvent stop;
  CZqvReceiverAccessor accessor(rig.receiver, stop);
  // Sets the event from inside the progress callback once the first Variable is done, so the stop
  // falls between a and b on every run and does not depend on timing.
  struct Stopper {
    pellard::CEvent* stop;
    static void After(void* self, std::size_t n) {
      if (n == 1) static_cast<Stopper*>(self)->stop->Set();
    }
  } stopper{&stop};
  rig.Take();
  d.root->ReadFromReceiver(accessor, &Stopper::After, &stopper, false, false, false);
  EXPECT_EQ(Shown(*d["a"]), "10");
  // Its value had already arrived with the folder's print, so an empty b shows that the stop also
  // holds back what could be answered without asking.
  EXPECT_TRUE(d["b"]->GetValue().IsEmpty());
  // A Variable the walk did not reach gets no error text, unlike one whose read was tried and went
  // unanswered.
  EXPECT_TRUE(d["c"]->GetErrorText().empty());
  const Sent sent = rig.Take();
  // The three share a folder, whose values came in one print before the stop.
  EXPECT_EQ(sent.back(), L"print,/par/pos:on") << "nothing after the stop";
}

// A silent folder costs one wait and its Variables say they were not read (not that they do not
// apply); the walk reads the rest. The import's flags keep them with the file's value, while a
// parameter the receiver lacks goes; a receiver silent altogether leaves the rest unread too.
TEST(SettingsRead, ASilentPathIsNamedNotDroppedAndTheWalkGoesOn) {
  using Kind = ferrox::sim::Fault::Kind;
  // The receiver has no lock/none, but while the folder is silent that cannot be learned, so both
  // Variables under lock are expected to say they were not read.
  const std::string tree = R"(
      <Object Name="lock"><Variable Name="elm" Type="Integer"><MIVO Parameter="lock/elm"/></Variable>
        <Variable Name="other" Type="Integer"><MIVO Parameter="lock/none"/></Variable></Object>
      <Variable Name="elev" Type="Integer"><MIVO Parameter="pos/elev"/></Variable>
      <Variable Name="none" Type="Integer"><MIVO Parameter="pos/none"/></Variable>)";
  struct Case {
    const char* name;
    const wchar_t* silent;
    bool import;
    const char* elev;  // shown
    // Null means that the Variable is expected to be gone from the tree, not that it has no error.
    const char* noneError;
  };
  const Case cases[] = {
      {"export, a silent folder", L"/par/lock", false, "10", kDoesNotApply},
      {"import, a silent folder", L"/par/lock", true, "77", nullptr},
      {"export, a receiver silent after the identity", L"/par", false, "<empty>", kNotRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ferrox::test::PtyRig rig;
    ReadLoaded d(tree);
    // Every Variable starts with 77, as if from a file. An export that cannot read one empties it;
    // an import keeps the 77, and keeps it for elev too, although the receiver answers that one
    // with 10.
    for (const char* name : {"lock/elm", "lock/other", "elev", "none"}) d[name]->GetValueRef().FromReply("77", 10, "", "");
    CZqvReceiverAccessor accessor(rig.receiver);
    // Has to come before the fault: in the last case everything under /par is silent, and the case
    // is about a receiver that went quiet only after it was identified.
    ASSERT_TRUE(accessor.Identify());
    ferrox::sim::Fault silence;
    silence.kind = Kind::Silence;
    silence.path = c.silent;
    rig.sim.AddFault(silence);
    // Drops the commands of the identification, so that only those of the walk are counted below.
    rig.Take();
    {
      // Taken from a mate built with the accessor's own flags and factor, so the wait given to the
      // time runner follows those constants if they change.
      const std::uint64_t printWait =
          corvel::CZqvReceiverMate(rig.receiver, CZqvReceiverAccessor::kMateFlags, CZqvReceiverAccessor::kTimeoutFactor)
              .GetDefaultTimeout();
      // Lives only as long as this block, so it covers the walk and is gone before the results are
      // checked.
      ferrox::test::TimeRunner time(
          rig.clock.clock(),
          ferrox::test::WhileSilentOn(rig, c.silent, printWait, printWait / CZqvReceiverAccessor::kTimeoutFactor),
          pellard::kNeverMs, true);
      d.root->ReadFromReceiver(accessor, nullptr, nullptr, true, c.import, c.import);
    }
    for (const char* name : {"lock/elm", "lock/other"}) {
      ASSERT_TRUE(d[name]) << name << " is kept";
      EXPECT_EQ(d[name]->GetErrorText(), kNotRead) << name;
      EXPECT_EQ(Shown(*d[name]), c.import ? "77" : "<empty>") << name;
    }
    EXPECT_EQ(Shown(*d["elev"]), c.elev);
    if (c.noneError) {
      EXPECT_EQ(d["none"]->GetErrorText(), c.noneError);
    } else {
      EXPECT_FALSE(d["none"]) << "a parameter the receiver lacks goes";
    }
    const Sent sent = rig.Take();
    // Two Variables lie under the silent folder, but only one command may name it: the second has
    // to be given up without another wait.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::wstring& s) { return s.find(L"/lock") != s.npos; }), 1)
        << "one wait for the silent folder";
  }
}

// Every Variable of the shipped dictionary that applies on a simulated receiver reads: its type
// fits what the receiver prints. One tree per case, so each run stays short under the sanitizers.
class SettingsReadShipped : public ::testing::TestWithParam<const char*> {};

TEST_P(SettingsReadShipped, EveryVariableReadsOnTheTree) {
  Dictionary d;
  pellard::ustring error;
  ASSERT_TRUE(d.Load(pellard::ustring::fromUtf8(std::string(ferrox::test::ShippedDataDir()) + "/MIVO2JSON.xml"), error));
  ferrox::test::PtyRig rig;
  rig.sim.LoadTree(ferrox::sim::CParamTree::DataFile(GetParam()));
  const auto tree = d.CopySubtree("/Receiver");
  CZqvReceiverAccessor accessor(rig.receiver);
  tree->ReadFromReceiver(accessor, nullptr, nullptr, false, false, false);
  // Counts the Variables that got a value. The parse check alone would also pass on a tree where
  // nothing applied, so the count must end above zero.
  std::size_t read = 0;
  // A std::function, because the lambda calls itself for nested Objects and needs a name it can
  // capture.
  std::function<void(const std::shared_ptr<Object>&)> check = [&](const std::shared_ptr<Object>& o) {
    for (const auto& child : o->GetChildren()) {
      if (const auto sub = std::dynamic_pointer_cast<Object>(child)) check(sub);
      const auto v = std::dynamic_pointer_cast<Variable>(child);
      if (!v) continue;
      // Only a reply that does not fit the type is a failure here; a Variable that does not apply
      // on this tree is left alone.
      EXPECT_NE(v->GetErrorText(), kCannotParse) << v->GetPath('/');
      read += v->GetValue().IsEmpty() ? 0 : 1;
    }
  };
  check(tree);
  EXPECT_GT(read, 0u);
}

INSTANTIATE_TEST_SUITE_P(Trees, SettingsReadShipped,
                         ::testing::Values("receiver.xml", "profiles/current.xml", "profiles/network.xml",
                                           "profiles/network_old.xml", "profiles/ports.xml", "profiles/ntrip_caster.xml",
                                           "profiles/logging.xml", "profiles/rinex.xml", "profiles/timing.xml"));

}  // namespace
}  // namespace settings_read_tests
