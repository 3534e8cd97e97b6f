// The OmniSTAR satellite registry and the symbol-rate enum it looks satellites up by.
#include "tessanlib/omnistar.h"

#include <gtest/gtest.h>

#include "support/data_folder.h"

namespace {

using ferrox::test::DataFolder;
namespace R = corvel::zqv::OmniSymbolRate;

TEST(TessanDataOmniSymbolRate, CommandTexts) {
  // Values 5 and -1 lie just past either end of the rates 0 to 4 and give the text of 2, the
  // wrapper's second template argument.
  struct Case {
    int value;
    const wchar_t* text;
  } cases[] = {{0, L"609"},  {1, L"1219"}, {2, L"2438"}, {3, L"4876"},
               {4, L"9752"}, {5, L"2438"}, {-1, L"2438"}};
  for (const Case& c : cases) {
    // The call stands in its own parentheses because the comma in the template arguments would
    // otherwise split the macro's arguments.
    EXPECT_EQ(
        (corvel::zqv::CReceiverEnumWrapper<R::EOmniSymbolRate, 2>(static_cast<R::EOmniSymbolRate>(c.value))
             .ToString()),
        c.text)
        << c.value;
  }
  EXPECT_EQ(corvel::zqv::COmniSymbolRateWrapper(L"4876").Get(), R::RATE_4876);
  // A text that names no rate falls back to RATE_2438 as well.
  EXPECT_EQ(corvel::zqv::COmniSymbolRateWrapper(L"1200").Get(), R::RATE_2438);
}

// Satellites are placed at three depths, and just those in a region inside a top-level region are
// expected to be found. "A" and "A twin" share frequency and symbol rate, and "fast" in the third
// top-level region is a frequency that cannot be read.
constexpr const char* kOmnistarFile = R"(<regions>
  <Region XLATE_Name="Americas">
    <Satellite XLATE_Name="Top level" Frequency="1" SymbolRate="2438"/>
    <Region XLATE_Name="North">
      <Satellite XLATE_Name="A" Frequency="1557845000" SymbolRate="2438" DataRate="1200"/>
      <Satellite XLATE_Name="B" Frequency="1557845000" SymbolRate="1219"/>
      <Region XLATE_Name="Too deep"><Satellite XLATE_Name="Deep" Frequency="7" SymbolRate="609"/></Region>
    </Region>
  </Region>
  <Region XLATE_Name="Europe">
    <Region XLATE_Name="West"><Satellite XLATE_Name="A twin" Frequency="1557845000" SymbolRate="2438"/></Region>
    <Region XLATE_Name="East"><Satellite XLATE_Name="C" Frequency="1537440000" SymbolRate="9752"/></Region>
  </Region>
  <Region XLATE_Name="Broken">
    <Region XLATE_Name="Good"><Satellite XLATE_Name="D" Frequency="5" SymbolRate="609"/></Region>
    <Region XLATE_Name="Bad"><Satellite XLATE_Name="E" Frequency="fast" SymbolRate="609"/></Region>
  </Region>
  <Region XLATE_Name="After"/>
</regions>)";

TEST(TessanDataOmniSTAR, RegionsAsReadUpToABadNumber) {
  DataFolder folder;
  folder.Write("OmniSTAR", kOmnistarFile);
  COmniSTARRegistry registry;
  std::vector<COmniSTARRegistry::Region> regions;
  registry.GetRegions(regions);
  // The whole unfinished region is lost, its readable "Good" part included, and "After" is not
  // reached; the regions finished before it stay.
  ASSERT_EQ(regions.size(), 2u);  // "Broken" was being read when the load ended
  EXPECT_EQ(regions[0].name, L"Americas");
  ASSERT_EQ(regions[0].subRegions.size(), 1u);
  const auto& north = regions[0].subRegions[0];
  ASSERT_EQ(north.satellites.size(), 2u);
  EXPECT_EQ(north.satellites[0].dataRate, 1200);
  // B has no DataRate, which reads as 0.
  EXPECT_EQ(north.satellites[1].dataRate, 0);
  ASSERT_EQ(regions[1].subRegions.size(), 2u);
}

TEST(TessanDataOmniSTAR, FindsByFrequencyAndSymbolRate) {
  DataFolder folder;
  folder.Write("OmniSTAR", kOmnistarFile);
  COmniSTARRegistry registry;
  // The misses are a satellite directly in a top-level region (frequency 1), one nested too deep
  // (7), and one in the region that the bad number cut off (5).
  struct Case {
    int frequency;
    int rate;
    const wchar_t* found;  // nullptr: none
  } cases[] = {
      {1557845000, R::RATE_2438, L"A"},  // the first of two
      {1557845000, R::RATE_1219, L"B"},  // no data rate, still found
      {1557845000, 99, L"A"},            // outside the enum: 2438
      {1537440000, R::RATE_9752, L"C"}, {1, R::RATE_2438, nullptr},
      {7, R::RATE_609, nullptr},     {5, R::RATE_609, nullptr},
  };
  for (const Case& c : cases) {
    COmniSTARRegistry::Satellite s;
    const bool found = registry.FindSatellite(c.frequency, static_cast<R::EOmniSymbolRate>(c.rate), s);
    EXPECT_EQ(found, c.found != nullptr) << c.frequency << " " << c.rate;
    // The name is compared only where both sides say found, as c.found is null for an expected
    // miss.
    if (found && c.found) {
      EXPECT_EQ(s.name, c.found);
    }
  }
}

}  // namespace
