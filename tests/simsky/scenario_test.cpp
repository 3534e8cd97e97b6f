// Scenario files: good ones fill exactly what they name over the defaults, bad ones are refused
// with a reason that names the key, and nothing of a refused file is taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "simulator/lib/faultrule.h"
#include "simulator/lib/modems/receivermodems.h"
#include "simulator/lib/paramtree.h"
#include "simulator/lib/scenario/scenario.h"
#include "support/locale_guard.h"
#include "support/temp_dir.h"

namespace {

using ferrox::sim::LoadScenario;
using ferrox::sim::Scenario;

// The files go to a folder of this run's own: a fixed name in the shared temporary folder met
// another run of the tests writing the same file at the same time.
std::string Write(const std::string& name, const std::string& text) {
  // Built at the first call and shared by the later ones, so the files of all cases lie side by
  // side. Names must differ between cases, as a second file of the same name would replace the
  // first.
  static const ferrox::test::TempDir folder;
  const std::string path = (folder / ("simsky_" + name + ".json")).string();
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // loader opens the path. Binary mode keeps the bytes as the case wrote them on every platform.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// A file that must load, with the check run on the scenario it filled. The check returns nothing,
// which lets it use ASSERT macros; a failed one leaves the check alone, not the whole run.
struct Good {
  const char* name;
  const char* json;
  std::function<void(const Scenario&)> check;
};

// The last entry shows how a start is read: ".250" adds 250 ms to the 1'797'847'200'000 of the
// full second, and a time without a zone counts as UTC.
const Good kGood[] = {
    {"Empty", "{}",
     [](const Scenario& s) {
       // Compared with a fresh Scenario, so most defaults can change without touching this case;
       // the rate of 1.0 is pinned by its number.
       const Scenario d;
       EXPECT_EQ(s.latitudeDeg, d.latitudeDeg);
       EXPECT_FALSE(s.startUtcMs);
       EXPECT_EQ(s.rate, 1.0);
       EXPECT_TRUE(s.solution.empty());
     }},
    {"Everything",
     R"({"position": {"lat": -33.5, "lon": 151.25, "height": 42.5}, "start": "2026-12-21T10:00:00Z",
         "rate": 60, "seed": 18446744073709551615, "constellations": ["gps", "galileo"],
         "solution": [{"at": 0, "solution": "standalone"}, {"at": 12.5, "solution": "fixed"},
                      {"at": 30, "solution": "base-lost"}],
         "faults": ["drop at 3", "garbage at 5"], "files": [{"name": "/log/a.zqv", "seconds": 30},
         {"name": "/log/b.zqv"}], "bareErrors": true})",
     [](const Scenario& s) {
       EXPECT_EQ(s.latitudeDeg, -33.5);
       EXPECT_EQ(s.longitudeDeg, 151.25);
       EXPECT_EQ(s.heightM, 42.5);
       // With value_or a start that was not taken shows as a plain mismatch with 0 instead of a
       // read of an empty optional.
       EXPECT_EQ(s.startUtcMs.value_or(0), 1'797'847'200'000);
       EXPECT_EQ(s.rate, 60.0);
       // This is 2^64 - 1, the largest seed. A double has 53 bits of precision and would round it
       // to 2^64, so the case fails if the seed passes through a floating-point number on its way.
       EXPECT_EQ(s.seed, 18446744073709551615ull);
       EXPECT_EQ(s.constellations, (std::vector<std::string>{"gps", "galileo"}));
       // ASSERT, since the lines below index into the list and must not run on a shorter one.
       ASSERT_EQ(s.solution.size(), 3u);
       EXPECT_EQ(s.solution[1].atSeconds, 12.5);
       EXPECT_EQ(s.solution[2].solution, "base-lost");
       EXPECT_EQ(s.faults, (std::vector<std::string>{"drop at 3", "garbage at 5"}));
       ASSERT_EQ(s.files.size(), 2u);
       EXPECT_EQ(s.files[0].seconds, 30.0);
       EXPECT_EQ(s.files[1].name, "/log/b.zqv");
       // The second file gives no seconds and must keep the default of its own entry, not take
       // over the 30 of the entry before it.
       EXPECT_EQ(s.files[1].seconds, Scenario::FileSpec{}.seconds);
       EXPECT_TRUE(s.bareErrors);
     }},
    {"Modems",
     R"({"modems": [{"port": "dev/ser/d", "model": "CC2541_BLE"},
                    {"port": "dev/ser/a", "model": "Quessa_SURV", "secondary": "Soren2", "rate": 19200,
                     "faults": ["silence at 30"]}]})",
     [](const Scenario& s) {
       ASSERT_EQ(s.modems.size(), 2u);
       EXPECT_EQ(s.modems[0].port, "dev/ser/d");
       EXPECT_EQ(s.modems[0].model, "CC2541_BLE");
       EXPECT_TRUE(s.modems[0].secondary.empty());
       // A rate of 0 and an empty secondary mean that the file did not name them; this port names
       // only its model.
       EXPECT_EQ(s.modems[0].rate, 0u);
       EXPECT_EQ(s.modems[1].secondary, "Soren2");
       EXPECT_EQ(s.modems[1].rate, 19200u);
       EXPECT_EQ(s.modems[1].faults, (std::vector<std::string>{"silence at 30"}));
     }},
    {"StartWithFractionAndNoZone", R"({"start": "2026-12-21T10:00:00.250"})",
     [](const Scenario& s) { EXPECT_EQ(s.startUtcMs.value_or(0), 1'797'847'200'250); }},
};

