// Files of the simulated receiver program through the SDK over its pty: the file copier moves a
// megabyte up and back byte for byte by block transfer, and GetFileInfo sees the file with its
// size and a write time of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>

#include "corvel/INotice.h"
#include "pellard/systime.h"
#include "pellard/wait.h"
#include "sdk_client.h"
#include "simrcv_process.h"
#include "simulator/lib/files/filestore.h"
#include "simulator/lib/files/samples.h"
#include "simulator/lib/scenario/scenario.h"
#include "support/temp_dir.h"
#include "tavrin/transfer/IDataAccessor.h"
#include "tavrin/transfer/IFileCopier.h"

namespace {

using corvel::IFileCopier;

constexpr std::uint32_t kLiveFilesGuardMs = 120000;

std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::uint32_t x = 12345;
  for (auto& b : bytes) {
    x = x * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(x >> 16);
  }
  return bytes;
}

// Runs one copy to its end; false when it failed or the guard ended the wait.
bool Copy(IFileCopier& copier, std::vector<std::uint8_t>& local, const wchar_t* path, unsigned direction) {
  auto ended = corvel::INoticeOverlapped::CreateInstance(corvel::INoticeOverlapped::Options{true, false});
  copier.Subscribe(ended, IFileCopier::EVENT_THREAD_ENDED);
  copier.Start(corvel::IDataAccessor::CreateInstance(local), path, 10, 32768, direction, IFileCopier::MODE_OVERWRITE);
  const bool done = pellard::WaitAny({ended.get()}, kLiveFilesGuardMs) == pellard::WAIT_OBJECT_0;
  copier.Unsubscribe(ended, 0);
  if (!done) return false;
  try {
    copier.RethrowError();
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
    return false;
  }
  return true;
}

TEST(SimLiveFiles, AMegabyteUpAndBackOverThePtyByteForByte) {
  ferrox::test::SimProcess sim({"--quiet", "--no-tcp"});
  ferrox::test::SdkClient sdk(sim.PtyPath());
  std::vector<std::uint8_t> data = Pattern(1u << 20);
  auto copier = IFileCopier::CreateInstance(sdk.receiver);
  ASSERT_TRUE(Copy(*copier, data, L"/log/big.bin", IFileCopier::TO_RECEIVER));

  pellard::SYSTEMTIME time{};
  EXPECT_EQ(sdk.mate->GetFileInfo(L"big.bin", time, false), 1 << 20);
  EXPECT_GE(time.wYear, 2024) << "the file has the time it was written";
  EXPECT_EQ(sdk.mate->GetFileInfo(L"/log/nothing.bin", time, true), -1);

  std::vector<std::uint8_t> back;
  ASSERT_TRUE(Copy(*copier, back, L"/log/big.bin", IFileCopier::FROM_RECEIVER));
  EXPECT_TRUE(back == data);
}

// The receiver's time text of a write time the SDK read.
std::wstring TimeText(const pellard::SYSTEMTIME& t) {
  wchar_t text[40];
  std::swprintf(text, std::size(text), L"%04dY%02dM%02dD%02dh%02dm%02ds", t.wYear, t.wMonth, t.wDay, t.wHour,
                t.wMinute, t.wSecond);
  return text;
}

// Every log the program's memory started with, as the SDK sees and copies it over the pty, is
// the log the scenario makes in this process: same bytes, size and a write time of its own.
void ExpectTheScenariosLogs(ferrox::test::SdkClient& sdk, const ferrox::sim::Scenario& scenario) {
  ferrox::sim::CFileStore expected;
  ferrox::sim::FillFileStore(expected, scenario);
  ASSERT_EQ(expected.Count(), scenario.files.size());
  auto copier = IFileCopier::CreateInstance(sdk.receiver);
  std::set<std::wstring> times;
  for (const auto& file : scenario.files) {
    SCOPED_TRACE(file.name);
    const std::wstring path = pellard::ustring::fromUtf8(file.name);
    const auto bytes = expected.Read(path);
    ASSERT_TRUE(bytes);
    pellard::SYSTEMTIME time{};
    EXPECT_EQ(sdk.mate->GetFileInfo(path.substr(path.rfind(L'/') + 1), time, true),
              static_cast<std::int64_t>(bytes->size()));
    EXPECT_EQ(TimeText(time), expected.TimeText(path));
    times.insert(TimeText(time));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(Copy(*copier, back, path.c_str(), IFileCopier::FROM_RECEIVER));
    EXPECT_TRUE(back == *bytes) << back.size() << " bytes against " << bytes->size();
  }
  EXPECT_EQ(times.size(), scenario.files.size()) << "every log has its own time";
  // The last log ended a minute before the start: it was written before the program ran.
  EXPECT_LT(*times.rbegin(), ferrox::sim::CFileStore::FormatTime(*scenario.startUtcMs));
}

