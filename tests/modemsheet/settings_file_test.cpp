// The modem settings file through real files: exact bytes, round trips under a comma-decimal
// locale, what the import takes and refuses, secrets kept out, and saves that never lose a file.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "support/file_bytes.h"
#include "support/locale_guard.h"
#include "support/temp_dir.h"
#include "tessanlib/modems/ModemSettingsFile.h"

namespace {

using corvel::CProperty;
using corvel::CPropertySet;
using pellard::Variant;

constexpr const wchar_t* kMaker = L"Radiant";
constexpr const wchar_t* kModel = L"RX-450";

// Returns void because a fatal gtest assertion needs that; a refused Add ends this helper while
// the calling test goes on. Flags come before access here, but CProperty takes access second. The
// type and the value are separate, so a VT_I4 property may hold an empty Variant.
void Add(CPropertySet& set, std::wstring_view id, pellard::VARTYPE vt, const Variant& value, int flags = 0,
         int access = CProperty::ACCESS_FULL) {
  ASSERT_TRUE(set.Add(std::make_shared<CProperty>(id, access, vt, flags, 0, value)));
}

// One property of each kind of value the modems report, with a value for the file and another
// one for the set an import starts from.
struct Row {
  const wchar_t* id;
  pellard::VARTYPE vt;
  int flags;
  int access;
  Variant saved;
  Variant other;
};

// Where the two values differ, a property that an import skipped shows up: Channel would stay 1
// instead of becoming 7. Firmware is read-only and the same in both, so a comparison of whole sets
// doesn't depend on whether an import sets it. CallSign holds characters that XML must escape,
// which makes the round trip test the escaping too.
const Row kRows[] = {
    {L"Channel", pellard::VT_I4, 0, CProperty::ACCESS_FULL, Variant(7), Variant(1)},
    {L"Power", pellard::VT_R8, 0, CProperty::ACCESS_FULL, Variant(0.5), Variant(2.25)},
    {L"FEC", pellard::VT_BOOL, 0, CProperty::ACCESS_FULL, Variant(true), Variant(false)},
    {L"Scrambling", pellard::VT_BOOL, 0, CProperty::ACCESS_FULL, Variant(false), Variant(true)},
    {L"Address", pellard::VT_UI4, 1, CProperty::ACCESS_FULL, Variant(std::uint32_t{255}), Variant(std::uint32_t{16})},
    {L"CallSign", pellard::VT_BSTR, 0, CProperty::ACCESS_FULL, Variant(L"A<B & \"C\""), Variant(L"none")},
    {L"Firmware", pellard::VT_BSTR, 0, CProperty::ACCESS_READ_ONLY, Variant(L"1.2.3"), Variant(L"1.2.3")},
};

// Makes new property objects on every call, so two sets never share a property and a change in one
// can't show in the other.
std::shared_ptr<CPropertySet> SetOf(bool saved) {
  auto set = std::make_shared<CPropertySet>();
  for (const Row& r : kRows) Add(*set, r.id, r.vt, saved ? r.saved : r.other, r.flags, r.access);
  return set;
}
std::shared_ptr<CPropertySet> Parameters() { return SetOf(true); }
std::shared_ptr<CPropertySet> OtherValues() { return SetOf(false); }

// The fixed locale keeps the decimal point even while a test runs under the comma locale. The id
// must be in the set, as the result of the lookup is used unchecked.
pellard::ustring ValueOf(const corvel::IPropertySet& set, std::wstring_view id) {
  return set.GetItemById(id)->GetValueString(pellard::LOCALE_EN_US);
}

std::shared_ptr<corvel::IPropertySet> ImportText(const std::string& bytes, const corvel::IPropertySet& current,
                                                 std::wstring_view maker = kMaker, std::wstring_view model = kModel) {
  pellard::xml::Document document;
  // Expects the text to parse, so a typing error in a test's XML is reported as such and isn't
  // mistaken for a refusal by the import.
  EXPECT_TRUE(document.loadBytes(bytes));
  return CModemSettingsFile::Import(document, maker, model, current);
}

// The pieces are pasted in without escaping. That lets a test pass whole elements as the
// configuration, but a maker or model with a quote or an ampersand would break the XML.
std::string FileOf(std::string_view root, std::string_view maker, std::string_view model,
                   std::string_view configuration) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + std::string(root) + "><Modem Manufacturer=\"" +
         std::string(maker) + "\" Model=\"" + std::string(model) + "\"/><Configuration>" +
         std::string(configuration) + "</Configuration></" + std::string(root) + ">";
}

