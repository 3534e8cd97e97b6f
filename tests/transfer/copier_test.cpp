#include <gtest/gtest.h>

#include <algorithm>

#include "copier_rig.h"
#include "dtp_harness.h"
#include "pellard/event.h"
#include "pellard/timeouts.h"
#include "pellard/wait.h"
#include "rcvlib/mate/mate.h"
#include "tavrin/transfer/IDataAccessor.h"
#include "tavrin/transfer/IFileCopier.h"

namespace ferrox::test {
namespace {

using corvel::IFileCopier;
using Kind = ferrox::sim::DtpFault::Kind;

constexpr unsigned kLimitS = 10;
constexpr unsigned kCopierBlock = 512;
constexpr std::uint64_t kUnknown = ~std::uint64_t{0};

class CopierTest : public ::testing::Test {
 protected:
  CopierRig rig;
  std::shared_ptr<IFileCopier> copier = IFileCopier::CreateInstance(rig.receiver());

  CopyRun Upload(std::vector<std::uint8_t>& local, const std::wstring& path, unsigned mode,
                 unsigned block = kCopierBlock, const std::function<void()>& during = {}) {
    return RunCopy(*copier, rig.clock(), corvel::IDataAccessor::CreateInstance(local), path, kLimitS, block,
                   IFileCopier::TO_RECEIVER, mode, during);
  }
  CopyRun Download(std::vector<std::uint8_t>& local, const std::wstring& path, unsigned mode,
                   unsigned block = kCopierBlock, const std::function<void()>& during = {}) {
    return RunCopy(*copier, rig.clock(), corvel::IDataAccessor::CreateInstance(local), path, kLimitS, block,
                   IFileCopier::FROM_RECEIVER, mode, during);
  }
  std::vector<std::uint8_t> Stored(const std::wstring& path) {
    return rig.files().Read(path).value_or(std::vector<std::uint8_t>{});
  }
  // The receiver answers commands again and its object is not left suspended.
  void ExpectReceiverBack(const wchar_t* word) {
    EXPECT_FALSE(rig.receiver()->IsSuspended());
    EXPECT_TRUE(rig.PingedAfter(word));
    corvel::CZqvReceiverMate mate(rig.receiver());
    EXPECT_EQ(mate.Execute(L"print,rcv/id", 0, 0, 1), L"SIM0000042");
  }
};

// A progress bar fed from the events only ever moves forward and ends full.
void ExpectMonotone(const CopyRun& run) {
  ASSERT_FALSE(run.progress.empty());
  for (std::size_t i = 1; i < run.progress.size(); ++i) {
    EXPECT_LE(run.progress[i - 1].done, run.progress[i].done);
    EXPECT_EQ(run.progress[i - 1].total, run.progress[i].total);
  }
}

TEST_F(CopierTest, UploadsAndDownloadsByteExactFromEmptyToMegabytes) {
  struct Size {
    std::size_t bytes;
    unsigned block;
  };
  std::uint32_t seed = 7;
  for (const Size s : {Size{0, kCopierBlock}, Size{1, kCopierBlock}, Size{kCopierBlock, kCopierBlock}, Size{5 * kCopierBlock + 3, kCopierBlock},
                       Size{3u << 20, 4096}}) {
    SCOPED_TRACE(s.bytes);
    const std::wstring path = L"/log/f" + std::to_wstring(s.bytes) + L".zqv";
    std::vector<std::uint8_t> data = Pattern(s.bytes, seed++);
    const CopyRun up = Upload(data, path, IFileCopier::MODE_OVERWRITE, s.block);
    EXPECT_FALSE(up.failed);
    EXPECT_TRUE(Stored(path) == data);
    EXPECT_EQ(up.events.back(), IFileCopier::EVENT_THREAD_ENDED);
    EXPECT_EQ(up.statistics.transfer.bytes, s.bytes);
    EXPECT_EQ(up.statistics.destinationSizeAfter, s.bytes);
    ExpectMonotone(up);
    EXPECT_EQ(up.progress.back().done, up.progress.back().total);

    std::vector<std::uint8_t> back{1, 2, 3};
    const CopyRun down = Download(back, path, IFileCopier::MODE_OVERWRITE, s.block);
    EXPECT_FALSE(down.failed);
    EXPECT_TRUE(back == data);
    EXPECT_EQ(down.statistics.sourceSize, s.bytes);
    EXPECT_EQ(down.statistics.destinationSizeBefore, 3u);
    EXPECT_EQ(down.statistics.destinationSizeAfter, s.bytes);
    ExpectMonotone(down);
  }
  ExpectReceiverBack(L"get");
}

// Modes: 0 overwrite, 1 resume, 2 append, in both directions.
TEST_F(CopierTest, ResumesAndAppendsInBothDirections) {
  const std::vector<std::uint8_t> full = Pattern(4000, 3);
  const std::vector<std::uint8_t> head(full.begin(), full.begin() + 1500);
  const std::vector<std::uint8_t> other = Pattern(700, 4);

  // Resume an upload that stopped after 1500 bytes.
  ASSERT_TRUE(rig.files().Write(L"/log/r.zqv", head));
  std::vector<std::uint8_t> local = full;
  CopyRun run = Upload(local, L"r.zqv", IFileCopier::MODE_RESUME);
  EXPECT_FALSE(run.failed);
  EXPECT_TRUE(Stored(L"/log/r.zqv") == full);
  EXPECT_EQ(run.statistics.sourceOffset, 1500u);
  EXPECT_EQ(run.statistics.destinationOffset, 1500u);
  EXPECT_EQ(run.statistics.transfer.bytes, 2500u);
  EXPECT_EQ(run.progress.back().total, 2500u);

  // Append the whole local data after a file that is there.
  ASSERT_TRUE(rig.files().Write(L"/log/a.zqv", other));
  run = Upload(local, L"/log/a.zqv", IFileCopier::MODE_APPEND);
  std::vector<std::uint8_t> expected = other;
  expected.insert(expected.end(), full.begin(), full.end());
  EXPECT_TRUE(Stored(L"/log/a.zqv") == expected);
  EXPECT_EQ(run.statistics.destinationOffset, other.size());
  EXPECT_EQ(run.statistics.destinationSizeAfter, expected.size());

  // Resume an upload of a file the receiver does not have: from the start.
  run = Upload(local, L"/log/new.zqv", IFileCopier::MODE_RESUME);
  EXPECT_TRUE(Stored(L"/log/new.zqv") == full);
  EXPECT_EQ(run.statistics.sourceOffset, 0u);
  EXPECT_EQ(run.statistics.destinationSizeBefore, kUnknown);

  // Resume a download that has its first 1500 bytes.
  ASSERT_TRUE(rig.files().Write(L"/log/d.zqv", full));
  std::vector<std::uint8_t> partial = head;
  run = Download(partial, L"/log/d.zqv", IFileCopier::MODE_RESUME);
  EXPECT_FALSE(run.failed);
  EXPECT_TRUE(partial == full);
  EXPECT_EQ(run.statistics.sourceOffset, 1500u);
  EXPECT_EQ(run.statistics.sourceSize, full.size());
  EXPECT_EQ(run.statistics.destinationSizeBefore, 1500u);
  // The total is the receiver file's size less the offset.
  EXPECT_EQ(run.progress.front().total, 2500u);

  // Append a download after local data.
  std::vector<std::uint8_t> appended = other;
  run = Download(appended, L"/log/d.zqv", IFileCopier::MODE_APPEND);
  expected = other;
  expected.insert(expected.end(), full.begin(), full.end());
  EXPECT_TRUE(appended == expected);
  EXPECT_EQ(run.statistics.destinationOffset, other.size());
  ExpectReceiverBack(L"get");
}

TEST_F(CopierTest, ResumeOfACompleteFileEndsWithoutTransfer) {
  const std::vector<std::uint8_t> data = Pattern(900);
  ASSERT_TRUE(rig.files().Write(L"/log/c.zqv", data));
  std::vector<std::uint8_t> local = data;
  for (unsigned direction : {IFileCopier::TO_RECEIVER, IFileCopier::FROM_RECEIVER}) {
    const CopyRun run = RunCopy(*copier, rig.clock(), corvel::IDataAccessor::CreateInstance(local),
                                L"/log/c.zqv", kLimitS, kCopierBlock, direction, IFileCopier::MODE_RESUME);
    EXPECT_FALSE(run.failed) << (run.code ? *run.code : 99999u);
    EXPECT_EQ(run.events, std::vector<unsigned>{IFileCopier::EVENT_THREAD_ENDED});
  }
  EXPECT_TRUE(rig.files().Transfers().empty());
  for (const std::wstring& c : rig.Commands()) {
    EXPECT_NE(c.rfind(L"get", 0), 0u);
    EXPECT_NE(c.rfind(L"put", 0), 0u);
  }
}

// Each fault strikes block 2 of a six-block copy; the copy gives the engine's result, its figures
// count the answers, and the receiver is back afterwards.
struct CopyFault {
  const char* name;
  bool upload;
  Kind kind;
  unsigned count;
  std::optional<std::uint32_t> code;
  std::uint64_t acks;
  std::uint64_t naks;
  std::uint64_t others;
};
void PrintTo(const CopyFault& c, std::ostream* os) {
  *os << c.name;
}

class CopierFaultTest : public CopierTest, public ::testing::WithParamInterface<CopyFault> {};

TEST_P(CopierFaultTest, GivesTheTransferResult) {
  const CopyFault& c = GetParam();
  const std::vector<std::uint8_t> data = Pattern(5 * kCopierBlock + 100, 11);
  std::vector<std::uint8_t> local;
  if (c.upload) {
    local = data;
  } else {
    ASSERT_TRUE(rig.files().Write(L"/log/x.zqv", data));
  }
  rig.files().ArmFault({c.kind, 2, c.count});
  const CopyRun run = c.upload ? Upload(local, L"/log/x.zqv", IFileCopier::MODE_OVERWRITE)
                               : Download(local, L"/log/x.zqv", IFileCopier::MODE_OVERWRITE);
  EXPECT_EQ(run.code, c.code);
  EXPECT_EQ(run.failed, c.code.has_value());
  if (c.code) {
    ASSERT_GE(run.events.size(), 2u);
    EXPECT_EQ(run.events[run.events.size() - 2], IFileCopier::EVENT_FAILED);
  }
  EXPECT_EQ(run.statistics.transfer.acks, c.acks);
  EXPECT_EQ(run.statistics.transfer.naks, c.naks);
  EXPECT_EQ(run.statistics.transfer.others, c.others);
  if (!c.code) {
    EXPECT_TRUE((c.upload ? Stored(L"/log/x.zqv") : local) == data);
  } else {
    // The figures hold what happened: the blocks acknowledged, and the destination as it is now
    // (a receiver may have kept a block it never acknowledged).
    EXPECT_EQ(run.statistics.transfer.bytes, 2u * kCopierBlock);
    // With the link cut the receiver cannot be asked; its figure keeps the value it had.
    const std::uint64_t after =
        c.upload ? (c.kind == Kind::DropLink ? kUnknown : Stored(L"/log/x.zqv").size()) : local.size();
    EXPECT_EQ(run.statistics.destinationSizeAfter, after);
    EXPECT_EQ(run.statistics.sourceSizeAfter, data.size());
  }
  if (c.kind == Kind::DropLink) {
    // The cable is back: the receiver object was resumed and answers again.
    EXPECT_FALSE(rig.receiver()->IsSuspended());
    rig.link().Peer()->Open();
    corvel::CZqvReceiverMate mate(rig.receiver());
    EXPECT_TRUE(mate.Ping(0, true, 2));
    EXPECT_EQ(mate.Execute(L"print,rcv/id", 0, 0, 1), L"SIM0000042");
  } else {
    ExpectReceiverBack(c.upload ? L"put" : L"get");
  }
}

const CopyFault kCopyFaults[] = {
    {"DownloadBadCrc", false, Kind::BadCrc, 2, std::nullopt, 6, 2, 0},
    {"DownloadLostAck", false, Kind::LostAck, 1, std::nullopt, 7, 0, 0},
    {"DownloadNoise", false, Kind::Noise, 4, std::nullopt, 6, 0, 0},
    {"DownloadDeviceAbort", false, Kind::Abort, 1, 0x80004004u, 2, 0, 0},
    {"DownloadSilence", false, Kind::Silence, 1, 1460u, 12, 0, 0},
    {"DownloadNakStorm", false, Kind::NakStorm, 1, 13u, 2, corvel::CDTPLoader::kMaxRejects - 1, 0},
    {"DownloadLinkCut", false, Kind::DropLink, 1, 1460u, 2, 11, 0},
    {"UploadBadCrc", true, Kind::BadCrc, 2, std::nullopt, 6, 2, 0},
    {"UploadLostAck", true, Kind::LostAck, 1, std::nullopt, 6, 0, 0},
    {"UploadNoise", true, Kind::Noise, 4, std::nullopt, 6, 0, 4},
    {"UploadDeviceAbort", true, Kind::Abort, 1, 23u, 2, 0, 0},
    {"UploadSilence", true, Kind::Silence, 1, 1460u, 2, 0, 0},
    {"UploadNakStorm", true, Kind::NakStorm, 1, 13u, 2, corvel::CDTPLoader::kMaxRejects, 0},
    {"UploadLinkCut", true, Kind::DropLink, 1, 1460u, 2, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Faults, CopierFaultTest, ::testing::ValuesIn(kCopyFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Sets its event once the copy has moved at least `bytes`, as its progress events tell.
struct MovedPast final : corvel::INotice {
  MovedPast(IFileCopier& copier, std::uint64_t bytes) : copier(copier), bytes(bytes) {}
  void Signal(unsigned, std::uint32_t) override {
    if (copier.GetProgress().done >= bytes) moved.Set();
  }
  IFileCopier& copier;
  const std::uint64_t bytes;
  pellard::CEvent moved;
};

// Stop while the blocks travel: 1223 after event 9, and the receiver is resumed.
TEST_F(CopierTest, StopCancelsAndResumesTheReceiver) {
  for (bool upload : {true, false}) {
    SCOPED_TRACE(upload ? "upload" : "download");
    std::vector<std::uint8_t> data = Pattern(20 * kCopierBlock, 5);
    std::vector<std::uint8_t> local;
    if (upload) {
      local = data;
    } else {
      ASSERT_TRUE(rig.files().Write(L"/log/s.zqv", data));
    }
    // The device stalls at block 3, so the Stop lands in the middle of the transfer.
    rig.files().ArmFault({Kind::Silence, 3, 1});
    auto watch = std::make_shared<MovedPast>(*copier, 2 * kCopierBlock);
    copier->Subscribe(watch, IFileCopier::EVENT_PROGRESS);
    const CopyRun run = RunCopy(
        *copier, rig.clock(), corvel::IDataAccessor::CreateInstance(local), L"/log/s.zqv", kLimitS, kCopierBlock,
        upload ? IFileCopier::TO_RECEIVER : IFileCopier::FROM_RECEIVER, IFileCopier::MODE_OVERWRITE, [&] {
          pellard::WaitFor(watch->moved, pellard::INFINITE);
          copier->Stop();
        });
    copier->Unsubscribe(watch, 0);
    EXPECT_EQ(run.code, 1223u);
    ASSERT_GE(run.events.size(), 2u);
    EXPECT_EQ(run.events[run.events.size() - 2], IFileCopier::EVENT_FAILED);
    EXPECT_EQ(run.events.back(), IFileCopier::EVENT_THREAD_ENDED);
    ExpectReceiverBack(upload ? L"put" : L"get");
  }
}

// A Stop while the copier waits on a receiver that fell silent (a client closing) ends the wait at
// once and sends nothing more: not the second restore ping after a transfer that ended by itself,
// and no ping at all after a "get" that was never answered, when there is no line to put back.
struct SilentStop {
  const char* name;
  bool silentGet;     // the "get" goes unanswered; otherwise the blocks stall and the pings do
  std::size_t pings;  // the pings sent after the "get"
};

class CopierSilentStopTest : public CopierTest, public ::testing::WithParamInterface<SilentStop> {
 protected:
  ~CopierSilentStopTest() override { rig.sim().SetObserver({}); }
  // The empty commands (pings) after the last "get".
  std::size_t PingsAfterGet() const {
    const std::vector<std::wstring> texts = rig.Commands();
    std::size_t pings = 0;
    for (std::size_t i = texts.size(); i-- > 0;) {
      if (texts[i].rfind(L"get", 0) == 0) return pings;
      pings += texts[i].empty();
    }
    return 0;
  }
};

TEST_P(CopierSilentStopTest, StopEndsTheWaitAtOnceAndSendsNothingMore) {
  const SilentStop& c = GetParam();
  ASSERT_TRUE(rig.files().Write(L"/log/x.zqv", Pattern(5 * kCopierBlock, 6)));
  // What the Stop waits for: the silent "get", or a ping after the stalled blocks.
  auto asked = std::make_shared<pellard::CEvent>();
  bool getSeen = false;
  rig.sim().SetObserver([&, asked](const ferrox::sim::CommandRecord& r) {
    if (r.text.rfind(L"get", 0) == 0) getSeen = true;
    if (c.silentGet ? r.text.rfind(L"get", 0) == 0 : getSeen && r.text.empty()) asked->Set();
  });
  sim::Fault silence;  // every command, unless narrowed
  silence.kind = sim::Fault::Kind::Silence;
  if (c.silentGet) {
    sim::Fault get = silence;
    get.word = L"get";
    rig.sim().AddFault(get);
  } else {
    // The device stops sending at block 2 and the copy ends by its own time-out; the receiver is
    // silent by then, so the pings that put the line back wait.
    rig.files().ArmFault({Kind::Silence, 2, 1});
  }
  auto watch = std::make_shared<MovedPast>(*copier, 2 * kCopierBlock);
  copier->Subscribe(watch, IFileCopier::EVENT_PROGRESS);
  std::uint64_t stopTook = 0;
  std::vector<std::uint8_t> local;
  const CopyRun run = Download(local, L"/log/x.zqv", IFileCopier::MODE_OVERWRITE, kCopierBlock, [&] {
    if (!c.silentGet) {
      pellard::WaitFor(watch->moved, pellard::INFINITE);
      rig.sim().AddFault(silence);
    }
    pellard::WaitFor(*asked, pellard::INFINITE);
    const std::uint64_t before = rig.clock().Elapsed();
    copier->Stop();
    stopTook = rig.clock().Elapsed() - before;
  });
  copier->Unsubscribe(watch, 0);
  EXPECT_TRUE(run.failed);
  EXPECT_LE(stopTook, pellard::Timeouts::kCancelBoundMs) << "the Stop waited on the silent receiver";
  EXPECT_EQ(PingsAfterGet(), c.pings);
  EXPECT_FALSE(rig.receiver()->IsSuspended());
}

const SilentStop kSilentStops[] = {
    {"RestorePings", false, 1},
    {"UnansweredGet", true, 0},
};

INSTANTIATE_TEST_SUITE_P(Waits, CopierSilentStopTest, ::testing::ValuesIn(kSilentStops),
                         [](const auto& info) { return std::string(info.param.name); });

// Not enough space or too many files: 112 before the receiver is asked to take anything, and an
// existing file that an overwrite would replace stays.
TEST_F(CopierTest, FullReceiverRefusesBeforeTouchingIt) {
  std::vector<std::uint8_t> big = Pattern(3000);
  const std::vector<std::uint8_t> old = Pattern(1000, 9);
  ASSERT_TRUE(rig.files().Write(L"/log/old.zqv", old));
  rig.files().SetLimits(1000 + 1500, 10);  // 1500 bytes free

  CopyRun run = Upload(big, L"/log/new.zqv", IFileCopier::MODE_OVERWRITE);
  EXPECT_EQ(run.code, 112u);
  // The file to be replaced gives its 1000 bytes back, which is still 500 short.
  run = Upload(big, L"/log/old.zqv", IFileCopier::MODE_OVERWRITE);
  EXPECT_EQ(run.code, 112u);
  EXPECT_TRUE(Stored(L"/log/old.zqv") == old);

  // At the file limit a new file is refused, a replacement is not.
  rig.files().SetLimits(1u << 20, 1);
  std::vector<std::uint8_t> small = Pattern(200, 2);
  run = Upload(small, L"/log/another.zqv", IFileCopier::MODE_OVERWRITE);
  EXPECT_EQ(run.code, 112u);
  for (const std::wstring& c : rig.Commands()) {
    EXPECT_NE(c.rfind(L"put", 0), 0u);
    EXPECT_NE(c.rfind(L"remove", 0), 0u);
  }
  run = Upload(small, L"/log/old.zqv", IFileCopier::MODE_OVERWRITE);
  EXPECT_FALSE(run.failed);
  EXPECT_TRUE(Stored(L"/log/old.zqv") == small);
  EXPECT_EQ(rig.files().Count(), 1u);
}

TEST_F(CopierTest, RefusesBadJobsThroughItsEvents) {
  std::vector<std::uint8_t> data = Pattern(10);
  for (auto [direction, mode] : {std::pair{2u, 0u}, std::pair{0u, 3u}, std::pair{1u, 3u}}) {
    const CopyRun run = RunCopy(*copier, rig.clock(), corvel::IDataAccessor::CreateInstance(data),
                                L"/log/b.zqv", kLimitS, kCopierBlock, direction, mode);
    EXPECT_EQ(run.code, 87u);
  }
  const CopyRun run =
      RunCopy(*copier, rig.clock(), nullptr, L"/log/b.zqv", kLimitS, kCopierBlock, IFileCopier::TO_RECEIVER, 0);
  EXPECT_EQ(run.code, 87u);
}

TEST_F(CopierTest, NamesTravelEscaped) {
  std::vector<std::uint8_t> data = Pattern(100);
  const std::wstring name = L"/log/a\"b.zqv";
  EXPECT_FALSE(Upload(data, name, IFileCopier::MODE_OVERWRITE).failed);
  EXPECT_TRUE(Stored(name) == data);
  bool seen = false;
  for (const std::wstring& c : rig.Commands()) {
    if (c.rfind(L"put,", 0) == 0) {
      EXPECT_EQ(c, L"put,\"/log/a\\\"b.zqv\":{10,512},0");
      seen = true;
    }
  }
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace ferrox::test
