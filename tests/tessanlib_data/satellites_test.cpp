// Satellite names and labels, and the navigation status registry.
#include "tessanlib/satellites.h"

#include <gtest/gtest.h>

#include "support/data_folder.h"
#include "pellard/translator.h"
#include "tessanlib/satellites_status.h"

namespace {

using ferrox::test::DataFolder;
namespace C = corvel::zqv::Constellation;

// USI 5 appears twice to show which entry wins, and 131 shares its name with 5 so that one
// translation serves two constellations.
constexpr const char* kSatellites = R"(<Constellations>
  <Constellation>
    <Satellite USI="5" XLATE_Name="Navstar five"><Location>first</Location><Location>MEO</Location>
      <XLATE_Region>World</XLATE_Region><Other>x</Other></Satellite>
    <Satellite USI="5" XLATE_Name="Second five"/>
    <Satellite USI="42" XLATE_Name="Channel minus three"/>
    <Satellite USI="131" XLATE_Name="Navstar five"/>
  </Constellation>
</Constellations>)";

TEST(TessanDataSatellites, FindsTheFirstEntryOfAUsi) {
  DataFolder folder;
  folder.Write("Satellites", kSatellites);
  CSatellitesRegistry registry;
  CSatellitesRegistry::Satellite s;
  ASSERT_TRUE(registry.Find(5, s));
  EXPECT_EQ(s.name, L"Navstar five");
  EXPECT_EQ(s.location, L"MEO");  // the later of two
  EXPECT_EQ(s.region, L"World");
  s.name = L"kept";
  // A miss leaves the caller's record as it was.
  EXPECT_FALSE(registry.Find(6, s));
  EXPECT_EQ(s.name, L"kept");
}

TEST(TessanDataSatellites, Labels) {
  DataFolder folder;
  folder.Write("Satellites", kSatellites);
  // The catalogue is reached through a shared instance, so it is cleared again at the end of the
  // test. It holds a text for the GLONASS name too; without that, the label would look the same
  // whether or not the name was translated.
  pellard::CTranslatorInstance::Ref().setCatalogue(
      {{L"Navstar five", L"Navstar fünf"}, {L"Channel minus three", L"Kanal minus drei"}});
  // The label is a short form of the number, then the name if the file has one: 6 has none and
  // stays "G6". USI 42 becomes -3 and 43 becomes -2, which is the USI less 45.
  struct ByUsi {
    unsigned char usi;
    const wchar_t* label;
  } byUsi[] = {
      {5, L"G5: Navstar fünf"},
      {6, L"G6"},
      {42, L"-3: Channel minus three"},  // GLONASS names are never translated
      {43, L"-2"},
      {131, L"S131: Navstar fünf"},
      {0, L"?0"},      // no satellite
      {255, L"?255"},  // no satellite
      {110, L"?110"},  // outside every constellation
      {240, L"C59"},   // BeiDou's second range
  };
  for (const ByUsi& c : byUsi)
    EXPECT_EQ(CSatellitesRegistry::GetSatelliteLabel(c.usi), c.label) << int(c.usi);

  // Here the number is the constellation's own, so GLONASS takes -3 where the USI was 42. Squeezed
  // into a signed byte, 131 would turn into -125 and no longer name the same satellite.
  struct ByNumber {
    C::EConstellation constellation;
    int number;
    const wchar_t* label;
  } byNumber[] = {
      {C::GPS, 5, L"G5: Navstar fünf"},
      {C::GPS, 6, L"G6"},
      {C::GPS, 40, L"G40"},  // outside the range: the short form
      {C::GLONASS, -3, L"-3: Channel minus three"},
      {C::GLONASS, -2, L"-2"},
      // SBAS numbers do not fit a signed byte; they are taken whole.
      {C::SBAS, 131, L"S131: Navstar fünf"},
      {C::SBAS, 132, L"S132"},
      {C::OTHER, 7, L"?7"},
  };
  for (const ByNumber& c : byNumber)
    EXPECT_EQ(CSatellitesRegistry::GetSatelliteLabel(c.constellation, c.number), c.label) << c.number;
  pellard::CTranslatorInstance::Ref().clear();
}

TEST(TessanDataSatellites, ConstellationLetters) {
  // The string is read by position: 0 gives "?", 1 gives "G", and 5 and 6 share the "S", so a
  // letter does not always lead back to one constellation. The last two characters come from 9 and
  // -1, which have no letter.
  EXPECT_EQ(pellard::ustring(
                {CSatellitesRegistry::ConstellationLetter(0), CSatellitesRegistry::ConstellationLetter(1),
                 CSatellitesRegistry::ConstellationLetter(2), CSatellitesRegistry::ConstellationLetter(3),
                 CSatellitesRegistry::ConstellationLetter(4), CSatellitesRegistry::ConstellationLetter(5),
                 CSatellitesRegistry::ConstellationLetter(6), CSatellitesRegistry::ConstellationLetter(7),
                 CSatellitesRegistry::ConstellationLetter(8), CSatellitesRegistry::ConstellationLetter(9),
                 CSatellitesRegistry::ConstellationLetter(-1)}),
            L"?GRECSSJI??");
}

TEST(TessanDataNavigationStatus, FirstIdStaysAndWingsIsABoolean) {
  DataFolder folder;
  // Wings is true for "1", "true" and "-7", and false for "0" or when absent. "maybe" is none of
  // these and stops the load, so 7 is lost although it is well formed; the entries before it stay.
  folder.Write("SatelliteNavigationStatusRegistry", R"(<satellitenavigationstatusregistry>
    <Status ID="1" Wings="1" XLATE_Description="Used"/>
    <Status ID="1" Wings="0" XLATE_Description="Later"/>
    <Status ID="2" Wings="0"/>
    <Status ID="3"/>
    <status ID="4" Wings="true" XLATE_Description="Word"/>
    <Status ID="5" Wings="-7"/>
    <Status ID="6" Wings="maybe"/>
    <Status ID="7" Wings="1"/>
  </satellitenavigationstatusregistry>)");
  CSatelliteNavigationStatusRegistry registry;
  struct Case {
    unsigned char id;
    bool found;
    bool wings;
    const wchar_t* description;
  } cases[] = {{1, true, true, L"Used"}, {2, true, false, L""},
               {3, true, false, L""},    {4, true, true, L"Word"},
               {5, true, true, L""},     {6, false, false, L""},  // "maybe" ends the load here
               {7, false, false, L""},   {0, false, false, L""}};
  for (const Case& c : cases) {
    CSatelliteNavigationStatusRegistry::Status status;
    EXPECT_EQ(registry.Find(c.id, status), c.found) << int(c.id);
    if (!c.found) continue;
    EXPECT_EQ(status.id, c.id);
    EXPECT_EQ(status.wings, c.wings) << int(c.id);
    EXPECT_EQ(status.description, c.description) << int(c.id);
  }
}

}  // namespace
