// Time-outs that fire at their deadline through the session alone, a command whose reply pieces
// never stop, and input that neither stalls behind a header that can never complete nor refuses
// a burst. All through the bytes: the simulated receiver on the in-memory pair, a manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support_sim/session_rig.h"
#include "simulator/lib/frames.h"
#include "tavrin/session.h"
#include "tavrin/sessionmanager.h"
#include "test_listener.h"

namespace {

using corvel::ISession;
using ferrox::test::Exec;
using ferrox::test::Finish;
using ferrox::test::PairRig;
using ferrox::test::Start;
using ferrox::test::TestListener;

void DeadlineSilence(PairRig& rig, const wchar_t* path) {
  ferrox::sim::Fault silence;
  silence.kind = ferrox::sim::Fault::Kind::Silence;
  silence.path = path;
  rig.m_sim.AddFault(silence);
}

// Everything the receiver sent before the barrier's reply has been read once it completes.
void Barrier(ISession& session) {
  ASSERT_EQ(Exec(session, L"").status, 0);
}

TEST(CommandDeadline, FiresWithinAPollOfItsTimeOutWithoutAWaiter) {
  const std::uint32_t timeouts[] = {1500, 120, 9000};
  for (const std::uint32_t timeout : timeouts) {
    PairRig rig;
    rig.Open();
    DeadlineSilence(rig, L"/par/pos");
    auto session = rig.NewSession();
    const auto sent = Start(*session, L"print,/par/pos/elev", ISession::CACHE_NEVER, ISession::FLAG_SINGLE, timeout);
    Barrier(*session);
    rig.m_clock->Advance(timeout - 1);
    Barrier(*session);
    EXPECT_EQ(sent.notice->Count(), 0u) << timeout;
    // Nobody waits for the command: the I/O thread itself must wake for the deadline.
    rig.m_clock->Advance(101);
    EXPECT_EQ(Finish(*session, sent).status, 1460) << timeout;
  }
}

TEST(CommandDeadline, PiecesThatNeverStopEndAtTheOverallLimit) {
  PairRig rig;
  rig.Open();
  DeadlineSilence(rig, L"/par/pos");
  auto session = rig.NewSession();
  constexpr std::uint32_t kTimeout = 1000;
  constexpr std::uint32_t kStep = 900;  // every piece comes before the time-out
  const auto sent = Start(*session, L"print,/par/pos/elev", ISession::CACHE_NEVER, 0, kTimeout);
  const std::string piece = ferrox::sim::Frame("RE", "%mul?" + std::to_string(sent.id) + "%more") + "\r\n";
  const std::uint64_t limit = corvel::CZqvSession::TotalLimit(kTimeout);
  std::uint64_t now = 0;
  while (now <= limit + kStep && sent.notice->Count() == 0) {
    rig.m_sim.EmitRaw(piece);
    Barrier(*session);
    rig.m_clock->Advance(kStep);
    now += kStep;
    // The first barrier's reply is handed out before the I/O thread looks at the deadlines in the
    // same pass; the second is read in a later pass, so the look has been taken by then.
    Barrier(*session);
    Barrier(*session);
  }
  EXPECT_EQ(Finish(*session, sent).status, 1460);
  // Not before the limit, and at the first pass after it.
  EXPECT_GT(now, limit);
  EXPECT_LE(now, limit + kStep);
}

TEST(InputStall, AHeaderThatCanNeverCompleteDoesNotHoldTheReplyBehindIt) {
  for (const char* header : {"PO000", "AB001", "SM000"}) {
    PairRig rig;
    rig.Open();
    auto session = rig.NewSession();
    // A message listener keeps the framing on, so the header is held from the moment it comes.
    auto listener = std::make_shared<TestListener>(16, corvel::IListener::KIND_MESSAGES);
    session->AddListener(listener);
    rig.m_sim.EmitRaw(std::string(header) + "\r\n");
    // No time passes: the reply must come all the same.
    const auto outcome = Exec(*session, L"print,/par/pos/elev");
    EXPECT_EQ(outcome.status, 0) << header;
    EXPECT_EQ(outcome.text, L"10") << header;
  }
}

TEST(InputStall, ABurstLargerThanTheInputLimitLosesNothing) {
  PairRig rig;
  rig.Open();
  auto session = rig.NewSession();
  constexpr unsigned kFrames = 12000;
  auto listener = std::make_shared<TestListener>(kFrames + 1, corvel::IListener::KIND_MESSAGES);
  session->AddListener(listener);
  std::string burst;
  for (unsigned i = 0; i < kFrames; ++i) burst += ferrox::sim::Frame("AB", std::to_string(i) + ",1,2");
  ASSERT_GT(burst.size(), 2u * corvel::CZqvSessionManager::kInputLimitBytes);
  rig.m_sim.EmitRaw(burst);
  Barrier(*session);
  ferrox::test::Record record;
  unsigned count = 0;
  while (listener->GetNext(record)) {
    EXPECT_EQ(record.body, std::to_string(count) + ",1,2");
    ++count;
  }
  EXPECT_EQ(count, kFrames);
}

}  // namespace
