#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "dtp_harness.h"
#include "rcvlib/portmate/portmate.h"
#include "tavrin/transfer/bytevectordataaccessor.h"

namespace ferrox::test {
namespace {

using corvel::CDTPLoader;
using Kind = ferrox::sim::DtpFault::Kind;
using Outcome = ferrox::sim::CDtpPeer::Outcome;
using PortPair = corvel::test::PortPair;

constexpr unsigned kDtpBlock = 512;
constexpr unsigned kLimit = 10000;
constexpr std::uint32_t kAborted = 0x80004004u;

std::uint64_t Blocks(std::size_t size, unsigned block) {
  return size == 0 ? 1 : (size + block - 1) / block;
}

class DtpTest : public ::testing::Test {
 protected:
  AutoClockScope clock;
  WatchedLink link{clock.clock()};
  pellard::CEvent cancel;
  RecordingLoader loader{*link.System(), cancel};

  std::optional<std::uint32_t> Download(std::vector<std::uint8_t>& into, unsigned block = kDtpBlock) {
    corvel::CByteVectorDataAccessor destination(into);
    return CodeOf([&] { loader.Receive(destination, kLimit, block); });
  }
  std::optional<std::uint32_t> Upload(std::vector<std::uint8_t> data, unsigned block = kDtpBlock,
                                      const std::vector<std::uint8_t>& alreadyRead = {}) {
    corvel::CByteVectorDataAccessor source(data);
    return CodeOf([&] { loader.Send(source, kLimit, block, alreadyRead); });
  }
  const CDTPLoader::FIGURES& Last() const { return loader.reports.back(); }

