// The line, base distance and short-term base listeners fed directly.
#include <gtest/gtest.h>

#include "corvel/IBaseDistanceListener.h"
#include "corvel/IShortTermBaseListener.h"
#include "corvel/IStringListener.h"
#include "support/recording_notice.h"
#include "rcvlib/zqv/schedule.h"
#include "status_fixtures.h"

namespace {

using ferrox::test::Bytes;
using ferrox::test::RecordingNotice;
using ferrox::test::Id;
using ferrox::test::LE;

// The length travels separately from the pointer, so the text needs no terminator. The listener's
// return value is passed through, letting a test tell how many bytes were accepted from a -1
// refusal.
int Raw(corvel::IListener& l, std::string_view s, std::uint16_t id = 0) {
  return l.OnMessage(id, reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

TEST(StringListener, LinesAcrossDeliveries) {
  auto l = corvel::IStringListener::CreateInstance(0, nullptr);
  auto events = RecordingNotice::On(*l);
  EXPECT_EQ(l->GetKind(), 0);
  EXPECT_EQ(l->GetMessageCount(), 0u);
  // The lone CR counts as accepted although no line is complete yet, so the listener has to
  // remember it until the next delivery.
  EXPECT_EQ(Raw(*l, "AB\r"), 3);
  EXPECT_TRUE(events->Take().empty());
  EXPECT_EQ(Raw(*l, "\nCD"), 3);
  EXPECT_EQ(events->Take(), (std::vector<unsigned>{1})) << "the separator spans the two deliveries";
  pellard::ustring line;
  ASSERT_TRUE(l->GetNextString(line));
  EXPECT_EQ(line, L"AB");
  EXPECT_EQ(events->Take(), (std::vector<unsigned>{2}));
  // CD has arrived but has no separator yet, so it is withheld, and this failed pull raises no
  // event.
  EXPECT_FALSE(l->GetNextString(line));
  // Nine bytes: CR LF ends CD, then two bytes for é, one for t, two for é, and a closing CR LF.
  // Two lines become ready, and the UTF-8 text decodes to three characters.
  EXPECT_EQ(Raw(*l, "\r\n\xC3\xA9t\xC3\xA9\r\n"), 9);
  ASSERT_TRUE(l->GetNextString(line));
  EXPECT_EQ(line, L"CD");
  // Taking CD adds no 2 because another line is still queued; the 2 comes with the pull that
  // empties the queue.
  EXPECT_EQ(events->Take(), (std::vector<unsigned>{1, 1}));
  ASSERT_TRUE(l->GetNextString(line));
  EXPECT_EQ(line, L"\u00E9t\u00E9");
  EXPECT_EQ(Raw(*l, "x", 0x4C42), -1) << "only raw bytes";
  EXPECT_EQ(l->OnMessage(0, nullptr, 0), -1);
  Raw(*l, "pending");
  l->Reset();
  // Had the earlier text survived, this separator would finish "pending"; instead it yields an
  // empty line, which is queued like any other.
  Raw(*l, "\r\n");
  ASSERT_TRUE(l->GetNextString(line));
  EXPECT_EQ(line, L"") << "Reset dropped the unfinished line";
}

TEST(StringListener, CapacityAndOwnSeparator) {
  auto l = corvel::IStringListener::CreateInstance(4, L"|");
  auto events = RecordingNotice::On(*l);
  // Capacity counts bytes, separators and unfinished text included: "ab|c" fills all four, and
  // "de" is dropped with event 3.
  EXPECT_EQ(Raw(*l, "ab|cde"), 4);
  EXPECT_EQ(events->Take(), (std::vector<unsigned>{1, 3}));
  EXPECT_EQ(Raw(*l, "f"), 0);
  EXPECT_EQ(events->Take(), (std::vector<unsigned>{3}));
  pellard::ustring line;
  ASSERT_TRUE(l->GetNextString(line));
  EXPECT_EQ(line, L"ab");
  EXPECT_FALSE(l->GetNextString(line)) << "\"c\" waits for its separator";
  // Taking "ab" freed its bytes, so "d|" now fits and joins the waiting "c". The dropped bytes do
  // not come back.
  EXPECT_EQ(Raw(*l, "d|"), 2);
  ASSERT_TRUE(l->GetNextString(line));
  EXPECT_EQ(line, L"cd");
}

// The three doubles take 24 bytes and zeros fill the rest, so the default of 33 adds nine and 32
// gives a body one byte short.
Bytes Baseline(double x, double y, double z, std::size_t length = 33) {
  LE b;
  b.f64(x).f64(y).f64(z);
  return b.zeros(length - 24);
}

TEST(BaseDistanceListener, VectorsFromBlAndAb) {
  auto l = corvel::IBaseDistanceListener::CreateInstance(5, 0.0);
  struct Case {
    std::uint16_t id;
    Bytes body;
    std::optional<double> queued;
  };
  // The expected value is the vector's length: 9 + 16 + 144 = 169, whose root is 13. A zero vector
  // still queues 0.0, whereas a refused body queues nothing.
  const Case cases[] = {
      {Id('B', 'L'), Baseline(3, 4, 12), 13.0},
      {Id('B', 'L'), Baseline(3, 4, 12, 32), std::nullopt},
      {Id('B', 'L'), Baseline(0, 0, 0), 0.0},
      {Id('B', 'L'), Baseline(std::numeric_limits<double>::quiet_NaN(), 0, 0), std::nullopt},
      {Id('A', 'B'), LE().text("AB,1,2,3,V,5,3,4,12"), 13.0},
      {Id('A', 'B'), LE().text("AB,1,2,3,N,5,3,4,12"), std::nullopt},
      {Id('A', 'B'), LE().text("AB,1,2,3,V,5,3,4"), std::nullopt},
      {Id('A', 'B'), LE().text("AB,1,2,3,V,5,-3.5,0,0,extra"), 3.5},
      {Id('A', 'V'), Baseline(3, 4, 12), std::nullopt},
  };
  for (const Case& c : cases) {
    // Refused bodies also report their full size. One listener serves the whole table, so each
    // case must pull its own value before the next is fed.
    EXPECT_EQ(l->OnMessage(c.id, c.body.data(), c.body.size()), static_cast<int>(c.body.size()));
    double d = -1;
    EXPECT_EQ(l->GetNextBaseDistance(d), c.queued.has_value());
    if (c.queued) {
      EXPECT_EQ(d, *c.queued);
    }
  }
}

TEST(BaseDistanceListener, Request) {
  corvel::zqv::MSG_REQUEST r;
  ASSERT_TRUE(corvel::IBaseDistanceListener::CreateInstance(1, 0.0)->GetMessage(0, r));
  EXPECT_EQ(r.name, L"wyn/BL");
  EXPECT_TRUE(r.schedule.IsEmpty());
  auto l = corvel::IBaseDistanceListener::CreateInstance(1, -2.0);
  ASSERT_TRUE(l->GetMessage(0, r));
  // A negative period is passed on unchanged together with flags 2, while 0.0 above leaves the
  // schedule empty.
  EXPECT_EQ(r.schedule.period, -2.0f);
  EXPECT_EQ(r.schedule.flags, 2u);
  EXPECT_FALSE(r.schedule.phase || r.schedule.count);
  EXPECT_FALSE(l->GetMessage(1, r));
}

TEST(ShortTermBaseListener, StatusBytes) {
  auto l = corvel::IShortTermBaseListener::CreateInstance(1);
  auto events = RecordingNotice::On(*l);
  corvel::zqv::MSG_REQUEST r;
  ASSERT_TRUE(l->GetMessage(0, r));
  EXPECT_EQ(r.name, L"wyn/AV");
  // Only the first byte is the value: 255 queues nothing whatever follows it, and the trailing
  // nines are ignored.
  const Bytes skipped = {255, 1}, two = {2}, three = {3, 9, 9};
  l->OnMessage(Id('A', 'V'), skipped.data(), skipped.size());
  l->OnMessage(Id('A', 'B'), two.data(), two.size());
  EXPECT_TRUE(events->Take().empty());
  l->OnMessage(Id('A', 'V'), two.data(), two.size());
  l->OnMessage(Id('A', 'V'), three.data(), three.size());
  EXPECT_EQ(events->Take(), (std::vector<unsigned>{1, 3, 1})) << "capacity 1 keeps the newest";
  unsigned char b = 0;
  ASSERT_TRUE(l->GetNextShortTermBase(b));
  EXPECT_EQ(b, 3);
  EXPECT_FALSE(l->GetNextShortTermBase(b));
  EXPECT_EQ(l->OnMessage(Id('A', 'V'), nullptr, 0), -1);
}

}  // namespace