class GoodScenario : public testing::TestWithParam<Good> {};

TEST_P(GoodScenario, FillsWhatItNames) {
  Scenario s;
  std::string error;
  // Stops here on a refusal, as the check would otherwise judge a scenario that was never filled;
  // the loader's reason goes into the failure message.
  ASSERT_TRUE(LoadScenario(Write(GetParam().name, GetParam().json), s, error)) << error;
  EXPECT_TRUE(error.empty());
  GetParam().check(s);
}

// The entry's name becomes part of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, GoodScenario, testing::ValuesIn(kGood),
                         [](const auto& info) { return std::string(info.param.name); });

struct Bad {
  const char* name;
  const char* json;
  // Looked for anywhere in the error, so it may be a part of it: "must lie between" leaves out the
  // limits.
  const char* reason;  // what the error must say
};

// Each entry should have one thing wrong, or another complaint could come first: the unknown
// "position.alt" stands beside a complete lat, lon and height. List entries count from 0, so
// "constellations[1]" is the second, "navic", after a good "gps". A list inside a modem is named
// without the entry's index: "modems[0].faults".
const Bad kBad[] = {
    {"NotJson", "{\"rate\": }", "not JSON at byte"},
    {"NotAnObject", "[1, 2]", "must be a JSON object"},
    {"UnknownKey", R"({"rate": 2, "speed": 3})", "\"speed\": is not a scenario key"},
    {"UnknownNestedKey", R"({"position": {"lat": 1, "lon": 2, "height": 3, "alt": 4}})",
     "\"position.alt\": is not a scenario key"},
    {"MissingNestedKey", R"({"position": {"lat": 1, "lon": 2}})", "\"position.height\": is missing"},
    {"LatitudeOutOfRange", R"({"position": {"lat": 91, "lon": 2, "height": 3}})",
     "\"position.lat\": must lie between -90 and 90"},
    {"RateIsText", R"({"rate": "fast"})", "\"rate\": must be a number"},
    {"RateZero", R"({"rate": 0})", "\"rate\": must lie between"},
    {"SeedNegative", R"({"seed": -1})", "\"seed\": must be a whole number"},
    {"SeedFraction", R"({"seed": 1.5})", "\"seed\": must be a whole number"},
    {"StartNotATime", R"({"start": "yesterday"})", "\"start\": must be a UTC time"},
    {"StartWithOffset", R"({"start": "2026-12-21T10:00:00+02:00"})", "\"start\": must be a UTC time"},
    {"StartInvalidDate", R"({"start": "2026-02-30T10:00:00Z"})", "\"start\": must be a UTC time"},
    {"StartWithSpaces", R"({"start": "2026-12-21T 1:00:00Z"})", "\"start\": must be a UTC time"},
    {"StartIsNumber", R"({"start": 1798452000})", "\"start\": must be a text"},
    {"ConstellationsNotList", R"({"constellations": "gps"})", "\"constellations\": must be a list"},
    {"UnknownConstellation", R"({"constellations": ["gps", "navic"]})",
     "\"constellations[1]\": \"navic\" is none of"},
    {"StepWithoutTime", R"({"solution": [{"solution": "fixed"}]})", "\"solution[0].at\": is missing"},
    {"UnknownSolution", R"({"solution": [{"at": 1, "solution": "rtk"}]})",
     "\"solution[0].solution\": \"rtk\" is none of"},
    {"StepsOutOfOrder", R"({"solution": [{"at": 5, "solution": "float"}, {"at": 1, "solution": "fixed"}]})",
     "\"solution[1].at\": steps must come in the order"},
    {"FaultNotText", R"({"faults": [3]})", "\"faults[0]\": must be a text"},
    {"FileRelative", R"({"files": [{"name": "log/a.zqv"}]})", "\"files[0].name\": must be an absolute path"},
    {"FileClimbsOut", R"({"files": [{"name": "/log/../../etc/passwd"}]})",
     "\"files[0].name\": must be an absolute path"},
    {"FileTooLong", R"({"files": [{"name": "/log/a.zqv", "seconds": 86400}]})",
     "\"files[0].seconds\": must lie between 1 and 3600"},
    {"BareErrorsNotBool", R"({"bareErrors": 1})", "\"bareErrors\": must be true or false"},
    {"ModemWithoutModel", R"({"modems": [{"port": "dev/ser/d"}]})", "\"modems[0].model\": is missing"},
    {"ModemUnknownKey", R"({"modems": [{"port": "dev/ser/d", "model": "x", "baud": 1}]})",
     "\"modems[0].baud\": is not a scenario key"},
    {"ModemRateText", R"({"modems": [{"port": "dev/ser/d", "model": "x", "rate": "fast"}]})",
     "\"modems[0].rate\": must be a rate in baud"},
    {"ModemFaultNotText", R"({"modems": [{"port": "dev/ser/d", "model": "x", "faults": [1]}]})",
     "\"modems[0].faults\": must be a text"},
};

