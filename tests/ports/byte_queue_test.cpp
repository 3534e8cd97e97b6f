// A port's byte queue: its bound, the records of a datagram port, and bytes in order however the
// ring has wrapped and grown under them.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "corvelport/portcore.h"

namespace ferrox::test::ports {
namespace {

using corvel::detail::ByteQueue;
using Bytes = std::vector<std::uint8_t>;

Bytes Counting(std::size_t from, std::size_t n) {
  Bytes b(n);
  std::iota(b.begin(), b.end(), static_cast<std::uint8_t>(from));
  return b;
}

// Bytes go in and come out in steps of uneven sizes, so that the ring wraps at ever other
// places and grows while it holds bytes across its end; what comes out is what went in.
TEST(ByteQueue, BytesComeOutInOrderAcrossWrapsAndGrowth) {
  struct Step {
    std::size_t in, out;
  };
  const Step steps[] = {{3000, 2500}, {3000, 3000}, {2000, 100}, {9000, 5000}, {40000, 30000}, {1, 16401}};
  ByteQueue q(1u << 20, false);
  std::size_t written = 0, read = 0;
  for (const Step& s : steps) {
    const Bytes in = Counting(written, s.in);
    ASSERT_EQ(q.Append(in.data(), in.size()), s.in);
    written += s.in;
    Bytes peeked(s.out), out(s.out);
    ASSERT_EQ(q.Peek(peeked.data(), peeked.size()), s.out);
    ASSERT_EQ(q.Take(out.data(), out.size()), s.out);
    EXPECT_EQ(out, Counting(read, s.out)) << "after " << read << " bytes";
    EXPECT_EQ(peeked, out);
    read += s.out;
    EXPECT_EQ(q.Size(), written - read);
  }
  EXPECT_TRUE(q.Empty());
}

TEST(ByteQueue, TheBoundTakesWhatFitsAndARecordWholeOrNotAtAll) {
  ByteQueue bytes(10, false);
  const Bytes twelve = Counting(0, 12);
  EXPECT_EQ(bytes.Append(twelve.data(), twelve.size()), 10u);
  EXPECT_EQ(bytes.Free(), 0u);

  ByteQueue records(10, true);
  EXPECT_EQ(records.Append(twelve.data(), 6), 6u);
  EXPECT_EQ(records.Append(twelve.data() + 6, 6), 0u) << "a record that does not fit";
  EXPECT_EQ(records.Append(twelve.data() + 6, 3), 3u);
  Bytes out(12);
  EXPECT_EQ(records.Take(out.data(), out.size()), 6u) << "a read stops at the record's end";
  EXPECT_EQ(records.Take(out.data(), 2), 2u);
  EXPECT_EQ(records.FrontLength(), 1u);
  records.Clear();
  EXPECT_TRUE(records.Empty());
  EXPECT_EQ(records.FrontLength(), 0u);
}

}  // namespace
}  // namespace ferrox::test::ports
