// The parameter cache as sessions use it: which commands it answers without the receiver, and
// what a time-out, an invalidation or a close drop from it.
#include <gtest/gtest.h>

#include "support_sim/session_rig.h"

namespace {

using corvel::ISession;
using ferrox::test::Exec;
using ferrox::test::PairRig;
using ferrox::test::Start;

// Compared as exact text both with the receiver's own reply and with the answer built from the
// cache, so names and order must match what the simulator lists.
const wchar_t* const kPosList = L"{mode,elev,pdop,name}";

TEST(CacheOnSessions, ACachedListSendsNothing) {
  PairRig rig;
  rig.Open();
  auto session = rig.NewSession();
  // The cache starts empty, so even CACHE_ALWAYS reaches the receiver here and fills it. The two
  // baselines are taken after this exchange for that reason.
  EXPECT_EQ(Exec(*session, L"list,/par/pos", ISession::CACHE_ALWAYS).text, kPosList);
  const std::size_t logged = rig.m_sim.LogSize();
  const std::string sent = rig.SentBySystem();

  // The clock moves between the two commands, so an elapsed of 0 below shows that a cached answer
  // counts no time, not even the age of its entry.
  rig.m_clock->Advance(1234);
  const auto cached = Exec(*session, L"list,/par/pos", ISession::CACHE_ALWAYS);
  EXPECT_EQ(cached.status, 0);
  EXPECT_EQ(cached.text, kPosList);
  EXPECT_EQ(cached.elapsed, 0);
  EXPECT_EQ(Exec(*session, L"list,/par/pos/elev", ISession::CACHE_ALWAYS).text, L"");  // a leaf lists nothing
  EXPECT_EQ(rig.m_sim.LogSize(), logged);
  EXPECT_EQ(rig.SentBySystem(), sent);

  // Mode 1 follows the receiver's switch; the raw flag and mode 0 always ask; prints always ask.
  Exec(*session, L"list,/par/pos", ISession::CACHE_IF_ENABLED);
  // A command that reaches the receiver adds two log entries. From the baseline the growth runs 2
  // with the switch off, still 2 once it is on, 6 after the raw and the CACHE_NEVER lists, and 10
  // after the two prints.
  EXPECT_EQ(rig.m_sim.LogSize(), logged + 2);
  EXPECT_FALSE(rig.m_receiver->EnableCache(true));
  Exec(*session, L"list,/par/pos", ISession::CACHE_IF_ENABLED);
  EXPECT_EQ(rig.m_sim.LogSize(), logged + 2);
  Exec(*session, L"list,/par/pos", ISession::CACHE_ALWAYS, ISession::FLAG_RAW);
  Exec(*session, L"list,/par/pos", ISession::CACHE_NEVER);
  EXPECT_EQ(rig.m_sim.LogSize(), logged + 6);
  // Sent twice on purpose: the first print fills the values, and the second still goes out
  // although they are there.
  Exec(*session, L"print,/par/pos:on", ISession::CACHE_ALWAYS);
  Exec(*session, L"print,/par/pos:on", ISession::CACHE_ALWAYS);
  EXPECT_EQ(rig.m_sim.LogSize(), logged + 10);
  // The whole-subtree print filled the values.
  EXPECT_EQ(rig.m_receiver->GetFirmwareCache()->GetRawParameterValue(L"/par/pos/elev"), L"10");
}

TEST(CacheOnSessions, InvalidatingAPathMakesItsListAskAgain) {
  PairRig rig;
  rig.Open();
  auto session = rig.NewSession();
  Exec(*session, L"list,/par/dev", ISession::CACHE_ALWAYS);
  Exec(*session, L"list,/par/pos", ISession::CACHE_ALWAYS);
  // Taken once both lists are cached, so growth from here on comes only from what the invalidation
  // dropped.
  const std::size_t logged = rig.m_sim.LogSize();

  // Drops the folder and the list of /par/dev that names it, but not its sibling: /par/dev/usb is
  // still answered from the nested part of the earlier reply.
  rig.m_receiver->InvalidateCache(L"/par/dev/ser");
  Exec(*session, L"list,/par/pos", ISession::CACHE_ALWAYS);
  Exec(*session, L"list,/par/dev/usb", ISession::CACHE_ALWAYS);
  EXPECT_EQ(rig.m_sim.LogSize(), logged);
  EXPECT_EQ(Exec(*session, L"list,/par/dev/ser", ISession::CACHE_ALWAYS).text.substr(0, 4), L"{a={");
  EXPECT_EQ(rig.m_sim.LogSize(), logged + 2);
  // Asking for ser again restored that folder only. The list above it stays dropped until it is
  // asked for itself, hence the second pair of log entries.
  Exec(*session, L"list,/par/dev", ISession::CACHE_ALWAYS);  // its list named the dropped folder
  EXPECT_EQ(rig.m_sim.LogSize(), logged + 4);
}

TEST(CacheOnSessions, ATimedOutListLeavesNoStaleEntry) {
  PairRig rig;
  rig.Open();
  auto session = rig.NewSession();
  // Puts an entry in place first; without it the check after the time-out would pass on a cache
  // that never held the list.
  Exec(*session, L"list,/par/pos", ISession::CACHE_ALWAYS);
  ferrox::sim::Fault silence;
  silence.path = L"/par/pos";
  rig.m_sim.AddFault(silence);
  const std::size_t before = rig.m_sim.LogSize();
  // CACHE_NEVER sends the command although the list is cached, and its time-out must still remove
  // that older entry.
  const auto lost = Start(*session, L"list,/par/pos", ISession::CACHE_NEVER, 0, 15000);
  // The clock may move only once the command is logged at the simulator; then a step of 15001 is
  // certain to pass the 15000 time-out of a command already under way.
  ASSERT_TRUE(rig.m_sim.WaitForLog(before + 2));
  rig.AdvanceAndPoke(15001);
  ASSERT_TRUE(lost.notice->WaitFor(1));
  EXPECT_EQ(lost.notice->Codes().front(), 1460u);
  std::vector<pellard::ustring> names;
  EXPECT_FALSE(rig.m_receiver->GetFirmwareCache()->GetDirectChildrenNames(L"/par/pos", names));

  rig.m_sim.ClearFaults();
  const std::size_t logged = rig.m_sim.LogSize();
  EXPECT_EQ(Exec(*session, L"list,/par/pos", ISession::CACHE_ALWAYS).text, kPosList);
  EXPECT_EQ(rig.m_sim.LogSize(), logged + 2);
}

TEST(CacheOnSessions, ErrorRepliesAreNotKeptAndCloseEmptiesTheCache) {
  PairRig rig;
  rig.Open();
  auto session = rig.NewSession();
  EXPECT_EQ(Exec(*session, L"list,/par/nothing", ISession::CACHE_ALWAYS).status, pellard::E_FAIL);
  std::vector<pellard::ustring> names;
  EXPECT_FALSE(rig.m_receiver->GetFirmwareCache()->GetDirectChildrenNames(L"/par/nothing", names));
  Exec(*session, L"list,/par/pos", ISession::CACHE_ALWAYS);
  // Shows the entry is present before Close, so its absence afterwards is the work of Close.
  EXPECT_TRUE(rig.m_receiver->GetFirmwareCache()->GetDirectChildrenNames(L"/par/pos", names));
  rig.m_receiver->Close();
  EXPECT_FALSE(rig.m_receiver->GetFirmwareCache()->GetDirectChildrenNames(L"/par/pos", names));
}

}  // namespace