class BadScenario : public testing::TestWithParam<Bad> {};

TEST_P(BadScenario, IsRefusedNamingTheKeyAndTakesNothing) {
  const std::string path = Write(GetParam().name, GetParam().json);
  Scenario s;
  // Neither the default of 1 nor a rate used in the table. In the UnknownKey case a loader that
  // filled as it read would leave 2 here, and one that reset the scenario first would leave 1.
  s.rate = 7;
  std::string error;
  EXPECT_FALSE(LoadScenario(path, s, error));
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // error begins with the path.
  EXPECT_EQ(error.rfind(path, 0), 0u) << "the error names the file: " << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  EXPECT_EQ(s.rate, 7.0) << "nothing of a refused file is taken";
}

INSTANTIATE_TEST_SUITE_P(Files, BadScenario, testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioFile, NumbersReadAndShownAlikeInAnyLocale) {
  ferrox::test::CommaLocale comma;
  // Without a locale that writes decimal commas in force, the test would pass without proving
  // anything, so it fails here instead.
  ASSERT_TRUE(comma.active());
  Scenario s;
  std::string error;
  ASSERT_TRUE(LoadScenario(
      Write("CommaGood", R"({"rate": 0.5, "solution": [{"at": 12.25, "solution": "float"}]})"), s, error))
      << error;
  // A reader that follows the locale would stop at the point in "0.5" and see 0.
  EXPECT_EQ(s.rate, 0.5);
  EXPECT_EQ(s.solution.at(0).atSeconds, 12.25);
  EXPECT_FALSE(LoadScenario(Write("CommaBad", R"({"rate": 0})"), s, error));
  // The refusal prints its limits, so this covers the writing side: a locale-bound print would say
  // "0,001".
  EXPECT_NE(error.find("must lie between 0.001 and 10000"), std::string::npos) << error;
}

TEST(ScenarioFile, MissingFileIsRefused) {
  Scenario s;
  std::string error;
  const std::string path = testing::TempDir() + "simsky_does_not_exist.json";
  EXPECT_FALSE(LoadScenario(path, s, error));
  // The whole text is compared here, not a part of it, so nothing may be added to the message,
  // such as the system's own error text.
  EXPECT_EQ(error, path + ": cannot be read");
}

TEST(ScenarioFile, TheShippedExampleLoadsWithEveryKeyAndItsFaultsParse) {
  // The example lies beside the default tree in the data folder.
  const std::filesystem::path example =
      std::filesystem::path(ferrox::sim::CParamTree::DefaultFile()).parent_path() / "scenarios" / "example.json";
  Scenario s;
  std::string error;
  ASSERT_TRUE(LoadScenario(example.string(), s, error)) << error;
  EXPECT_TRUE(s.startUtcMs);
  // The comparisons with defaults are what show that the example sets a key: one dropped from it
  // would leave its default and fail here.
  EXPECT_NE(s.latitudeDeg, Scenario{}.latitudeDeg);
  EXPECT_NE(s.rate, 1.0);
  EXPECT_NE(s.seed, Scenario{}.seed);
  EXPECT_FALSE(s.constellations.empty());
  EXPECT_FALSE(s.solution.empty());
  EXPECT_FALSE(s.files.empty());
  // An empty list would let the loop below pass without parsing a single rule; the modems are
  // guarded the same way.
  ASSERT_FALSE(s.faults.empty());
  for (const std::string& fault : s.faults) EXPECT_TRUE(ferrox::sim::ParseFaultRule(fault, error)) << error;
  ASSERT_FALSE(s.modems.empty());
  // Loading takes a model as text; building the modem shows that the name is one the simulator
  // knows.
  for (const auto& modem : s.modems) EXPECT_TRUE(ferrox::sim::MakeReceiverModem(modem, error)) << error;
}

}  // namespace
