// The receiver object: opening and closing, the I/O thread's errors and reopening, the output
// queue, and the commands it sends for its initialisation parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "pellard/timeouts.h"
#include "support_sim/session_rig.h"
#include "tavrin/receiver.h"
#include "test_listener.h"

namespace {

using corvel::IReceiver;
using corvel::ISession;
using corvel::test::PortPair;
using ferrox::test::CodeOf;
using ferrox::test::Exec;
using ferrox::test::Finish;
using ferrox::test::PairRig;
using ferrox::test::RecordingNotice;
using ferrox::test::Start;

ferrox::sim::Fault ReceiverSilence(const wchar_t* path) {
  ferrox::sim::Fault fault;
  fault.kind = ferrox::sim::Fault::Kind::Silence;
  fault.path = path;
  return fault;
}

std::shared_ptr<RecordingNotice> WatchThread(IReceiver& receiver) {
  auto notice = std::make_shared<RecordingNotice>();
  receiver.Subscribe(notice, IReceiver::EVENT_THREAD_ENDED);
  receiver.Subscribe(notice, IReceiver::EVENT_ERROR_STORED);
  return notice;
}

std::vector<std::wstring> Texts(const std::vector<ferrox::sim::CommandRecord>& log) {
  std::vector<std::wstring> texts;
  for (const auto& record : log) texts.push_back(record.text);
  return texts;
}

// Blocks until the only sleeper with a deadline on the manual clock is one that waits `ms` from
// now (the I/O thread's pause between two reopen attempts). A spin with a real-time hang guard.
bool WaitForPause(pellard::ManualClock& clock, std::uint64_t ms) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(ferrox::test::kGuardMs);
  while (clock.NextDeadline() != clock.NowMs() + ms) {
    if (std::chrono::steady_clock::now() > guard) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST(ReceiverObject, DefaultsAndArgumentErrors) {
  const IReceiver::INIT_PARAMETERS defaults;
  EXPECT_EQ(defaults.ReconnectTimeout, 10000u);
  EXPECT_FALSE(defaults.ParserOutputTimeout || defaults.ResetOnException || defaults.TCPNoDelayMode);
  EXPECT_FALSE(defaults.UseMaxBaudRate || defaults.UseRtsCts);
  try {
    IReceiver::CreateInstance(nullptr);
    ADD_FAILURE();
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 87u);
  }
}

TEST(ReceiverObject, OpenNeedsAnOpenPortAndSessionsNeedTheThread) {
  PairRig rig;
  try {
    rig.NewSession();
    ADD_FAILURE();
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 1226u);
  }
  rig.m_pair.SystemPort()->Close();
  try {
    rig.Open();
    ADD_FAILURE();
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 21u);
  }
  EXPECT_FALSE(rig.m_receiver->IsOpen());

  rig.m_pair.SystemPort()->Open();
  auto ended = WatchThread(*rig.m_receiver);
  rig.Open();
  EXPECT_TRUE(rig.m_receiver->IsOpen());
  rig.Open();  // opening an open receiver closes it first
  ASSERT_TRUE(ended->WaitFor(1));
  EXPECT_EQ(ended->Events(), std::vector<unsigned>{8});
  EXPECT_TRUE(rig.m_receiver->IsOpen());
  rig.m_receiver->Close();
  EXPECT_FALSE(rig.m_receiver->IsOpen());
  EXPECT_TRUE(rig.m_sim.GetLog().empty());  // nothing to configure: no command was sent
}

