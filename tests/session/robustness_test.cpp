// Garbage on the line: noise, truncated frames, replies with unknown tags or ids, replies that
// come twice. None of it may crash, hang or complete a command it does not belong to.
#include <gtest/gtest.h>

#include <random>

#include "support_sim/session_rig.h"
#include "simulator/lib/frames.h"

namespace {

using corvel::ISession;
using ferrox::test::Exec;
using ferrox::test::Finish;
using ferrox::test::PairRig;
using ferrox::test::Start;

TEST(Garbage, GarbageInsteadOfAReplyCompletesNothing) {
  PairRig rig;
  rig.Open();
  ferrox::sim::Fault garbage;
  garbage.kind = ferrox::sim::Fault::Kind::Garbage;
  garbage.path = L"/par/pos";
  garbage.word = L"set";
  rig.m_sim.AddFault(garbage);
  auto session = rig.NewSession();
  // Id 1: the garbage holds replies that name id 1 in every wrong way.
  const auto victim = Start(*session, L"set,/par/pos/elev,20");
  ASSERT_EQ(victim.id, 1u);
  EXPECT_EQ(Exec(*session, L"print,/par/pos/elev").text, L"10");
  EXPECT_EQ(Exec(*session, L"list,/par/pos").text, L"{mode,elev,pdop,name}");
  EXPECT_EQ(victim.notice->Count(), 0u);
  EXPECT_EQ(session->GetPendingCount(), 1u);
}

TEST(Garbage, StrayAndRepeatedRepliesAreIgnored) {
  PairRig rig;
  rig.Open();
  auto session = rig.NewSession();
  auto kept = ferrox::test::MakeCommand(L"print,/par/pos/elev");
  const auto first = Start(*session, kept);
  ASSERT_EQ(Finish(*session, first).text, L"10");
  const auto done = Start(*session, L"print,/par/pos/mode", ISession::CACHE_NEVER, ISession::FLAG_SINGLE);
  ASSERT_TRUE(done.notice->WaitFor(1));
  const std::string id = std::to_string(done.id);
  rig.m_sim.EmitRaw(ferrox::sim::Frame("ER", "%sgl?" + id + "%{late}") + "\r\n" +
                    ferrox::sim::Frame("RE", "%sgl?4242%nobody's") + "\r\n" +
                    ferrox::sim::Frame("RE", "no tag") + "\r\n" + ferrox::sim::Frame("RE", "%sgl?" + id));
  EXPECT_EQ(Exec(*session, L"").status, 0);  // everything before it has been read
  ISession::REPLY reply;
  ASSERT_TRUE(session->GetReply(done.id, reply, true));
  EXPECT_EQ(reply.text, L"rtk");
  EXPECT_EQ(done.notice->Count(), 1u);
}

// Random noise over the line while commands wait; a truncated frame waits for its length and is
// completed by the padding, after which the stream parses cleanly again.
TEST(Garbage, NoiseAndTruncatedFramesLeaveTheSessionWorking) {
  PairRig rig;
  rig.Open();
  ferrox::sim::Fault silence;
  silence.path = L"/par/silent";
  rig.m_sim.AddFault(silence);
  auto session = rig.NewSession();
  const auto waiting = Start(*session, L"print,/par/silent/x");  // keeps framing on

  std::mt19937 random(20240607);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string noise;
  for (int i = 0; i < 64 * 1024; ++i) noise.push_back(static_cast<char>(byte(random)));
  for (std::size_t at = 0; at < noise.size(); at += 4096) rig.m_sim.EmitRaw(noise.substr(at, 4096));
  rig.m_sim.EmitRaw("RE0FF%zzz?1%truncated");
  rig.m_sim.EmitRaw(std::string(4100, ' '));

  for (int i = 0; i < 10; ++i) EXPECT_EQ(Exec(*session, L"print,/par/pos/elev").text, L"10");
  EXPECT_EQ(waiting.notice->Count(), 0u);
}

}  // namespace
