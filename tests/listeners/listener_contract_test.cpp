// What the listeners promise beyond the records a session feeds them: the raw listener's byte
// capacity and reads, the message requests, and that no body, however broken, makes one throw.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "corvel/IBluetoothDeviceDiscoveryListener.h"
#include "corvel/ICPULoadListener.h"
#include "corvel/IDataLinkListener.h"
#include "corvel/IHIMUListener.h"
#include "corvel/IPPPAndLBandListener.h"
#include "corvel/IRawListener.h"
#include "rcvlib/zqv/schedule.h"
#include "stream_rig.h"
#include "tavrin/listeners/status_bodies.h"

namespace {

using corvel::bodies::Id;
using ferrox::test::RecordingNotice;
using ferrox::test::Watch;
using Bytes = std::vector<std::uint8_t>;
using Events = std::vector<unsigned>;

// Calls the listeners directly, with no session or receiver between. OnMessage returns the number
// of bytes taken or -1 for a refusal, and the notices recorded by Watch show the events in order:
// for the raw listener 1 reports data, 2 an emptied buffer and 3 a loss. This case fills a buffer
// of 10 with 8 bytes and then offers 5, so 2 are taken and 3 are lost. Watching begins after the
// first delivery, whose event is therefore not in the lists.
TEST(RawListener, CapacityCutsTheArrivingChunkAndNeverTheBuffer) {
  auto raw = corvel::IRawListener::CreateInstance(10);
  const Bytes eight = {1, 2, 3, 4, 5, 6, 7, 8}, five = {9, 10, 11, 12, 13};
  ASSERT_EQ(raw->OnMessage(0, eight.data(), eight.size()), 8);
  auto events = Watch(*raw);
  EXPECT_EQ(raw->OnMessage(0, five.data(), five.size()), 2);
  EXPECT_EQ(events->Events(), (Events{1, 3}));
  EXPECT_EQ(raw->OnMessage(0, five.data(), five.size()), 0);
  EXPECT_EQ(events->Events(), (Events{1, 3, 3})) << "a full buffer only reports the loss";
  std::deque<std::uint8_t> out = {0xAA};
  EXPECT_EQ(raw->GetData(out), 10);
  EXPECT_EQ(out, (std::deque<std::uint8_t>{0xAA, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "appended behind";
  EXPECT_EQ(raw->GetData(out), 0);
  EXPECT_EQ(out.size(), 11u);
  EXPECT_EQ(events->Events(), (Events{1, 3, 3, 2, 2})) << "an empty GetData still says empty";
}

// Separates three answers that are easily confused: -1 for a delivery the listener refuses, 0 for
// nothing to read, and a positive count.
TEST(RawListener, RefusedDeliveriesAndPortStyleReads) {
  auto raw = corvel::IRawListener::CreateInstance(0);
  const Bytes chunk(300, 7);
  // A message with an id is not raw data; the raw listener takes bytes under id 0.
  EXPECT_EQ(raw->OnMessage(Id('R', 'E'), chunk.data(), chunk.size()), -1);
  EXPECT_EQ(raw->OnMessage(0, nullptr, 5), -1);
  EXPECT_EQ(raw->OnMessage(0, chunk.data(), 0), -1);
  EXPECT_EQ(raw->Read(nullptr, 0), 0);
  EXPECT_EQ(raw->GetMessageCount(), 0u);
  corvel::zqv::MSG_REQUEST r;
  // The raw listener asks the receiver for no messages, so even index 0 has no request.
  EXPECT_FALSE(raw->GetMessage(0, r));
  EXPECT_EQ(raw->GetKind(), corvel::IListener::KIND_RAW);

  ASSERT_EQ(raw->OnMessage(0, chunk.data(), chunk.size()), 300) << "capacity 0 takes any amount";
  auto events = Watch(*raw);
  std::uint8_t buffer[100] = {};
  // Without a buffer, or with a size of 0, Read only tells how many bytes are waiting.
  EXPECT_EQ(raw->Read(nullptr, 100), 300);
  EXPECT_EQ(raw->Read(buffer, 0), 300);
  EXPECT_TRUE(events->Events().empty()) << "a query consumes and reports nothing";
  EXPECT_EQ(raw->Read(buffer, 100), 100);
  EXPECT_EQ(buffer[99], 7);
  // 200 of the 300 bytes remain, so the read reports data again and not an empty buffer.
  EXPECT_EQ(events->Events(), (Events{1}));
  // Reset drops those 200 bytes without an event. The next delivery adds a 1, and the read that
  // takes all 30 bytes adds the 2.
  raw->Reset();
  ASSERT_EQ(raw->OnMessage(0, chunk.data(), 30), 30);
  EXPECT_EQ(raw->Read(buffer, 100), 30);
  EXPECT_EQ(events->Events(), (Events{1, 1, 2}));
}

struct Requests {
  const char* name;
  // Takes the period even where the listener has none, so that one loop can drive all cases.
  std::function<std::shared_ptr<corvel::IListener>(double period)> make;
  std::vector<const wchar_t*> names;
  // False where the factory ignores the period; the schedule must then stay at its default in both
  // rounds.
  bool periodic;
};

TEST(ListenerRequests, NamesAndPeriods) {
  const Requests cases[] = {
      {"data link",
       [](double p) { return corvel::IDataLinkListener::CreateInstance(1, p); },
       {L"wyn/RT", L"wyn/DL", L"wyn/Bs", L"wyn/ET"},
       true},
      {"PPP and L-band",
       [](double p) { return corvel::IPPPAndLBandListener::CreateInstance(1, p); },
       {L"wyn/RT", L"wyn/LB", L"wyn/S1", L"wyn/S2", L"wyn/ET"},
       true},
      {"CPU load",
       [](double p) { return corvel::ICPULoadListener::CreateInstance(1, p); },
       {L"wyn/CL"},
       true},
      {"Bluetooth discovery",
       [](double) { return corvel::IBluetoothDeviceDiscoveryListener::CreateInstance(10); },
       {L"wyn/BD"},
       false},
      {"inertial", [](double) { return corvel::IHIMUListener::CreateInstance(1); }, {L"wyn/LC"}, false},
  };
  for (const Requests& c : cases) {
    SCOPED_TRACE(c.name);
    // A period of 0 means no period of its own: the request keeps the default schedule, just as
    // for a listener without one.
    for (double period : {0.0, 1.0}) {
      auto l = c.make(period);
      EXPECT_EQ(l->GetKind(), corvel::IListener::KIND_MESSAGES);
      ASSERT_EQ(l->GetMessageCount(), c.names.size());
      for (unsigned i = 0; i < c.names.size(); ++i) {
        corvel::zqv::MSG_REQUEST r;
        ASSERT_TRUE(l->GetMessage(i, r));
        EXPECT_EQ(r.name, c.names[i]);
        corvel::zqv::MSG_SCHEDULE_OPT expected;
        if (c.periodic && period != 0.0) expected.period = 1.0f;
        EXPECT_EQ(r.schedule, expected);
      }
      // The index one past the end must return false and leave the caller's request as it was.
      corvel::zqv::MSG_REQUEST untouched(L"keep");
      EXPECT_FALSE(l->GetMessage(static_cast<unsigned>(c.names.size()), untouched));
      EXPECT_EQ(untouched.name, L"keep");
    }
  }
}

TEST(CPULoadListener, AnEmptyBodyIsAnEmptyMap) {
  auto l = corvel::ICPULoadListener::CreateInstance(5, 0.0);
  auto events = Watch(*l);
  // Gives the call a valid pointer to go with the length 0, since a null body would be refused
  // with -1.
  const std::uint8_t none = 0;
  // The return value 0 is the number of bytes used, not a failure: the message still queues a map
  // and reports it.
  EXPECT_EQ(l->OnMessage(Id('C', 'L'), &none, 0), 0);
  EXPECT_EQ(events->Events(), (Events{1}));
  // Starts with an entry in it, so the test also shows that a pull replaces the old contents.
  corvel::ICPULoadListener::CPU_LOAD load = {{L"x", 1}};
  ASSERT_TRUE(l->GetNextCPULoad(load));
  EXPECT_TRUE(load.empty());
}

TEST(DataLinkListener, ResetDropsTheEpochBeingGathered) {
  auto l = corvel::IDataLinkListener::CreateInstance(5, 0.0);
  const std::string dl = "DL,DLINK,1,{A,R,st,1,2,3,50}";
  const auto* text = reinterpret_cast<const std::uint8_t*>(dl.data());
  ASSERT_EQ(l->OnMessage(Id('D', 'L'), text, dl.size()), static_cast<int>(dl.size()));
  // The entry above was accepted but its epoch is still open. After Reset the marker below must
  // find nothing to queue.
  l->Reset();
  const Bytes time = {0, 0, 0, 0};
  l->OnMessage(Id(':', ':'), time.data(), time.size());
  std::vector<corvel::IDataLinkListener::DATA_LINK> table;
  EXPECT_FALSE(l->GetNextDataLink(table));
}

// Random bodies under every id the listeners know, and the markers between them: nothing throws,
// a null body is refused, and whatever is queued can be pulled.
TEST(Listeners, NoBodyMakesOneThrow) {
  // Every listener gets every id, so each also sees messages meant for the others; 0 is the id of
  // raw data.
  const std::uint16_t ids[] = {Id('D', 'L'), Id('B', 's'), Id('L', 'B'), Id('S', '1'),
                               Id('S', '2'), Id('C', 'L'), Id('B', 'D'), Id('L', 'C'),
                               Id('~', '~'), Id(':', ':'), Id('|', '|'), 0};
  std::vector<std::shared_ptr<corvel::IListener>> listeners = {
      corvel::IDataLinkListener::CreateInstance(3, 0.0),
      corvel::IPPPAndLBandListener::CreateInstance(3, 0.0),
      corvel::ICPULoadListener::CreateInstance(3, 0.0),
      corvel::IBluetoothDeviceDiscoveryListener::CreateInstance(3),
      corvel::IHIMUListener::CreateInstance(3),
      corvel::IRawListener::CreateInstance(1000)};
  // A fixed seed gives the same bodies on each run, so a failure can be repeated.
  std::mt19937 random(20261221);
  const std::string texts[] = {"DL,DLINK,9,{",
                               "DL,DLINK,2,{A},{,,,,,,,,}",
                               "a::,:b,:,,,",
                               "DL,DLINK,-5,{A,B,C,D,E,F,G}",
                               "\"DL\",DLINK,1,{\"a\\\"}",
                               "x:99999999999999999999"};
  for (int round = 0; round < 3000; ++round) {
    const std::uint16_t id = ids[random() % std::size(ids)];
    Bytes body(random() % 64);
    for (auto& b : body) b = static_cast<std::uint8_t>(random());
    // Bodies that look nearly right: a plausible count or length byte first.
    if (!body.empty() && random() % 2) body[0] = static_cast<std::uint8_t>(random() % 4);
    // Puts a length at index 12 that nearly fits. In a body of 20 bytes it is 5, 6 or 7, and
    // exactly 7 bytes follow it. In one of 13 bytes the subtraction wraps, giving 254, 255 or 0
    // with nothing behind it.
    if (body.size() > 12 && random() % 2)
      body[12] = static_cast<std::uint8_t>(body.size() - 15 + random() % 3);
    // About one body in eight becomes a text with broken braces, quotes, counts or numbers, which
    // random bytes would hardly ever form.
    if (random() % 8 == 0) {
      const std::string& t = texts[random() % std::size(texts)];
      body.assign(t.begin(), t.end());
    }
    for (auto& l : listeners) {
      EXPECT_NO_THROW(l->OnMessage(id, body.data(), body.size()));
      // Null is refused whatever the id and the length, including a length of 0.
      EXPECT_EQ(l->OnMessage(id, nullptr, body.size()), -1);
    }
  }
  // The casts below rely on the order of the list above: a listener moved to another index would
  // give a null pointer. Each loop ends when a pull returns false.
  std::vector<corvel::IDataLinkListener::DATA_LINK> table;
  EXPECT_NO_THROW(
      while (std::dynamic_pointer_cast<corvel::IDataLinkListener>(listeners[0])->GetNextDataLink(table)){});
  corvel::IPPPAndLBandListener::STATUS status;
  EXPECT_NO_THROW(
      while (std::dynamic_pointer_cast<corvel::IPPPAndLBandListener>(listeners[1])->GetNextStatus(status)){});
  std::shared_ptr<const corvel::IPortAddr> device;
  EXPECT_NO_THROW(while (std::dynamic_pointer_cast<corvel::IBluetoothDeviceDiscoveryListener>(listeners[3])
                             ->GetNextDevice(device)){});
}

}  // namespace
