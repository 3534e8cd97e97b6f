// Every capture under tests/data/<listener>/<name>.wyn, played through a real receiver and session
// into its listener, must give the records in tests/data/<listener>/<name>.txt. A new receiver
// quirk is a capture, its dump and a row below. With FERROX_REGEN_DUMPS=1 a differing dump is
// written anew for review instead of failing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "line_diff.h"
#include "listener_kinds.h"
#include "replay_rig.h"

namespace {

using ferrox::test::DataFile;

struct Row {
  const char* listener;
  const char* capture;
};

// The listener name is at once the kind to look up and the data folder. Each pair must be unique,
// as the two together also form the test's name.
const Row kRows[] = {
    {"status", "classic_epochs"},
    {"status", "compact_rd"},
    {"status", "positions"},
    {"almanac", "mixed_systems"},
    {"raw", "frames_and_text"},
    {"basedistance", "vectors"},
    {"datalink", "links_and_bluetooth"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Row's namespace.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.listener << "/" << row.capture;
}

// Only the exact text "1" switches rewriting on; "0", "true" and an empty value leave it off.
bool Regenerate() {
  const char* v = std::getenv("FERROX_REGEN_DUMPS");
  return v && std::string(v) == "1";
}

// The last line gets its newline too, and no lines give an empty text.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

class Replay : public ::testing::TestWithParam<Row> {};

TEST_P(Replay, RecordsMatchTheDump) {
  const Row& row = GetParam();
  const ferrox::test::ListenerKind* kind = ferrox::test::FindListenerKind(row.listener);
  ASSERT_NE(kind, nullptr) << "no listener kind " << row.listener;
  const std::string capture = ferrox::test::ReadWhole(DataFile(row.listener, row.capture, ".wyn"));
  ASSERT_FALSE(capture.empty()) << DataFile(row.listener, row.capture, ".wyn");

  ferrox::test::ReplayRig rig;
  const auto listener = kind->create();
  rig.Attach(listener);
  ASSERT_TRUE(rig.Play(capture));
  const std::vector<std::string> got = kind->dump(*listener, capture.size());
  // Not fatal, so a regenerating run still goes on to the dump, but the test is reported as
  // failed.
  EXPECT_FALSE(got.empty()) << "a capture that gives no record proves nothing";

  const auto dumpPath = DataFile(row.listener, row.capture, ".txt");
  const std::string expected = ferrox::test::ReadWhole(dumpPath);
  // Whole texts are compared, so even a missing final newline in the file counts as a difference.
  if (expected == Joined(got)) return;
  if (Regenerate()) {
    ASSERT_TRUE(ferrox::test::WriteWhole(dumpPath, Joined(got))) << dumpPath;
    std::cout << "rewrote " << dumpPath.string() << "\n";
    return;
  }
  ADD_FAILURE() << dumpPath.string() << " differs (- dump, + replay; FERROX_REGEN_DUMPS=1 rewrites it):\n"
                << ferrox::test::LineDiff(ferrox::test::SplitLines(expected), got);
}

// GoogleTest allows only letters, digits and underscores in these names, so captures must be named
// that way too: the first row becomes status_classic_epochs.
INSTANTIATE_TEST_SUITE_P(Captures, Replay, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           return std::string(info.param.listener) + "_" + info.param.capture;
                         });

// A capture without a row would never be played.
TEST(ReplayTable, EveryCaptureHasARow) {
  const std::filesystem::path root(FERROX_TEST_DATA_DIR);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".wyn") continue;
    // Only the folder directly above the capture counts as its listener, however deep the search
    // found it.
    const std::string listener = entry.path().parent_path().filename().string();
    const std::string capture = entry.path().stem().string();
    // The left operands are std::string, so the comparison goes by content and not by pointer.
    const bool listed = std::any_of(std::begin(kRows), std::end(kRows), [&](const Row& r) {
      return listener == r.listener && capture == r.capture;
    });
    EXPECT_TRUE(listed) << entry.path();
  }
}

}  // namespace
