// The shipped settings dictionary kept in step with the simulated receiver's trees:
//   Lint     the file loads with nothing dropped, and names no secret and no text that would
//            break a command line;
//   Forward  each Variable finds, through the receiver, the form the tree says applies;
//   Reverse  each setting of an exported area is named by a Parameter, or excluded with a reason.
// A parameter a later change adds to the simulated receiver under an exported area fails Reverse,
// which names the area it belongs in, until the dictionary places it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pellard/redact.h"
#include "pellard/xml.h"
#include "rcvlib/zqv/text.h"
#include "simulator/lib/paramtree.h"
#include "support_sim/pty_rig.h"
#include "tessanlib/settingsfile/CZqvReceiverAccessor.h"
#include "tessanlib/settingsfile/Dictionary.h"
#include "tessanlib/settingsfile/Helpers.h"
#include "tessanlib/settingsfile/Variable.h"
#include "support/source_dirs.h"

// The converter's names are seen by this file only, not by the next file of a batch.
namespace settings_shipped_dictionary_tests {
namespace {

using namespace MIVO2JSON;
using ferrox::sim::CParamNode;
using ferrox::sim::CParamTree;

const std::string kShipped = std::string(ferrox::test::ShippedDataDir()) + "/MIVO2JSON.xml";
// The trees the dictionary is kept in step with.
const char* const kTrees[] = {"receiver.xml", "profiles/current.xml", "profiles/network.xml",
                              "profiles/network_old.xml"};

// The areas a settings file holds, by the receiver paths they cover (the longest prefix wins).
struct Area {
  const char* object;
  const char* prefix;
};
constexpr Area kAreas[] = {
    {"Identity", "/par/rcv"},
    {"Positioning", "/par/pos"},     {"Positioning", "/par/ref"},     {"Positioning", "/par/ant"},
    {"Positioning", "/par/raw"},     {"Positioning", "/par/ajm"},     {"Positioning", "/par/hd"},
    {"Positioning", "/par/opts"},    {"Positioning", "/par/rover"},
    {"Satellites", "/par/pos/navsys"}, {"Satellites", "/par/pos/sys"}, {"Satellites", "/par/lock"},
    {"Satellites", "/par/waas"},     {"Satellites", "/par/omni"},     {"Satellites", "/par/lband"},
    {"Ports", "/par/dev/ser"},       {"Ports", "/par/dev/usb"},       {"Ports", "/par/dev/tcp"},
    {"Ports", "/par/dev/tcpc"},
    {"Ports", "/par/dev/udp"},       {"Ports", "/par/dev/bth"},       {"Ports", "/par/dev/mvp"},
    {"Ports", "/par/dev/modem"},     {"Ports", "/par/dev/ntrip"},     {"Ports", "/par/out/elm/dev"},
    {"Messages", "/par/out/dev"},    {"Messages", "/par/out/cur"},
    {"Network", "/par/net"},         {"Network", "/par/wlan"},        {"Network", "/par/ppp"},
    {"NTRIP", "/par/ntrip"},         {"NTRIP", "/app/ntrip"},
    {"Notifications", "/app/notif"},
    {"Power", "/par/pwr"},
    {"Logging", "/par/log"},         {"Logging", "/par/cmd/create"},  {"Logging", "/par/button"},
    {"Logging", "/par/out/elm/cur"},
    {"RINEX", "/par/rinex"},
    {"Sensors", "/par/dev/pps"},     {"Sensors", "/par/dev/event"},   {"Sensors", "/par/frq"},
    {"Sensors", "/par/osc"},
};

// Settings of those areas that a settings file does not hold although the tree does not mark
// them: a path and everything below it.
struct Excluded {
  const char* path;
  const char* reason;
};
constexpr Excluded kExcluded[] = {
    {"/par/pos/pd/reset", "action: resets the RTK engine"},
    {"/par/pos/hd/reset", "action: resets the heading engine"},
    {"/par/ppp/manual", "action: dials the PPP connection"},
    {"/par/ppp/state", "state"},
    {"/par/ntrip/state", "state"},
    {"/par/ntrip/error", "state"},
    {"/par/rinex/start", "action: starts a conversion"},
    {"/par/rinex/state", "state"},
    {"/par/rinex/file", "state: the file being converted"},
    {"/par/log/rot/count", "state"},
    {"/par/rcv/ver", "read-only: the versions of the receiver's boards and modules"},
    {"/par/rcv/bootdata", "read-only: the boot data of the receiver's processors"},
    {"/par/rcv/mem", "read-only: the receiver's memory size"},
    {"/par/rcv/uptime", "state: the time since the receiver started"},
    {"/par/rcv/vendor", "read-only: the receiver's maker"},
    {"/par/ref/avg/mode", "action: on starts Auto Seed's averaging of the reference point"},
};

bool Under(std::string_view path, std::string_view prefix) {
  return path == prefix || (path.size() > prefix.size() && path.substr(0, prefix.size()) == prefix &&
                            path[prefix.size()] == '/');
}

const Area* AreaOf(const std::string& path) {
  const Area* best = nullptr;
  for (const Area& a : kAreas) {
    if (Under(path, a.prefix) && (!best || std::string_view(a.prefix).size() > std::string_view(best->prefix).size()))
      best = &a;
  }
  return best;
}

struct Tree {
  explicit Tree(const char* file) { tree.Load(CParamTree::DataFile(file)); }
  const CParamNode* Find(const std::string& path) const {
    return tree.Find(pellard::ustring::fromUtf8(path));
  }
  // A parameter of the tree, or a message set of its set store ("/msg/<set>/").
  bool Holds(const std::string& path) const {
    if (Find(path)) return true;
    constexpr std::string_view kSets = "/msg/";
    if (path.rfind(kSets, 0) != 0) return false;
    const std::string set = Trim(path.substr(kSets.size()), '/');
    return tree.InitialMessageSets().count(pellard::ustring::fromUtf8(set)) != 0;
  }
  std::string Text(const char* path) const {
    const CParamNode* n = Find(path);
    return n ? pellard::ustring(n->Value()).toUtf8() : std::string();
  }
  // Every parameter: path and node.
  void Leaves(const std::function<void(const std::string&, const CParamNode&)>& f) const {
    std::function<void(const CParamNode&, const std::string&)> walk = [&](const CParamNode& node,
                                                                         const std::string& path) {
      for (const CParamNode& child : node.Children()) {
        const std::string p = path + "/" + pellard::ustring(child.Name()).toUtf8();
        if (child.IsLeaf()) f(p, child);
        walk(child, p);
      }
    };
    walk(tree.Root(), "");
  }
  CParamTree tree;
};

void Variables(const std::shared_ptr<Object>& object, const std::function<void(const Variable&)>& f) {
  for (const auto& child : object->GetChildren()) {
    if (const auto o = std::dynamic_pointer_cast<Object>(child)) Variables(o, f);
    if (const auto v = std::dynamic_pointer_cast<Variable>(child)) f(*v);
  }
}

// The receiver path a form names: a port's message output for "OMode", else the Parameter.
std::string NamedPath(const Variable& v, const MivoCommand& c) {
  const std::string path = ReceiverAccessor::NormalizePath(c.Parameter);
  if (pellard::CompareNoCase(pellard::ustring::fromUtf8(v.GetAlt()), L"OMode") == 0)
    return "/par/out/" + Trim(c.Parameter);
  return path;
}

class ShippedDictionary : public testing::Test {
 protected:
  void SetUp() override {
    pellard::ustring error;
    ASSERT_TRUE(dictionary.Load(pellard::ustring::fromUtf8(kShipped), error)) << error.toUtf8();
    receiver = std::dynamic_pointer_cast<Object>(dictionary.Find("/Receiver"));
    ASSERT_TRUE(receiver);
  }
  Dictionary dictionary;
  std::shared_ptr<Object> receiver;
};

// The Variables the file's elements make: each Object counts once per instance of its "For".
std::size_t VariablesInFile(const pellard::xml::Node& node, std::vector<std::string>& problems) {
  using pellard::xml::CaseMode;
  std::size_t count = 0;
  for (pellard::xml::Node child = node.firstChild(); child; child = child.nextSibling()) {
    if (child.type() != pellard::xml::NodeType::Element) continue;
    const std::string name = child.attrOr(L"Name").toUtf8();
    if (child.nameIs(L"Variable", CaseMode::IgnoreCase)) {
      if (name.empty()) problems.push_back("a Variable without a Name");
      if (ParseValueType(child.attrOr(L"Type").toUtf8()) == Unknown) problems.push_back(name + ": unknown Type");
      for (pellard::xml::Node m = child.firstChild(); m; m = m.nextSibling()) {
        if (m.type() == pellard::xml::NodeType::Element && m.attrOr(L"Parameter").empty())
          problems.push_back(name + ": a MIVO element without a Parameter");
      }
      ++count;
    } else if (child.nameIs(L"Object", CaseMode::IgnoreCase)) {
      if (name.empty()) problems.push_back("an Object without a Name");
      std::size_t instances = 1;
      if (const std::string repeat = child.attrOr(L"For").toUtf8(); !repeat.empty()) {
        // The first item "key:from,to" of whole numbers or single characters.
        const std::string first = SplitList(repeat, ';').front();
        const std::size_t colon = first.find(':');
        const std::size_t comma = first.find(',');
        const std::string from = Trim(first.substr(colon + 1, comma - colon - 1));
        const std::string to = Trim(first.substr(comma + 1));
        const long span = from.size() == 1 && to.size() == 1 && !std::isdigit(from[0])
                              ? to[0] - from[0]
                              : std::stol(to) - std::stol(from);
        instances = static_cast<std::size_t>(std::abs(span)) + 1;
      }
      count += instances * VariablesInFile(child, problems);
    } else {
      problems.push_back("an element the dictionary does not know: " + child.name().toUtf8());
    }
  }
  return count;
}

TEST_F(ShippedDictionary, Lint) {
  pellard::xml::Document document;
  ASSERT_TRUE(document.load(pellard::ustring::fromUtf8(kShipped)));
  std::vector<std::string> problems;
  EXPECT_EQ(dictionary.GetRoot()->CountVariables(), VariablesInFile(document.documentElement(), problems))
      << "a Variable was dropped: a duplicate name or a repetition that does not read";
  EXPECT_EQ(problems, std::vector<std::string>{});

  std::function<void(const std::shared_ptr<Object>&, bool)> check = [&](const std::shared_ptr<Object>& object,
                                                                        bool readOnly) {
    std::set<std::string> names;
    for (const auto& child : object->GetChildren()) {
      const std::string where = child->GetPath('/');
      EXPECT_TRUE(names.insert(child->GetName()).second) << where << ": a sibling has the name";
      EXPECT_EQ(child->GetName().find_first_of("/%"), std::string::npos) << where << ": a key or '/' in the name";
      if (const auto o = std::dynamic_pointer_cast<Object>(child)) check(o, readOnly || o->GetAttributes().readOnly);
      const auto v = std::dynamic_pointer_cast<Variable>(child);
      if (!v) continue;
      // The import offers every Variable not marked itself.
      if (readOnly) { EXPECT_TRUE(v->GetAttributes().readOnly) << where << ": below a read-only Object"; }
      EXPECT_FALSE(v->GetCommands().empty()) << where;
      const bool omode = v->GetAlt() == "OMode";
      const bool msgset = v->GetAlt() == "DefMsgSet";
      for (const MivoCommand& c : v->GetCommands()) {
        for (const std::string& path : {c.Parameter, c.Test}) {
          if (path.empty()) continue;
          EXPECT_FALSE(pellard::IsSecretPath(pellard::ustring::fromUtf8(path))) << where << ": " << path;
          EXPECT_FALSE(corvel::zqv::BreaksCommand(pellard::ustring::fromUtf8(path))) << where << ": " << path;
        }
        if (omode) { EXPECT_NE(c.Parameter.front(), '/') << where; }
        if (msgset) { EXPECT_EQ(c.Parameter.back(), '/') << where; }
        EXPECT_TRUE(c.Radix == 10 || c.Radix == 16) << where;
      }
    }
  };
  check(dictionary.GetRoot(), false);
}

// Per tree, so the trees run side by side.
class ShippedDictionaryForward : public ShippedDictionary, public testing::WithParamInterface<const char*> {};

TEST_P(ShippedDictionaryForward, EachVariableFindsTheFormTheTreeHoldsAndEachListGoesOnce) {
  const char* const file = GetParam();
  const Tree tree(file);
  const corvel::zqv::FW_VERSION version = corvel::zqv::FW_VERSION::Parse(
      pellard::ustring::fromUtf8(tree.Text("/par/rcv/ver/main")));
  const std::string model = tree.Text("/par/rcv/model");
  const std::string board = tree.Text("/par/rcv/ver/board");

  ferrox::test::PtyRig rig;
  rig.sim.LoadTree(CParamTree::DataFile(file));
  rig.Take();
  CZqvReceiverAccessor accessor(rig.receiver);
  std::size_t found = 0;
  Variables(receiver, [&](const Variable& v) {
    // The form the tree says applies.
    std::string expected;
    for (const MivoCommand& c : v.GetCommands()) {
      if (!c.Matches(version, model, board)) continue;
      if (tree.Holds(ReceiverAccessor::NormalizePath(c.Parameter)) ||
          (!c.Test.empty() && tree.Holds(ReceiverAccessor::NormalizePath(c.Test)))) {
        expected = c.Parameter;
        break;
      }
    }
    MivoCommand chosen;
    EXPECT_EQ(v.FindCommand(accessor, chosen), !expected.empty()) << v.GetPath('/');
    EXPECT_EQ(chosen.Parameter, expected) << v.GetPath('/');
    found += expected.empty() ? 0 : 1;
  });
  EXPECT_GT(found, 0u);
  // The identity once, then lists only, each path once unless several Variables name it and
  // the receiver has it (a successful listing spares no later one).
  std::map<std::string, int> naming;
  Variables(receiver, [&](const Variable& v) {
    std::set<std::string> own;
    for (const MivoCommand& c : v.GetCommands()) own.insert(ReceiverAccessor::NormalizePath(c.Parameter));
    for (const std::string& p : own) ++naming[p];
  });
  const std::vector<std::wstring> sent = rig.Take();
  ASSERT_GE(sent.size(), 3u);
  std::set<std::wstring> seen;
  for (std::size_t i = 3; i < sent.size(); ++i) {
    const std::string text = pellard::ustring(sent[i]).toUtf8();
    ASSERT_EQ(text.rfind("list,", 0), 0u) << text;
    const std::string path = text.substr(5);
    if (!seen.insert(sent[i]).second) {
      EXPECT_TRUE(naming[path] > 1 && tree.Holds(path)) << "asked again: " << text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Trees, ShippedDictionaryForward, ::testing::ValuesIn(kTrees));

TEST_F(ShippedDictionary, EveryVariableIsServedBySomeSimulatedTree) {
  std::vector<Tree> trees;
  for (const char* file : kTrees) trees.emplace_back(file);
  for (const char* file : {"profiles/ports.xml", "profiles/ntrip.xml", "profiles/ntrip_caster.xml",
                           "profiles/logging.xml", "profiles/rinex.xml", "profiles/timing.xml",
                           "profiles/explorer.xml", "profiles/old.xml"}) {
    trees.emplace_back(file);
  }
  Variables(receiver, [&](const Variable& v) {
    const bool served = std::any_of(trees.begin(), trees.end(), [&](const Tree& t) {
      return std::any_of(v.GetCommands().begin(), v.GetCommands().end(), [&](const MivoCommand& c) {
        return t.Holds(ReceiverAccessor::NormalizePath(c.Parameter));
      });
    });
    // A repetition may make a port no tree has (serial port D's routing); the other instances
    // are served.
    if (!served && v.GetParent() && v.GetParent()->GetName().find('.') != std::string::npos) return;
    EXPECT_TRUE(served) << v.GetPath('/') << " names no parameter of any simulated tree";
  });
}

TEST_F(ShippedDictionary, Reverse) {
  // The receiver paths the dictionary names, per tree form (a folder names what is below it).
  std::set<std::string> named;
  Variables(receiver, [&](const Variable& v) {
    for (const MivoCommand& c : v.GetCommands()) named.insert(NamedPath(v, c));
  });
  // Each unplaced setting once, with the trees that hold it.
  std::map<std::string, std::string> unplaced;
  std::map<std::string, const Area*> areas;
  for (const char* file : kTrees) {
    const Tree tree(file);
    tree.Leaves([&](const std::string& path, const CParamNode& node) {
      const Area* area = AreaOf(path);
      if (!area) return;
      if (node.IsReadOnly() && std::string_view(area->object) != "Identity") return;  // read-only
      if (node.IsAction()) return;                                                     // action
      if (pellard::IsSecretPath(pellard::ustring::fromUtf8(path))) return;            // secret
      if (std::any_of(std::begin(kExcluded), std::end(kExcluded), [&](const Excluded& e) { return Under(path, e.path); }))
        return;
      bool isNamed = named.count(path) > 0;
      for (std::string up = path; !isNamed && up.rfind('/') > 0;) {
        up.erase(up.rfind('/'));
        const CParamNode* folder = tree.Find(up);
        isNamed = named.count(up) > 0 && folder && !folder->IsLeaf();
      }
      if (isNamed) return;
      unplaced[path] += std::string(unplaced[path].empty() ? "" : ", ") + file;
      areas[path] = area;
    });
  }
  for (const auto& [path, files] : unplaced) {
    ADD_FAILURE() << path << " (" << files << ") is a setting of the area \"" << areas[path]->object
                  << "\" that the dictionary does not name: add a Variable under /Receiver/" << areas[path]->object
                  << ", or put it in kExcluded with its reason";
  }
}

}  // namespace
}  // namespace settings_shipped_dictionary_tests
