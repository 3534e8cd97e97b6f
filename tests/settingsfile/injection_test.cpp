// Hostile texts in a settings file, through every text-typed Variable of the shipped dictionary
// that the simulated receiver holds: each file is matched and written as the import writes it,
// over a pseudo-terminal. The receiver's log shows one set per value or, refused, none; nothing
// but the Variables' own parameters changes anywhere in its tree.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "dictionary_file.h"
#include "rcvlib/zqv/text.h"
#include "simulator/lib/paramtree.h"
#include "support/source_dirs.h"
#include "support_sim/pty_rig.h"
#include "tessanlib/settingsfile/CZqvReceiverAccessor.h"
#include "tessanlib/settingsfile/Dictionary.h"
#include "tessanlib/settingsfile/SettingsFile.h"
#include "tessanlib/settingsfile/Variable.h"

// The converter's names are seen by this file only, not by the next file of a batch.
namespace settings_injection_tests {
namespace {

using namespace MIVO2JSON;
using namespace std::string_literals;

// The simulated receiver's trees: between them they hold every text the dictionary names.
const char* const kTrees[] = {"receiver.xml", "profiles/current.xml", "profiles/network.xml",
                              "profiles/network_old.xml"};

// Each would, sent as it stands, end the command and put "set,/par/lock/elm,..." behind it, or
// split, retag or unquote the value or its list.
const std::string kHostile[] = {
    "on;set,/par/lock/elm,77"s, "x\";set,/par/lock/elm,79;\""s, ";"s, "a,b"s, "{x}"s,
    "\\\";set,/par/lock/elm,78"s, "%t%set,/par/lock/elm,76"s, "abc@41"s, "tail\\"s,
    "two\r\nset,/par/lock/elm,75"s, "\"quoted\""s, " blank "s};

bool IsText(ValueType t) {
  return t == MIVO2JSON::String || t == MIVO2JSON::QString || t == StringArray || t == QStringArray;
}

void Variables(const std::shared_ptr<Object>& object, const std::function<void(Variable&)>& f) {
  for (const auto& child : object->GetChildren()) {
    if (const auto o = std::dynamic_pointer_cast<Object>(child)) Variables(o, f);
    if (const auto v = std::dynamic_pointer_cast<Variable>(child)) f(*v);
  }
}

// Puts the value at the Variable's place into the settings document (in an array beside a plain
// item for the array types).
void Add(rapidjson::Document& d, const Variable& v, const std::string& value) {
  auto& a = d.GetAllocator();
  std::vector<std::string> names;
  for (const Element* e = &v; e->GetParent(); e = e->GetParent().get()) names.insert(names.begin(), e->GetName());
  rapidjson::Value* at = &d;
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    if (!at->HasMember(names[i].c_str()))
      at->AddMember(rapidjson::Value(names[i].c_str(), a), rapidjson::Value(rapidjson::kObjectType), a);
    at = &(*at)[names[i].c_str()];
  }
  rapidjson::Value leaf(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), a);
  if (v.GetType() == StringArray || v.GetType() == QStringArray) {
    rapidjson::Value list(rapidjson::kArrayType);
    list.PushBack(rapidjson::Value("ok", a), a);
    list.PushBack(leaf, a);
    leaf = list;
  }
  at->AddMember(rapidjson::Value(names.back().c_str(), a), leaf, a);
}

std::string TextOf(const rapidjson::Document& d) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  d.Accept(writer);
  return buffer.GetString();
}

// Every value of the simulated receiver's tree, by path.
std::map<std::wstring, std::optional<std::wstring>> Snapshot(const ferrox::sim::CSimReceiver& sim,
                                                              const ferrox::sim::CParamTree& shape) {
  std::map<std::wstring, std::optional<std::wstring>> values;
  std::function<void(const ferrox::sim::CParamNode&, const std::wstring&)> walk =
      [&](const ferrox::sim::CParamNode& node, const std::wstring& path) {
        if (node.IsLeaf()) values[path] = sim.GetValue(path);
        for (const auto& child : node.Children()) walk(child, path + L"/" + child.Name());
      };
  for (const auto& top : shape.Root().Children()) walk(top, L"/" + top.Name());
  return values;
}

class SettingsInjection : public testing::TestWithParam<const char*> {};

