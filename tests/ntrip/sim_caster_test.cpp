// The simulated receiver's built-in NTRIP caster, set through the receiver on a pty and asked
// over loopback sockets byte for byte: which users get which mountpoint and who is refused, the
// source table of the streams in use, the listeners following ports and mode at once, and
// str2str (when installed) as a real client of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "rcvlib/mate/rows.h"
#include "simulator/lib/ntrip/ntripcaster.h"
#include "simulator/lib/ntrip/rtcm3frame.h"
#include "simulator/lib/paramtree.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support_sim/ntrip_client_rig.h"
#include "support_sim/pty_rig.h"

namespace ferrox::sim {
namespace {

namespace Group = corvel::zqv::NtripCasterUserGroup;
namespace P = corvel::mate::P;
using Ids = std::vector<unsigned>;

// 2027-06-01 00:00:00 UTC: alice (2026 to 2030) is valid, carol expired in 2021.
constexpr std::int64_t kJune2027Ms = 1811808000000;

std::string StatusOf(const std::string& answer) {
  return answer.substr(0, answer.find("\r\n"));
}

// Enough of a stream's answer: its status line and a frame of each of the ids.
std::function<bool(const std::string&)> FramesOf(const Ids& ids) {
  return [ids](const std::string& got) {
    const Ids seen = rtcm3::FrameIds(got);
    for (const unsigned id : ids) {
      if (std::find(seen.begin(), seen.end(), id) == seen.end()) return false;
    }
    return true;
  };
}

// Enough of any other answer: the caster closes it.
bool UntilClosed(const std::string&) {
  return false;
}

class SimCaster : public ::testing::Test {
 protected:
  SimCaster() {
    rig.sim.LoadTree(CParamTree::DataFile("profiles/ntrip_caster.xml"));
    // carol on caster 1, so only her expiry refuses her; dave from 2028, erin on caster 2.
    rig.mate->SetCasterUserGroup(4, Group::CASTER_1);
    AddUser(5, "dave", Group::CASTER_1, pellard::CSystemTime(2028, 1, 1), pellard::CSystemTime(2029, 1, 1));
    AddUser(6, "erin", Group::CASTER_2, pellard::CSystemTime(2026, 1, 1), pellard::CSystemTime(2029, 1, 1));
    rig.mate->SetCasterPort(1, port);
  }
  void AddUser(unsigned n, const std::string& name, Group::ENtripCasterUserGroup group, const pellard::CSystemTime& start,
               const pellard::CSystemTime& expiry) {
    rig.mate->SetCasterUserName(n, pellard::ustring::fromUtf8(name));
    rig.mate->SetCasterUserPassword(n, L"pw");
    rig.mate->SetCasterUserGroup(n, group);
    rig.mate->SetCasterUserStartAt(n, start);
    rig.mate->SetCasterUserExpireAt(n, expiry);
  }
  CNtripCaster& caster() { return rig.sim.NtripCaster(); }