  void ExpectMonotone() const {
    for (std::size_t i = 1; i < loader.reports.size(); ++i) {
      EXPECT_LE(loader.reports[i - 1].bytes, loader.reports[i].bytes);
      EXPECT_LE(loader.reports[i - 1].elapsed, loader.reports[i].elapsed);
    }
  }
};

TEST_F(DtpTest, MovesEverySizeByteExactBothWays) {
  struct Size {
    std::size_t bytes;
    unsigned block;
  };
  const Size sizes[] = {{0, kDtpBlock},          {1, kDtpBlock},          {kDtpBlock - 1, kDtpBlock}, {kDtpBlock, kDtpBlock},
                        {kDtpBlock + 1, kDtpBlock}, {2 * kDtpBlock, kDtpBlock}, {3u << 20, 4096},     {70000, 32768}};
  std::uint32_t seed = 1;
  for (const Size& s : sizes) {
    SCOPED_TRACE(testing::Message() << s.bytes << " bytes in blocks of " << s.block);
    const std::vector<std::uint8_t> data = Pattern(s.bytes, seed++);
    {
      loader.reports.clear();
      PeerRun peer(clock.clock(), *link.Peer());
      peer.Send(data, s.block, kLimit);
      std::vector<std::uint8_t> got;
      EXPECT_EQ(Download(got, s.block), std::nullopt);
      EXPECT_EQ(peer.Join().outcome, Outcome::Done);
      EXPECT_TRUE(got == data);
      EXPECT_EQ(Last().bytes, s.bytes);
      EXPECT_EQ(Last().acks, Blocks(s.bytes, s.block));
      EXPECT_EQ(Last().naks + Last().others, 0u);
      ExpectMonotone();
    }
    {
      loader.reports.clear();
      PeerRun peer(clock.clock(), *link.Peer());
      peer.Receive(s.block, kLimit);
      EXPECT_EQ(Upload(data, s.block), std::nullopt);
      const auto result = peer.Join();
      EXPECT_EQ(result.outcome, Outcome::Done);
      EXPECT_TRUE(peer.Data() == data);
      EXPECT_EQ(Last().bytes, s.bytes);
      EXPECT_EQ(Last().acks, Blocks(s.bytes, s.block));
      EXPECT_EQ(result.blocks, Blocks(s.bytes, s.block));
      ExpectMonotone();
    }
  }
}

// Each fault strikes block 2 of a six-block transfer.
struct FaultCase {
  const char* name;
  bool upload;
  Kind kind;
  unsigned count;
  std::optional<std::uint32_t> code;
  std::uint64_t acks;
  std::uint64_t naks;
  std::uint64_t others;
  Outcome peer;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

class DtpFaultTest : public DtpTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DtpFaultTest, GivesTheTransferResultAndCountsTheAnswers) {
  const FaultCase& c = GetParam();
  const std::vector<std::uint8_t> data = Pattern(5 * kDtpBlock + 100);
  const ferrox::sim::DtpFault fault{c.kind, 2, c.count};
  PeerRun peer(clock.clock(), *link.Peer());
  std::optional<std::uint32_t> code;
  std::vector<std::uint8_t> got;
  if (c.upload) {
    peer.Receive(kDtpBlock, kLimit, fault);
    code = Upload(data);
  } else {
    peer.Send(data, kDtpBlock, kLimit, fault);
    code = Download(got);
  }
  const auto result = peer.Join();
  EXPECT_EQ(code, c.code);
  EXPECT_EQ(result.outcome, c.peer);
  ASSERT_FALSE(loader.reports.empty());
  EXPECT_EQ(Last().acks, c.acks);
  EXPECT_EQ(Last().naks, c.naks);
  EXPECT_EQ(Last().others, c.others);
  const std::vector<std::uint8_t>& arrived = c.upload ? peer.Data() : got;
  if (!c.code) {
    EXPECT_TRUE(arrived == data);
    EXPECT_EQ(Last().bytes, data.size());
  } else {
    // What did arrive is the start of the file, block by block.
    EXPECT_EQ(arrived.size() % kDtpBlock, 0u);
    EXPECT_TRUE(std::equal(arrived.begin(), arrived.end(), data.begin()));
    EXPECT_EQ(Last().bytes, c.upload ? 2u * kDtpBlock : arrived.size());
  }
  if (c.kind == Kind::BadCrc) {
    EXPECT_EQ(Last().mostNaksInRow, c.count);
  }
  ExpectMonotone();
}

const FaultCase kFaults[] = {
    {"DownloadClean", false, Kind::None, 1, std::nullopt, 6, 0, 0, Outcome::Done},
    {"DownloadBadCrc", false, Kind::BadCrc, 2, std::nullopt, 6, 2, 0, Outcome::Done},
    // The lost ACK is written again after a tenth of the limit; the repeated block is not stored twice.
    {"DownloadLostAck", false, Kind::LostAck, 1, std::nullopt, 7, 0, 0, Outcome::Done},
    {"DownloadNoise", false, Kind::Noise, 5, std::nullopt, 6, 0, 0, Outcome::Done},
    {"DownloadDeviceAbort", false, Kind::Abort, 1, kAborted, 2, 0, 0, Outcome::AbortedByDevice},
    // Eleven answers a tenth of the limit apart, then the time-out and our abort.
    {"DownloadSilence", false, Kind::Silence, 1, 1460u, 12, 0, 0, Outcome::AbortedByHandheld},
    {"DownloadDamagedForEver", false, Kind::NakStorm, 1, 13u, 2, CDTPLoader::kMaxRejects - 1, 0,
     Outcome::AbortedByHandheld},
    {"DownloadLinkCut", false, Kind::DropLink, 1, 1460u, 2, 11, 0, Outcome::LinkLost},
    {"UploadClean", true, Kind::None, 1, std::nullopt, 6, 0, 0, Outcome::Done},
    {"UploadBadCrc", true, Kind::BadCrc, 2, std::nullopt, 6, 2, 0, Outcome::Done},
    {"UploadLostAck", true, Kind::LostAck, 1, std::nullopt, 6, 0, 0, Outcome::Done},
    {"UploadNoise", true, Kind::Noise, 5, std::nullopt, 6, 0, 5, Outcome::Done},
    {"UploadDeviceAbort", true, Kind::Abort, 1, 23u, 2, 0, 0, Outcome::AbortedByDevice},
    {"UploadSilence", true, Kind::Silence, 1, 1460u, 2, 0, 0, Outcome::AbortedByHandheld},
    {"UploadNakStorm", true, Kind::NakStorm, 1, 13u, 2, CDTPLoader::kMaxRejects, 0,
     Outcome::AbortedByHandheld},
    {"UploadLinkCut", true, Kind::DropLink, 1, 1460u, 2, 0, 0, Outcome::LinkLost},
};

INSTANTIATE_TEST_SUITE_P(Faults, DtpFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DtpTest, LostAnswerCostsATenthOfTheLimit) {
  PeerRun peer(clock.clock(), *link.Peer());
  peer.Receive(kDtpBlock, kLimit, {Kind::LostAck, 2, 1});
  EXPECT_EQ(Upload(Pattern(5 * kDtpBlock + 100)), std::nullopt);
  peer.Join();
  EXPECT_EQ(Last().slowestBlock, kLimit / 10);
  EXPECT_EQ(Last().fastestBlock, 0u);
  EXPECT_EQ(Last().elapsed, kLimit / 10);
}

TEST_F(DtpTest, SilentReceiverTimesOutAfterTheLimit) {
  PeerRun peer(clock.clock(), *link.Peer());
  peer.Receive(kDtpBlock, kLimit, {Kind::Silence, 0, 1});
  const std::uint64_t start = clock->Elapsed();
  EXPECT_EQ(Upload(Pattern(100)), 1460u);
  EXPECT_EQ(clock->Elapsed() - start, kLimit);
  EXPECT_EQ(peer.Join().outcome, Outcome::AbortedByHandheld);
}

// The bytes on the wire, checked against a CRC computed here bit by bit.
std::uint16_t Crc(std::uint16_t crc, const std::vector<std::uint8_t>& bytes) {
  for (std::uint8_t b : bytes) {
    crc ^= static_cast<std::uint16_t>(b << 8);
    for (int i = 0; i < 8; ++i)
      crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021) : crc << 1;
  }
  return crc;
}

std::vector<std::uint8_t> Block(std::uint8_t type, std::uint16_t field, std::vector<std::uint8_t> data,
                                unsigned size, std::uint16_t& crc) {
  std::vector<std::uint8_t> b{type, static_cast<std::uint8_t>(field), static_cast<std::uint8_t>(field >> 8)};
  data.resize(size, 0);
  b.insert(b.end(), data.begin(), data.end());
  crc = Crc(crc, b);
  b.push_back(static_cast<std::uint8_t>(crc));
  b.push_back(static_cast<std::uint8_t>(crc >> 8));
  b.push_back(0x03);
  return b;
}

TEST_F(DtpTest, BlocksCarryNumbersPaddingAndAChainedCrc) {
  const std::vector<std::uint8_t> data = Pattern(40);
  PeerRun peer(clock.clock(), *link.Peer());
  peer.Receive(16, kLimit);
  link.ClearRecording();
  EXPECT_EQ(Upload(data, 16), std::nullopt);
  peer.Join();

  std::uint16_t crc = 0;
  std::vector<std::uint8_t> expected;
  for (unsigned n = 0; n < 2; ++n) {
    auto b = Block(0x02, static_cast<std::uint16_t>(n), {data.begin() + 16 * n, data.begin() + 16 * (n + 1)},
                   16, crc);
    expected.insert(expected.end(), b.begin(), b.end());
  }
  auto last = Block(0x04, 8, {data.begin() + 32, data.end()}, 16, crc);
  expected.insert(expected.end(), last.begin(), last.end());
  EXPECT_EQ(link.pair().Sent(PortPair::A), expected);

  // The same data at another place in the file travels under another CRC.
  std::uint16_t fresh = 0;
  EXPECT_NE(Block(0x02, 1, {data.begin() + 16, data.begin() + 32}, 16, fresh),
            std::vector<std::uint8_t>(expected.begin() + 22, expected.begin() + 44));
}

TEST_F(DtpTest, EmptySourceSendsOnePaddedLastBlock) {
  PeerRun peer(clock.clock(), *link.Peer());
  peer.Receive(16, kLimit);
  link.ClearRecording();
  EXPECT_EQ(Upload({}, 16), std::nullopt);
  EXPECT_EQ(peer.Join().blocks, 1u);
  std::uint16_t crc = 0;
  EXPECT_EQ(link.pair().Sent(PortPair::A), Block(0x04, 0, {}, 16, crc));
}

// A source that does not report its end when its data run out (a file still growing).
class OpenEndedSource final : public corvel::CByteVectorDataAccessor {
 public:
  using CByteVectorDataAccessor::CByteVectorDataAccessor;
  std::uint64_t GetSize() override { return CByteVectorDataAccessor::GetSize() + 1; }
};

TEST_F(DtpTest, SourceThatHidesItsEndGetsAnEmptyLastBlock) {
  std::vector<std::uint8_t> data = Pattern(2 * kDtpBlock);
  PeerRun peer(clock.clock(), *link.Peer());
  peer.Receive(kDtpBlock, kLimit);
  OpenEndedSource source(data);
  EXPECT_EQ(CodeOf([&] { loader.Send(source, kLimit, kDtpBlock); }), std::nullopt);
  const auto result = peer.Join();
  EXPECT_EQ(result.blocks, 3u);
  EXPECT_TRUE(peer.Data() == data);
}

TEST_F(DtpTest, RefusesOversizedBlocksBeforeSendingAnything) {
  link.ClearRecording();
  std::vector<std::uint8_t> into;
  EXPECT_EQ(Upload(Pattern(10), CDTPLoader::kMaxBlockSize + 1), 87u);
  EXPECT_EQ(Download(into, CDTPLoader::kMaxBlockSize + 1), 87u);
  EXPECT_EQ(Upload(Pattern(10), 0), 87u);
  EXPECT_EQ(Download(into, 0), 87u);
  EXPECT_TRUE(link.pair().Sent(PortPair::A).empty());
}

TEST_F(DtpTest, ReceiverThatDoesNotStartWithNakIsRefused) {
  const char ack = 0x06;
  corvel::CPortMate device(link.Peer().get());
  ASSERT_TRUE(device.Write(&ack, 1, kLimit));
  EXPECT_EQ(Upload(Pattern(10)), 13u);
}

TEST_F(DtpTest, NakAlreadyReadCountsAsReadiness) {
  // The device never says it is ready: the NAK came with the reply to the starting command.
  std::thread device = clock->Spawn([&] {
    corvel::CPortMate mate(link.Peer().get());
    std::vector<char> block(kDtpBlock + 6);
    if (mate.Read(block.data(), static_cast<unsigned>(block.size()), kLimit)) {
      const char ack = 0x06;
      mate.Write(&ack, 1, kLimit);
    }
  });
  EXPECT_EQ(Upload(Pattern(100), kDtpBlock, {'x', 0x15}), std::nullopt);
  clock->Idle([&] { device.join(); });
  EXPECT_EQ(Last().acks, 1u);
}

// Stop: the transfer ends with 1223, the abort reaches the device, and the Stop stays set for the
// callers up the stack.
TEST_F(DtpTest, CancelEndsEitherDirectionAndKeepsTheStop) {
  for (bool upload : {false, true}) {
    SCOPED_TRACE(upload ? "upload" : "download");
    WatchedLink own(clock.clock());
    pellard::CEvent stop;
    RecordingLoader engine(*own.System(), stop);
    engine.onProgress = [&](const CDTPLoader::FIGURES& f) {
      if (f.bytes >= 2 * kDtpBlock) stop.Set();
    };
    PeerRun peer(clock.clock(), *own.Peer());
    std::vector<std::uint8_t> data = Pattern(10 * kDtpBlock);
    std::vector<std::uint8_t> got;
    corvel::CByteVectorDataAccessor source(data);
    corvel::CByteVectorDataAccessor destination(got);
    std::optional<std::uint32_t> code;
    if (upload) {
      peer.Receive(kDtpBlock, kLimit);
      code = CodeOf([&] { engine.Send(source, kLimit, kDtpBlock); });
    } else {
      peer.Send(data, kDtpBlock, kLimit);
      code = CodeOf([&] { engine.Receive(destination, kLimit, kDtpBlock); });
    }
    EXPECT_EQ(code, 1223u);
    EXPECT_TRUE(stop.IsSet());
    EXPECT_EQ(peer.Join().outcome, Outcome::AbortedByHandheld);
    EXPECT_EQ(engine.reports.back().bytes, 2u * kDtpBlock);
  }
}

TEST_F(DtpTest, FailedLinkGivesThePortError) {
  for (bool upload : {false, true}) {
    SCOPED_TRACE(upload ? "upload" : "download");
    WatchedLink failing(clock.clock());
    RecordingLoader engine(*failing.System(), cancel);
    PeerRun peer(clock.clock(), *failing.Peer(), [&] { failing.pair().InjectFailure(PortPair::A, 1167); });
    const ferrox::sim::DtpFault cut{Kind::DropLink, 1, 1};
    std::vector<std::uint8_t> data = Pattern(4 * kDtpBlock);
    std::vector<std::uint8_t> got;
    corvel::CByteVectorDataAccessor source(data);
    corvel::CByteVectorDataAccessor destination(got);
    std::optional<std::uint32_t> code;
    if (upload) {
      peer.Receive(kDtpBlock, kLimit, cut);
      code = CodeOf([&] { engine.Send(source, kLimit, kDtpBlock); });
    } else {
      peer.Send(data, kDtpBlock, kLimit, cut);
      code = CodeOf([&] { engine.Receive(destination, kLimit, kDtpBlock); });
    }
    EXPECT_EQ(code, 1167u);
    EXPECT_EQ(peer.Join().outcome, Outcome::LinkLost);
    EXPECT_EQ(engine.reports.back().bytes, kDtpBlock);
  }
}

}  // namespace
}  // namespace ferrox::test