TEST(ReceiverObject, HostPortSettingsOfTheDescriptionAreApplied) {
  PairRig rig;
  auto settings = rig.m_pair.SystemPort()->GetSettings();
  ASSERT_TRUE(settings && settings->SetValueById(L"BaudRate", pellard::Variant::UInt(38400)));
  rig.m_receiver->Open(corvel::IDeviceDescription::CreateInstance(corvel::IDeviceDescription::CLASS_RECEIVER,
                                                                  nullptr, settings, nullptr),
                       {});
  pellard::Variant rate;
  ASSERT_TRUE(rig.m_pair.SystemPort()->GetSettings()->GetValueById(L"BaudRate", &rate));
  EXPECT_EQ(rate.ulVal(), 38400u);
  EXPECT_TRUE(rig.m_receiver->GetDeviceDescription());
  rig.m_receiver->Close();
  EXPECT_FALSE(rig.m_receiver->GetDeviceDescription());
}

// A device behind a port of the receiver: Open links the terminal port with that port into a
// pass-through, Close ends it with the escape text and puts the terminal port back to commands.
TEST(ReceiverObject, ADeviceBehindAReceiverPortIsReachedThroughAPassThrough) {
  PairRig rig;
  auto devicePort = corvel::IPropertySet::CreateInstance();
  auto port = rig.m_pair.SystemPort()->GetSettings()->GetItemById(L"BaudRate")->Clone();
  port->FromString(L"Id=\"port\",vt=VT_BSTR,Flags=0,PL=0,Value=\"dev/ser/b\"");
  devicePort->Add(port);
  rig.m_receiver->Open(corvel::IDeviceDescription::CreateInstance(corvel::IDeviceDescription::CLASS_RECEIVER,
                                                                  nullptr, nullptr, devicePort),
                       {});
  const auto opened = Texts(rig.m_sim.GetLog());
  EXPECT_NE(std::find(opened.begin(), opened.end(), L"dm,/dev/ser/b"), opened.end());  // the port made quiet
  ASSERT_GE(opened.size(), 2u);
  EXPECT_EQ(opened[opened.size() - 2], L"set,dev/ser/b/echo,/cur/term");
  EXPECT_EQ(opened.back(), L"set,cur/term/echo,/dev/ser/b");
  EXPECT_EQ(rig.m_receiver->GetDeviceDescription()->GetDevicePortSettings(), devicePort);

  rig.m_receiver->Close();
  const auto closed = Texts(rig.m_sim.GetLog());
  EXPECT_EQ(
      std::vector<std::wstring>(closed.begin() + static_cast<std::ptrdiff_t>(opened.size()), closed.end()),
      (std::vector<std::wstring>{L"#EOFF#", L"set,cur/term/imode,cmd", L"set,cur/term/eoff,\"#OFF#\""}));
}

TEST(ReceiverThread, WithoutReconnectAPortErrorEndsTheThread) {
  PairRig rig;
  IReceiver::INIT_PARAMETERS parameters;
  parameters.ReconnectTimeout = 0;
  rig.Open(parameters);
  rig.m_sim.AddFault(ReceiverSilence(L"/par/pos"));
  auto session = rig.NewSession();
  const auto waiting = Start(*session, L"print,/par/pos/elev");
  auto events = WatchThread(*rig.m_receiver);

  rig.m_pair.InjectFailure(PortPair::A, 1167);
  ASSERT_TRUE(events->WaitFor(2));
  EXPECT_EQ(events->Events(), (std::vector<unsigned>{9, 8}));
  ASSERT_TRUE(waiting.notice->WaitFor(1));
  EXPECT_EQ(waiting.notice->Codes().front(), 995u);
  EXPECT_FALSE(rig.m_receiver->IsOpen());

  try {
    rig.m_receiver->RethrowPendingError();
    ADD_FAILURE() << "no error was stored";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 1167u);
  }
  EXPECT_NO_THROW(rig.m_receiver->RethrowPendingError());
  try {
    rig.NewSession();
    ADD_FAILURE();
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 1226u);
  }
  EXPECT_THROW(session->SendCommand(ferrox::test::MakeCommand(L"")), pellard::CWinException);
}

