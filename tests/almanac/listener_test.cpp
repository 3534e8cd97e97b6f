/*
 * Checks the two listeners that turn raw receiver messages into queued records, one for almanacs
 * and one for UTC parameters. A body passed to OnMessage is queued if its id and exact length
 * match, subscribers are told by event number, and the consumer takes records out oldest first.
 * The tests fix the return values, the order of events when a queue overflows or runs empty, and
 * the messages each listener asks the receiver for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "almanac_fixtures.h"
#include "corvel/IAlmanacListener.h"
#include "corvel/IUTCParametersListener.h"
#include "rcvlib/zqv/schedule.h"
#include "tavrin/listeners/almanac.h"

namespace {

using almanac_test::Body;
using almanac_test::Id;
using almanac_test::RecordingNotice;
using corvel::zqv::Almanac;

// Neighbouring bytes differ, so a shifted or lost byte shows in a comparison. Values wrap after
// 255.
std::vector<std::uint8_t> Counting(std::size_t n, std::uint8_t first) {
  std::vector<std::uint8_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(first + i);
  return v;
}

// One message kind: the two id letters, the exact body length, and a test for the record class it
// must produce.
struct KindCase {
  char a, b;
  std::size_t length;
  bool (*isKind)(const Almanac&);
};

// The pointer form of dynamic_cast gives null for another class instead of throwing. It also
// accepts derived classes, so a class that inherited from another listed one would count as two
// kinds below.
template <class T>
bool Is(const Almanac& a) {
  return dynamic_cast<const T*>(&a) != nullptr;
}

// Lengths repeat between kinds, 46 for GA and QA for example, so the id has to decide the class.
const KindCase kKinds[] = {
    {'G', 'A', 46, &Is<corvel::zqv::GPSAlmanac>},     {'N', 'A', 45, &Is<corvel::zqv::GLONASSAlmanac>},
    {'L', 'A', 47, &Is<corvel::zqv::GalileoAlmanac>}, {'B', 'A', 45, &Is<corvel::zqv::BeiDouAlmanac>},
    {'W', 'A', 38, &Is<corvel::zqv::WAASAlmanac>},    {'Q', 'A', 46, &Is<corvel::zqv::QZSSAlmanac>},
    {'I', 'A', 47, &Is<corvel::zqv::IRNSSAlmanac>},
};

TEST(AlmanacListener, QueuesEachKindByteForByteAndOnlyAtItsExactLength) {
  auto listener = corvel::IAlmanacListener::CreateInstance(100);
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE((std::string{k.a, k.b}));
    // One byte short or long must queue nothing, although for GA the wrong lengths 45 and 47 are
    // right for other kinds. The return value is still the full size, so it does not tell whether
    // a record was queued.
    for (const std::size_t wrong : {k.length - 1, k.length + 1}) {
      const auto body = Counting(wrong, 1);
      EXPECT_EQ(listener->OnMessage(Id(k.a, k.b), body.data(), body.size()), static_cast<int>(wrong));
    }
    std::shared_ptr<Almanac> out;
    EXPECT_FALSE(listener->GetNextAlmanac(out));

    const auto body = Counting(k.length, 7);
    EXPECT_EQ(listener->OnMessage(Id(k.a, k.b), body.data(), body.size()), static_cast<int>(k.length));
    ASSERT_TRUE(listener->GetNextAlmanac(out));
    ASSERT_TRUE(out);
    EXPECT_TRUE(k.isKind(*out));
    // A QZSS body has the GPS layout but is not a GPS record, and no record is of two kinds.
    int kinds = 0;
    for (const KindCase& other : kKinds) kinds += other.isKind(*out) ? 1 : 0;
    EXPECT_EQ(kinds, 1);
    EXPECT_EQ(std::vector<std::uint8_t>(out->Bytes().begin(), out->Bytes().end()), body);
    EXPECT_EQ(out->FirstByte(), 7);
  }
}

// The body has the valid GA length, so the id alone causes the refusal; AG also catches an id read
// in the wrong byte order. An ignored message returns its size, while a null body returns -1 even
// with length 0.
TEST(AlmanacListener, IgnoresOtherIdsAndRefusesANullBody) {
  auto listener = corvel::IAlmanacListener::CreateInstance(10);
  auto notice = std::make_shared<RecordingNotice>();
  ASSERT_TRUE(listener->Subscribe(notice, 1));
  const auto body = Counting(46, 1);
  EXPECT_EQ(listener->OnMessage(Id('U', 'O'), body.data(), body.size()), 46);
  EXPECT_EQ(listener->OnMessage(Id('A', 'G'), body.data(), body.size()), 46);
  EXPECT_EQ(listener->OnMessage(Id('G', 'A'), nullptr, 0), -1);
  EXPECT_EQ(listener->OnMessage(Id('G', 'A'), nullptr, 46), -1);
  EXPECT_TRUE(notice->Take().empty());
  std::shared_ptr<Almanac> out;
  EXPECT_FALSE(listener->GetNextAlmanac(out));
}

// Event 1 comes when a record is added, and again when one is taken and others remain. Event 2
// comes when the last one is taken, and event 3 when the oldest is dropped to make room.
TEST(AlmanacListener, OverflowDropsTheOldestAndRaisesThreeThenOne) {
  auto listener = corvel::IAlmanacListener::CreateInstance(100);
  auto notice = std::make_shared<RecordingNotice>();
  for (unsigned e : {1u, 2u, 3u}) ASSERT_TRUE(listener->Subscribe(notice, e));
  for (int i = 0; i < 100; ++i) {
    const auto body = Counting(46, static_cast<std::uint8_t>(i));
    listener->OnMessage(Id('G', 'A'), body.data(), body.size());
  }
  EXPECT_EQ(notice->Take(), std::vector<unsigned>(100, 1));
  const auto last = Counting(46, 100);
  listener->OnMessage(Id('G', 'A'), last.data(), last.size());
  EXPECT_EQ(notice->Take(), (std::vector<unsigned>{3, 1}));

  std::shared_ptr<Almanac> out;
  ASSERT_TRUE(listener->GetNextAlmanac(out));
  EXPECT_EQ(out->FirstByte(), 1);  // record 0 went
  EXPECT_EQ(notice->Take(), std::vector<unsigned>{1});
  // Record 1 is already out, so these 98 calls take records 2 to 99 and leave record 100 alone in
  // the queue.
  for (int i = 0; i < 98; ++i) ASSERT_TRUE(listener->GetNextAlmanac(out));
  // Discards the events of those 98 calls so that the next check sees the last one by itself.
  notice->Take();
  ASSERT_TRUE(listener->GetNextAlmanac(out));
  EXPECT_EQ(out->FirstByte(), 100);
  EXPECT_EQ(notice->Take(), std::vector<unsigned>{2});
  const auto kept = out;
  EXPECT_FALSE(listener->GetNextAlmanac(out));
  EXPECT_EQ(out, kept);  // left alone
  EXPECT_TRUE(notice->Take().empty());
}

// A record taken from the queue shares ownership of its own bytes, so it has to outlive both Reset
// and the listener.
TEST(AlmanacListener, ResetEmptiesSilentlyAndHandedOutRecordsStayValid) {
  auto listener = corvel::IAlmanacListener::CreateInstance(5);
  auto notice = std::make_shared<RecordingNotice>();
  for (unsigned e : {1u, 2u, 3u}) listener->Subscribe(notice, e);
  const auto body = Counting(45, 3);
  for (int i = 0; i < 3; ++i) listener->OnMessage(Id('N', 'A'), body.data(), body.size());
  std::shared_ptr<Almanac> first;
  ASSERT_TRUE(listener->GetNextAlmanac(first));
  // Clears the events so far; anything recorded after this would come from Reset.
  notice->Take();
  listener->Reset();
  EXPECT_TRUE(notice->Take().empty());
  std::shared_ptr<Almanac> out;
  EXPECT_FALSE(listener->GetNextAlmanac(out));
  listener.reset();
  EXPECT_EQ(first->Bytes().size(), 45u);
  EXPECT_EQ(first->Bytes()[44], 3 + 44);
}

// The order of the names is part of the check, since messages are fetched by index. Index 7 is one
// past the end and must leave the request unchanged.
TEST(AlmanacListener, RequestsTheSevenMessagesWithoutSchedule) {
  auto listener = corvel::IAlmanacListener::CreateInstance(100);
  EXPECT_EQ(listener->GetKind(), 1);
  ASSERT_EQ(listener->GetMessageCount(), 7u);
  const wchar_t* names[] = {L"wyn/GA", L"wyn/NA", L"wyn/LA", L"wyn/BA", L"wyn/WA", L"wyn/QA", L"wyn/IA"};
  for (unsigned i = 0; i < 7; ++i) {
    corvel::zqv::MSG_REQUEST request;
    ASSERT_TRUE(listener->GetMessage(i, request));
    EXPECT_EQ(request.name, names[i]);
    EXPECT_TRUE(request.schedule.IsEmpty());
  }
  corvel::zqv::MSG_REQUEST untouched(L"keep");
  EXPECT_FALSE(listener->GetMessage(7, untouched));
  EXPECT_EQ(untouched.name, L"keep");
}

// --- UTC parameters ------------------------------------------------------------------------------

TEST(UTCParametersListener, QueuesOnlyTwentyThreeByteUOBodiesAndReadsWeekAndLeapSeconds) {
  auto listener = corvel::IUTCParametersListener::CreateInstance(10);
  EXPECT_EQ(listener->GetKind(), 1);
  // One byte too long: accepted with its size returned, but not queued.
  Body<24> longer;
  EXPECT_EQ(listener->OnMessage(Id('U', 'O'), longer.data(), longer.size()), 24);
  Body<23> body;
  // The marks at bytes 0 and 22, the two ends of the body, make the byte comparison below cover
  // the whole record.
  body.Put<std::uint16_t>(16, 2345).Put<std::int8_t>(18, 18).Put<std::uint8_t>(0, 0xA5).Put<std::uint8_t>(
      22, 0x5A);
  EXPECT_EQ(listener->OnMessage(Id('O', 'U'), body.data(), body.size()), 23);
  EXPECT_EQ(listener->OnMessage(Id('U', 'O'), nullptr, 23), -1);
  EXPECT_EQ(listener->OnMessage(Id('U', 'O'), body.data(), body.size()), 23);

  corvel::IUTCParametersListener::UTC_PARAMETERS record;
  ASSERT_TRUE(listener->GetNextUTCParameters(record));
  EXPECT_EQ(record.bytes, body.bytes);
  EXPECT_EQ(record.weekNumber(), 2345);
  EXPECT_EQ(record.leapSeconds(), 18);
  // The messages refused above queued nothing, so one record was all there was. The failed call
  // must leave the previous record in place.
  EXPECT_FALSE(listener->GetNextUTCParameters(record));
  EXPECT_EQ(record.bytes, body.bytes);
}

// Ten records raise event 1 each; the eleventh raises 3 and then 1, which makes twelve events.
// Week 2000 is dropped, so 2001 comes out first.
TEST(UTCParametersListener, EleventhRecordDropsTheOldest) {
  auto listener = corvel::IUTCParametersListener::CreateInstance(10);
  auto notice = std::make_shared<RecordingNotice>();
  for (unsigned e : {1u, 2u, 3u}) listener->Subscribe(notice, e);
  for (int i = 0; i < 11; ++i) {
    Body<23> body;
    body.Put<std::uint16_t>(16, static_cast<std::uint16_t>(2000 + i));
    listener->OnMessage(Id('U', 'O'), body.data(), body.size());
  }
  auto events = notice->Take();
  ASSERT_EQ(events.size(), 12u);
  EXPECT_EQ((std::vector<unsigned>(events.end() - 2, events.end())), (std::vector<unsigned>{3, 1}));
  corvel::IUTCParametersListener::UTC_PARAMETERS record;
  ASSERT_TRUE(listener->GetNextUTCParameters(record));
  EXPECT_EQ(record.weekNumber(), 2001);
  // Nine records are still queued here, so the false result below comes from Reset.
  listener->Reset();
  EXPECT_FALSE(listener->GetNextUTCParameters(record));
}

// With a single message, index 1 is already past the end.
TEST(UTCParametersListener, RequestsUOOnly) {
  auto listener = corvel::IUTCParametersListener::CreateInstance(10);
  ASSERT_EQ(listener->GetMessageCount(), 1u);
  corvel::zqv::MSG_REQUEST request;
  ASSERT_TRUE(listener->GetMessage(0, request));
  EXPECT_EQ(request.name, L"wyn/UO");
  EXPECT_TRUE(request.schedule.IsEmpty());
  EXPECT_FALSE(listener->GetMessage(1, request));
}

}  // namespace
