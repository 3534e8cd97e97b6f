// The settings dictionary read from small files: repetition, substitution, applicability lists,
// attributes and types, the tree operations and the load failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dictionary_file.h"
#include "support/temp_dir.h"
#include "tessanlib/settingsfile/Dictionary.h"
#include "tessanlib/settingsfile/Helpers.h"
#include "tessanlib/settingsfile/Variable.h"

// The converter's names are seen by this file only, not by the next file of a batch.
namespace settings_dictionary_tests {
namespace {

using namespace MIVO2JSON;
using corvel::zqv::FW_VERSION;

using DictionaryLoaded = ferrox::test::DictionaryFile;

// The tests below look their elements up under "/R" because this puts the text inside the Object
// of that name.
std::string Wrap(const std::string& inside) { return DictionaryLoaded::Wrapped(inside); }

// The names of the children of the Object at path, in order.
std::vector<std::string> Names(const Dictionary& d, const std::string& path) {
  // A path that leads to no Object gives the one entry "<no object>" and not an empty list.
  // Otherwise a lookup that failed would pass for an Object without children, which is what the
  // case of the nameless Object expects.
  std::vector<std::string> names;
  const auto object = std::dynamic_pointer_cast<Object>(d.Find(path));
  if (!object) return {"<no object>"};
  for (const auto& child : object->GetChildren()) names.push_back(child->GetName());
  return names;
}

// Null means that nothing is at the path or that the element there is an Object. Callers that
// dereference the result at once depend on the path being right.
std::shared_ptr<Variable> VariableAt(const Dictionary& d, const std::string& path) {
  return std::dynamic_pointer_cast<Variable>(d.Find(path));
}

TEST(SettingsDictionary, ParsesRepetitionsSubstitutionsAndDuplicates) {
  struct Case {
    const char* name;
    std::string inside;
    std::vector<std::string> children;  // of /R
  };
  // A For value that cannot be used does not fail the load: the Object stays once, with its name
  // as written, "o#". In a usable one the first item sets how many instances there are and the
  // direction. "#:3,1;$:10" gives three, counting down, so $ runs 10, 9, 8 beside 3, 2, 1. With
  // "#:a,b;$:1,2;%:x" the second item has a ',' and is skipped, so $ stays in the names while %
  // goes from x to y.
  const Case cases[] = {
      {"duplicate siblings keep the first",
       R"(<Variable Name="v" Type="integer"><MIVO Parameter="a"/></Variable>
          <Variable Name="v" Type="string"><MIVO Parameter="b"/></Variable>)",
       {"v"}},
      {"no ',' in the first item", R"(<Object Name="o#" For="#:1"/>)", {"o#"}},
      {"two ':'", R"(<Object Name="o#" For="#:1:,2"/>)", {"o#"}},
      {"':' after ','", R"(<Object Name="o#" For="#,1:2"/>)", {"o#"}},
      {"an empty part", R"(<Object Name="o#" For="#: ,2"/>)", {"o#"}},
      {"neither numbers nor single characters", R"(<Object Name="o#" For="#:1,bb"/>)", {"o#"}},
      {"more instances than a dictionary can mean", R"(<Object Name="o#" For="#:1,2000000000"/>)", {"o#"}},
      {"counting down, a further item follows", R"(<Object Name="o#-$" For="#:3,1;$:10"/>)",
       {"o3-10", "o2-9", "o1-8"}},
      {"a further item with ',' is skipped, the next still counts", R"(<Object Name="o#$%" For="#:a,b;$:1,2;%:x"/>)",
       {"oa$x", "ob$y"}},
      {"characters and numbers", R"(<Object Name="p-n" For="p:a,c;n:1"/>)", {"a-1", "b-2", "c-3"}},
      {"an Object without a Name goes with its content", R"(<Object><Variable Name="x" Type="integer"/></Object>)", {}},
      {"a Variable without a Type goes", R"(<Variable Name="x"/><variable name="y" Type="float"/><VARIABLE Name="z" Type="float"/>)",
       {"z"}},
      {"other elements, comments and text are skipped", R"(<!-- c --><Other Name="q"/>text<Variable Name="w" Type="integer"/>)",
       {"w"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DictionaryLoaded loaded(Wrap(c.inside));
    // Each case must load, even one whose elements are all dropped; a failure here ends the whole
    // test, not just the case.
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(Names(loaded.dictionary, "/R"), c.children);
  }
}

// The key K is put in every field that could take it, so the fields that must keep it are checked
// along with those that must change. Only the second instance is examined, where K stands for b.
TEST(SettingsDictionary, KeysAreReplacedInNestedNamesAndInParameterTestAndDefaultOnly) {
  DictionaryLoaded loaded(Wrap(R"(<Object Name="port_K" XLATE_FriendlyName="Port K" For="K:a,b">
      <Object Name="inner_K"><Variable Name="vK" XLATE_FriendlyName="V K" Type="[Integer" Attr="K" Alt="K">
        <MIVO Parameter="dev/K/rate" Test="dev/K" Default="K" True="K" False="K" Index="K" Radix="16"
              ReceiverModels="K" GNSSBoardModels="K"/>
      </Variable></Object></Object>)"));
  ASSERT_TRUE(loaded.ok);
  EXPECT_EQ(Names(loaded.dictionary, "/R"), (std::vector<std::string>{"port_a", "port_b"}));
  const auto object = loaded.dictionary.Find("/R/port_b");
  ASSERT_TRUE(object);
  EXPECT_EQ(object->GetDisplayName(), "Port b");
  // The path works only if the key was replaced at each level: port_K, inner_K and vK become
  // port_b, inner_b and vb.
  const auto v = VariableAt(loaded.dictionary, "/R/port_b/inner_b/vb");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->GetDisplayName(), "V b");
  EXPECT_EQ(v->GetType(), IntegerArray);
  EXPECT_EQ(v->GetAlt(), "K");
  ASSERT_EQ(v->GetCommands().size(), 1u);
  const MivoCommand& c = v->GetCommands()[0];
  EXPECT_EQ(c.Parameter, "dev/b/rate");
  EXPECT_EQ(c.Test, "dev/b");
  EXPECT_EQ(c.Default, "b");
  EXPECT_EQ(c.True, "K");
  EXPECT_EQ(c.False, "K");
  // An Index that is present but not numeric reads as 0, which differs from the -1 of a MIVO
  // without the attribute.
  EXPECT_EQ(c.Index, 0) << "no number leads \"K\"";
  EXPECT_EQ(c.Radix, 16);
  EXPECT_EQ(c.models, std::vector<std::string>{"K"});
  EXPECT_EQ(c.boards, std::vector<std::string>{"K"});
}

TEST(SettingsDictionary, ApplicabilityListsAttributesAndTypes) {
  DictionaryLoaded loaded(Wrap(R"(
      <Variable Name="reversed" Type="integer"><MIVO Parameter="a" GNSSFirmwareVersions="2.0-1.0"/></Variable>
      <Variable Name="spaced" Type="integer"><MIVO Parameter="a" GNSSFirmwareVersions=" 1.0 - 2.0 ;x;1-2-3"/></Variable>
      <Variable Name="models" Type="integer"><MIVO Parameter="a" ReceiverModels=" ARVEX_Q* ; NODE-W8;"/></Variable>
      <Variable Name="noparameter" Type="integer"><MIVO Test="a"/><MIVO Parameter="b"/></Variable>
      <Variable Name="defaults" Type="integer"><MIVO Parameter="a"/></Variable>
      <Variable Name="attr" Type="[FLOAT" Attr=" readonly ; DoNotExportByDefault "/>
      <Variable Name="double" Type="double"/>)"));
  ASSERT_TRUE(loaded.ok);
  const Dictionary& d = loaded.dictionary;
  const FW_VERSION v15{1, 5, 0, 0};
  // A reversed range is kept as a restriction that nothing meets. Neither 1.5, which lies between
  // the ends, nor the end 2.0 itself matches, and the range is not swapped or ignored.
  EXPECT_FALSE(VariableAt(d, "/R/reversed")->GetCommands()[0].Matches(v15, "", ""));
  EXPECT_FALSE(VariableAt(d, "/R/reversed")->GetCommands()[0].Matches(FW_VERSION{2, 0, 0, 0}, "", ""));
  const MivoCommand& spaced = VariableAt(d, "/R/spaced")->GetCommands()[0];
  // The list is split at ';' and blanks around the numbers do not count, so " 1.0 - 2.0 " is the
  // one range left of three parts.
  ASSERT_EQ(spaced.versions.size(), 1u) << "\"x\" and \"1-2-3\" are dropped";
  EXPECT_TRUE(spaced.Matches(v15, "", ""));
  EXPECT_FALSE(spaced.Matches(FW_VERSION{2, 0, 0, 1}, "", ""));
  const MivoCommand& models = VariableAt(d, "/R/models")->GetCommands()[0];
  // Blanks around the entries are trimmed, and the ';' at the end adds no empty entry.
  EXPECT_EQ(models.models, (std::vector<std::string>{"ARVEX_Q*", "NODE-W8"}));
  EXPECT_TRUE(models.Matches(v15, "arvex_q4", ""));
  EXPECT_TRUE(models.Matches(v15, "NODE-W8", ""));
  // Case is ignored, as "arvex_q4" shows, but the blank in "Arvex Q3" is no underscore, so the
  // pattern fails before its star.
  EXPECT_FALSE(models.Matches(v15, "Arvex Q3", ""));
  const auto& commands = VariableAt(d, "/R/noparameter")->GetCommands();
  // The MIVO without a Parameter is dropped even though it has a Test, so index 0 is the second
  // one in the file.
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].Parameter, "b");
  const MivoCommand& defaults = VariableAt(d, "/R/defaults")->GetCommands()[0];
  EXPECT_EQ(defaults.Index, -1);
  EXPECT_EQ(defaults.Radix, 10);
  const auto attr = VariableAt(d, "/R/attr");
  EXPECT_EQ(attr->GetAttributes(), (Attributes{.doNotExportByDefault = true, .readOnly = true}));
  EXPECT_EQ(attr->GetType(), FloatArray);
  // The number is checked beside the enumerator because GetValueTypeName is called below with
  // plain numbers: 9 must stay the float array, and 13 has no name.
  EXPECT_EQ(attr->GetType(), 9);
  // A Type that is not known keeps the Variable and gives it Unknown, whereas a missing Type
  // removes the Variable.
  EXPECT_EQ(VariableAt(d, "/R/double")->GetType(), Unknown);
  EXPECT_STREQ(GetValueTypeName(VariableAt(d, "/R/double")->GetType()), "Unknown");
  EXPECT_STREQ(GetValueTypeName(9), "[Float");
  EXPECT_STREQ(GetValueTypeName(13), "Unknown");
}

TEST(SettingsDictionary, FindCopyAndPaths) {
  DictionaryLoaded loaded(R"(<Objects><Object Name="Receiver"><Object Name="Ports" XLATE_FriendlyName="All ports">
      <Variable Name="rate" Type="integer"><MIVO Parameter="dev/ser/a/rate"/></Variable>
      <Object Name="Empty"/></Object></Object></Objects>)");
  ASSERT_TRUE(loaded.ok);
  const Dictionary& d = loaded.dictionary;
  // Blanks around the parts and a slash at the end are accepted. The leading slash is required,
  // and names are compared with their case, as the null results below show.
  EXPECT_EQ(d.Find(" / Receiver /")->GetName(), "Receiver");
  EXPECT_EQ(d.Find("/Receiver/Ports/rate")->GetName(), "rate");
  EXPECT_EQ(d.Find("/Receiver/Ports/rate/x"), nullptr);
  EXPECT_EQ(d.Find("Receiver"), nullptr);
  EXPECT_EQ(d.Find("/"), nullptr);
  EXPECT_EQ(d.Find("/receiver"), nullptr);
  // Only an Object can be copied as a subtree; a path to a Variable gives null.
  EXPECT_EQ(d.CopySubtree("/Receiver/Ports/rate"), nullptr);

  // The source gets a selection and a value before the copy is made, so that their absence in the
  // copy proves they are not carried over.
  d.Find("/Receiver/Ports")->SetSelected(true);
  VariableAt(d, "/Receiver/Ports/rate")->GetValueRef().FromReply("5", 10, "", "");
  const std::shared_ptr<Object> copy = d.CopySubtree("/Receiver");
  ASSERT_TRUE(copy);
  // The copied Object is the top of its own tree, so paths in it begin with its own name, while
  // those of the source also contain "<ROOT>".
  EXPECT_EQ(copy->GetParent(), nullptr);
  EXPECT_EQ(copy->CountVariables(), 1u);
  const auto ports = std::dynamic_pointer_cast<Object>(copy->GetChildren()[0]);
  EXPECT_FALSE(ports->IsSelected());
  EXPECT_EQ(ports->GetFriendlyName(), "All ports");
  const auto rate = std::dynamic_pointer_cast<Variable>(ports->GetChildren()[0]);
  EXPECT_EQ(rate->GetFriendlyName(), "rate") << "the display name of the source";
  EXPECT_TRUE(rate->GetValue().IsEmpty());
  EXPECT_EQ(rate->GetCommands()[0].Parameter, "dev/ser/a/rate");
  EXPECT_EQ(rate->GetPath('/'), "/Receiver/Ports/rate");
  EXPECT_EQ(d.Find("/Receiver/Ports/rate")->GetPath('/'), "/<ROOT>/Receiver/Ports/rate");
  // The source still counts its Variable, so the copy did not take the elements out of it.
  EXPECT_EQ(d.GetRoot()->CountVariables(), 1u);
}

TEST(SettingsDictionary, FilesThatAreNoDictionaryGiveInvalidFileFormat) {
  struct Case {
    const char* name;
    std::string text;  // empty: no file
  };
  const Case cases[] = {
      {"missing", ""},
      {"a folder", "/"},
      {"malformed", "<Objects><Object Name=\"a\">"},
      {"another root", "<Settings><Object Name=\"a\"/></Settings>"},
      {"a document type", "<!DOCTYPE Objects [<!ENTITY x \"y\">]><Objects/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps the file of one case from being found by the next.
    ferrox::test::TempDir dir;
    // The text "/" is a marker: a folder is created under the file's name, so the path exists but
    // cannot be read as a file.
    if (c.text == "/")
      std::filesystem::create_directory(dir.native("d.xml"));
    else if (!c.text.empty())
      std::ofstream(dir.native("d.xml"), std::ios::binary) << c.text;
    Dictionary d;
    // The old text shows that a failed load replaces the message and does not append to it or
    // leave it.
    pellard::ustring error = L"old";
    EXPECT_FALSE(d.Load(dir.wide("d.xml"), error));
    EXPECT_EQ(error, L"Invalid file format");
    // After a failure the root can still be used and has no children, even where the text began
    // with a valid Object.
    EXPECT_TRUE(d.GetRoot()->GetChildren().empty());
  }
  DictionaryLoaded lower("<objects><Variable Name=\"v\" Type=\"integer\"/></objects>");
  EXPECT_TRUE(lower.ok) << "the root's name is compared ignoring case";
  EXPECT_TRUE(lower.errorText.empty());
}

TEST(SettingsDictionary, WildcardCompare) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  };
  // Without a star, a text that ends early still matches: "AB" fits "ABC", but "ABC" does not fit
  // "AB". After a star the rest of the pattern must be used up, so "ab" fails against "*?*?c". In
  // "abab" against "*ab" the star has to take the first "ab", because stopping at the earliest fit
  // would leave text over.
  const Case cases[] = {
      {"abc", "A?C", true},  {"abc", "A*", true},     {"AB", "ABC", true},      {"ABC", "AB", false},
      {"x", "", false},      {"", "", true},          {"NODE-W8", "NODE-W8", true}, {"ARVEX_Q4", "ARVEX_Q*", true},
      {"ARVEX_Q4", "*Q4", true}, {"ARVEX_Q4", "*Q5", false}, {"abcbd", "a*b?", true}, {"bc", "*?b", false},
      {"xayb", "*a*b", true}, {"xayc", "*a*b", false},
      // A star goes back for a later start of what follows it.
      {"ba", "b*ba", true},   {"aab", "*ab", true},    {"abab", "*ab", true},    {"mississippi", "m*iss*ppi", true},
      {"abc", "a*d", false},  {"NODE-W8X", "N*W8", false}, {"NODE-W8", "n*-*8", true}, {"ab", "*?*?c", false},
  };
  for (const Case& c : cases) {
    // The result is 0 for a match, as with strcmp, so it must not be used directly as a truth
    // value.
    EXPECT_EQ(WildcardCompare(c.text, c.pattern) == 0, c.match) << c.text << " ~ " << c.pattern;
  }
}

}  // namespace
}  // namespace settings_dictionary_tests