  test::PtyRig rig{L"dev/ser/a", kJune2027Ms};
  const std::uint16_t port = test::FreeLoopbackPort();
};

TEST_F(SimCaster, EachRequestIsAnsweredAsItsUserMayHaveTheMountpoint) {
  struct Case {
    const char* what;
    std::string request;
    std::string status;
    Ids frames;  // of the stream, when it is one
  };
  const Case cases[] = {
      {"a valid user of this caster", test::NtripGet("MP1", "alice", "pa55"), "ICY 200 OK", {1004, 1006}},
      {"the same in version 2", test::NtripGet("MP1", "alice", "pa55", true), "HTTP/1.1 200 OK", {1004, 1006}},
      {"the other mountpoint", test::NtripGet("MP2", "alice", "pa55"), "ICY 200 OK", {1004}},
      {"no credentials", test::NtripGet("MP1", "", ""), "HTTP/1.0 401 Unauthorized", {}},
      {"a wrong password", test::NtripGet("MP1", "alice", "pa5"), "HTTP/1.0 401 Unauthorized", {}},
      {"an unknown user", test::NtripGet("MP1", "mallory", "pa55"), "HTTP/1.0 401 Unauthorized", {}},
      {"No Access", test::NtripGet("MP1", "bob", "b0b"), "HTTP/1.0 401 Unauthorized", {}},
      {"expired", test::NtripGet("MP1", "carol", "c4"), "HTTP/1.0 401 Unauthorized", {}},
      {"not valid yet", test::NtripGet("MP1", "dave", "pw"), "HTTP/1.0 401 Unauthorized", {}},
      {"a user of another caster", test::NtripGet("MP1", "erin", "pw", true), "HTTP/1.1 401 Unauthorized", {}},
      {"an unknown mountpoint, version 1", test::NtripGet("MPX", "alice", "pa55"), "SOURCETABLE 200 OK", {}},
      {"an unknown mountpoint, version 2", test::NtripGet("MPX", "alice", "pa55", true), "HTTP/1.1 404 Not Found", {}},
      {"a free slot's empty name", test::NtripGet("", "alice", "pa55"), "SOURCETABLE 200 OK", {}},
      {"no GET", "SOURCE pa55 /MP1\r\n\r\n", "HTTP/1.0 400 Bad Request", {}},
  };
  std::size_t answers = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string answer =
        test::AskCaster(port, c.request, c.frames.empty() ? std::function(UntilClosed) : FramesOf(c.frames));
    EXPECT_EQ(StatusOf(answer), c.status);
    const Ids ids = rtcm3::FrameIds(answer);
    EXPECT_EQ(std::set<unsigned>(ids.begin(), ids.end()), std::set<unsigned>(c.frames.begin(), c.frames.end()));
    ASSERT_TRUE(caster().WaitForAnswers(++answers));
    EXPECT_EQ(caster().Answers().back().status, c.status);
  }
}

TEST_F(SimCaster, TheSourceTableListsTheStreamsInUse) {
  rig.mate->SetCasterStreamName(1, 3, L" MP3 ");
  rig.mate->SetCasterStreamMessageSet(1, 3, L"RTCM 3.2;1230(5)");
  rig.sim.SetValue(L"/par/out/dev/ntrip/3", L"{rtcm3/1230={5.00,0.00,0,0x0}}");
  ntrip::CLIENT_SETTINGS client = test::LoopbackSettings(port);
  for (const char* protocol : {"ntrip1", "http"}) {
    SCOPED_TRACE(protocol);
    client.protocol = protocol;
    std::string table, error;
    ASSERT_TRUE(ntrip::FetchSourceTable(client, 10000, table, error)) << error;
    EXPECT_EQ(table,
              "STR;MP1;Field Base;RTCM 3.0;1004(1),1006(10);0;GPS;Field Base;DEU;0.00;0.00;0;0;FerroxSimulator;none;B;N;0;\r\n"
              "STR;MP2;Field Base;RTCM 3.0;1004(1);0;GPS;Field Base;DEU;0.00;0.00;0;0;FerroxSimulator;none;B;N;0;\r\n"
              "STR;MP3;Field Base;RTCM 3.2;1230(5);0;GPS;Field Base;DEU;0.00;0.00;0;0;FerroxSimulator;none;B;N;0;");
  }
  const std::string mp3 = test::AskCaster(port, test::NtripGet("MP3", "alice", "pa55"), FramesOf({1230}));
  EXPECT_EQ(StatusOf(mp3), "ICY 200 OK") << "the trimmed name is the mountpoint";
  EXPECT_EQ(rtcm3::FrameIds(mp3), Ids{1230}) << "streaming dev/ntrip/3";
}

TEST_F(SimCaster, ListenersFollowThePortsAndTheModeAtOnce) {
  auto listens = [](std::uint16_t p) {
    return !test::AskCaster(p, test::NtripGet("", "", ""), UntilClosed).empty();
  };
  EXPECT_EQ(caster().ListeningPort(0), port);
  EXPECT_TRUE(listens(port));
  EXPECT_EQ(caster().ListeningPort(1), 0) << "caster 2 has port 0";

  const std::uint16_t moved = test::FreeLoopbackPort();
  rig.mate->SetCasterPort(1, moved);
  EXPECT_FALSE(listens(port));
  EXPECT_TRUE(listens(moved));

  const std::uint16_t second = test::FreeLoopbackPort();
  rig.mate->SetCasterPort(2, second);
  EXPECT_TRUE(listens(second));

  rig.mate->Set(P::CasterMode, {}, false);
  EXPECT_FALSE(listens(moved));
  EXPECT_FALSE(listens(second));
  rig.mate->Set(P::CasterMode, {}, true);
  EXPECT_TRUE(listens(moved));
  EXPECT_TRUE(listens(second));
}

TEST_F(SimCaster, AStreamFollowsItsPortsOutputAndAUserChangeHoldsForTheNextRequest) {
  // The stream's output changes while it runs; a new user is admitted at the next request.
  rig.mate->SetCasterUserPassword(1, L"n3w");
  EXPECT_EQ(StatusOf(test::AskCaster(port, test::NtripGet("MP1", "alice", "pa55"), UntilClosed)),
            "HTTP/1.0 401 Unauthorized");
  rig.sim.SetValue(L"/par/out/dev/ntrip/1", L"{rtcm3/1012={1.00,0.00,0,0x0}}");
  const std::string answer = test::AskCaster(port, test::NtripGet("MP1", "alice", "n3w"), FramesOf({1012}));
  EXPECT_EQ(rtcm3::FrameIds(answer), Ids{1012});
}

// str2str as a real client: it is given the stream of a valid user, and a user without access or
// an expired one gets nothing. Skipped where str2str is not installed.
TEST_F(SimCaster, Str2StrGetsTheStreamOfAValidUserOnly) {
  if (!test::Str2Str::Present()) GTEST_SKIP() << "str2str (package rtklib) is not installed";
  const test::TempDir dir;
  struct Case {
    const char* user;
    const char* password;
    std::string status;
  };
  const Case cases[] = {{"alice", "pa55", "ICY 200 OK"},
                        {"bob", "b0b", "HTTP/1.0 401 Unauthorized"},
                        {"carol", "c4", "HTTP/1.0 401 Unauthorized"}};
  auto out = [&](const Case& c) { return dir.native(std::string(c.user) + ".rtcm"); };
  {
    // All three at once: each str2str takes a while to end.
    std::vector<std::unique_ptr<test::Str2Str>> clients;
    for (const Case& c : cases) {
      clients.push_back(std::make_unique<test::Str2Str>(c.user, c.password, port, "MP1", out(c)));
      ASSERT_TRUE(clients.back()->Started());
    }
    ASSERT_TRUE(caster().WaitForAnswers(std::size(cases), 20000)) << "str2str asked nothing";
    // The frames the caster sent at once reach the file; nothing waits for the clock.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!FramesOf({1004, 1006})(test::ReadWhole(out(cases[0]))) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (const auto& client : clients) client->Signal();
  }
  const std::vector<CNtripCaster::ANSWER> answers = caster().Answers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    const auto first = std::find_if(answers.begin(), answers.end(), [&](const auto& a) { return a.user == c.user; });
    ASSERT_NE(first, answers.end());
    EXPECT_EQ(first->status, c.status);
    EXPECT_EQ(first->mountpoint, "MP1");
    const Ids ids = rtcm3::FrameIds(test::ReadWhole(out(c)));
    const std::set<unsigned> expected = c.status == "ICY 200 OK" ? std::set<unsigned>{1004, 1006} : std::set<unsigned>{};
    EXPECT_EQ(std::set<unsigned>(ids.begin(), ids.end()), expected);
  }
}

}  // namespace
}  // namespace ferrox::sim