// An exception of no known kind (here from a session callback) still ends the thread through its
// exit sequence: the error is stored as an internal error and the sessions are released.
TEST(ReceiverThread, AForeignExceptionIsStoredAsAnInternalError) {
  PairRig rig;
  rig.Open();
  auto session = rig.NewSession();
  session->SetCallback([](std::uint16_t, const std::vector<std::uint8_t>*, void*, void*) -> int { throw 42; },
                       nullptr, nullptr);
  auto events = WatchThread(*rig.m_receiver);
  const auto waiting = Start(*session, L"print,/par/pos/elev");
  ASSERT_TRUE(events->WaitFor(2));
  EXPECT_EQ(events->Events(), (std::vector<unsigned>{9, 8}));
  ASSERT_TRUE(waiting.notice->WaitFor(1));
  EXPECT_EQ(waiting.notice->Codes().front(), 995u);
  try {
    rig.m_receiver->RethrowPendingError();
    ADD_FAILURE();
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 1359u);
  }
}

TEST(ReceiverThread, AfterAReopenPendingCommandsAreSentAgainExceptFlagBit3) {
  PairRig rig;
  IReceiver::INIT_PARAMETERS parameters;
  parameters.ReconnectTimeout = IReceiver::kReconnectForever;
  rig.Open(parameters);
  rig.m_sim.AddFault(ReceiverSilence(L"/par/pos"));
  auto session = rig.NewSession();
  const auto again = Start(*session, L"print,/par/pos/elev");
  const auto once = Start(*session, L"set,/par/pos/mode,sp", ISession::CACHE_NEVER, ISession::FLAG_NO_RESEND);
  ASSERT_TRUE(rig.m_sim.WaitForLog(3));
  rig.m_sim.ClearFaults();
  rig.m_sim.ClearLog();

  rig.m_pair.InjectFailure(PortPair::A, 1167);
  const auto outcome = Finish(*session, again);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.text, L"10");
  EXPECT_EQ(Exec(*session, L"print,/par/pos/mode").text, L"rtk");  // the set never reached the receiver
  EXPECT_EQ(Texts(rig.m_sim.GetLog()),
            (std::vector<std::wstring>{L"print,/par/pos/elev", L"", L"print,/par/pos/mode", L""}));
  EXPECT_EQ(once.notice->Count(), 0u);
  EXPECT_EQ(session->GetPendingCount(), 1u);
  EXPECT_TRUE(rig.m_receiver->IsOpen());
}

TEST(ReceiverThread, ReopeningGivesUpAfterTheReconnectTimeout) {
  PairRig rig;
  rig.Open();  // 10000 ms
  auto events = WatchThread(*rig.m_receiver);
  rig.m_pair.BlockOpen(PortPair::A);
  rig.m_pair.InjectFailure(PortPair::A, 1167);
  ASSERT_TRUE(rig.m_pair.WaitForBlockedOpen(PortPair::A));  // reopening has begun
  rig.m_pair.FailOpen(PortPair::A, 2);
  rig.m_pair.ReleaseOpen(PortPair::A);
  rig.m_clock->Advance(10000);
  ASSERT_TRUE(events->WaitFor(2));
  EXPECT_EQ(events->Events(), (std::vector<unsigned>{9, 8}));
  try {
    rig.m_receiver->RethrowPendingError();
    ADD_FAILURE();
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 1167u);  // the error that started the reopening
  }
}

TEST(ReceiverThread, ReopeningForEverGoesOnUntilThePortOpens) {
  PairRig rig;
  IReceiver::INIT_PARAMETERS parameters;
  parameters.ReconnectTimeout = IReceiver::kReconnectForever;
  rig.Open(parameters);
  auto session = rig.NewSession();
  rig.m_pair.FailOpen(PortPair::A, 2);
  rig.m_pair.InjectFailure(PortPair::A, 1167);
  for (int attempt = 0; attempt < 3; ++attempt) {
    ASSERT_TRUE(WaitForPause(rig.m_clock.clock(), corvel::CZqvReceiver::kReconnectPauseMs));
    rig.m_clock->Advance(corvel::CZqvReceiver::kReconnectPauseMs);
  }
  ASSERT_TRUE(WaitForPause(rig.m_clock.clock(), corvel::CZqvReceiver::kReconnectPauseMs));
  rig.m_pair.ClearOpenScript(PortPair::A);
  rig.m_clock->Advance(corvel::CZqvReceiver::kReconnectPauseMs);
  EXPECT_EQ(Exec(*session, L"print,/par/pos/elev").text, L"10");
  EXPECT_TRUE(rig.m_receiver->IsOpen());
}

