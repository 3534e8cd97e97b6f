// The logs a simulated receiver's memory holds at start: the client's stream recorder passes them
// unchanged (nothing but frames the receiver's stream carries), its frame cutter takes every byte
// as a frame, and its status listener assembles one epoch a second of the scenario's sky.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "corvel/IStatusListener.h"
#include "pellard/ustring.h"
#include "simulator/lib/files/filestore.h"
#include "simulator/lib/files/samples.h"
#include "tavrin/wyn/dispatcher.h"
#include "tavrin/wyn/recorder.h"
#include "support/temp_dir.h"

namespace {

using corvel::IStatusListener;

constexpr std::uint16_t Id(char a, char b) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(a) | (static_cast<unsigned char>(b) << 8));
}

std::string Recorded(const std::vector<std::uint8_t>& bytes) {
  // A folder of this run's own: another run of the tests at the same time records too.
  static const ferrox::test::TempDir folder;
  const std::string path = (folder / "simsky_recorded.zqv").string();
  {
    corvel::CZQVFileRecorder recorder;
    recorder.Create(pellard::ustring::fromUtf8(path).c_str());
    recorder.Feed(std::deque<std::uint8_t>(bytes.begin(), bytes.end()), false);
    recorder.Close();
  }
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SampleLogs, DecodeAsTheScenariosOwnStream) {
  ferrox::sim::Scenario scenario;
  scenario.startUtcMs = 1'797'847'200'000;  // 2026-12-21 10:00 UTC
  scenario.files = {{"/log/morning.zqv", 30}, {"/log/short.zqv", 5}, {"/log/übung.zqv", 12}};
  ferrox::sim::CFileStore store;
  ferrox::sim::FillFileStore(store, scenario);
  ASSERT_EQ(store.Count(), 3u);

  std::int64_t previousLast = 0;
  for (const auto& logFile : scenario.files) {
    const auto bytes = store.Read(pellard::ustring::fromUtf8(logFile.name));
    ASSERT_TRUE(bytes) << logFile.name;
    ASSERT_FALSE(bytes->empty());
    EXPECT_EQ(Recorded(*bytes), std::string(bytes->begin(), bytes->end()))
        << logFile.name << ": the recorder writes the log as it stands";

    corvel::CZQVMessageDispatcher cutter;
    cutter.Feed(*bytes, false);
    auto status = IStatusListener::CreateInstance(1000, 0, 0, 0, {});
    std::uint16_t id = 0;
    std::vector<std::uint8_t> body;
    std::size_t starts = 0, ends = 0;
    while (cutter.ExtractMessage(id, body)) {
      starts += id == Id('~', '~');
      ends += id == Id('|', '|');
      status->OnMessage(id, body.data(), body.size());
    }
    EXPECT_EQ(cutter.Size(), 0u) << logFile.name << ": every byte belongs to a frame";
    EXPECT_EQ(starts, static_cast<std::size_t>(logFile.seconds)) << "one epoch a second";
    EXPECT_EQ(ends, starts);

    IStatusListener::STATUS s;
    std::size_t epochs = 0;
    std::int64_t first = 0, last = 0;
    while (status->GetNextStatus(s)) {
      ++epochs;
      ASSERT_TRUE(s.dateTime);
      const std::int64_t t = pellard::CSystemTime(*s.dateTime).ToUnixMs();
      if (epochs == 1) first = t;
      last = t;
      EXPECT_TRUE(s.position.xyz) << logFile.name;
      EXPECT_GE(s.satellites[0].size(), 8u) << logFile.name;
    }
    EXPECT_EQ(epochs, static_cast<std::size_t>(logFile.seconds));
    EXPECT_EQ(last - first, static_cast<std::int64_t>(logFile.seconds - 1) * 1000);
    EXPECT_LT(last, *scenario.startUtcMs) << "recorded before the start";
    EXPECT_GT(first, previousLast) << logFile.name << ": the logs follow one another";
    previousLast = last;
  }
}

}  // namespace