TEST(SimLiveFiles, TheLogsMadeAtStartAreSeenAndCopiedWithTheirOwnTimes) {
  ferrox::sim::Scenario scenario;
  scenario.startUtcMs = 1'715'941'230'000;  // 2024-05-17T10:20:30Z
  ASSERT_GE(scenario.files.size(), 2u) << "a receiver holds a few logs by default";
  ferrox::test::SimProcess sim({"--quiet", "--no-tcp", "--start", "2024-05-17T10:20:30Z"});
  ferrox::test::SdkClient sdk(sim.PtyPath());
  ExpectTheScenariosLogs(sdk, scenario);
}


double F64At(const std::vector<std::uint8_t>& p, std::size_t at) {
  double value = 0;
  std::memcpy(&value, p.data() + at, sizeof value);
  return value;
}

TEST(SimScenarioFile, PositionStartRateSeedATimedFaultAndFilesAreHonoured) {
  ferrox::test::TempDir dir;
  const std::string path = dir.path() + "/site.json";
  std::ofstream(path) << R"({
    "position": {"lat": -33.8568, "lon": 151.2153, "height": 42.5},
    "start": "2025-03-09T22:15:00Z",
    "rate": 100,
    "seed": 77,
    "faults": ["drop at 300"],
    "files": [{"name": "/log/site.zqv", "seconds": 20}, {"name": "/log/wharf.zqv", "seconds": 8}]
  })";
  ferrox::sim::Scenario scenario;
  std::string error;
  ASSERT_TRUE(ferrox::sim::LoadScenario(path, scenario, error)) << error;
  ferrox::test::SimProcess sim({"--quiet", "--no-pty", "--scenario", path});

  // The position is the scenario's; epochs run from its start at a hundred times the real rate up
  // to the drop at 300 s (five minutes of receiver time are over within the client's guard only at
  // that rate); the link drops after the last epoch before it.
  auto client = ferrox::test::WynClient::Tcp(sim.TcpPort());
  client->Write("%sgl?0%em,/cur/term,wyn/PG:{1}\r\n%sgl?1%em,/cur/term,wyn/RT:{1}\r\n");
  ferrox::test::WynFrame frame;
  ASSERT_TRUE(client->Reply("sgl?1", frame));
  ASSERT_EQ(frame.Id(), "RE");
  constexpr std::uint32_t kStartOfDay = (22 * 3600 + 15 * 60) * 1000;
  std::uint32_t first = 0, last = 0;
  unsigned positions = 0;
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(ferrox::test::WynClient::kGuardMs / 1000);
  while (client->Next(frame) && std::chrono::steady_clock::now() < guard) {
    if (frame.Id() == "~~") {
      last = frame.TimeOfDay();
      if (!first) first = last;
    } else if (frame.Id() == "PG") {
      ASSERT_GE(frame.payload.size(), 24u);
      EXPECT_NEAR(F64At(frame.payload, 0) * 180 / M_PI, -33.8568, 1e-3);
      EXPECT_NEAR(F64At(frame.payload, 8) * 180 / M_PI, 151.2153, 1e-3);
      EXPECT_NEAR(F64At(frame.payload, 16), 42.5, 50);
      ++positions;
    }
  }
  EXPECT_TRUE(client->Failed()) << "the scheduled drop ended the link";
  EXPECT_GT(first, kStartOfDay);
  EXPECT_LT(first, kStartOfDay + 300'000);
  EXPECT_EQ(last, kStartOfDay + 299'000) << "the last epoch before the drop at 300 s";
  EXPECT_GT(positions, 0u);

  {
    // After the drop a new connection works, and the logs hold the stream of that place, time
    // and seed.
    SCOPED_TRACE("files");
    auto sdk = ferrox::test::SdkClient::Tcp(sim.TcpPort());
    ExpectTheScenariosLogs(*sdk, scenario);
  }
}

}  // namespace
