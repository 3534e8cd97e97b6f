// The settings file's JSON: each value type through the bytes (the simulated receiver's reply,
// then the file's member), and what a tree's selection writes.
#include <gtest/gtest.h>

#include <string>

#include <rapidjson/document.h>

#include "dictionary_file.h"
#include "support_sim/pty_rig.h"
#include "tessanlib/settingsfile/CZqvReceiverAccessor.h"
#include "tessanlib/settingsfile/Dictionary.h"
#include "tessanlib/settingsfile/Helpers.h"
#include "tessanlib/settingsfile/SettingsFile.h"
#include "tessanlib/settingsfile/Variable.h"

// The converter's names are seen by this file only, not by the next file of a batch.
namespace settings_json_tests {
namespace {

using namespace MIVO2JSON;

// The compact text of the tree's JSON, as the settings file holds it.
std::string FileText(const Object& root) { return ToSettingsText(root); }
using ferrox::test::SelectAll;

// The constructor reports a failed load through ok but does not stop there, so a broken tree text
// shows up first as this failure and then as whatever follows from it. The root comes from
// CopySubtree, not from Find, so a test that looks values up in the dictionary by path has to fill
// the tree that Find returns instead.
struct JsonLoaded : ferrox::test::DictionaryFile {
  explicit JsonLoaded(const std::string& inside) : DictionaryFile(Wrapped(inside)) {
    EXPECT_TRUE(ok);
    root = dictionary.CopySubtree("/R");
  }
  std::shared_ptr<Object> root;
};

// Each case sets one parameter on the simulator, reads it through the accessor, selects the tree
// and compares the whole settings text, so a wrong or extra member fails as well as a missing one.
TEST(SettingsJson, EachTypeFromTheReceiverToItsMember) {
  struct Case {
    const char* name;
    const char* type;
    const char* attributes;  // of the MIVO element, or the Variable's Alt
    const wchar_t* reply;    // the parameter's value as the receiver prints it
    std::string member;
  };
  // Radix 16 turns 00AB into 10 * 16 + 11 = 171, and a Float reply of 30 gains its decimal point
  // in the file. The QString loses its outer quotes but keeps the backslash of its escape, so JSON
  // has to escape both the backslash and the inner quote. In the String array the quoted comma
  // stays inside its item, which leaves two items, not three. A single Message has only null for
  // its member, while an array of them gives one object per message, with 0x1F as 31.
  const Case cases[] = {
      {"b", "Boolean", R"(True="on" False="off")", L"on", R"("b":true)"},
      {"i", "Integer", "", L"-5", R"("i":-5)"},
      {"h", "Integer", R"(Radix="16")", L"00AB", R"("h":171)"},
      {"f", "Float", "", L"30", R"("f":30.0)"},
      {"g", "Float", "", L"3.10", R"("g":3.1)"},
      {"q", "QString", "", LR"("a\"b")", R"("q":"a\\\"b")"},
      {"u", "String", "", L"caf\u00e9", "\"u\":\"caf\xc3\xa9\""},
      {"m", "Message", "", L"wyn/RT={1.00,0.00,0,0x0}", R"("m":null)"},
      {"ba", "[Boolean", R"(True="y" False="n")", L"{y,n}", R"("ba":[true,false])"},
      {"ia", "[Integer", "", L"{1, 2 ,3}", R"("ia":[1,2,3])"},
      {"fa", "[Float", "", L"{1.5,2}", R"("fa":[1.5,2.0])"},
      {"sa", "[String", "", LR"({"a,b",c})", R"("sa":["a,b","c"])"},
      {"ma", "[Message", "OMode", L"{wyn/RT={1.00,0.00,1,0x1F}}",
       R"("ma":[{"Message":"wyn/RT","Period":1.0,"Phase":0.0,"Count":1,"Flags":31}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ferrox::test::PtyRig rig;
    // The attributes column serves two places: the text OMode becomes the Variable's Alt and
    // leaves the MIVO element without extra attributes, and other text goes into the MIVO element
    // as it stands.
    const std::string omode = std::string(c.attributes) == "OMode" ? " Alt=\"OMode\"" : "";
    const std::string mivo = omode.empty() ? c.attributes : "";
    JsonLoaded d(std::string("<Variable Name=\"") + c.name + "\" Type=\"" + c.type + "\"" + omode + "><MIVO Parameter=\"x/" +
             c.name + "\" " + mivo + "/></Variable>");
    const std::wstring path = L"/par/x/" + pellard::ustring::fromUtf8(c.name);
    // For the OMode case the parameter itself is set to empty text and the reply is placed under
    // /par/out instead, so the expected member can only come from the output's path.
    rig.sim.SetValue(path, omode.empty() ? std::wstring(c.reply) : L"");
    if (!omode.empty()) rig.sim.SetValue(L"/par/out/x/" + pellard::ustring::fromUtf8(c.name), c.reply);
    CZqvReceiverAccessor accessor(rig.receiver);
    d.root->ReadFromReceiver(accessor, nullptr, nullptr, false, false, false);
    // Without a selection the text would be an empty object, whatever the read had brought.
    SelectAll(*d.root);
    EXPECT_EQ(FileText(*d.root), "{" + c.member + "}");
  }
}

TEST(SettingsJson, TheSelectionDecidesWhatIsWrittenInTreeOrder) {
  JsonLoaded d(R"(<Variable Name="a" Type="Integer"><MIVO Parameter="p"/></Variable>
      <Object Name="Ports"><Variable Name="rate" Type="Integer"><MIVO Parameter="p"/></Variable></Object>
      <Variable Name="z" Type="Integer"><MIVO Parameter="p"/></Variable>
      <Variable Name="failed" Type="Integer"><MIVO Parameter="p"/></Variable>)");
  // Children are addressed by their place in the tree text: 0 is a, 1 is Ports, 2 is z and 3 is
  // failed.
  const auto child = [&](std::size_t i) { return d.root->GetChildren()[i]; };
  EXPECT_EQ(FileText(*d.root), "{}") << "nothing selected";
  // Selecting an Object does not select what it holds: Ports gets its member, but rate inside it
  // stays unselected and is left out.
  child(1)->SetSelected(true);
  EXPECT_EQ(FileText(*d.root), R"({"Ports":{}})");
  for (std::size_t i : {0u, 2u, 3u}) child(i)->SetSelected(true);
  // The values are set directly, with no receiver. Child 3 is selected too but gets none, which is
  // the case the last check is about. Ports was selected first and still comes after a, because
  // the tree gives the order.
  std::dynamic_pointer_cast<Variable>(child(0))->GetValueRef().FromReply("1", 10, "", "");
  std::dynamic_pointer_cast<Variable>(child(2))->GetValueRef().FromReply("26", 10, "", "");
  EXPECT_EQ(FileText(*d.root), R"({"a":1,"Ports":{},"z":26})") << "a Variable without a value has no member";
}

}  // namespace
}  // namespace settings_json_tests

namespace settings_json_tests {
namespace {

using namespace MIVO2JSON;

TEST(SettingsJson, WhatAFileMemberFillsAValueWith) {
  struct Case {
    ValueType type;
    const char* json;
    // Checked apart from the shown value, since null is taken and yet leaves the Variable empty.
    bool taken;
    std::string shown;  // radix 10, "true"/"false", spaced; "<empty>" for none
  };
  // An Integer takes -2147483648, the lowest 32-bit value, but not 2147483648, one above the
  // highest, and not 5.0 although it is whole. A Float takes a plain 5, yet a Float array refuses
  // the integer item in [1,2.5], and one unfit item refuses the whole array. A QString ends at the
  // zero character. A message needs its five members, each of the right kind, in whatever order;
  // the extra member x does no harm.
  const Case cases[] = {
      {Integer, "5", true, "5"},
      {Integer, "5.0", false, "<empty>"},
      {Integer, "2147483648", false, "<empty>"},
      {Integer, "-2147483648", true, "-2147483648"},
      {Integer, "\"5\"", false, "<empty>"},
      {Float, "5", true, "5.0"},
      {Float, "2.5e1", true, "25.0"},
      {Boolean, "true", true, "true"},
      {Boolean, "1", false, "<empty>"},
      {MIVO2JSON::QString, R"("x\u0000y")", true, "\"x\""},
      {String, R"("caf\u00e9")", true, "caf\xc3\xa9"},
      {Message, R"({"Message":"wyn/RT"})", false, "<empty>"},
      {Unknown, "1", false, "<empty>"},
      {FloatArray, "[1.5,2.0]", true, "{1.5, 2.0}"},
      {FloatArray, "[1,2.5]", false, "<empty>"},
      {BooleanArray, "[true,false]", true, "{true, false}"},
      {BooleanArray, "[true,0]", false, "<empty>"},
      {IntegerArray, "[1,2,3]", true, "{1, 2, 3}"},
      {StringArray, R"(["a,b","c"])", true, "{a,b, c}"},
      {StringArray, R"(["a",1])", false, "<empty>"},
      {MessageArray, R"([{"Flags":31,"Count":1,"Phase":0.0,"Period":1.0,"Message":"wyn/RT","x":0}])", true,
       "{wyn/RT:{1.000000,0.000000,1,0x1f}}"},
      {MessageArray, R"([{"Message":"wyn/RT","Period":1.0,"Phase":0.0,"Count":1}])", false, "<empty>"},
      {MessageArray, R"([{"Message":"wyn/RT","Period":1.0,"Phase":0.0,"Count":"1","Flags":0}])", false, "<empty>"},
      {MessageArray, R"([{"Message":"wyn/RT","Period":1.0,"Phase":0.0,"Count":1,"Flags":-1}])", false, "<empty>"},
      {IntegerArray, "null", true, "<empty>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(GetValueTypeName(c.type)) + " " + c.json);
    rapidjson::Document json;
    // A text that is not JSON at all would otherwise look like a refused value.
    ASSERT_FALSE(json.Parse(c.json).HasParseError());
    Variable v(nullptr, "v", "", {}, c.type, "", {});
    // For the Integer cases 7 is a real value, so an empty result after a refusal shows that the
    // old value was cleared and not kept.
    v.GetValueRef().FromReply("7", 10, "", "");  // whatever it held goes
    EXPECT_EQ(Variable::FromJSON(v, json), c.taken);
    std::string shown;
    EXPECT_EQ(v.GetValue().ToCommandText(shown, 10, "true", "false", true) ? shown : "<empty>", c.shown);
  }
}

TEST(SettingsJson, MembersFillTheTreeByNameWithTheFlags) {
  const std::string tree = R"(<Variable Name="a" Type="Integer"><MIVO Parameter="p"/></Variable>
      <Object Name="Ports"><Variable Name="rate" Type="Integer"><MIVO Parameter="p"/></Variable></Object>
      <Object Name="Empty"><Variable Name="x" Type="Integer"><MIVO Parameter="p"/></Variable></Object>
      <Variable Name="b" Type="Integer"><MIVO Parameter="p"/></Variable>
      <Variable Name="c" Type="Integer"><MIVO Parameter="p"/></Variable>)";
  // The members stand in another order than the tree and cover the odd cases: a name in the wrong
  // case, a name given twice, an array where the tree has an Object, a text for an Integer and a
  // name the tree lacks.
  const char* file = R"({"b":2,"A":9,"a":1,"a":5,"Ports":{"rate":115200},"Empty":[],"c":"x","other":{}})";
  rapidjson::Document json;
  ASSERT_FALSE(json.Parse(file).HasParseError());
  // Tells three outcomes apart: no Variable at the path any more, a Variable without a value, and
  // a value as text.
  auto value = [](const Dictionary& d, const char* path) {
    const auto v = std::dynamic_pointer_cast<Variable>(d.Find(path));
    if (!v) return std::string("<gone>");
    std::string text;
    return v->GetValue().ToCommandText(text, 10, "", "", false) ? text : "<empty>";
  };
  {
    JsonLoaded d(tree);
    // FromJSON changes the tree in place, so it works on the tree that Find returns, where the
    // lookups by path see the result. With both flags off, the Variable c that could not take its
    // text stays, empty.
    Object::FromJSON(*std::dynamic_pointer_cast<Object>(d.dictionary.Find("/R")), json, false, false);
    EXPECT_EQ(value(d.dictionary, "/R/a"), "1") << "the first member of the name; \"A\" is another name";
    EXPECT_EQ(value(d.dictionary, "/R/b"), "2");
    EXPECT_EQ(value(d.dictionary, "/R/c"), "<empty>");
    EXPECT_EQ(value(d.dictionary, "/R/Ports/rate"), "115200");
    EXPECT_EQ(value(d.dictionary, "/R/Empty/x"), "<empty>");
  }
  {
    JsonLoaded d(tree);
    // A fresh tree, since the first block has filled its own. With both flags on, c is removed,
    // while x survives because its Object was never entered.
    Object::FromJSON(*std::dynamic_pointer_cast<Object>(d.dictionary.Find("/R")), json, true, true);
    EXPECT_EQ(value(d.dictionary, "/R/c"), "<gone>") << "a member that does not fit";
    EXPECT_EQ(value(d.dictionary, "/R/Empty/x"), "<empty>") << "a member of another kind leaves the Object as it was";
    EXPECT_EQ(value(d.dictionary, "/R/Ports/rate"), "115200");
    EXPECT_EQ(value(d.dictionary, "/R/a"), "1");
  }
}

}  // namespace
}  // namespace settings_json_tests
