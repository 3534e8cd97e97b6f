// Which receiver form of a Variable applies: small dictionaries and the shipped one against the
// simulated receiver's trees, and what the choice sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/lib/faults.h"
#include "simulator/lib/paramtree.h"
#include "dictionary_file.h"
#include "support_sim/pty_rig.h"
#include "tessanlib/settingsfile/CZqvReceiverAccessor.h"
#include "tessanlib/settingsfile/Dictionary.h"
#include "tessanlib/settingsfile/Variable.h"
#include "support/source_dirs.h"

// The converter's names are seen by this file only, not by the next file of a batch.
namespace settings_find_command_tests {
namespace {

using namespace MIVO2JSON;
using Sent = std::vector<std::wstring>;

// A failed load is reported with EXPECT, as ASSERT cannot be used in a function that returns a
// value. The result may therefore be null, also when the path names no Variable.
std::shared_ptr<Variable> Load(ferrox::test::DictionaryFile& file, const std::string& path) {
  EXPECT_TRUE(file.ok);
  return std::dynamic_pointer_cast<Variable>(file.dictionary.Find(path));
}

TEST(SettingsFindCommand, TakesTheFirstFormTheReceiverListsAndNeverASecretOne) {
  ferrox::test::PtyRig rig;
  // Each form but the last two is ruled out in a different way: paths the receiver does not list,
  // another model, a password. The fourth has fitting versions and a fitting board and is taken,
  // so the fifth is not asked about.
  ferrox::test::DictionaryFile d(R"(<Objects><Variable Name="v" Type="integer">
      <MIVO Parameter="pos/none" Test="pos/nothing"/>
      <MIVO Parameter="pos/elev" ReceiverModels="NODE-W8"/>
      <MIVO Parameter="net/ftppush/passwd"/>
      <MIVO Parameter="pos/elev" GNSSFirmwareVersions="4.2-4.3" GNSSBoardModels="MBS_*"/>
      <MIVO Parameter="pos/pdop"/></Variable></Objects>)");
  const auto v = Load(d, "/v");
  ASSERT_TRUE(v);
  CZqvReceiverAccessor accessor(rig.receiver);
  // What was sent before this point is thrown away, so the next Take holds only the commands of
  // FindCommand.
  rig.Take();
  MivoCommand chosen;
  ASSERT_TRUE(v->FindCommand(accessor, chosen));
  EXPECT_EQ(chosen.Parameter, "pos/elev");
  // The second and fourth forms have the same Parameter, so only the version range shows which of
  // them was chosen.
  EXPECT_EQ(chosen.versions.size(), 1u) << "the fourth form, whole";
  // The receiver's identity is asked for first, as the forms are matched against it. The first
  // form then costs two lists, one for its Parameter and one for its Test, and the search ends
  // with the first list that succeeds.
  EXPECT_EQ(rig.Take(), (Sent{L"print,/par/rcv/ver/main", L"print,/par/rcv/model", L"print,/par/rcv/ver/board",
                              L"list,/par/pos/none", L"list,/par/pos/nothing", L"list,/par/pos/elev"}))
      << "no list for a form that does not match, none for a password";
  // The second call goes through the same forms with the same accessor, yet sends only the list
  // that succeeded before.
  ASSERT_TRUE(v->FindCommand(accessor, chosen));
  EXPECT_EQ(rig.Take(), (Sent{L"list,/par/pos/elev"})) << "failed lists and the identity come from the cache";
}

TEST(SettingsFindCommand, AReceiverThatCannotBeIdentifiedHasNoForm) {
  ferrox::test::PtyRig rig;
  ferrox::test::DictionaryFile d(R"(<Objects><Variable Name="v" Type="integer"><MIVO Parameter="pos/elev"/></Variable></Objects>)");
  const auto v = Load(d, "/v");
  // Only the question for the model is answered with an error. The Variable's one form has no
  // restrictions and its path is listed in the test above, so the missing identity alone must be
  // what rules it out.
  ferrox::sim::Fault fault;
  fault.kind = ferrox::sim::Fault::Kind::Error;
  fault.path = L"/par/rcv/model";
  rig.sim.AddFault(fault);
  CZqvReceiverAccessor accessor(rig.receiver);
  rig.Take();
  MivoCommand chosen;
  EXPECT_FALSE(v->FindCommand(accessor, chosen));
  EXPECT_EQ(chosen.Parameter, "");
  const Sent sent = rig.Take();
  // Three commands are the whole identity, so the error on the model stops neither the remaining
  // question nor leads to a list.
  EXPECT_EQ(sent.size(), 3u) << "the identity only";
}

// The shipped dictionary's rules on the simulated trees: the form each rule picks, and what it
// sends to pick it.
TEST(SettingsFindCommand, TheShippedRulesPickTheirFormOnEachTree) {
  // The dictionary is loaded once and shared by all rows, while each row has its own receiver and
  // accessor, so answers kept from one tree cannot decide the next.
  Dictionary d;
  pellard::ustring error;
  ASSERT_TRUE(d.Load(pellard::ustring::fromUtf8(std::string(ferrox::test::ShippedDataDir()) + "/MIVO2JSON.xml"), error));
  struct Case {
    const char* rule;
    const char* tree;
    const char* variable;
    std::string parameter;  // empty: no form applies
    // The value -1 is what a form without an Index has, so rows that leave it out also check that
    // no index was given.
    int index = -1;
  };
  // Rows with the same variable belong together. The tcp.a port applies on ports.xml and not on
  // network.xml, while net.tcp.server.port does the reverse, though both lead to net/tcp/a/port.
  // On network_old.xml that second variable falls to net/tcp/port.
  const Case cases[] = {
      {"firmware range", "receiver.xml", "/Receiver/Positioning/pos.elevation", "pos/elev"},
      {"firmware range", "profiles/current.xml", "/Receiver/Positioning/pos.elevation", "pos/elm"},
      {"model pattern", "profiles/ports.xml", "/Receiver/Ports/tcp.a/ip.port", "net/tcp/a/port"},
      {"model pattern", "profiles/network.xml", "/Receiver/Ports/tcp.a/ip.port", ""},
      {"model pattern", "profiles/network.xml", "/Receiver/Network/net.tcp.server.port", "net/tcp/a/port"},
      {"model pattern", "profiles/ports.xml", "/Receiver/Network/net.tcp.server.port", ""},
      {"alternative by list", "profiles/network_old.xml", "/Receiver/Network/net.tcp.server.port", "net/tcp/port"},
      {"test path", "receiver.xml", "/Receiver/Positioning/pos.pd.vrs", "pos/pd/vrs"},
      {"test path", "profiles/current.xml", "/Receiver/Positioning/pos.pd.vrs", "pos/pd/vrs"},
      {"index", "profiles/current.xml", "/Receiver/Satellites/pos.sys.glonass", "pos/sys", 1},
      {"index", "receiver.xml", "/Receiver/Satellites/pos.sys.glonass", "pos/sys", 1},
      {"index", "profiles/small.xml", "/Receiver/Satellites/pos.sys.glonass", ""},
      {"repetition", "receiver.xml", "/Receiver/Ports/ser.c/rate", "dev/ser/c/rate"},
      {"message output", "receiver.xml", "/Receiver/Messages/dev.ser.b", "dev/ser/b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rule) + " on " + c.tree + ": " + c.variable);
    ferrox::test::PtyRig rig;
    // The tree is replaced before the accessor exists, so nothing it learns can come from the tree
    // the rig started with.
    rig.sim.LoadTree(ferrox::sim::CParamTree::DataFile(c.tree));
    const auto v = std::dynamic_pointer_cast<Variable>(d.Find(c.variable));
    ASSERT_TRUE(v);
    CZqvReceiverAccessor accessor(rig.receiver);
    MivoCommand chosen;
    // An empty parameter in the row expects false here and an empty Parameter in the next check.
    EXPECT_EQ(v->FindCommand(accessor, chosen), !c.parameter.empty());
    EXPECT_EQ(chosen.Parameter, c.parameter);
    // The index is compared only where a form was chosen, since it has no meaning otherwise.
    if (!c.parameter.empty()) { EXPECT_EQ(chosen.Index, c.index); }
  }
}

}  // namespace
}  // namespace settings_find_command_tests
