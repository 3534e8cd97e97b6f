// The raw listener as the real-time log uses it: the session's raw reads buffered and drained into
// the stream recorder, whose file must hold exactly what the receiver sent less the replies to our
// own commands; and a reader that lags behind a fast receiver until the buffer is full.
#include <gtest/gtest.h>

#include "corvel/IDataLinkListener.h"
#include "corvel/IPPPAndLBandListener.h"
#include "corvel/IRawListener.h"
#include "pellard/variant.h"
#include "simulator/lib/frames.h"
#include "stream_rig.h"
#include "support_sim/recorded_stream.h"

namespace {

using namespace ferrox::sim;
using ferrox::test::RecordingNotice;
using ferrox::test::StreamSession;

StreamsModel Busy(int i) {
  StreamsModel m;
  m.links = {DataLinkModel{'A', 'R', "0001", i, 100 + i, 0, "99", "D"}};
  m.bluetooth = {BluetoothLinkModel{0, 'a', {1, 2, 3, 4, 5, static_cast<std::uint8_t>(i)}, -50, 90}};
  std::array<std::uint8_t, 25> block{};
  block.fill(static_cast<std::uint8_t>(i));
  m.lband = block;
  m.services = {ServiceModel{1, static_cast<std::uint32_t>(i), 1, 2, 3, 4, 5, 14}};
  m.subscriptions = {SubscriptionModel{2, 0x8000, 3600, "id", "1.0"}};
  return m;
}

TEST(RawListenerRecording, TheLogHoldsWhatTheReceiverSentLessOurReplies) {
  StreamSession session;
  auto raw = corvel::IRawListener::CreateInstance(0xFFFF);
  session.Attach(raw);
  session.Attach(corvel::IDataLinkListener::CreateInstance(1, 0.0));
  session.Attach(corvel::IPPPAndLBandListener::CreateInstance(1, 0.0));

  const std::string first = session.Send({Busy(1), Busy(2)});
  session.Rig().m_sim.EmitRaw("$GPTXT,plain text between frames\r\n");
  const std::string second = session.Send({Busy(3)});
  ASSERT_FALSE(first.empty());

  const auto sentVector = session.Rig().m_pair.Sent(corvel::test::PortPair::B);
  const std::string sent(sentVector.begin(), sentVector.end());
  EXPECT_EQ(raw->Read(nullptr, 0), static_cast<int>(sent.size())) << "every byte reached the raw listener";
  ASSERT_NE(sent.find("RE"), std::string::npos);

  EXPECT_EQ(ferrox::test::RecordedStream(*raw), first + "$GPTXT,plain text between frames\r\n" + second);
}

// 921600 baud, 8N1: ten bits a character, 92,160 bytes a second; 65,535 bytes fill the buffer
// after 0.711 s.
TEST(RawListenerRecording, ALaggingReaderIsToldOfTheLossAndKeepsAnExactLog) {
  ferrox::test::ManualClockScope clock;  // before the pair: its wire runs on this clock
  corvel::test::PortPair pair({.paced = true, .rxCapacity = 1u << 20, .txCapacity = 1u << 20});
  for (const auto& port : {pair.SystemPort(), pair.PeerPort()}) {
    auto settings = port->GetSettings();
    ASSERT_TRUE(settings->SetValueById(L"BaudRate", pellard::Variant(921600u)));
    port->SetSettings(settings);
  }
  CSimReceiver sim;
  CSimPortLink link(sim, pair.PeerPort());
  pair.SystemPort()->Open();
  auto receiver = corvel::IReceiver::CreateInstance(pair.SystemPort());
  receiver->Open(nullptr, {});
  auto session = receiver->CreateSession(corvel::zqv::AIM_RoutingSettings{});
  auto raw = corvel::IRawListener::CreateInstance(0xFFFF);
  auto events = std::make_shared<RecordingNotice>();
  for (unsigned e : {1u, 3u}) raw->Subscribe(events, e);
  ASSERT_TRUE(session->AddListener(raw));

  // About 100 KB of the receiver's messages, written at once; the line paces them.
  std::string stream;
  for (int i = 0; stream.size() < 100'000; ++i) {
    EpochModel e;
    AddStreams(e, Busy(i));
    for (const auto& [id, body] : EpochMessages(e, static_cast<std::uint32_t>(i) * 1000, 0)) {
      const char name[2] = {static_cast<char>(id & 0xFF), static_cast<char>(id >> 8)};
      stream += Frame(std::string_view(name, 2),
                      std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
    }
  }
  sim.EmitRaw(stream);

  const auto buffered = [&] { return static_cast<std::size_t>(raw->Read(nullptr, 0)); };
  // Waits (with a real-time hang guard only) until the listener holds at least `count` bytes.
  const auto awaitBuffered = [&](std::size_t count) {
    while (buffered() < count) {
      const std::size_t seen = events->Count();
      if (buffered() >= count) break;
      if (!events->WaitFor(seen + 1)) return false;
    }
    return true;
  };

  clock->Advance(700);
  ASSERT_TRUE(awaitBuffered(64'500));
  EXPECT_LE(buffered(), 64'513u) << "no more than the line carried in 0.7 s";
  const std::vector<unsigned> early = events->Events();
  EXPECT_EQ(std::count(early.begin(), early.end(), 3u), 0) << "nothing lost yet";

  clock->Advance(20);
  ASSERT_TRUE(awaitBuffered(65'535));
  std::vector<unsigned> seen = events->Events();
  for (std::size_t guard = 0; std::find(seen.begin(), seen.end(), 3u) == seen.end() && guard < 100; ++guard) {
    ASSERT_TRUE(events->WaitFor(seen.size() + 1));
    seen = events->Events();
  }
  EXPECT_EQ(seen.back(), 3u) << "the overflowing chunk ends with the loss";
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 3u), 1);
  EXPECT_EQ(buffered(), 65'535u);

  const std::string log = ferrox::test::RecordedStream(*raw);
  ASSERT_EQ(log.size(), 65'535u);
  EXPECT_TRUE(log == stream.substr(0, 65'535)) << "the log is the stream up to the loss";
  receiver->Close();
}

}  // namespace
