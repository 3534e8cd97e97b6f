// The driver template engine on our own fixtures: the reader, profile bytes and expansion.
#include <gtest/gtest.h>
#include <pellard/exception.h>
#include <rcvlib/zqv/tables.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "tessanlib/ports/driver/TPLException.h"
#include "tessanlib/ports/driver/TPLFile.h"

namespace {

using pellard::ustring;
using tessanlib::CTPLException;
using tessanlib::CTPLFile;

// Tests that don't depend on the port pass this to SelectTemplate, along with zero radio and cell
// rates.
constexpr int kNoPort = 0;

// A file of one template whose body is given.
std::string OneTemplate(const std::string& body, const std::string& rootAttrs = "") {
  // The body goes in as raw XML, so it must be well formed, and rootAttrs must start with a space
  // because it follows the tag name directly. The list's own version is 7, so a test that reads a
  // template's version can tell the two apart.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><templates-list" + rootAttrs +
         "><version>7</version><template name=\"T\">" + body + "</template></templates-list>";
}

// Loads and selects the file's first template.
void TplEngineSelect(CTPLFile& file, const std::string& xml, int port = kNoPort, int radio = 0, int cell = 0) {
  // A failed ASSERT here returns from this helper only and the calling test runs on, with no
  // template selected. Exceptions from SelectTemplate pass through to the caller, which the
  // bad-content test relies on.
  ASSERT_TRUE(file.LoadBytes(xml));
  std::vector<CTPLFile::TEMPLATE_INFO> list;
  file.GetTemplates(list);
  ASSERT_FALSE(list.empty());
  file.SelectTemplate(list.front().node, port, radio, cell);
}

// Turns a throwing call into a comparable code, with Ok meaning that nothing was thrown. Other
// exception types are not caught and fail the test.
std::uint32_t CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const CTPLException& e) {
    return e.GetCode();
  }
  return CTPLException::Ok;
}

struct RootCase {
  const char* root;
  const char* attrs;
  std::uint32_t code;
};

// The root name matches in any letter case. Schema 1.10 passes while 1.2 is refused, which fits a
// comparison as decimal numbers (1.10 equals 1.1) and not part by part, where 10 would exceed 2. A
// schema that is no number is accepted.
TEST(TplReader, RootAndSchema) {
  const RootCase cases[] = {
      {"Templates-List", "", CTPLException::Ok},
      {"templates", "", CTPLException::InvalidFile},
      {"templates-list", " schema=\"1.1\"", CTPLException::Ok},
      {"templates-list", " schema=\"1.10\"", CTPLException::Ok},
      {"templates-list", " schema=\"1.2\"", CTPLException::UnsupportedVersion},
      {"templates-list", " schema=\"abc\"", CTPLException::Ok},
  };
  for (const RootCase& c : cases) {
    SCOPED_TRACE(std::string(c.root) + c.attrs);
    CTPLFile file(0);
    // Loading succeeds even for a wrong root or schema, since it only needs well-formed XML. The
    // refusal comes from GetTemplates and ReadFileVersion, each checking for itself.
    ASSERT_TRUE(file.LoadBytes(std::string("<") + c.root + c.attrs + "><version>3.1</version><template name=\"A\"/></" +
                               c.root + ">"));
    std::vector<CTPLFile::TEMPLATE_INFO> list;
    EXPECT_EQ(CodeOf([&] { file.GetTemplates(list); }), c.code);
    EXPECT_EQ(CodeOf([&] { (void)file.ReadFileVersion(); }), c.code);
    if (c.code == CTPLException::Ok) {
      EXPECT_EQ(list.size(), 1u);
      EXPECT_EQ(file.ReadFileVersion(), L"3.1");
    } else {
      EXPECT_TRUE(list.empty());
    }
  }
}

TEST(TplReader, MessagesOfTheCodes) {
  ustring text;
  EXPECT_TRUE(CTPLException(PELLARD_HERE, CTPLException::InvalidFile).GetErrorMessage(text));
  EXPECT_EQ(text, L"The file is not a valid TPL file.");
  EXPECT_TRUE(CTPLException(PELLARD_HERE, CTPLException::UnsupportedVersion).GetErrorMessage(text));
  EXPECT_EQ(text, L"The TPL file version is not supported by the application.");
  // A code without a text returns false and also clears the string, which still held the previous
  // message at this point.
  EXPECT_FALSE(CTPLException(PELLARD_HERE, 9).GetErrorMessage(text));
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(CTPLException(PELLARD_HERE, 2).GetCategory(), L"TPL");
  EXPECT_EQ(CTPLException(PELLARD_HERE, 2).GetCodeText(), L"2");
}

