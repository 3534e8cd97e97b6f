#include "tavrin/wyn/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "support/wyn_id.h"

namespace {

using corvel::CZqvMessageRegistry;

constexpr auto Id = ferrox::test::WynId;

TEST(Registry, KindsAndCounts) {
  const CZqvMessageRegistry& r = CZqvMessageRegistry::Instance();
  EXPECT_EQ(r.Size(), 182u);
  std::map<int, int> perKind;
  for (const auto& e : r.Entries()) {
    ++perKind[e.checksum];
    EXPECT_EQ(e.binary, (e.checksum == 1 || e.checksum == 3 || e.checksum == 4) ? 1 : 0);
    EXPECT_EQ(r.Find(e.id), &e);
  }
  EXPECT_EQ(perKind, (std::map<int, int>{{0, 3}, {1, 137}, {2, 31}, {3, 1}, {4, 10}}));
  EXPECT_EQ(Id("RE"), 0x4552);
  EXPECT_EQ(r.KindOf(Id("RE")), 0);
  EXPECT_EQ(r.KindOf(Id("JP")), 0);
  EXPECT_EQ(r.KindOf(Id(">>")), 3);
  EXPECT_EQ(r.KindOf(0x3251), 1);
  EXPECT_EQ(r.KindOf(Id("rC")), 4);
  EXPECT_EQ(r.KindOf(Id("rc")), 1);  // ids are case-sensitive pairs
  EXPECT_EQ(r.KindOf(Id("SC")), 2);
  EXPECT_EQ(r.KindOf(Id("sC")), 1);
  EXPECT_EQ(r.KindOf(Id("ZZ")), -1);
  EXPECT_EQ(r.Find(Id("ZZ")), nullptr);
  // AB reaches its listener as a text message.
  EXPECT_EQ(r.KindOf(Id("AB")), 2);
}

TEST(Registry, GetIdByName) {
  EXPECT_EQ(CZqvMessageRegistry::GetIdByName(L"  /msg/wyn/RT  "), 0x7E7E);
  EXPECT_EQ(CZqvMessageRegistry::GetIdByName(L"wyn/ET"), 0x3A3A);
  EXPECT_EQ(CZqvMessageRegistry::GetIdByName(L"wyn/EE"), 0x7C7C);
  EXPECT_EQ(CZqvMessageRegistry::GetIdByName(L"wyn/PV"), Id("PV"));
  EXPECT_EQ(CZqvMessageRegistry::GetIdByName(L"RT"), 0);
  EXPECT_EQ(CZqvMessageRegistry::GetIdByName(L"wyn/PVT"), 0);
  EXPECT_EQ(CZqvMessageRegistry::GetIdByName(L"wyn/P"), 0);
  EXPECT_EQ(CZqvMessageRegistry::GetIdByName(L"/msg/nmea/GGA"), 0);
  EXPECT_EQ(CZqvMessageRegistry::GetIdByName(L""), 0);
}

TEST(Registry, LessByOrderSortsEpochMarkersAroundOrdinaryMessages) {
  std::vector<pellard::ustring> names{L"wyn/EE", L"wyn/PV", L"wyn/ET", L"wyn/PM", L"wyn/RT",  L"wyn/MF",
                                      L"wyn/JP", L"wyn/SI", L"wyn/EV", L"wyn/RD", L"nonsense"};
  std::stable_sort(names.begin(), names.end(), [](const pellard::ustring& a, const pellard::ustring& b) {
    return CZqvMessageRegistry::LessByOrder(a, b);
  });
  EXPECT_EQ(names,
            (std::vector<pellard::ustring>{L"wyn/JP", L"wyn/MF", L"wyn/PM", L"wyn/EV", L"wyn/RT", L"wyn/RD",
                                           L"wyn/SI", L"wyn/PV", L"nonsense", L"wyn/ET", L"wyn/EE"}));
  EXPECT_FALSE(CZqvMessageRegistry::LessByOrder(Id("PV"), Id("PV")));
  EXPECT_FALSE(CZqvMessageRegistry::LessByOrder(Id("PV"), 0x1234));  // unknown ids count as key 0
  EXPECT_TRUE(CZqvMessageRegistry::LessByOrder(0x1234, Id("::")));
}

}  // namespace
