// The simulated receiver's almanac files: the shipped ones issue every constellation's almanacs
// for any start, each of the length its message has; a broken file is refused naming file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "simulator/lib/sky/almanacs.h"
#include "tavrin/listeners/almanac.h"
#include "support/temp_dir.h"

namespace {

using ferrox::sim::IssueAlmanacs;
using ferrox::sim::IssuedAlmanac;

constexpr std::int64_t kGpsMs = 1'797'847'218'000;  // 2026-12-21 10:00 UTC on the GPS scale

TEST(AlmanacFiles, ShippedFilesIssueEveryConstellation) {
  for (const std::int64_t at :
       {kGpsMs, kGpsMs + std::int64_t{400} * 86'400'000, kGpsMs - std::int64_t{900} * 86'400'000}) {
    std::vector<IssuedAlmanac> issued;
    std::string error;
    ASSERT_TRUE(IssueAlmanacs(ferrox::sim::DefaultAlmanacFolder(), {}, at, issued, error)) << error;
    std::map<int, unsigned> counts;
    for (const IssuedAlmanac& a : issued) {
      ++counts[a.constellation];
      EXPECT_TRUE(corvel::zqv::MakeAlmanac(a.id, a.body.data(), a.body.size()))
          << "a body of the message's length: " << int{a.number};
      EXPECT_EQ(a.firstByte, a.body.front());
    }
    EXPECT_EQ(counts[1], 31u);  // GPS
    EXPECT_EQ(counts[2], 24u);  // GLONASS
    EXPECT_EQ(counts[3], 24u);  // Galileo
    EXPECT_EQ(counts[4], 32u);  // BeiDou
    EXPECT_EQ(counts[5], 8u);   // SBAS
    EXPECT_EQ(counts[7], 4u);   // QZSS
  }
  // The files' reference is Sunday 2026-12-20 12:00 GPS time: for a start two weeks on, GPS and
  // Galileo almanacs count 43,200 s into the start's week, BeiDou ones 14 s less (BeiDou time is
  // GPS time less 14 s).
  std::vector<IssuedAlmanac> issued;
  std::string error;
  ASSERT_TRUE(IssueAlmanacs(ferrox::sim::DefaultAlmanacFolder(), {"gps", "galileo", "beidou"},
                            kGpsMs + 14 * std::int64_t{86'400'000}, issued, error));
  for (const IssuedAlmanac& a : issued) {
    const auto record = corvel::zqv::MakeAlmanac(a.id, a.body.data(), a.body.size());
    if (const auto* gps = dynamic_cast<const corvel::zqv::GPSAlmanac*>(record.get())) {
      EXPECT_EQ(gps->almanacTime(), 43'200);
      EXPECT_EQ(gps->almanacWeek(), 2452) << "issued for the start's week";
    } else if (const auto* gal = dynamic_cast<const corvel::zqv::GalileoAlmanac*>(record.get())) {
      EXPECT_EQ(gal->almanacTime(), 43'200);
      EXPECT_EQ(4 * gal->weekBlock() + gal->weekInBlock(), 1428);
    } else if (const auto* bds = dynamic_cast<const corvel::zqv::BeiDouAlmanac*>(record.get())) {
      EXPECT_EQ(bds->almanacTime(), 43'186);
      EXPECT_EQ(bds->almanacWeek(), 1096 % 256);
    } else {
      ADD_FAILURE() << "another kind";
    }
  }
}

TEST(AlmanacFiles, OnlyTheConstellationsAskedFor) {
  std::vector<IssuedAlmanac> some;
  std::string error;
  ASSERT_TRUE(IssueAlmanacs(ferrox::sim::DefaultAlmanacFolder(), {"glonass", "sbas"}, kGpsMs, some, error));
  EXPECT_EQ(some.size(), 32u) << "only the constellations asked for";
}

struct Broken {
  const char* name;
  const char* gps;  // the folder's gps.txt
  const char* reason;
};

const Broken kBroken[] = {
    {"OrbitBeforeReference", "kepler 1 26560 0.01 55 0 0 0 0\n",
     "gps.txt:1: an orbit before the reference time"},
    {"BadReference", "reference 2026-13-01T00:00:00\n", "gps.txt:1: the reference is not a time"},
    {"WrongKind", "reference 2026-12-20T12:00:00\n# fine\nglonass 1 1 0 0 64.8 40544 0 0\n",
     "gps.txt:3: \"glonass\" is not a kepler line"},
    {"TooFewFields", "reference 2026-12-20T12:00:00\nkepler 1 26560 0.01 55\n", "gps.txt:2: not an orbit"},
    {"TooManyFields", "reference 2026-12-20T12:00:00\nkepler 1 26560 0.01 55 0 0 0 0 9\n",
     "gps.txt:2: not an orbit"},
    {"EccentricityOne", "reference 2026-12-20T12:00:00\nkepler 1 26560 1.0 55 0 0 0 0\n",
     "gps.txt:2: not an orbit"},
    {"NumberZero", "reference 2026-12-20T12:00:00\nkepler 0 26560 0.01 55 0 0 0 0\n",
     "gps.txt:2: not an orbit"},
};

class BrokenAlmanac : public testing::TestWithParam<Broken> {};

TEST_P(BrokenAlmanac, IsRefusedNamingFileAndLine) {
  // A folder of this run's own: another run of the tests at the same time writes the same names.
  static const ferrox::test::TempDir runFolder;
  const std::filesystem::path folder = runFolder / ("simsky_" + std::string(GetParam().name));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "gps.txt") << GetParam().gps;
  std::vector<IssuedAlmanac> issued(1);
  std::string error;
  EXPECT_FALSE(IssueAlmanacs(folder.string(), {"gps"}, kGpsMs, issued, error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  EXPECT_EQ(issued.size(), 1u) << "nothing of a refused file is issued";
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenAlmanac, testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AlmanacFiles, MissingFileIsRefused) {
  std::vector<IssuedAlmanac> issued;
  std::string error;
  EXPECT_FALSE(IssueAlmanacs(testing::TempDir() + "simsky_nowhere", {"qzss"}, kGpsMs, issued, error));
  EXPECT_NE(error.find("qzss.txt: cannot be read"), std::string::npos) << error;
}

}  // namespace
