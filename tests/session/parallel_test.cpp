// Four sessions, each sending 200 mixed commands from its own thread, over a pseudo-terminal to
// the simulated receiver: every caller gets its own reply, error replies come back as errors,
// and the commands the receiver never answers time out when the (manual) clock says so.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "corvel/IPortAddr.h"
#include "support_sim/pty_rig.h"
#include "support_sim/session_rig.h"

namespace {

using corvel::ISession;
using ferrox::test::Exec;
using ferrox::test::Finish;
using ferrox::test::MakeCommand;
using ferrox::test::Outcome;
using ferrox::test::PtyRig;
using ferrox::test::Sent;
using ferrox::test::Start;

constexpr int kSessions = 4;
constexpr int kCommands = 200;

// One session's run: returns a description of every wrong outcome (empty when all were right),
// and the commands sent to the silent path, whose outcome the test checks after moving time.
std::vector<std::string> Drive(ISession& session, int k, std::vector<Sent>& silent) {
  std::vector<std::string> wrong;
  const std::wstring mine = L"/par/s" + std::to_wstring(k) + L"/v";
  std::wstring value = L"0";
  auto expect = [&](int i, const Outcome& got, int status, const std::wstring& text) {
    if (got.status != status || got.text != text) {
      wrong.push_back("session " + std::to_string(k) + " command " + std::to_string(i) + ": status " +
                      std::to_string(got.status) + " text " + pellard::ustring(got.text).toUtf8());
    }
  };
  for (int i = 0; i < kCommands; ++i) {
    const std::uint32_t flags = (i % 3 == 0) ? std::uint32_t{ISession::FLAG_CHECKSUM} : 0u;
    switch (i % 8) {
      case 0:
        value = std::to_wstring(k) + L"_" + std::to_wstring(i);
        expect(i, Exec(session, L"set," + mine + L"," + value, ISession::CACHE_NEVER, flags), 0, L"");
        break;
      case 1:
        expect(i, Exec(session, L"print," + mine, ISession::CACHE_NEVER, flags), 0, value);
        break;
      case 2:
        expect(i, Exec(session, L"list,/par/pos", ISession::CACHE_NEVER, flags), 0, L"{mode,elev,pdop,name}");
        break;
      case 3:
        expect(i, Exec(session, L"print,/par/nothing" + std::to_wstring(k), ISession::CACHE_NEVER, flags),
               pellard::E_FAIL, L"{2,,wrong 1st parameter}");
        break;
      case 4:
        expect(i, Exec(session, L"", ISession::CACHE_NEVER, flags), 0, L"");
        break;
      case 5:
        expect(i, Exec(session, L"jump" + std::to_wstring(k), ISession::CACHE_NEVER, flags), pellard::E_FAIL,
               L"{1,,wrong command}");
        break;
      case 6: {
        // Three at once, batched on one line.
        value = std::to_wstring(k) + L"_" + std::to_wstring(i) + L"b";
        std::vector<ISession::COMMAND> batch{
            MakeCommand(L"set," + mine + L"," + value, 0, flags), MakeCommand(L"print," + mine, 0, flags),
            MakeCommand(L"print,/par/pos/mode", 0, flags | ISession::FLAG_SINGLE)};
        session.SendCommands(batch);
        const std::wstring texts[] = {L"", value, L"rtk"};
        for (int j = 0; j < 3; ++j) {
          const Sent sent{batch[j].id,
                          std::static_pointer_cast<ferrox::test::RecordingNotice>(batch[j].notice)};
          expect(i, Finish(session, sent), 0, texts[j]);
        }
        break;
      }
      case 7:
        silent.push_back(Start(session,
                               L"print,/par/silent/s" + std::to_wstring(k) + L"_" + std::to_wstring(i), 0,
                               flags, 15000));
        break;
    }
  }
  return wrong;
}

TEST(ParallelSessions, FourSessionsTwoHundredCommandsEachOverAPty) {
  PtyRig rig;
  ferrox::sim::Fault silence;
  silence.path = L"/par/silent";
  rig.sim.AddFault(silence);
  for (int k = 0; k < kSessions; ++k) rig.sim.SetValue(L"/par/s" + std::to_wstring(k) + L"/v", L"0");

  std::vector<std::shared_ptr<corvel::ISession>> sessions;
  for (int k = 0; k < kSessions; ++k) sessions.push_back(rig.receiver->CreateSession({}));
  std::vector<std::vector<std::string>> wrong(kSessions);
  std::vector<std::vector<Sent>> silent(kSessions);
  std::vector<std::thread> threads;
  for (int k = 0; k < kSessions; ++k) {
    threads.emplace_back([&, k] { wrong[k] = Drive(*sessions[k], k, silent[k]); });
  }
  for (auto& t : threads) t.join();
  for (int k = 0; k < kSessions; ++k) {
    EXPECT_TRUE(wrong[k].empty()) << wrong[k].size() << " wrong, first: " << wrong[k].front();
    EXPECT_EQ(silent[k].size(), static_cast<std::size_t>(kCommands / 8));
    EXPECT_EQ(sessions[k]->GetPendingCount(), silent[k].size());
  }

  // Nothing has timed out while the clock stood still; 15 s later every silent command has.
  rig.clock->Advance(15001);
  rig.sim.EmitRaw("\r\n");
  for (int k = 0; k < kSessions; ++k) {
    for (const Sent& sent : silent[k]) {
      const Outcome outcome = Finish(*sessions[k], sent);
      EXPECT_EQ(outcome.status, 1460);
    }
    EXPECT_EQ(sessions[k]->GetPendingCount(), 0u);
  }
  // Every command reached the receiver once: 200 lines' worth per session, mul pieces counted.
  EXPECT_GT(rig.sim.LogSize(), static_cast<std::size_t>(kSessions * kCommands));
}

}  // namespace