TEST(ModemSettingsFile, TwoPropertiesGiveExactlyTheseBytes) {
  CPropertySet set;
  Add(set, L"Channel", pellard::VT_I4, Variant(12));
  Add(set, L"Power", pellard::VT_R8, Variant(0.5));
  // The whole text is compared, so added line breaks, indentation or another attribute order would
  // fail here.
  EXPECT_EQ(CModemSettingsFile::ToBytes(L"Radiant", L"RX-450", set),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ModemConfigurationFile>"
            "<Modem Manufacturer=\"Radiant\" Model=\"RX-450\"/><Configuration>"
            "<Property Name=\"Channel\">12</Property><Property Name=\"Power\">0.5</Property>"
            "</Configuration></ModemConfigurationFile>");
}

TEST(ModemSettingsFile, CommaLocaleWritesPointDecimalsAndBooleanWords) {
  ferrox::test::CommaLocale locale;
  // Without the comma locale in force the checks below would pass for the wrong reason. With it,
  // number formatting that follows the locale would give 0,5 for 0.5.
  ASSERT_TRUE(locale.active());
  const std::string bytes = CModemSettingsFile::ToBytes(kMaker, kModel, *Parameters());
  EXPECT_NE(bytes.find("<Property Name=\"Power\">0.5</Property>"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("<Property Name=\"FEC\">True</Property>"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("<Property Name=\"Scrambling\">False</Property>"), std::string::npos) << bytes;
}

TEST(ModemSettingsFile, SaveThenOpenOnTheSameModemGivesEveryValueBack) {
  ferrox::test::CommaLocale locale;
  ASSERT_TRUE(locale.active());
  ferrox::test::TempDir dir;
  const auto saved = Parameters();
  CModemSettingsFile::Save(dir.wide("modem.xml"), kMaker, kModel, *saved);

  // Starts from the other values, so what matches afterwards must have come from the file: Channel
  // goes from 1 to 7 and Power from 2.25 to 0.5.
  const auto current = OtherValues();
  const auto imported = CModemSettingsFile::ImportFile(dir.wide("modem.xml"), kMaker, kModel, *current);
  ASSERT_TRUE(imported);
  EXPECT_TRUE(imported->IsEqual(*saved, true));
  // Goes through the properties one by one after the comparison of the whole sets, so that a
  // failure names the property.
  for (unsigned i = 0; i < saved->GetCount(); ++i) {
    const auto id = saved->GetItem(i)->GetId();
    EXPECT_EQ(ValueOf(*imported, id), ValueOf(*saved, id)) << id.toUtf8();
  }
  // The import works on a copy: the set it started from is as it was.
  EXPECT_EQ(ValueOf(*current, L"Channel"), L"1");
  // Different property objects, not just different values: a copy of the set that shared its
  // properties would let an import reach the original.
  EXPECT_NE(imported->GetItemById(L"Channel"), current->GetItemById(L"Channel"));
}

TEST(ModemSettingsFile, RootMakerAndModelDifferingInCaseAreAccepted) {
  const auto current = OtherValues();
  // Case is ignored for the root's name and for the maker and model values. The Modem and Property
  // elements inside must match exactly, as other tests here show.
  const auto imported = ImportText(
      FileOf("modemconfigurationFILE", "RADIANT", "rx-450", "<Property Name=\"Channel\">9</Property>"), *current);
  ASSERT_TRUE(imported);
  EXPECT_EQ(ValueOf(*imported, L"Channel"), L"9");
}

TEST(ModemSettingsFile, FilesOfAnotherShapeOrModemAreRefused) {
  // A configuration the import would accept, so each refusal below must come from what surrounds
  // it.
  const std::string good = "<Property Name=\"Channel\">9</Property>";
  // Each case departs in one point from a file that would be taken, which ties a failure to a
  // single rule.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"another model", FileOf("ModemConfigurationFile", "Radiant", "RX-451", good)},
      {"another maker", FileOf("ModemConfigurationFile", "Other", "RX-450", good)},
      {"another root", FileOf("RadioConfigurationFile", "Radiant", "RX-450", good)},
      {"no Modem", "<ModemConfigurationFile><Configuration>" + good + "</Configuration></ModemConfigurationFile>"},
      {"modem in lower case", "<ModemConfigurationFile><modem Manufacturer=\"Radiant\" Model=\"RX-450\"/>"
                              "<Configuration>" + good + "</Configuration></ModemConfigurationFile>"},
      {"no Configuration", "<ModemConfigurationFile><Modem Manufacturer=\"Radiant\" Model=\"RX-450\"/>"
                           "</ModemConfigurationFile>"},
      {"no Model attribute", "<ModemConfigurationFile><Modem Manufacturer=\"Radiant\"/><Configuration>" + good +
                                 "</Configuration></ModemConfigurationFile>"},
  };
  const auto current = OtherValues();
  for (const auto& c : cases) {
    EXPECT_FALSE(ImportText(c.bytes, *current)) << c.what;
  }
  // All the cases ran against the same set; had any of them been applied to it, Channel would be
  // 9.
  EXPECT_EQ(ValueOf(*current, L"Channel"), L"1");
}

TEST(ModemSettingsFile, AnEmptyMakerMatchesAMissingAttribute) {
  const auto current = OtherValues();
  const std::string bytes = "<ModemConfigurationFile><Modem Model=\"RX-450\"/><Configuration>"
                            "<Property Name=\"Channel\">3</Property></Configuration></ModemConfigurationFile>";
  // A missing Manufacturer compares as empty text and so equals an empty maker. The same rule
  // refuses the file without a Model attribute above, because the model there is RX-450.
  const auto imported = ImportText(bytes, *current, L"", kModel);
  ASSERT_TRUE(imported);
  EXPECT_EQ(ValueOf(*imported, L"Channel"), L"3");
}

TEST(ModemSettingsFile, MissingFilesAndBrokenXmlAreRefused) {
  ferrox::test::TempDir dir;
  const auto current = OtherValues();
  // A file that can't be found gives an empty result, not an exception, and so does one that
  // doesn't parse.
  EXPECT_FALSE(CModemSettingsFile::ImportFile(dir.wide("absent.xml"), kMaker, kModel, *current));
  // Asserted because a failed write would turn this into a second test of an absent file.
  ASSERT_TRUE(ferrox::test::WriteWhole(dir / "broken.xml", "<ModemConfigurationFile><Modem"));
  EXPECT_FALSE(CModemSettingsFile::ImportFile(dir.wide("broken.xml"), kMaker, kModel, *current));
}

TEST(ModemSettingsFile, OnlyExactPropertyElementsOfKnownIdsAreTaken) {
  const auto current = OtherValues();
  // Each element tries one rule. Channel would become 5 or 6 if names were matched loosely, and
  // the last element has a value but no Name to say where it belongs.
  const auto imported = ImportText(
      FileOf("ModemConfigurationFile", "Radiant", "RX-450",
             "<!-- hand edited -->\n  <property Name=\"Channel\">5</property>"
             "<Other Name=\"Channel\">6</Other>"
             "<Property Name=\"Unknown\">1</Property>"
             "<Property Name=\"Power\">1.75</Property>"
             "<Property Name=\"Power\">3.5</Property>"
             "<Property Name=\"FEC\">-1</Property>"
             "<Property Name=\"CallSign\"/>"
             "<Property>4</Property>"),
      *current);
  ASSERT_TRUE(imported);
  EXPECT_EQ(ValueOf(*imported, L"Channel"), L"1");  // lower-case and other elements count for nothing
  EXPECT_EQ(ValueOf(*imported, L"Power"), L"3.5");  // the later of two wins
  // The text -1 is taken as true for a boolean, like the word True that a save writes. The
  // starting value is false, so the change is visible.
  EXPECT_EQ(imported->GetItemById(L"FEC")->GetValue().boolVal(), pellard::VARIANT_TRUE);
  EXPECT_EQ(ValueOf(*imported, L"CallSign"), L"none");  // an element without text is skipped
  EXPECT_EQ(ValueOf(*imported, L"Scrambling"), L"True");  // absent from the file: kept
  // The same count means that the unknown id was passed over and not added as a new property.
  EXPECT_EQ(imported->GetCount(), current->GetCount());
}

TEST(ModemSettingsFile, ARefusedValueLeavesThePropertyAsItWas) {
  const auto current = OtherValues();
  // The text seven doesn't convert to an integer. Power comes after it in the file and still
  // changes from 2.25 to 1.5, so one bad value doesn't stop the rest.
  const auto imported = ImportText(
      FileOf("ModemConfigurationFile", "Radiant", "RX-450",
             "<Property Name=\"Channel\">seven</Property><Property Name=\"Power\">1.5</Property>"),
      *current);
  ASSERT_TRUE(imported);
  EXPECT_EQ(ValueOf(*imported, L"Channel"), L"1");
  EXPECT_EQ(ValueOf(*imported, L"Power"), L"1.5");
}

TEST(ModemSettingsFile, EmptyValuesAreWrittenWithoutTextAndSkippedOnImport) {
  CPropertySet set;
  // An empty Variant in an integer property: the file gets an element without text, not a 0.
  Add(set, L"Channel", pellard::VT_I4, Variant());
  EXPECT_NE(CModemSettingsFile::ToBytes(kMaker, kModel, set).find("<Property Name=\"Channel\"/>"),
            std::string::npos);
  const auto current = OtherValues();
  // Feeds the written bytes back in, so the writer and the reader must agree on what an empty
  // element means: Channel stays 1 and isn't cleared.
  const auto imported = ImportText(CModemSettingsFile::ToBytes(kMaker, kModel, set), *current);
  ASSERT_TRUE(imported);
  EXPECT_EQ(ValueOf(*imported, L"Channel"), L"1");
}

TEST(ModemSettingsFile, SecretsAreNeitherWrittenNorImported) {
  auto set = Parameters();
  // These are ordinary string properties with no special flags or access, so it is their ids that
  // mark them as secrets.
  Add(*set, L"GSMPin", pellard::VT_BSTR, Variant(L"4711"));
  Add(*set, L"ftppasswd", pellard::VT_BSTR, Variant(L"hunter2"));
  const std::string bytes = CModemSettingsFile::ToBytes(kMaker, kModel, *set);
  EXPECT_EQ(bytes.find("4711"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("hunter2"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("GSMPin"), std::string::npos) << bytes;
  // Guards the three searches above, which would also succeed on an empty file.
  EXPECT_NE(bytes.find("\"Channel\""), std::string::npos) << bytes;

  // Written by hand because a save leaves these elements out. The set imported into does hold both
  // ids, so the rule that skips unknown ids can't be what protects the values.
  const auto imported = ImportText(
      FileOf("ModemConfigurationFile", "Radiant", "RX-450",
             "<Property Name=\"GSMPin\">0000</Property><Property Name=\"ftppasswd\">x</Property>"),
      *set);
  ASSERT_TRUE(imported);
  EXPECT_EQ(ValueOf(*imported, L"GSMPin"), L"4711");
  EXPECT_EQ(ValueOf(*imported, L"ftppasswd"), L"hunter2");
}

TEST(ModemSettingsFile, SaveReplacesAnExistingFileWhole) {
  ferrox::test::TempDir dir;
  // Longer than the new content, so a save that wrote over the start without cutting the file
  // would leave a tail of x behind.
  ASSERT_TRUE(ferrox::test::WriteWhole(dir / "modem.xml", std::string(4096, 'x')));
  CModemSettingsFile::Save(dir.wide("modem.xml"), kMaker, kModel, *Parameters());
  EXPECT_EQ(ferrox::test::ReadWhole(dir / "modem.xml"), CModemSettingsFile::ToBytes(kMaker, kModel, *Parameters()));
}

TEST(ModemSettingsFile, AFailedSaveKeepsTheOldFile) {
  ferrox::test::TempDir dir;
  ASSERT_TRUE(ferrox::test::WriteWhole(dir / "modem.xml", "old"));
  auto set = Parameters();
  Add(*set, L"Greeting", pellard::VT_BSTR, Variant(L"bell\x07"));  // no XML character: the build fails
  // A save that emptied the file before the bytes were built would leave nothing of the old text
  // here.
  EXPECT_THROW(CModemSettingsFile::Save(dir.wide("modem.xml"), kMaker, kModel, *set), pellard::ComError);
  EXPECT_EQ(ferrox::test::ReadWhole(dir / "modem.xml"), "old");
}

TEST(ModemSettingsFile, ASaveIntoAMissingFolderRaisesAndWritesNothing) {
  ferrox::test::TempDir dir;
  // Save reports failure by an exception, where an import gives an empty result. It also doesn't
  // create the folder, which the check below confirms.
  EXPECT_THROW(CModemSettingsFile::Save(dir.wide("none/modem.xml"), kMaker, kModel, *Parameters()),
               pellard::ComError);
  EXPECT_FALSE(std::filesystem::exists(dir / "none"));
}

}  // namespace
