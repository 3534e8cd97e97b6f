// The simulated receiver's epoch output: em/dm, schedules, epoch order, and frames that the
// system's own frame cutter accepts.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "simulator/lib/epochs/epoch_bodies.h"
#include "simulator/lib/epochs/epoch_stream.h"
#include "simulator/lib/frames.h"
#include "status_fixtures.h"
#include "tavrin/listeners/compact_messages.h"
#include "tavrin/listeners/status_bodies.h"
#include "tavrin/wyn/dispatcher.h"

namespace {

using ferrox::sim::CEpochStream;
using ferrox::sim::EpochModel;
using ferrox::test::Id;

struct Cut {
  std::uint16_t id;
  std::vector<std::uint8_t> payload;
};

// Every frame of the bytes, cut by the receiver stream's dispatcher; text between frames is lost.
std::vector<Cut> CutFrames(const std::string& bytes) {
  // A new dispatcher for each call keeps nothing from earlier calls, so a frame must lie whole in
  // the bytes passed in.
  corvel::CZQVMessageDispatcher d;
  d.Feed(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), false);
  std::vector<Cut> out;
  Cut c;
  while (d.ExtractMessage(c.id, c.payload)) out.push_back(c);
  return out;
}

std::size_t CountOf(const std::vector<Cut>& frames, std::uint16_t id) {
  std::size_t n = 0;
  for (const Cut& c : frames) n += c.id == id;
  return n;
}

TEST(EpochStreamOutputs, TakesTheReceiversOutputList) {
  CEpochStream s;
  // RT and ET in the list stand for the frames with the ids ~~ and ::. The /msg prefix is
  // optional, and entries that cannot be used are skipped without losing those after them, as ET
  // shows.
  s.SetOutputs(
      L"{wyn/RT={0.20,0.00,0,0x0},/msg/wyn/PO={1.00,0.00,0,0x0},wyn/Q?={1.00,0.00,0,0x0},junk,"
      L"wyn/PG={x},wyn/ET={0.20,0.00,0,0x0}}");
  EXPECT_TRUE(s.IsEnabled(Id('~', '~')));
  EXPECT_TRUE(s.IsEnabled(Id(':', ':')));
  EXPECT_TRUE(s.IsEnabled(Id('P', 'O')));
  EXPECT_FALSE(s.IsEnabled(Id('Q', '?'))) << "not a WYN message";
  EXPECT_FALSE(s.IsEnabled(Id('P', 'G'))) << "no schedule";
  s.SetOutputs(L"{wyn/PG={1.00,0.00,0,0x0}}");
  EXPECT_FALSE(s.IsEnabled(Id('P', 'O'))) << "the list replaces the earlier one";
  EXPECT_TRUE(s.IsEnabled(Id('P', 'G')));
  s.SetOutputs(L"{}");
  EXPECT_FALSE(s.IsEnabled(Id('P', 'G')));
  s.SetOutputs(L"{unbalanced");
  EXPECT_FALSE(s.IsEnabled(Id('P', 'G')));
}

TEST(EpochStreamSchedule, PeriodsOrderAndScript) {
  // Just 65,536 ms below 2^32, so the last Advance of the test takes the clock past the 32-bit
  // range.
  const std::uint64_t start = 0xFFFF0000ull;
  CEpochStream s(start, 3'600'000);
  s.SetOutputs(
      L"{wyn/RT={0.20,0.00,0,0x0},wyn/ET={0.20,0.00,0,0x0},wyn/EE={0.20,0.00,0,0x0},"
      L"wyn/PO={1.00,0.00,0,0x0},wyn/SI={0.00,0.00,0,0x0}}");
  std::string out;
  s.Advance(start + 1000, out);
  // The time passes all the same: these epochs are not made up for later, and the first frame
  // below belongs to 1.2 s.
  EXPECT_TRUE(out.empty()) << "nothing to report without a script or scene";

  s.SetScene(ferrox::sim::MakeSky(3));
  s.Advance(start + 2000, out);
  const auto frames = CutFrames(out);
  // Five epochs, 200 ms apart, fall after 1000 and up to 2000. The messages sent once a second
  // appear in one of them.
  EXPECT_EQ(CountOf(frames, Id('~', '~')), 5u);
  EXPECT_EQ(CountOf(frames, Id('|', '|')), 5u);
  EXPECT_EQ(CountOf(frames, Id('P', 'O')), 1u) << "no period: the receiver's default of one second";
  EXPECT_EQ(CountOf(frames, Id('S', 'I')), 1u) << "period 0 likewise";
  EXPECT_EQ(CountOf(frames, Id('E', 'L')), 0u) << "not switched on";
  ASSERT_GE(frames.size(), 3u);
  EXPECT_EQ(frames.front().id, Id('~', '~'));
  // RT opens an epoch, and ET and then EE close it, so the data frames lie in between.
  EXPECT_EQ(frames[frames.size() - 2].id, Id(':', ':'));
  EXPECT_EQ(frames.back().id, Id('|', '|'));
  // Each epoch's RT carries its time of day: 1.2 s ... 2.0 s after the start time.
  EXPECT_EQ(corvel::bodies::U32(frames.front().payload.data()), 3'601'200u);

  // A script goes first, one model per epoch, with its own time when it has one.
  EpochModel a;
  a.timeOfDay = 86'400'500;
  a.text = "$A\r\n";
  s.Append(a);
  s.Append(EpochModel{});
  EXPECT_EQ(s.Pending(), 2u);
  out.clear();
  // One epoch is due by 2200, so it takes the first model and leaves the empty one waiting.
  s.Advance(start + 2200, out);
  EXPECT_EQ(s.Pending(), 1u);
  EXPECT_EQ(out.rfind("$A\r\n~~", 0), 0u) << "text before the epoch's frames";
  // The model's own time is sent as it stands, not wrapped at 86,400,000.
  EXPECT_EQ(corvel::bodies::U32(CutFrames(out).front().payload.data()), 86'400'500u);

  // A clock far ahead sends only the last few seconds.
  out.clear();
  // About 18,000 epochs have come due by now. At 200 ms apart, 26 of them span 5 seconds.
  s.Advance(start + 3'600'000, out);
  EXPECT_LE(CountOf(CutFrames(out), Id('~', '~')), 26u);
  EXPECT_EQ(s.Pending(), 0u);
}