// Close ends the reopening at once, whether the thread pauses between two attempts or waits in
// the port's Open.
TEST(ReceiverThread, CloseEndsReopeningPromptly) {
  for (const bool blocked : {false, true}) {
    SCOPED_TRACE(blocked ? "in Open" : "between attempts");
    PairRig rig;
    IReceiver::INIT_PARAMETERS parameters;
    parameters.ReconnectTimeout = IReceiver::kReconnectForever;
    rig.Open(parameters);
    auto events = WatchThread(*rig.m_receiver);
    if (blocked) {
      rig.m_pair.BlockOpen(PortPair::A);
    } else {
      rig.m_pair.FailOpen(PortPair::A, 2);
    }
    rig.m_pair.InjectFailure(PortPair::A, 1167);
    if (blocked) {
      ASSERT_TRUE(rig.m_pair.WaitForBlockedOpen(PortPair::A));
    } else {
      ASSERT_TRUE(WaitForPause(rig.m_clock.clock(), corvel::CZqvReceiver::kReconnectPauseMs));
    }
    rig.m_receiver->Close();
    EXPECT_FALSE(rig.m_receiver->IsOpen());
    EXPECT_EQ(events->Events(), std::vector<unsigned>{8});  // closed, not failed: no error stored
  }
}

TEST(ReceiverOutput, SuspendedOutputWaitsAndPurgeDropsIt) {
  PairRig rig;
  rig.Open();
  auto session = rig.NewSession();
  EXPECT_FALSE(rig.m_receiver->Suspend());
  EXPECT_TRUE(rig.m_receiver->IsSuspended());
  rig.m_pair.ClearRecording();
  const auto first = Start(*session, L"print,/par/pos/elev", ISession::CACHE_NEVER, ISession::FLAG_SINGLE);
  EXPECT_EQ(rig.SentBySystem(), "");
  EXPECT_TRUE(rig.m_receiver->Resume());
  const auto second = Start(*session, L"print,/par/pos/mode", ISession::CACHE_NEVER, ISession::FLAG_SINGLE);
  EXPECT_EQ(Finish(*session, first).text, L"10");
  EXPECT_EQ(Finish(*session, second).text, L"rtk");
  EXPECT_EQ(rig.SentBySystem(), "%sgl?1%print,/par/pos/elev\r\n%sgl?2%print,/par/pos/mode\r\n");

  rig.m_receiver->Suspend();
  const auto dropped = Start(*session, L"print,/par/pos/elev", ISession::CACHE_NEVER, ISession::FLAG_SINGLE);
  rig.m_receiver->Purge(IReceiver::PURGE_OUTPUT | IReceiver::PURGE_INPUT);
  rig.m_receiver->Resume();
  rig.m_pair.ClearRecording();
  EXPECT_EQ(Exec(*session, L"print,/par/pos/mode", ISession::CACHE_NEVER, ISession::FLAG_SINGLE).text,
            L"rtk");
  EXPECT_EQ(rig.SentBySystem(), "%sgl?4%print,/par/pos/mode\r\n");
  EXPECT_EQ(dropped.notice->Count(), 0u);
}

