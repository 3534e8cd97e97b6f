// A long receiver stream of every kind of frame, routed frames, corrupted frames and text, cut
// into random datagrams and fed under a test clock: extraction must give exactly the valid frames
// in order and give up partial frames that went stale.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "pellard/clock.h"
#include "tavrin/wyn/dispatcher.h"
#include "wyn_frames.h"

namespace {

using corvel::CZQVMessageDispatcher;
using corvel::CZqvMessageRegistry;
using ferrox::test::Bytes;
using ferrox::test::Frame;
using ferrox::test::ToBytes;
using ferrox::test::ToString;

struct Message {
  std::uint16_t id;
  std::string payload;
  bool operator==(const Message&) const = default;
};

// The stream to feed, in chunks; after a chunk marked `pause` the test lets time pass.
struct Chunk {
  std::string bytes;
  bool pause = false;
};

class Generator {
 public:
  explicit Generator(unsigned seed) : m_rng(seed), m_inert(ferrox::test::InertChars()) {
    for (const auto& e : CZqvMessageRegistry::Instance().Entries()) m_ids[e.checksum].push_back(e.id);
  }

  void Build(int segments, std::vector<Chunk>& chunks, std::vector<Message>& expected) {
    chunks.assign(1, Chunk{});
    for (int i = 0; i < segments; ++i) {
      switch (Pick(10)) {
        case 0:
        case 1:
        case 2:
        case 3: {  // a valid frame of a random kind
          const int kind = static_cast<int>(Pick(5));
          const std::uint16_t id = m_ids[kind][Pick(m_ids[kind].size())];
          if (id == CZQVMessageDispatcher::kIdRouted) break;  // routed frames come from WrapData below
          const std::string payload = RandomBytes(Pick(300));
          chunks.back().bytes += Frame(IdText(id), payload);
          expected.push_back({id, payload});
          break;
        }
        case 4: {  // routed output, cut into ">>" frames each followed by CR LF
          corvel::zqv::AIM_RoutingSettings s;
          s.mode = 1;
          s.chunkSize = static_cast<std::int16_t>(Pick(2) ? 0 : 3 + Pick(600));
          s.usePrefix = Pick(2) == 0;
          s.prefix = static_cast<std::uint8_t>(Pick(256));
          const std::string data = RandomBytes(1 + Pick(1500));
          std::vector<Bytes> pieces;
          CZQVMessageDispatcher::WrapData(s, data.data(), data.size(), pieces);
          for (const Bytes& p : pieces) {
            chunks.back().bytes += ToString(p);
            const std::size_t len = std::stoul(ToString(p).substr(2, 3), nullptr, 16);
            expected.push_back({CZQVMessageDispatcher::kIdRouted, ToString(p).substr(5, len - 2)});
          }
          break;
        }
        case 5:
        case 6: {  // a frame with one byte changed under its checksum, then text
          const int kind = 1 + static_cast<int>(Pick(4));
          const std::uint16_t id = m_ids[kind][Pick(m_ids[kind].size())];
          std::string f = Frame(IdText(id), InertText(1 + Pick(200)));
          const std::size_t at = 5 + Pick(f.size() - 5);
          char replacement;
          do {
            replacement = m_inert[Pick(m_inert.size())];
          } while (replacement == f[at]);
          f[at] = replacement;
          chunks.back().bytes += f + InertText(4 + Pick(10));
          break;
        }
        case 7:
        case 8:  // plain text
          chunks.back().bytes += InertText(1 + Pick(80));
          break;
        case 9:  // a frame that stops arriving: its header and part of its body, then a pause
          if (Pick(4) == 0) {
            const std::uint16_t id = m_ids[4][Pick(m_ids[4].size())];
            chunks.back().bytes += IdText(id) + "FFF" + InertText(Pick(100));
            chunks.back().pause = true;
            chunks.push_back(Chunk{});
          }
          break;
      }
    }
  }

  // A datagram size between 1 and 4096, small sizes as likely as large ones.
  std::size_t DatagramSize() { return 1 + Pick(std::size_t{1} << Pick(13)); }

 private:
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_rng); }
  std::string RandomBytes(std::size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(Pick(256));
    return s;
  }
  std::string InertText(std::size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = m_inert[Pick(m_inert.size())];
    return s;
  }
  static std::string IdText(std::uint16_t id) {
    return std::string{static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)};
  }

  std::mt19937 m_rng;
  std::string m_inert;
  std::vector<std::uint16_t> m_ids[5];
};

class RandomStream : public ::testing::TestWithParam<unsigned> {
 protected:
  std::shared_ptr<pellard::ManualClock> clock = std::make_shared<pellard::ManualClock>(5000);
  pellard::ScopedClock scoped{clock};
};

TEST_P(RandomStream, ExtractsExactlyTheValidFramesInOrder) {
  Generator gen(GetParam());
  std::vector<Chunk> chunks;
  std::vector<Message> expected;
  gen.Build(3000, chunks, expected);
  // The stream ends with a frame that never completes.
  chunks.back().bytes += "SM" + std::string("100") + "partial";

  CZQVMessageDispatcher d(0, 10000);
  std::vector<Message> got;
  auto drain = [&] {
    std::uint16_t id = 0;
    Bytes payload;
    while (d.ExtractMessage(id, payload)) got.push_back({id, ToString(payload)});
  };
  int pauses = 0;
  for (const Chunk& chunk : chunks) {
    std::size_t done = 0;
    while (done < chunk.bytes.size()) {
      const std::size_t n = std::min(gen.DatagramSize(), chunk.bytes.size() - done);
      ASSERT_TRUE(d.Feed(ToBytes(chunk.bytes.substr(done, n)), true));
      done += n;
      drain();
    }
    if (!chunk.pause) continue;
    ++pauses;
    // Before half the time-to-live the unfinished frame waits; after it, it is given up.
    const unsigned held = d.Size();
    ASSERT_GT(held, 0u);
    clock->Advance(4999);
    drain();
    EXPECT_EQ(d.Size(), held);
    clock->Advance(1001);
    drain();
    EXPECT_EQ(d.Size(), 0u);
  }
  EXPECT_GT(pauses, 5);
  const unsigned tail = d.Size();
  EXPECT_GE(tail, 12u);
  clock->Advance(6000);
  drain();
  EXPECT_EQ(d.Size(), 0u);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "message " << i;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomStream, ::testing::Values(1u, 20240607u, 77u));

}  // namespace