// The next due epoch is the first one Advance sends, whatever the periods, phases and the
// start's time of day (off the grid of periods), also right after switching on.
TEST(EpochStreamSchedule, NextDueIsTheFirstEpochAdvanceSends) {
  struct Case {
    std::uint32_t startTimeOfDay;
    const wchar_t* outputs;
  };
  // Some starts lie off the full second, such as 3,600,020, and one lies 10 ms before midnight.
  // One phase, 7 s, is longer than its period of 2 s.
  const Case cases[] = {
      {0, L"{wyn/RT={0.05,0.00,0,0x0}}"},
      {3'600'020, L"{wyn/RT={1.00,0.00,0,0x0}}"},
      {3'600'020, L"{wyn/RT={1.00,0.50,0,0x0},wyn/PO={5.00,0.00,0,0x0}}"},
      {12'345, L"{wyn/PO={0.30,0.10,0,0x0}}"},
      {0, L"{wyn/PO={2.00,7.00,0,0x0}}"},
      {86'399'990, L"{wyn/SI={0.01,0.00,0,0x0}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.startTimeOfDay << " " << std::string(c.outputs, c.outputs + std::wcslen(c.outputs)));
    const std::uint64_t start = 1'000'000;
    CEpochStream s(start, c.startTimeOfDay);
    s.SetScene(ferrox::sim::MakeSky(2));
    EXPECT_FALSE(s.NextDueMs()) << "nothing switched on";
    s.SetOutputs(c.outputs, start + 130);
    std::string out;
    std::uint64_t now = start;
    for (int sent = 0; sent < 4; ++sent) {
      const auto next = s.NextDueMs();
      ASSERT_TRUE(next);
      // Nothing goes out before the epoch named, and it does at its time.
      for (; now + CEpochStream::kDefaultIntervalMs <= *next; now += CEpochStream::kDefaultIntervalMs) {
        // Probes in steps of the default interval and stops at least one step before the due time.
        // From the second round on, the first probe repeats the time just sent, which must not
        // send that epoch again.
        s.Advance(now, out);
        ASSERT_TRUE(out.empty()) << "sent at " << now - start << " before " << *next - start;
      }
      s.Advance(*next, out);
      EXPECT_FALSE(out.empty()) << "nothing sent at " << *next - start;
      out.clear();
      now = *next;
    }
  }
  CEpochStream off;
  off.SetOutputs(L"{}");
  EXPECT_FALSE(off.NextDueMs());
}

TEST(EpochStreamBodies, FramesOfEveryFormDecodeWhole) {
  EpochModel m = ferrox::sim::MakeSky(120);
  // The forms are flags, so one epoch carries the same sky in four encodings side by side.
  m.forms = ferrox::sim::FORM_CLASSIC | ferrox::sim::FORM_RD | ferrox::sim::FORM_RL | ferrox::sim::FORM_RS;
  m.velocity = ferrox::sim::VelocityModel{0.1f, 0.2f, 0.3f, 0.01f};
  m.constellations = {{1, {1, 2, 3}}};
  m.xx = "XX,1h0m0s";
  m.ab = "AB,1,2,3,V,5,3,4,12";
  m.baseline = std::array<double, 3>{3, 4, 12};
  m.av = 2;
  std::string out;
  for (const auto& [id, body] : ferrox::sim::EpochMessages(m, 1000, 1)) {
    // The low byte of the id is the first character of the name. The array has no closing zero and
    // the body may contain zeros, so both views are given their lengths.
    const char name[2] = {static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)};
    out += ferrox::sim::Frame(std::string_view(name, 2),
                              std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
  }
  const auto frames = CutFrames(out);
  EXPECT_EQ(CountOf(frames, Id('r', 'd')), 2u) << "120 satellites take two rd parts";
  EXPECT_EQ(CountOf(frames, Id('A', 'B')), 1u);
  // DecodeRd refuses a body with a byte too few or too many, so its success shows that framing and
  // cutting kept the payload whole.
  for (const Cut& c : frames) {
    if (c.id == Id('r', 'd')) {
      corvel::compact::COMPACT_EPOCH e;
      EXPECT_TRUE(corvel::compact::DecodeRd(c.payload.data(), c.payload.size(), e));
    }
    if (c.id == Id('X', 'S')) {
      corvel::IStatusListener::Constellations t;
      EXPECT_TRUE(corvel::compact::DecodeXS(c.payload.data(), c.payload.size(), t));
    }
  }
}

}  // namespace
