// Freeing a receiver port from the internal modems and communication slots that use it, the
// slots' modem identity, and the restorers of a handheld port and of a receiver's state, against
// the simulated receiver.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "pellard/clock.h"
#include "pellard/event.h"
#include "pellard/exception.h"
#include "rcvlib/mate/commodemid.h"
#include "rcvlib/mate/mate.h"
#include "rcvlib/mate/restorer.h"
#include "fakes.h"
#include "sim_rig.h"

namespace {

using corvel::CComModemId;
using corvel::CZqvReceiverMate;
using ferrox::test::PtyRig;
namespace zqv = corvel::zqv;
using Texts = std::vector<std::wstring>;

// Two internal modems (one wired to serial B and on, one elsewhere) and two slots (one running).
void Preset(PtyRig& rig, const wchar_t* modemState, const wchar_t* slotState) {
  rig.sim.SetValue(L"/par/modem/a/port", L"/dev/ser/b");
  rig.sim.SetValue(L"/par/modem/a/mode", L"on");
  rig.sim.SetValue(L"/par/modem/a/state", modemState);
  rig.sim.SetValue(L"/par/modem/b/port", L"/dev/ser/c");
  rig.sim.SetValue(L"/par/modem/b/mode", L"on");
  rig.sim.SetValue(L"/par/com/a/mode", L"on");
  rig.sim.SetValue(L"/par/com/a/cur/state", slotState);
  rig.sim.SetValue(L"/par/com/b/cur/state", L"stopped");
}

Texts After(const Texts& all, const std::wstring& first) {
  auto it = std::find(all.begin(), all.end(), first);
  return Texts(it, all.end());
}

TEST(ReleasePort, SwitchesOffTheUsersOfThePortAndWaitsForTheirStop) {
  PtyRig rig;
  Preset(rig, L"stopped", L"idle");
  rig.Take();
  rig.mate->ReleasePort(zqv::DEV_SER_B);
  // After QuietPort: modem a is wired to the port and on, modem b is not, modem c is missing (the
  // listing ends); slot a is "idle", which counts as stopped, so only modem a is switched off.
  EXPECT_EQ(After(rig.Take(), L"print,modem/a/port"),
            (Texts{L"print,modem/a/port", L"print,modem/a/mode", L"set,modem/a/mode,off", L"print,modem/b/port",
                   L"print,modem/c/port", L"print,com/a/cur/state", L"print,com/b/cur/state",
                   L"print,com/c/cur/state", L"print,modem/a/state"}));
  EXPECT_EQ(rig.sim.GetValue(L"/par/modem/a/mode"), L"off");
  EXPECT_EQ(rig.sim.GetValue(L"/par/modem/b/mode"), L"on");
}

// The poll's timing against a recording session that answers at once, so the only wait on the
// test clock is the pause between polls: the clock moves one pause at a time. The users stop, or
// the cancel event is set, at the given poll.
struct PollCase {
  const char* name;
  int at;  // 0: never
  bool cancel;
  std::uint32_t code;
  int polls;  // state queries sent
};

TEST(ReleasePort, PollsEveryHundredMillisecondsUntilStoppedCancelledOrTheBoundPasses) {
  const PollCase cases[] = {
      {"stops after three running answers", 3, false, 0, 4},
      {"cancelled", 2, true, 1223, 2},
      {"never stops", 0, false, 1460, 101},
  };
  for (const PollCase& c : cases) {
    SCOPED_TRACE(c.name);
    ferrox::test::ManualClockScope clock;
    auto receiver = std::make_shared<ferrox::test::FakeReceiver>();
    pellard::CEvent cancel;
    auto mate = std::make_shared<CZqvReceiverMate>(receiver, cancel, 0u, 5u);
    std::atomic<int> polls{0};
    std::atomic<bool> stopped{false};
    receiver->session->SetScript([&](const corvel::ISession::COMMAND& command) {
      const std::wstring& text = command.text;
      if (text == L"print,/cur/term") return ferrox::test::Reply(L"/dev/ser/a");
      if (text.rfind(L"list,", 0) == 0) return ferrox::test::Reply(L"{}");
      if (text == L"print,modem/a/port") return ferrox::test::Reply(L"/dev/ser/b");
      if (text == L"print,modem/a/mode") return ferrox::test::Reply(L"on");
      if (text.rfind(L"print,modem/", 0) == 0 && text.find(L"/port") != std::wstring::npos)
        return ferrox::test::ErrorReply(L"{2,,wrong 1st parameter}");
      if (text.rfind(L"print,com/", 0) == 0) return ferrox::test::ErrorReply(L"{2,,wrong 1st parameter}");
      if (text == L"print,modem/a/state") {
        ++polls;
        return ferrox::test::Reply(stopped ? L"stopped" : L"running");
      }
      return ferrox::test::Reply(L"");
    });
    std::atomic<bool> done{false};
    std::uint32_t code = 0;
    std::thread worker([&] {
      try {
        mate->ReleasePort(zqv::DEV_SER_B);
      } catch (const pellard::CWinException& e) {
        code = e.GetErrorCode();
      }
      done = true;
    });
    const std::uint64_t start = clock->NowMs();
    while (!done) {
      if (!clock->WaitForSleepers(1, 200)) continue;
      if (done) break;
      EXPECT_EQ(clock->NextDeadline(), clock->NowMs() + CZqvReceiverMate::kReleasePortPollMs);
      if (polls == c.at) {
        if (c.cancel) {
          cancel.Set();
          break;
        }
        stopped = true;
      }
      clock->Advance(CZqvReceiverMate::kReleasePortPollMs);
      // The woken mate leaves the sleepers before the next look.
      while (!done && clock->SleeperCount() != 0 && clock->NextDeadline() <= clock->NowMs()) std::this_thread::yield();
    }
    worker.join();
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(polls, c.polls);
    if (c.code == 1460) {
      EXPECT_EQ(clock->NowMs() - start, CZqvReceiverMate::kReleasePortTimeoutMs);
    }
  }
}

struct IdCase {
  const wchar_t* text;
  const wchar_t* port;
  const wchar_t* model1;
  std::uint32_t rate1;
  const wchar_t* model2;
  std::uint32_t rate2;
  const wchar_t* written;  // the same values formatted again
};

TEST(ComModemId, ReadsAndWritesTheSlotByPosition) {
  const IdCase cases[] = {
      {L"/dev/ser/a;RADIO@38400;CELL@115200", L"/dev/ser/a", L"RADIO", 38400, L"CELL", 115200,
       L"/dev/ser/a;RADIO@38400;CELL@115200"},
      {L"/dev/ser/b;RADIO", L"/dev/ser/b", L"RADIO", 0, L"", 0, L"/dev/ser/b;RADIO"},
      {L"/dev/ser/b;;CELL@9600", L"/dev/ser/b", L"", 0, L"CELL", 9600, L"/dev/ser/b;;CELL@9600"},
      {L"/dev/ser/b;RADIO@fast", L"/dev/ser/b", L"RADIO", 0, L"", 0, L"/dev/ser/b;RADIO"},
      {L"/dev/ser/c", L"/dev/ser/c", L"", 0, L"", 0, L""},
      {L"", L"", L"", 0, L"", 0, L""},
  };
  PtyRig rig;
  for (const IdCase& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.text).toUtf8());
    rig.sim.SetValue(L"/par/com/b/id", pellard::ustring(L"\"") + c.text + L"\"");
    CComModemId id(rig.mate, 1);
    EXPECT_EQ(id.GetPortPath(), c.port);
    EXPECT_EQ(id.GetModel1(), c.model1);
    EXPECT_EQ(id.GetRate1(), c.rate1);
    EXPECT_EQ(id.GetModel2(), c.model2);
    EXPECT_EQ(id.GetRate2(), c.rate2);
    EXPECT_EQ(id.Format(), c.written);
  }
}

