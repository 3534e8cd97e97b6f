// The country code registry and packed three-letter codes.
#include "tessanlib/countries.h"

#include <gtest/gtest.h>

#include "support/data_folder.h"
#include "pellard/translator.h"

namespace {

using ferrox::test::DataFolder;

// Each letter takes eight bits, the first one highest: D, E and U are 0x44, 0x45 and 0x55. A text
// that is not exactly three characters long packs to 0.
TEST(TessanDataCountries, PackedCodes) {
  EXPECT_EQ(CCountryCodeRegistry::PackCode(L"DEU"), 0x444555);
  EXPECT_EQ(CCountryCodeRegistry::UnpackCode(0x444555), L"DEU");
  EXPECT_EQ(CCountryCodeRegistry::PackCode(L""), 0);
  EXPECT_EQ(CCountryCodeRegistry::PackCode(L"DE"), 0);
  EXPECT_EQ(CCountryCodeRegistry::PackCode(L"DEUT"), 0);
  // A character above 255 spills into the next field.
  EXPECT_EQ(CCountryCodeRegistry::PackCode(L"A\u0141B"), (0x41 << 16) | (0x141 << 8) | 0x42);
  // The ninth bit of 0x141 falls on a bit that 0x41 has already set, so it vanishes and the code
  // equals that of "AAB".
  EXPECT_EQ(CCountryCodeRegistry::PackCode(L"A\u0141B"), 0x414142);
}

// A record with a short Alpha3 or a zero or absent number is skipped alone, but a number that
// cannot be read, "x1", ends the load, so the valid record after it is missing as well. Element
// names match in either case, which lets the XYZ record in.
TEST(TessanDataCountries, AcceptsOnlyThreeLetterCodesWithANumber) {
  DataFolder folder;
  folder.Write("CountryCodesISO3166-1", R"(<countries>
    <Country XLATE_Name="Germany" Alpha2="DE" Alpha3="DEU" Numeric="276"/>
    <Country XLATE_Name="Two letters" Alpha2="DX" Alpha3="DE" Numeric="1"/>
    <Country XLATE_Name="No number" Alpha2="NN" Alpha3="NNN" Numeric="0"/>
    <Country XLATE_Name="Absent number" Alpha3="ABN"/>
    <country Alpha3="XYZ" Numeric="9"/>
    <Country XLATE_Name="Germany again" Alpha2="D2" Alpha3="DEU" Numeric="277"/>
    <Country XLATE_Name="Bad" Alpha3="BAD" Numeric="x1"/>
    <Country XLATE_Name="After" Alpha3="AFT" Numeric="5"/>
  </countries>)");
  // The translator is one shared instance, so the catalogue is cleared again before it can affect
  // other tests.
  pellard::CTranslatorInstance::Ref().setCatalogue({{L"Germany", L"Deutschland"}});
  CCountryCodeRegistry registry;
  std::vector<CCountryCodeRegistry::Item> items;
  registry.GetCountries(items);
  pellard::CTranslatorInstance::Ref().clear();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].value, 0x444555);
  EXPECT_EQ(items[0].text, L"Deutschland");
  EXPECT_EQ(items[0].data, -1);
  EXPECT_EQ(items[1].value, CCountryCodeRegistry::PackCode(L"XYZ"));
  EXPECT_EQ(items[1].text, L"");
  // The list keeps both records with the code DEU, while the lookup by code below finds a single
  // one.
  EXPECT_EQ(items[2].value, 0x444555);
  EXPECT_EQ(items[2].text, L"Germany again");

  CCountryCodeRegistry::Country country;
  ASSERT_TRUE(registry.FindName(L"DEU", country));
  EXPECT_EQ(country.name, L"Germany again");  // the later of two
  EXPECT_EQ(country.alpha2, L"D2");
  EXPECT_EQ(country.numeric, 277u);
  // The lookup is case-sensitive, and the records dropped in loading are misses like unknown
  // codes.
  for (const wchar_t* miss : {L"deu", L"DE", L"NNN", L"ABN", L"BAD", L"AFT", L""})
    EXPECT_FALSE(registry.FindName(miss, country)) << pellard::ustring(miss).toUtf8();
  EXPECT_FALSE(registry.FindName(nullptr, country));
}

}  // namespace
