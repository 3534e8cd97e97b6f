// The loading rules every registry shares, shown on the satellite registry and the others: how a
// file is found, matched and read, and what a failure leaves.
#include <gtest/gtest.h>

#include "support/data_folder.h"
#include "tessanlib/countries.h"
#include "tessanlib/messagesets.h"
#include "tessanlib/omnistar.h"
#include "tessanlib/periphery.h"
#include "tessanlib/satellites.h"
#include "tessanlib/satellites_status.h"

namespace {

using ferrox::test::DataFolder;

// The USIs the satellite registry finds among 0-9.
std::vector<int> Found(CSatellitesRegistry& registry) {
  std::vector<int> usis;
  // USI 0 is included because a record without a readable USI attribute is stored under 0.
  for (int usi = 0; usi < 10; ++usi) {
    CSatellitesRegistry::Satellite s;
    if (registry.Find(static_cast<unsigned char>(usi), s)) usis.push_back(usi);
  }
  return usis;
}

// One file content and the USIs it must yield. The first field also becomes the name of the test
// case, so it has to be unique and made of letters, digits or underscores.
struct LoadCase {
  const char* what;
  const char* xml;  // nullptr: no file
  std::vector<int> found;
};

class TessanDataSatelliteLoading : public testing::TestWithParam<LoadCase> {};

// Folder and registry are new for each case, and the file is written before the registry exists,
// so nothing from an earlier load can answer.
TEST_P(TessanDataSatelliteLoading, ReadsWhatTheRulesAllow) {
  DataFolder folder;
  if (GetParam().xml) folder.Write("Satellites", GetParam().xml);
  CSatellitesRegistry registry;
  EXPECT_EQ(Found(registry), GetParam().found);
}

// Two kinds of failure are told apart. A file that is malformed or has the wrong root yields
// nothing at all, even where a record before the error was fine. A bad number inside a well-formed
// file keeps what came before it and drops all the rest: with 3, 300, 4 and a second constellation
// with 5, only 3 is found, as 300 does not fit the unsigned char of a USI.
INSTANTIATE_TEST_SUITE_P(
    Cases, TessanDataSatelliteLoading,
    testing::Values(
        LoadCase{"NoFile", nullptr, {}},
        LoadCase{"Malformed", "<Constellations><Constellation><Satellite USI=\"1\"/></Constellation>", {}},
        LoadCase{"WrongRoot",
                 "<Satellites><Constellation><Satellite USI=\"1\"/></Constellation></Satellites>",
                 {}},
        LoadCase{"RootAndRecordsInOtherCase",
                 "<CONSTELLATIONS><constellation><satellite USI=\"1\"/><SATELLITE USI=\"2\"/></constellation>"
                 "</CONSTELLATIONS>",
                 {1, 2}},
        // An attribute name in other case is another attribute: "usi" reads as absent, so USI 0.
        LoadCase{"AttributeNameInOtherCaseIsAbsent",
                 "<Constellations><Constellation><Satellite usi=\"5\"/></Constellation></Constellations>",
                 {0}},
        LoadCase{"OutOfRangeNumberEndsTheLoad",
                 "<Constellations><Constellation><Satellite USI=\"3\"/><Satellite USI=\"300\"/>"
                 "<Satellite USI=\"4\"/></Constellation><Constellation><Satellite USI=\"5\"/></Constellation>"
                 "</Constellations>",
                 {3}},
        LoadCase{"LetterEndsTheLoad",
                 "<Constellations><Constellation><Satellite USI=\"6\"/><Satellite USI=\"x\"/>"
                 "<Satellite USI=\"7\"/></Constellation></Constellations>",
                 {6}},
        LoadCase{"OtherElementsCommentsAndTextsArePassedOver",
                 "<Constellations><!--c--><Other><Satellite USI=\"8\"/></Other><Constellation>text<Satellite "
                 "USI=\"9\"/></Constellation></Constellations>",
                 {9}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.what; });

// The outcome of a load, failure included, stays with the registry object. A file that turns up
// later is not seen by it.
TEST(TessanDataLoading, AFailedLoadIsNotRepeated) {
  DataFolder folder;
  CSatellitesRegistry registry;
  EXPECT_TRUE(Found(registry).empty());
  folder.Write("Satellites",
               "<Constellations><Constellation><Satellite USI=\"1\"/></Constellation></Constellations>");
  EXPECT_TRUE(Found(registry).empty());
  // A new object does read the file, so the failure is remembered per registry and not for the
  // whole process.
  CSatellitesRegistry fresh;
  EXPECT_EQ(Found(fresh), std::vector<int>{1});
}

// The outputs are given content first, to show what a failure does to them: the lists are emptied,
// so a caller never sees old entries, while the matched receiver keeps its former content.
TEST(TessanDataLoading, EveryRegistryWithoutItsFileAnswersEmpty) {
  DataFolder folder;  // empty
  CPeripheryRegistry periphery;
  CPeripheryRegistry::Receiver receiver;
  receiver.name = L"kept";
  EXPECT_FALSE(periphery.MatchReceiver(L"ARVEX_Q4", receiver));
  EXPECT_EQ(receiver.name, L"kept");
  // One entry beforehand, since an empty list could not show that GetPorts clears it; the lists
  // further down start the same way.
  std::vector<CPeripheryRegistry::ProfileEntry> entries(1);
  EXPECT_FALSE(periphery.GetPorts(L"GPRS", entries));
  EXPECT_TRUE(entries.empty());

  CSatelliteNavigationStatusRegistry statuses;
  CSatelliteNavigationStatusRegistry::Status status;
  // Status 0 is not found either, so no default entry stands in for the absent file.
  EXPECT_FALSE(statuses.Find(0, status));

  COmniSTARRegistry omnistar;
  std::vector<COmniSTARRegistry::Region> regions(1);
  // Here the returned list is checked, where the other registries are checked through their
  // argument.
  EXPECT_TRUE(omnistar.GetRegions(regions).empty());

  CPredefinedMessageSets sets;
  std::vector<std::pair<pellard::ustring, bool>> names(1);
  sets.GetSetNames(names);
  EXPECT_TRUE(names.empty());

  CCountryCodeRegistry countries;
  std::vector<CCountryCodeRegistry::Item> items(1);
  countries.GetCountries(items);
  EXPECT_TRUE(items.empty());
}

}  // namespace