TEST(ComModemId, WriteSendsTheTextEscapedSoTheRadioStaysFirst) {
  PtyRig rig;
  rig.sim.SetValue(L"/par/com/a/id", L"\"/dev/ser/a;CELL@9600\"");
  CComModemId id(rig.mate, 0);
  id.SetModel2(id.GetModel1());
  id.SetRate2(id.GetRate1());
  id.SetModel1(L"RA\"DIO");
  id.SetRate1(19200);
  id.SetPort(zqv::DEV_SER_D);
  rig.Take();
  id.Write();
  EXPECT_EQ(rig.Take(), (Texts{L"set,com/a/id,\"/dev/ser/d;RA\\\"DIO@19200;CELL@9600\""}));
  EXPECT_EQ(CComModemId(rig.mate, 0).GetModel1(), L"RA\"DIO");
  EXPECT_THROW(CComModemId(rig.mate, 4), pellard::CWinException);
}

TEST(ComModemId, DevToComIndexNamesTheSlotOfAPort) {
  EXPECT_EQ(zqv::DevToComIndex(zqv::DEV_SER_A), 0u);
  EXPECT_EQ(zqv::DevToComIndex(zqv::DEV_SER_B), 1u);
  EXPECT_EQ(zqv::DevToComIndex(zqv::DEV_SER_C), 2u);
  EXPECT_EQ(zqv::DevToComIndex(zqv::DEV_SER_D), 3u);
  EXPECT_EQ(zqv::DevToComIndex(zqv::DEV_MODEM_A), 2u);
}

TEST(ReceiverStateRestorer, BringsTheReceiverBackToWhatItWas) {
  PtyRig rig;
  {
    corvel::CSettingsRestorer<corvel::IReceiver> restorer(rig.receiver);
    EXPECT_TRUE(restorer.WasOpen());
    EXPECT_FALSE(restorer.WasSuspended());
    rig.receiver->Suspend();
  }
  EXPECT_TRUE(rig.receiver->IsOpen());
  EXPECT_FALSE(rig.receiver->IsSuspended());
  {
    corvel::CSettingsRestorer<corvel::IReceiver> restorer(rig.receiver);
    rig.receiver->Close();
  }
  EXPECT_TRUE(rig.receiver->IsOpen());
  {
    corvel::CSettingsRestorer<corvel::IReceiver> restorer(rig.receiver);
    rig.receiver->Suspend();
    restorer.SetRestore(false);
  }
  EXPECT_TRUE(rig.receiver->IsSuspended());
  rig.receiver->Resume();
  // The reopened receiver answers a new mate.
  EXPECT_TRUE(CZqvReceiverMate(rig.receiver).Ping(0, true, 1));
}

}  // namespace
