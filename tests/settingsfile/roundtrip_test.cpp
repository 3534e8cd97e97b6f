// Settings files end to end against simulated receivers over ptys, with the shipped dictionary:
// the golden export of the default receiver (a key or a value form that changes fails it), and
// the round trip: export from one receiver, import into another whose settings were changed in
// every kind of value, export again and compare byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "dictionary_file.h"
#include "simulator/lib/paramtree.h"
#include "support/source_dirs.h"
#include "support_sim/pty_rig.h"
#include "tessanlib/settingsfile/CZqvReceiverAccessor.h"
#include "tessanlib/settingsfile/Dictionary.h"
#include "tessanlib/settingsfile/SettingsFile.h"
#include "tessanlib/settingsfile/Variable.h"

// The converter's names are seen by this file only, not by the next file of a batch.
namespace settings_roundtrip_tests {
namespace {

using namespace MIVO2JSON;
using ferrox::sim::CParamTree;
using ferrox::test::PtyRig;

std::string GoldenFile() { return std::string(ferrox::test::SourceDir()) + "/tests/data/settings/default.json"; }

const Dictionary& Shipped() {
  static const Dictionary* d = [] {
    auto* loaded = new Dictionary;
    pellard::ustring error;
    EXPECT_TRUE(loaded->Load(
        pellard::ustring::fromUtf8(std::string(ferrox::test::ShippedDataDir()) + "/MIVO2JSON.xml"), error))
        << error.toUtf8();
    return loaded;
  }();
  return *d;
}

// The receiver's settings file with everything selected, as the export wizard reads them.
std::string Export(PtyRig& rig) {
  const auto tree = Shipped().CopySubtree("/Receiver");
  CZqvReceiverAccessor accessor(rig.receiver);
  tree->ReadFromReceiver(accessor, nullptr, nullptr, true, false, false);
  ferrox::test::SelectAll(*tree);
  return ToSettingsText(*tree);
}

// Selects what an import can write: everything but the read-only.
void SelectWritable(Element& e) {
  e.SetSelected(!e.GetAttributes().readOnly);
  if (auto* o = dynamic_cast<Object*>(&e)) {
    for (const auto& child : o->GetChildren()) SelectWritable(*child);
  }
}

struct Imported {
  std::shared_ptr<Object> tree;
  // The Variables reported, by path, with their results and error texts.
  std::vector<std::string> failed;
  std::size_t written = 0;
  static void Report(void* self, Element& e, bool ok) {
    auto* me = static_cast<Imported*>(self);
    const auto* v = dynamic_cast<Variable*>(&e);
    if (!v) return;
    ++me->written;
    if (!ok) me->failed.push_back(v->GetPath('/') + ": " + v->GetErrorText());
  }
};

// The file into the receiver as the import wizard does it: matched with the dictionary, checked
// against the receiver, matched again, and written with everything writable selected.
Imported Import(PtyRig& rig, const std::string& text) {
  Imported out;
  rapidjson::Document document;
  EXPECT_TRUE(ParseSettingsText(text, document));
  out.tree = Shipped().CopySubtree("/Receiver");
  Object::FromJSON(*out.tree, document, true, true);
  CZqvReceiverAccessor accessor(rig.receiver);
  out.tree->ReadFromReceiver(accessor, nullptr, nullptr, true, true, true);
  Object::FromJSON(*out.tree, document, true, true);
  SelectWritable(*out.tree);
  Object::WriteToReceiver(*out.tree, accessor, &Imported::Report, &out);
  return out;
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SettingsGoldenExport, TheDefaultReceiversExportIsTheGoldenFile) {
  PtyRig rig;
  rig.sim.LoadTree(CParamTree::DefaultFile());
  const std::string text = Export(rig);
  // After a deliberate change of the dictionary or the default tree, FERROX_WRITE_GOLDEN=1 writes
  // the file anew; the difference is then reviewed like code.
  if (std::getenv("FERROX_WRITE_GOLDEN")) std::ofstream(GoldenFile(), std::ios::binary) << text;
  EXPECT_EQ(text, ReadWhole(GoldenFile()));
  rapidjson::Document document;
  ASSERT_TRUE(ParseSettingsText(text, document));
  EXPECT_TRUE(document.HasMember("MessageSets") && document["MessageSets"].HasMember("def"))
      << "the bundled receiver's message sets are in its export";
}

// Every selected Variable of the tree holds the value the file has under its names.
void ExpectTreeHolds(const Object& object, const rapidjson::Value& json) {
  for (const auto& child : object.GetChildren()) {
    if (!child->IsSelected()) continue;
    const auto member = json.FindMember(child->GetName().c_str());
    ASSERT_NE(member, json.MemberEnd()) << child->GetPath('/');
    if (const auto* sub = dynamic_cast<const Object*>(child.get())) {
      ExpectTreeHolds(*sub, member->value);
      continue;
    }
    const auto& v = dynamic_cast<const Variable&>(*child);
    rapidjson::Document one;
    Variable::ToJSON(v, one, one);
    EXPECT_TRUE(one == member->value) << v.GetPath('/');
  }
}

// One tree per case: each is a receiver of its own kind, and each run stays short under the
// sanitizers.
class SettingsRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(SettingsRoundTrip, AFileWrittenIntoAnotherReceiverExportsTheSameBytes) {
  const std::string file = CParamTree::DataFile(GetParam());
  PtyRig from;
  from.sim.LoadTree(file);
  const std::string exported = Export(from);