TEST(ReceiverOutput, WhatThePortTakesOnlyInPartsGoesOnAsItHasRoomAndWhatASuspendHeldGoesOnResume) {
  PairRig rig;
  rig.m_pair.SetWriteLimit(PortPair::A, 5);
  rig.Open();
  auto session = rig.NewSession();
  // Nothing else is sent that could carry the rest of the command along.
  EXPECT_EQ(Exec(*session, L"print,/par/pos/elev", ISession::CACHE_NEVER, ISession::FLAG_SINGLE).text, L"10");
  rig.m_pair.SetWriteLimit(PortPair::A, 0);

  rig.m_receiver->Suspend();
  const auto held = Start(*session, L"print,/par/pos/mode", ISession::CACHE_NEVER, ISession::FLAG_SINGLE);
  rig.m_receiver->Resume();
  EXPECT_EQ(Finish(*session, held).text, L"rtk");
}

TEST(ReceiverThread, IdleItWaitsForNothingButTheSweepWhichDropsAReplyNobodyCollected) {
  PairRig rig;
  rig.Open();
  auto session = rig.NewSession();
  const auto done = Start(*session, ferrox::test::MakeCommand(L"print,/par/pos/elev", ISession::CACHE_NEVER,
                                                             ISession::FLAG_SINGLE, ISession::kForever, 1000));
  ASSERT_TRUE(done.notice->WaitFor(1));
  // No period of its own: the one deadline the thread sleeps for is the sweep.
  ASSERT_TRUE(WaitForPause(rig.m_clock.clock(), pellard::Timeouts::kSessionCheckMs));
  rig.m_clock->Advance(pellard::Timeouts::kSessionCheckMs);
  ASSERT_TRUE(WaitForPause(rig.m_clock.clock(), pellard::Timeouts::kSessionCheckMs));
  ISession::REPLY reply;
  EXPECT_FALSE(session->GetReply(done.id, reply, false)) << "kept past its time";
}

TEST(ReceiverInput, OnlyBufferedWhileSomebodyNeedsMessages) {
  PairRig rig;
  rig.Open();
  auto session = rig.NewSession();
  auto raw = std::make_shared<ferrox::test::TestListener>(100, corvel::IListener::KIND_RAW);
  session->AddListener(raw);
  auto arrived = std::make_shared<RecordingNotice>();
  raw->Subscribe(arrived, 1);
  std::vector<std::uint8_t> input;

  // Nothing pending, no message listener: the start of a frame is read but not kept. A second
  // read shows that the I/O thread is done with the first.
  rig.m_sim.EmitRaw("RE0FF%partial");
  ASSERT_TRUE(arrived->WaitFor(1));
  rig.m_sim.EmitRaw("X");
  ASSERT_TRUE(arrived->WaitFor(2));
  rig.m_receiver->PeekInput(input);
  EXPECT_TRUE(input.empty() || input == std::vector<std::uint8_t>{'X'});

  rig.m_sim.AddFault(ReceiverSilence(L"/par/pos"));
  const auto waiting = Start(*session, L"print,/par/pos/elev");
  ASSERT_TRUE(rig.m_sim.WaitForLog(2));
  rig.m_sim.EmitRaw("RE0FF%partial");
  ASSERT_TRUE(arrived->WaitFor(3));
  const std::string partial = "RE0FF%partial";
  const auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(ferrox::test::kGuardMs);
  std::string held;
  do {
    rig.m_receiver->PeekInput(input);
    held.assign(input.begin(), input.end());
  } while (held.find(partial) == std::string::npos && std::chrono::steady_clock::now() < guard);
  EXPECT_EQ(held.substr(held.size() >= partial.size() ? held.size() - partial.size() : 0), partial);
  rig.m_receiver->Purge(IReceiver::PURGE_INPUT);
  rig.m_receiver->PeekInput(input);
  EXPECT_TRUE(input.empty());
  EXPECT_EQ(waiting.notice->Count(), 0u);
}

