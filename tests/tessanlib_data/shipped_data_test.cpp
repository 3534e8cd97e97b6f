// Every data file we ship loads to its end and fills its registry: each record of the file is
// found again through the registry.
#include <gtest/gtest.h>

#include "support/data_folder.h"
#include "pellard/xml.h"
#include "tessanlib/countries.h"
#include "tessanlib/messagesets.h"
#include "tessanlib/omnistar.h"
#include "tessanlib/periphery.h"
#include "tessanlib/satellites.h"
#include "tessanlib/satellites_status.h"
#include "tessanlib/xmltree_data.h"
#include "support/source_dirs.h"

namespace {

using ferrox::test::DataFolder;
using pellard::xml::Node;

// The elements at the end of a path of element names below the file's root.
std::vector<Node> Records(const char* file, std::vector<std::wstring_view> path) {
  // Each call adds a document that lives until the process ends, so returned nodes stay usable
  // after the call. Held by pointer, the documents do not move when the vector grows.
  static std::vector<std::unique_ptr<pellard::xml::Document>> documents;  // keeps the nodes' trees
  documents.push_back(std::make_unique<pellard::xml::Document>());
  // EXPECT instead of ASSERT, since ASSERT returns without a value and this function must return a
  // list.
  EXPECT_TRUE(
      documents.back()->load(pellard::ustring::fromUtf8(std::string(ferrox::test::ShippedDataDir()) + "/" + file)));
  // The level starts as the root and is replaced once per name: for {Receivers, Receiver} it
  // becomes the Receivers elements, then the Receiver elements inside them. An empty path gives
  // the root itself.
  std::vector<Node> level{documents.back()->documentElement()};
  for (std::wstring_view name : path) {
    std::vector<Node> next;
    for (const Node& n : level) tessanlib::ForEachElement(n, name, [&](const Node& c) { next.push_back(c); });
    level = std::move(next);
  }
  return level;
}

class TessanDataShipped : public testing::Test {
 protected:
  // The registries read the shipped folder because this member exists before the test body makes
  // them.
  DataFolder folder{ferrox::test::ShippedDataDir()};
};

TEST_F(TessanDataShipped, Periphery) {
  const CPeripheryRegistry registry;
  const auto receivers = Records("Periphery.xml", {L"Receivers", L"Receiver"});
  ASSERT_FALSE(receivers.empty());
  for (const Node& r : receivers) {
    CPeripheryRegistry::Receiver found;
    // The file's mask is itself used as the name to match. An earlier, wider mask may answer, so
    // found need not be this record and its name is not compared.
    ASSERT_TRUE(registry.MatchReceiver(r.attrOr(L"Name").c_str(), found)) << r.attrOr(L"Name").toUtf8();
    // An unknown port name loads as DEV_NULL, so this catches a misspelt port in the file.
    for (corvel::zqv::EDev port : found.ports) EXPECT_NE(port, corvel::zqv::DEV_NULL) << found.name.toUtf8();
  }
  const auto profiles = Records("Periphery.xml", {L"AdvComm", L"Profile"});
  ASSERT_FALSE(profiles.empty());
  for (const Node& p : profiles) {
    std::vector<CPeripheryRegistry::ProfileEntry> entries;
    EXPECT_TRUE(registry.GetPorts(p.attrOr(L"Name").c_str(), entries));
    EXPECT_FALSE(entries.empty());
  }
  EXPECT_EQ(CPeripheryRegistry::Instance(), CPeripheryRegistry::Instance());
}

TEST_F(TessanDataShipped, Satellites) {
  CSatellitesRegistry registry;
  const auto satellites = Records("Satellites.xml", {L"Constellation", L"Satellite"});
  ASSERT_GT(satellites.size(), 100u);
  for (const Node& s : satellites) {
    CSatellitesRegistry::Satellite found;
    const unsigned usi = s.attrAs(L"USI", pellard::VT_UI1).bVal();
    ASSERT_TRUE(registry.Find(static_cast<unsigned char>(usi), found)) << usi;
    // Find returns the first entry of a USI, so a repeated USI under another name would fail here.
    EXPECT_EQ(found.name, s.attrOr(L"XLATE_Name"));
    // Every USI of the file lies in the receiver's satellite-number table.
    std::int16_t number = 0;
    corvel::zqv::Constellation::EConstellation constellation{};
    EXPECT_TRUE(corvel::zqv::FromReceiverSatNumber(usi, number, constellation)) << usi;
    EXPECT_NE(number, corvel::zqv::kNoSatNumber) << usi;
  }
}

TEST_F(TessanDataShipped, NavigationStatuses) {
  CSatelliteNavigationStatusRegistry registry;
  const auto statuses = Records("SatelliteNavigationStatusRegistry.xml", {L"Status"});
  ASSERT_FALSE(statuses.empty());
  for (const Node& s : statuses) {
    CSatelliteNavigationStatusRegistry::Status found;
    // An unreadable Wings value ends the load, so a bad record would show as misses from there on.
    ASSERT_TRUE(registry.Find(s.attrAs(L"ID", pellard::VT_UI1).bVal(), found));
    EXPECT_EQ(found.description, s.attrOr(L"XLATE_Description"));
  }
}

TEST_F(TessanDataShipped, OmniSTAR) {
  COmniSTARRegistry registry;
  std::vector<COmniSTARRegistry::Region> regions;
  std::size_t count = 0;
  for (const auto& r : registry.GetRegions(regions))
    for (const auto& sub : r.subRegions) count += sub.satellites.size();
  // Both sides count satellites at the second region level alone. An unreadable frequency would
  // end the load early and make the registry's count the smaller one.
  EXPECT_EQ(count, Records("OmniSTAR.xml", {L"Region", L"Region", L"Satellite"}).size());
  EXPECT_GT(count, 0u);
}

TEST_F(TessanDataShipped, MessageSetsNameOnlyMessagesOfTheSimulatedReceiver) {
  const CPredefinedMessageSets catalog;
  // Nameless and repeated sets are dropped on loading, so equal counts mean that the file has
  // neither.
  EXPECT_EQ(catalog.Size(), Records("PredefinedMessageSets.xml", {L"Set"}).size());
  pellard::xml::Document tree;
  ASSERT_TRUE(tree.load(
      pellard::ustring::fromUtf8(std::string(ferrox::test::ShippedDataDir()) + "/simulator/receiver.xml")));
  std::set<pellard::ustring> known;
  tessanlib::ForEachElement(tree.documentElement(), L"param",
                            [&](const Node& p) { known.insert(p.attrOr(L"path")); });
  for (int i = 0; i < static_cast<int>(catalog.Size()); ++i) {
    std::vector<corvel::zqv::MSG> messages;
    ASSERT_TRUE(catalog.GetSetMessages(i, messages));
    EXPECT_FALSE(messages.empty());
    // A message named x needs a param with the path "/msg/x" in the simulated receiver's tree.
    for (const auto& m : messages) EXPECT_TRUE(known.count(L"/msg/" + m.name)) << m.name.toUtf8();
  }
}

TEST_F(TessanDataShipped, Countries) {
  const CCountryCodeRegistry registry;
  const auto countries = Records("CountryCodesISO3166-1.xml", {L"Country"});
  // Equal counts show that no Country element was dropped on loading.
  EXPECT_EQ(registry.Size(), countries.size());
  EXPECT_GT(countries.size(), 240u);
  CCountryCodeRegistry::Country germany;
  ASSERT_TRUE(registry.FindName(L"DEU", germany));
  EXPECT_EQ(germany.name, L"Germany");
  EXPECT_EQ(germany.alpha2, L"DE");
  EXPECT_EQ(germany.numeric, 276u);
}

}  // namespace