  PtyRig into;
  into.sim.LoadTree(file);
  // One change of each kind the file holds.
  const std::pair<const wchar_t*, const wchar_t*> changes[] = {
      {L"/par/lock/elm", L"12"},                               // an integer
      {L"/par/pos/pdop", L"12.5"},                             // a float
      {L"/par/pos/name", L"\"Rover 7\""},                      // a text
      {L"/par/pos/mode", L"sp"},                               // an enum
      {L"/par/pos/sys", L"{off,on}"},                          // a list element
      {L"/par/out/dev/ser/a", L"{wyn/ET={2.00,0.50,0,0x0}}"},  // a port's output
  };
  for (const auto& [path, value] : changes) {
    if (into.sim.GetValue(path)) into.sim.SetValue(path, value);
  }
  if (into.sim.MessageSet(L"def")) {
    // A set's schedule and membership.
    into.sim.AddMessageSet(L"def", {{L"wyn/RT", L"{5.00,0.00,0,0x0}"}, {L"nmea/GSV", L"{1.00,0.00,0,0x0}"}});
  }
  ASSERT_NE(Export(into), exported) << "the changes show in an export";

  const Imported imported = Import(into, exported);
  EXPECT_EQ(imported.failed, std::vector<std::string>{}) << "every Variable is written";
  EXPECT_GT(imported.written, 100u);
  EXPECT_EQ(Export(into), exported);

  rapidjson::Document document;
  ASSERT_TRUE(ParseSettingsText(exported, document));
  ExpectTreeHolds(*imported.tree, document);
}

INSTANTIATE_TEST_SUITE_P(Trees, SettingsRoundTrip,
                         ::testing::Values("receiver.xml", "profiles/current.xml", "profiles/network.xml"));

TEST(SettingsRoundTripModels, AFileOfOneModelWritesIntoAnotherOnlyWhatThatOneHolds) {
  PtyRig node;
  node.sim.LoadTree(CParamTree::DataFile("profiles/network.xml"));
  ASSERT_EQ(node.sim.GetValue(L"/par/rcv/model"), L"NODE-W8");
  const std::string exported = Export(node);

  PtyRig arvex;
  arvex.sim.LoadTree(CParamTree::DefaultFile());
  ASSERT_EQ(arvex.sim.GetValue(L"/par/rcv/model"), L"ARVEX_Q4");
  arvex.Take();
  const Imported imported = Import(arvex, exported);
  EXPECT_EQ(imported.failed, std::vector<std::string>{});
  EXPECT_GT(imported.written, 0u);
  // What the import wrote is only what the ARVEX_Q4's forms name: each set path is one it holds.
  CParamTree holds;
  holds.Load(CParamTree::DefaultFile());
  for (const std::wstring& command : arvex.Take()) {
    if (command.rfind(L"set,", 0) != 0 || command.rfind(L"set,/msg/", 0) == 0) continue;
    const std::wstring path = command.substr(4, command.find(L',', 4) - 4);
    const std::wstring full = path.front() == L'/' ? path : L"/par/" + path;
    EXPECT_NE(holds.Find(full), nullptr) << pellard::ustring(command).toUtf8();
  }
}

}  // namespace
}  // namespace settings_roundtrip_tests
