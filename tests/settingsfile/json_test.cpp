// The settings file's JSON: each value type through the bytes (the simulated receiver's reply,
// then the file's member), and what a tree's selection writes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "support/temp_dir.h"
#include "support_sim/pty_rig.h"
#include "tessanlib/settingsfile/CZqvReceiverAccessor.h"
#include "tessanlib/settingsfile/Dictionary.h"
#include "tessanlib/settingsfile/Variable.h"

namespace {

using namespace MIVO2JSON;

// The compact text of the tree's JSON, as the settings file holds it.
std::string FileText(const Object& root) {
  rapidjson::Document document;
  Object::ToJSON(root, document, document);
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  document.Accept(writer);
  return buffer.GetString();
}

void SelectAll(Element& e) {
  e.SetSelected(true);
  if (auto* o = dynamic_cast<Object*>(&e)) {
    for (const auto& child : o->GetChildren()) SelectAll(*child);
  }
}

struct Loaded {
  explicit Loaded(const std::string& inside) {
    std::ofstream(dir.native("d.xml"), std::ios::binary) << "<Objects><Object Name=\"R\">" << inside << "</Object></Objects>";
    pellard::ustring error;
    EXPECT_TRUE(dictionary.Load(dir.wide("d.xml"), error));
    root = dictionary.CopySubtree("/R");
  }
  ferrox::test::TempDir dir;
  Dictionary dictionary;
  std::shared_ptr<Object> root;
};

TEST(SettingsJson, EachTypeFromTheReceiverToItsMember) {
  struct Case {
    const char* name;
    const char* type;
    const char* attributes;  // of the MIVO element, or the Variable's Alt
    const wchar_t* reply;    // the parameter's value as the receiver prints it
    std::string member;
  };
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
    const std::string omode = std::string(c.attributes) == "OMode" ? " Alt=\"OMode\"" : "";
    const std::string mivo = omode.empty() ? c.attributes : "";
    Loaded d(std::string("<Variable Name=\"") + c.name + "\" Type=\"" + c.type + "\"" + omode + "><MIVO Parameter=\"x/" +
             c.name + "\" " + mivo + "/></Variable>");
    const std::wstring path = L"/par/x/" + pellard::ustring::fromUtf8(c.name);
    rig.sim.SetValue(path, omode.empty() ? std::wstring(c.reply) : L"");
    if (!omode.empty()) rig.sim.SetValue(L"/par/out/x/" + pellard::ustring::fromUtf8(c.name), c.reply);
    CZqvReceiverAccessor accessor(rig.receiver);
    d.root->ReadFromReceiver(accessor, nullptr, nullptr, false, false, false);
    SelectAll(*d.root);
    EXPECT_EQ(FileText(*d.root), "{" + c.member + "}");
  }
}

TEST(SettingsJson, TheSelectionDecidesWhatIsWrittenInTreeOrder) {
  Loaded d(R"(<Variable Name="a" Type="Integer"><MIVO Parameter="p"/></Variable>
      <Object Name="Ports"><Variable Name="rate" Type="Integer"><MIVO Parameter="p"/></Variable></Object>
      <Variable Name="z" Type="Integer"><MIVO Parameter="p"/></Variable>
      <Variable Name="failed" Type="Integer"><MIVO Parameter="p"/></Variable>)");
  const auto child = [&](std::size_t i) { return d.root->GetChildren()[i]; };
  EXPECT_EQ(FileText(*d.root), "{}") << "nothing selected";
  child(1)->SetSelected(true);
  EXPECT_EQ(FileText(*d.root), R"({"Ports":{}})");
  for (std::size_t i : {0u, 2u, 3u}) child(i)->SetSelected(true);
  std::dynamic_pointer_cast<Variable>(child(0))->GetValueRef().FromReply("1", 10, "", "");
  std::dynamic_pointer_cast<Variable>(child(2))->GetValueRef().FromReply("26", 10, "", "");
  EXPECT_EQ(FileText(*d.root), R"({"a":1,"Ports":{},"z":26})") << "a Variable without a value has no member";
}

}  // namespace