TEST_P(SettingsInjection, EveryTextPathOfTheDictionaryTakesOneCommandPerValueOrNone) {
  const char* const kTree = GetParam();
  Dictionary dictionary;
  pellard::ustring error;
  ASSERT_TRUE(dictionary.Load(pellard::ustring::fromUtf8(std::string(ferrox::test::ShippedDataDir()) + "/MIVO2JSON.xml"),
                              error))
      << error.toUtf8();
  ferrox::sim::CParamTree shape;
  shape.Load(ferrox::sim::CParamTree::DataFile(kTree));
  ferrox::test::PtyRig rig;
  rig.sim.LoadTree(ferrox::sim::CParamTree::DataFile(kTree));
  CZqvReceiverAccessor accessor(rig.receiver);
  const auto before = Snapshot(rig.sim, shape);

  // The text Variables the receiver holds, by their path in the tree.
  std::set<std::string> paths;
  std::set<std::wstring> targets;
  Variables(dictionary.CopySubtree("/Receiver"), [&](Variable& v) {
    MivoCommand c;
    if (!IsText(v.GetType()) || v.GetAttributes().readOnly || !v.FindCommand(accessor, c)) return;
    paths.insert(v.GetPath('/'));
    targets.insert(pellard::ustring::fromUtf8(ReceiverAccessor::NormalizePath(c.Parameter)));
  });
  ASSERT_GT(paths.size(), 50u);

  for (const std::string& value : kHostile) {
    // One file that gives the value to every one of them, imported whole.
    const auto root = dictionary.CopySubtree("/Receiver");
    rapidjson::Document d;
    d.SetObject();
    Variables(root, [&](Variable& v) {
      if (paths.count(v.GetPath('/'))) Add(d, v, value);
    });
    rapidjson::Document file;
    ASSERT_TRUE(ParseSettingsText(TextOf(d), file)) << value;
    Object::FromJSON(*root, file, true, true);
    ferrox::test::SelectAll(*root);
    rig.Take();
    Object::WriteToReceiver(*root, accessor, nullptr, nullptr);
    std::multiset<std::wstring> sets;
    for (const std::wstring& s : rig.Take()) {
      if (s.rfind(L"list,", 0) == 0 || s.rfind(L"print,", 0) == 0) continue;
      EXPECT_TRUE(corvel::zqv::IsOneCommand(s)) << pellard::ustring(s).toUtf8();
      const std::size_t comma = s.find(L',', 4);
      ASSERT_EQ(s.rfind(L"set,", 0), 0u) << pellard::ustring(s).toUtf8();
      sets.insert(s.substr(4, comma - 4));
    }
    // Every Variable the value could go into had its one set; one it could not, none.
    std::set<std::wstring> written;
    std::set<std::wstring> refused;
    std::size_t variables = 0;
    Variables(root, [&](Variable& v) {
      ++variables;
      MivoCommand c;
      ASSERT_TRUE(v.FindCommand(accessor, c)) << v.GetPath('/');
      const std::wstring parameter = pellard::ustring::fromUtf8(c.Parameter);
      // A bare String stands unquoted: whatever would split it is refused with the converter's text.
      const bool bare = v.GetType() == MIVO2JSON::String || v.GetType() == StringArray;
      const bool splits = bare ? corvel::zqv::BreaksValue(std::string_view(value))
                               : value.find_first_of("\r\n") != std::string::npos;
      if (splits) {
        EXPECT_EQ(v.GetErrorText(), kCannotCompose) << v.GetPath('/') << " <- " << value;
        refused.insert(parameter);
      } else {
        written.insert(parameter);
      }
    });
    EXPECT_EQ(variables, paths.size()) << value;
    for (const std::wstring& p : written) EXPECT_EQ(sets.count(p), 1u) << pellard::ustring(p).toUtf8() << " <- " << value;
    for (const std::wstring& p : refused) {
      if (!written.count(p)) {
        EXPECT_EQ(sets.count(p), 0u) << pellard::ustring(p).toUtf8() << " <- " << value;
      }
    }
    EXPECT_EQ(sets.size(), written.size()) << value;
  }
  const auto after = Snapshot(rig.sim, shape);
  for (const auto& [path, value] : before) {
    if (!targets.count(path)) {
      EXPECT_EQ(after.at(path), value) << pellard::ustring(path).toUtf8();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Trees, SettingsInjection, ::testing::ValuesIn(kTrees));

}  // namespace
}  // namespace settings_injection_tests