TEST(ReceiverErrors, StoredErrorsAreRethrownOldestFirst) {
  PairRig rig;
  rig.Open();
  auto* receiver = dynamic_cast<corvel::CZqvReceiver*>(rig.m_receiver.get());
  ASSERT_NE(receiver, nullptr);
  auto events = WatchThread(*receiver);
  receiver->StoreException(pellard::CWinException(PELLARD_HERE, L"Test", 5));
  receiver->StoreException(pellard::CCommException(PELLARD_HERE, L"Test", L"print,x", L"{2,,no}"));
  EXPECT_EQ(events->Events(), (std::vector<unsigned>{9, 9}));
  EXPECT_THROW(
      {
        try {
          receiver->RethrowPendingError();
        } catch (const pellard::CWinException& e) {
          EXPECT_EQ(e.GetErrorCode(), 5u);
          throw;
        }
      },
      pellard::CWinException);
  EXPECT_THROW(receiver->RethrowPendingError(), pellard::CCommException);
  EXPECT_NO_THROW(receiver->RethrowPendingError());
}

struct InitCase {
  const wchar_t* port;  // the receiver port the link is attached to
  bool noDelaySent;
};

class ReceiverInit : public ::testing::TestWithParam<InitCase> {};

TEST_P(ReceiverInit, InitialisationParametersBecomeCommands) {
  PairRig rig(GetParam().port);
  IReceiver::INIT_PARAMETERS parameters;
  parameters.ResetOnException = true;
  parameters.TCPNoDelayMode = false;
  parameters.ParserOutputTimeout = 500;
  rig.Open(parameters);
  std::vector<std::wstring> expected{L"set,except,on", L"print,/cur/term"};
  if (GetParam().noDelaySent) expected.push_back(L"set,net/tcp/nodelay,off");
  expected.push_back(L"set,parser/timeout,500");
  const auto log = rig.m_sim.GetLog();
  EXPECT_EQ(Texts(log), expected);
  for (const auto& record : log) EXPECT_TRUE(record.hasChecksum && record.checksumOk);
  EXPECT_EQ(rig.m_sim.GetValue(L"/par/except"), L"on");
  EXPECT_EQ(rig.m_sim.GetValue(L"/par/parser/timeout"), L"500");
}

INSTANTIATE_TEST_SUITE_P(TerminalPorts, ReceiverInit,
                         ::testing::Values(InitCase{L"dev/ser/a", false}, InitCase{L"dev/tcp/a", true},
                                           InitCase{L"dev/tcp/z", true}, InitCase{L"dev/usb/a", false}));

TEST(ReceiverInitErrors, ParserTimeoutErrorIsSwallowedOthersFailTheOpen) {
  {
    PairRig rig;
    ferrox::sim::Fault fault;
    fault.kind = ferrox::sim::Fault::Kind::Error;
    fault.path = L"/par/parser";
    fault.errorText = L"{2,,wrong 1st parameter}";
    rig.m_sim.AddFault(fault);
    IReceiver::INIT_PARAMETERS parameters;
    parameters.ParserOutputTimeout = 100;
    EXPECT_NO_THROW(rig.Open(parameters));
    EXPECT_TRUE(rig.m_receiver->IsOpen());
  }
  {
    PairRig rig;
    ferrox::sim::Fault fault;
    fault.kind = ferrox::sim::Fault::Kind::Error;
    fault.path = L"/par/except";
    fault.errorText = L"{2,,value out of range}";
    rig.m_sim.AddFault(fault);
    IReceiver::INIT_PARAMETERS parameters;
    parameters.ResetOnException = false;
    try {
      rig.Open(parameters);
      ADD_FAILURE();
    } catch (const pellard::CCommException& e) {
      EXPECT_EQ(e.GetReply(), L"{2,,value out of range}");
      EXPECT_EQ(e.GetCommand(), L"set,except,off");
      EXPECT_EQ(e.GetDevice(), L"Receiver");
    }
    EXPECT_FALSE(rig.m_receiver->IsOpen());
  }
}

}  // namespace