namespace {

// An error reply completes its command with E_FAIL and the receiver's text as it came, braced or
// bare, and leaves nothing in the cache: the same list asks the receiver again.
TEST(CacheOnSessions, ErrorRepliesInEitherFormStayOutOfTheCache) {
  // The braced form is balanced like a list reply, so its shape alone does not tell it from one.
  // Each form gets its own rig and so an empty cache.
  for (const wchar_t* error : {L"{2,,wrong 1st parameter}", L"wrong 1st parameter"}) {
    SCOPED_TRACE(pellard::ustring(error).toUtf8());
    PairRig rig;
    rig.Open();
    ferrox::sim::Fault fault;
    fault.kind = ferrox::sim::Fault::Kind::Error;
    fault.word = L"list";
    fault.path = L"/par/pos";
    fault.errorText = error;
    // Only the first list meets the fault. The second gets the true reply, and a log growth of 4
    // rather than 2 proves it was not answered from a kept error.
    fault.count = 1;
    rig.m_sim.AddFault(fault);
    auto session = rig.NewSession();
    const std::size_t before = rig.m_sim.LogSize();
    const auto refused = Exec(*session, L"list,/par/pos", ISession::CACHE_ALWAYS);
    EXPECT_EQ(refused.status, pellard::E_FAIL);
    EXPECT_EQ(refused.text, error);
    EXPECT_EQ(Exec(*session, L"list,/par/pos", ISession::CACHE_ALWAYS).text, kPosList);
    EXPECT_EQ(rig.m_sim.LogSize(), before + 4) << "both lists reached the receiver";
  }
}

}  // namespace