// A file that could not be loaded is no error for the readers: they give an empty list and an
// empty version, unlike a loaded file with the wrong root, which makes them throw.
TEST(TplReader, MissingOrMalformedFileDoesNotLoadAndListsNothing) {
  ferrox::test::TempDir dir;
  CTPLFile file(0);
  EXPECT_FALSE(file.Load(dir.wide("none.tpl")));
  std::vector<CTPLFile::TEMPLATE_INFO> list;
  file.GetTemplates(list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(file.ReadFileVersion(), L"");
  // The temporary stream is destroyed at the end of the statement, so the file is flushed and
  // closed before Load reads it.
  std::ofstream(dir.native("bad.tpl")) << "<templates-list><template>";
  EXPECT_FALSE(file.Load(dir.wide("bad.tpl")));
  std::ofstream(dir.native("good.tpl")) << OneTemplate("<version>2</version>");
  // The same object loads a good file after two failed attempts, so a failure leaves nothing
  // behind that blocks the next Load.
  EXPECT_TRUE(file.Load(dir.wide("good.tpl")));
  file.GetTemplates(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, L"T");
  // This is the template's own version, not the 7 that OneTemplate gives the list.
  EXPECT_EQ(list[0].version, L"2");
  EXPECT_EQ(list[0].description, L"");
}

struct ProfileCase {
  const char* name;
  const char* blocks;
  // A block takes ten bytes: the id's low nibble above the branch count, the type (1 script, 2
  // direct, 3 ppp), then eight name bytes padded with zeros. Each branch adds three: from above
  // to, the try's times, and the try's id above the branch's id.
  std::vector<std::uint8_t> bytes;
};

// Id 17 is 0x11, so its low nibble 1 with no branches gives 0x10. The branch from 3 to 12 gives
// 0x3C, and try id 9 with branch id 5 gives 0x95. In the character case the two-byte letter would
// fill bytes eight and nine, so it is dropped whole and a zero takes its place.
TEST(TplProfileBytes, GoldenTable) {
  const ProfileCase cases[] = {
      {"no blocks", "", {}},
      {"id 17 keeps its low nibble", "<block id=\"17\" type=\"script\" script=\"abcd\"/>",
       {0x10, 1, 'a', 'b', 'c', 'd', 0, 0, 0, 0}},
      {"long name cut to 8 bytes", "<block id=\"2\" type=\"PPP\" script=\"abcdefghijklmn\"/>",
       {0x20, 3, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}},
      {"name cut on a character boundary", "<block id=\"0\" type=\"direct\" script=\"abcdefg\xC3\xA9\"/>",
       {0x00, 2, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 0}},
      {"branch from 3 to 12, first try only",
       "<block id=\"1\" type=\"script\" script=\"s\"><branch from=\"3\" to=\"12\" id=\"5\">"
       "<try times=\"7\" id=\"9\"/><try times=\"8\" id=\"4\"/></branch></block>",
       {0x11, 1, 's', 0, 0, 0, 0, 0, 0, 0, 0x3C, 7, 0x95}},
      {"branch without try", "<block id=\"1\" type=\"script\"><branch from=\"1\" to=\"2\" id=\"3\"/></block>",
       {0x11, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0, 0x03}},
  };
  for (const ProfileCase& c : cases) {
    SCOPED_TRACE(c.name);
    CTPLFile file(0);
    TplEngineSelect(file, OneTemplate(std::string("<profiles-list><profile name=\"p\">") + c.blocks + "</profile></profiles-list>"));
    ASSERT_EQ(file.GetProfiles().size(), 1u);
    EXPECT_EQ(CTPLFile::SerializeProfile(file.GetProfiles()[0]), c.bytes);
  }
}

// Ten bytes for the block plus two branches of three make 16, and two such blocks make exactly 32,
// so there is no header or separator between blocks. Branches without attributes still take their
// full three bytes.
TEST(TplProfileBytes, SizesOfBlocksAndBranches) {
  const std::string block = "<block id=\"1\" type=\"script\"><branch/><branch/></block>";
  CTPLFile file(0);
  TplEngineSelect(file, OneTemplate("<profiles-list><profile name=\"one\">" + block + "</profile><profile name=\"two\">" + block +
                           block + "</profile></profiles-list>"));
  ASSERT_EQ(file.GetProfiles().size(), 2u);
  EXPECT_EQ(CTPLFile::SerializeProfile(file.GetProfiles()[0]).size(), 16u);
  EXPECT_EQ(CTPLFile::SerializeProfile(file.GetProfiles()[1]).size(), 32u);
}

struct BadCase {
  const char* name;
  std::string body;
  const wchar_t* named;  // what the message must point at
};

// Sixteen branches are one more than the count's nibble can hold. An id is checked against a byte,
// not a nibble: 256 is refused here, while 17 in the golden table is accepted and cut.
TEST(TplReader, BadContentIsRefusedWithTheModelLeftEmpty) {
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += "<branch/>";
  const BadCase cases[] = {
      {"16 branches", "<profiles-list><profile name=\"p\"><block id=\"1\" type=\"script\">" + sixteen +
                          "</block></profile></profiles-list>",
       L"block 1 of profile \"p\""},
      {"unknown block type", "<profiles-list><profile name=\"p\"><block type=\"x\"/></profile></profiles-list>", L"\"x\""},
      {"no block type", "<profiles-list><profile name=\"p\"><block/></profile></profiles-list>", L"block 1"},
      {"id past 255", "<profiles-list><profile name=\"p\"><block id=\"256\" type=\"ppp\"/></profile></profiles-list>",
       L"\"id\""},
      {"id not a number", "<profiles-list><profile name=\"p\"><block id=\"2x\" type=\"ppp\"/></profile></profiles-list>",
       L"\"2x\""},
      {"uvar not a number", "<vars-list><var name=\"v\"><uvar>-1</uvar></var></vars-list>", L"\"v\""},
      {"enum index not a number",
       "<vars-list><var name=\"v\"><enum_list><enum index=\"one\"/></enum_list></var></vars-list>", L"\"one\""},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    CTPLFile file(0);
    try {
      // The valid version and script come before the bad part, so a reader that filled the model
      // as it went would leave them behind for the checks after the catch to find.
      TplEngineSelect(file, OneTemplate("<version>9</version><scripts-list><script name=\"s\">[$$a$$]</script></scripts-list>" +
                               c.body));
      ADD_FAILURE() << "accepted";
    } catch (const CTPLException& e) {
      EXPECT_EQ(e.GetCode(), CTPLException::InvalidFile);
      EXPECT_NE(e.GetMessage().find(c.named), ustring::npos) << e.what();
    }
    EXPECT_EQ(file.GetVersion(), L"");
    EXPECT_TRUE(file.GetScripts().empty());
    EXPECT_EQ(file.HasVariables(), 0u);
  }
}

// Variables come from declarations and from names used in the id or a script. Type names match in
// any letter case, and limits and defaults stay the strings they were in the XML.
TEST(TplReader, TemplateModel) {
  CTPLFile file(2);
  TplEngineSelect(file, OneTemplate("<version>2.0</version><description>d</description><id>[$$dev.port$$];M@[$$rate$$]</id>"
                           "<scripts-list><script name=\"empty\"/><script name=\"s\"><![CDATA[AT[$$x$$]<>]]></script>"
                           "</scripts-list><vars-list><var name=\"rate\" default=\"9600\" type=\"NUMERIC\">"
                           "<uvar>3</uvar><description>Rate</description><range min=\"1\" max=\"10\"/></var>"
                           "<var name=\"e\" type=\"enum\"><enum_list><enum index=\"1\"><value>a</value></enum>"
                           "<enum index=\"1\"><value>b</value></enum><enum index=\"0\"><value>z</value><ui>Z</ui></enum>"
                           "</enum_list></var></vars-list>"));
  EXPECT_EQ(file.GetPort(), 2);
  EXPECT_EQ(file.GetName(), L"T");
  EXPECT_EQ(file.GetVersion(), L"2.0");
  EXPECT_EQ(file.GetDescription(), L"d");
  EXPECT_EQ(file.GetId(), L"[$$dev.port$$];M@[$$rate$$]");
  // The script without text is dropped, so only "s" remains.
  ASSERT_EQ(file.GetScripts().size(), 1u);
  EXPECT_EQ(file.GetScripts()[0].name, L"s");
  EXPECT_EQ(file.GetScripts()[0].text, L"AT[$$x$$]<>");
  const auto& vars = file.GetVariables();
  ASSERT_EQ(vars.size(), 4u);  // dev.port, e, rate, x
  const auto& rate = vars.at(L"rate");
  EXPECT_EQ(rate.uvar, 3);
  EXPECT_EQ(rate.type, CTPLFile::Numeric);
  EXPECT_EQ(rate.description, L"Rate");
  EXPECT_EQ(rate.min, pellard::Variant(L"1"));
  EXPECT_EQ(rate.max, pellard::Variant(L"10"));
  EXPECT_EQ(rate.def, pellard::Variant(L"9600"));
  // Selecting a template fills the default only; the value stays empty until something sets it.
  EXPECT_TRUE(rate.value.isEmpty());
  const auto& e = vars.at(L"e");
  // Index 1 is listed twice and the first entry, "a", wins, leaving two choices for three
  // elements.
  ASSERT_EQ(e.enumList.size(), 2u);
  EXPECT_EQ(e.enumList.at(1).value, L"a");
  EXPECT_EQ(e.enumList.at(0).GetText(true), L"Z");
  // Used in the script but never declared, "x" still gets an entry, as a string with no receiver
  // variable.
  EXPECT_EQ(vars.at(L"x").uvar, CTPLFile::kNoReceiverVariable);
  EXPECT_EQ(vars.at(L"x").type, CTPLFile::String);
}

// A variable with uvar 3 becomes the reference $3, but one with uvar 255 becomes its text.
// "undeclared" expands to nothing and is no error, because its use in the script gave it an entry.
// An enum's default is an index, so "1" yields the value of choice 1. Markers without a matching
// end, or in the wrong order, stay as they are.
TEST(TplExpansion, GoldenTable) {
  CTPLFile file(0);
  TplEngineSelect(file, OneTemplate("<scripts-list><script name=\"s\">[$$u3$$][$$u255$$][$$undeclared$$][$$port$$][$$chain$$]"
                           "</script></scripts-list><vars-list><var name=\"u3\"><uvar>3</uvar></var>"
                           "<var name=\"u255\" default=\"57600\"><uvar>255</uvar></var>"
                           "<var name=\"port\" type=\"enum\" default=\"1\"><enum_list>"
                           "<enum index=\"0\"><value>dev/ser/a</value></enum>"
                           "<enum index=\"1\"><value>dev/ser/c</value><ui>Port C</ui></enum></enum_list></var>"
                           "<var name=\"chain\" default=\"[$$u255$$]!\"/></vars-list>"));
  struct Case {
    const wchar_t* in;
    const wchar_t* out;
  };
  const Case cases[] = {
      {L"a[$$u3$$]b", L"a$3b"},
      {L"[$$u255$$]", L"57600"},
      {L"<[$$undeclared$$]>", L"<>"},
      {L"[$$port$$]", L"dev/ser/c"},
      {L"[$$chain$$]", L"57600!"},
      {L"[$$u3 no end", L"[$$u3 no end"},
      {L"u3$$] [$$", L"u3$$] [$$"},
  };
  for (const Case& c : cases) {
    ustring text = c.in;
    file.ExpandVariables(text);
    EXPECT_EQ(text, c.out) << std::string(ustring(c.in).toUtf8());
  }
  // With true the choice's ui text is preferred, whereas expansion above produced the value
  // "dev/ser/c".
  EXPECT_EQ(file.GetVariables().at(L"port").GetValueText(true), L"Port C");
  auto port = file.GetVariables().at(L"port");
  // The variable is edited as a copy and takes effect only through SetVariable. The value 0 then
  // overrides the default 1, and choice 0 has no ui text, so its value is shown even with true.
  port.value = pellard::Variant(std::int32_t{0});
  ASSERT_TRUE(file.SetVariable(L"port", port));
  EXPECT_EQ(file.GetVariables().at(L"port").GetValueText(true), L"dev/ser/a");
  EXPECT_FALSE(file.SetVariable(L"nobody", port));
  // The value set above gives way to the default, so choice 1 is back.
  file.RestoreDefaults();
  EXPECT_EQ(file.GetVariables().at(L"port").GetValueText(false), L"dev/ser/c");
}

// "ghost" appears only inside a default, not in the id or a script, so it has no entry and is an
// error. Selecting the template still succeeds; loops and unknown names surface only on expansion,
// as a CWinException and not a CTPLException.
TEST(TplExpansion, UnknownNameAndLoopsAreErrorsThatLeaveTheTextAlone) {
  CTPLFile file(0);
  TplEngineSelect(file, OneTemplate("<id>[$$a$$]</id><vars-list><var name=\"a\" default=\"x[$$b$$]\"/>"
                           "<var name=\"b\" default=\"[$$a$$]\"/><var name=\"c\" default=\"[$$ghost$$]\"/>"
                           "<var name=\"self\" default=\"[$$self$$]\"/></vars-list>"));
  struct Case {
    const wchar_t* in;
    const wchar_t* named;
  };
  const Case cases[] = {{L"[$$a$$]", L"\"a\""}, {L"[$$self$$]", L"\"self\""}, {L"[$$c$$]", L"\"ghost\""}};
  for (const Case& c : cases) {
    ustring text = c.in;
    try {
      file.ExpandVariables(text);
      ADD_FAILURE() << "expanded";
    } catch (const pellard::CWinException& e) {
      EXPECT_EQ(e.GetErrorCode(), 1359u);
      // The message names the variable that failed, so expanding "c" reports "ghost".
      EXPECT_NE(e.GetMessage().find(c.named), ustring::npos) << e.what();
    }
    // Expanding "a" passes the literal x before it meets the loop, yet none of that partial result
    // may reach the caller's string.
    EXPECT_EQ(text, c.in);
  }
}

TEST(TplExpansion, CollectNames) {
  std::set<ustring> names{L"old"};
  // The set is replaced, not added to: "old" disappears, the repeated "a" counts once and the
  // unclosed "c" is ignored.
  CTPLFile::CollectVariableNames(L"[$$a$$] [$$b$$][$$a$$] [$$c", names);
  EXPECT_EQ(names, (std::set<ustring>{L"a", L"b"}));
}

// A port matches one part of a list separated by semicolons, and of choices 7 and 8, which both
// hold it, 7 wins. Rates must match whole: 9600 passes over 19600 and picks choice 1.
TEST(TplBuiltIns, PortAndRatesPickTheirChoice) {
  const std::string vars =
      "<id>[$$dev.port$$][$$radio.rate$$][$$cell.rate$$]</id><vars-list>"
      "<var name=\"dev.port\" type=\"enum\"><enum_list><enum index=\"4\"><value>dev/ser/a</value></enum>"
      "<enum index=\"7\"><value>x;dev/ser/c;y</value></enum><enum index=\"8\"><value>dev/ser/c</value></enum>"
      "</enum_list></var><var name=\"radio.rate\" type=\"enum\"><enum_list><enum index=\"0\"><value>19600</value>"
      "</enum><enum index=\"1\"><value>9600</value></enum></enum_list></var>"
      "<var name=\"cell.rate\" type=\"enum\" default=\"3\"><enum_list><enum index=\"3\"><value>115200</value></enum>"
      "</enum_list></var></vars-list>";
  CTPLFile file(0);
  TplEngineSelect(file, OneTemplate(vars), corvel::zqv::MakeDevFromPath(L"dev/ser/c"), 9600, 4800);
  const auto& v = file.GetVariables();
  EXPECT_EQ(v.at(L"dev.port").value, pellard::Variant(std::int32_t{7}));
  EXPECT_EQ(v.at(L"dev.port").def, pellard::Variant(std::int32_t{7}));
  EXPECT_EQ(v.at(L"radio.rate").value, pellard::Variant(std::int32_t{1}));
  // No choice offers 4800, so the value stays empty and the declared default "3" survives, which
  // is why the expanded id ends in 115200.
  EXPECT_TRUE(v.at(L"cell.rate").value.isEmpty());
  EXPECT_EQ(v.at(L"cell.rate").def, pellard::Variant(L"3"));
  ustring id = file.GetId();
  file.ExpandVariables(id);
  // The whole text of choice 7 is inserted, not just the part that matched the port.
  EXPECT_EQ(id, L"x;dev/ser/c;y9600115200");
}

}  // namespace
