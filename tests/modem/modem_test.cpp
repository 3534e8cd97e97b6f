// The modem base against the scriptable simulated modem: on a pseudo-terminal that the system
// opens as a serial port, and behind a simulated receiver whose serial bridge cables the modem
// to one of its ports. Time is virtual and moves only when every thread waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support_sim/at_parameter.h"
#include "support_sim/modem_rig.h"
#include "pellard/exception.h"
#include "sendrel/modem/commandmodeswitch.h"
#include "sendrel/modem/modemescapefunction.h"

namespace {

using corvel::CModem;
using ferrox::test::BehindReceiver;
using ferrox::test::Burst;
using ferrox::test::OnPty;
using ferrox::test::TestRadio;
using ferrox::sim::CSimModem;
using ModemTexts = std::vector<std::wstring>;

// What an operation ended with: "ok", "win <code>" or "comm <reply>".
template <class F>
std::string Outcome(F&& f) {
  try {
    f();
  } catch (const pellard::CCommException& e) {
    return "comm " + e.GetReply().toUtf8();
  } catch (const pellard::CWinException& e) {
    return "win " + std::to_string(e.GetErrorCode());
  }
  return "ok";
}
const std::string kNotDetected = "comm The modem cannot be detected.";

// Whether the texts appear in this order in the log (others may come between).
bool InOrder(const std::vector<ferrox::test::TimedCommand>& log, const ModemTexts& texts, std::size_t* last = nullptr) {
  std::size_t at = 0;
  for (const std::wstring& t : texts) {
    while (at < log.size() && log[at].text != t) ++at;
    if (at == log.size()) return false;
    if (last) *last = at;
    ++at;
  }
  return true;
}

std::size_t IndexOf(const std::vector<ferrox::test::TimedCommand>& log, const std::wstring& text, std::size_t from = 0) {
  for (std::size_t i = from; i < log.size(); ++i) {
    if (log[i].text == text) return i;
  }
  return log.size();
}

// --- on a handheld port ------------------------------------------------------------------------

TEST(ModemOnPort, EntersCommandModeBetweenGuardSilencesAndGivesThePortBack) {
  CSimModem::Options options = ferrox::test::RadioOptions();
  options.rate = 19200;
  OnPty rig(ferrox::test::RadioRules(), options);
  const termios before = rig.Master();
  // The description's host settings are the device's own rate: the modem understands no other.
  rig.radio->Attach(rig.port, nullptr, ferrox::test::Description(ferrox::test::Set({{L"BaudRate", pellard::Variant::UInt(19200)}}), nullptr));
  rig.radio->Open();
  EXPECT_EQ(rig.radio->GetState(), 1);
  EXPECT_EQ(rig.modem.HostRate(), 19200u);
  EXPECT_EQ(rig.radio->GetIdentification(), L"SIMRADIO R1 v2.0");
  const std::vector<Burst> b = ferrox::test::Bursts(rig.modem.GetLog());
  ASSERT_EQ(b.size(), 6u);
  const std::vector<std::string> texts = {"\r\n", "+", "+", "+", "\r\n", "ATI\r\n"};
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(b[i].bytes, texts[i]) << i;
  EXPECT_GE(b[1].timeMs - b[0].timeMs, 1120u);
  EXPECT_EQ(b[2].timeMs - b[1].timeMs, 100u);
  EXPECT_EQ(b[3].timeMs - b[2].timeMs, 100u);
  EXPECT_GE(b[4].timeMs - b[3].timeMs, 1120u);
  EXPECT_GT(b[5].timeMs, b[4].timeMs);
  EXPECT_TRUE(rig.modem.InCommandMode());

  rig.clock->Idle([&] { EXPECT_TRUE(rig.radio->Close(false)); });
  EXPECT_EQ(rig.radio->GetState(), 0);
  EXPECT_EQ(ferrox::test::Count(rig.modem.Received(), "ATO\r\n"), 1u);
  EXPECT_FALSE(rig.modem.InCommandMode());
  EXPECT_TRUE(ferrox::test::SameTerminal(rig.Master(), before));
  // A second Close finds nothing to give back and sends nothing.
  EXPECT_TRUE(rig.radio->Close(false));
  EXPECT_EQ(ferrox::test::Count(rig.modem.Received(), "ATO\r\n"), 1u);
}

TEST(ModemOnPort, OpenOnAnOpenModemClosesItFirst) {
  OnPty rig;
  rig.radio->Open();
  rig.radio->Open();
  EXPECT_EQ(rig.radio->GetState(), 1);
  EXPECT_EQ(rig.modem.Entries(), 2u);
  EXPECT_EQ(ferrox::test::Count(rig.modem.Received(), "ATO\r\n"), 1u);
}

struct PortCase {
  const char* name;
  CSimModem::Options options;
  std::vector<CSimModem::Rule> rules;
  std::string identify;  // the model's identify command
  bool description;
  std::string outcome;
  std::uint64_t minMs;  // Open took at least this long (test clock)
};

TEST(ModemOnPort, BadInputAndDevicesThatAnswerBadly) {
  CSimModem::Options talker = ferrox::test::RadioOptions();
  talker.talk = "$GPGGA,noise\r\n";
  talker.talkMs = 50;
  CSimModem::Options trickle = ferrox::test::RadioOptions();
  trickle.trickleMs = 100;
  const PortCase cases[] = {
      {"an answer that trickles in byte by byte is read whole", trickle, ferrox::test::RadioRules(), "ATI\r\n", true,
       "ok", 22 * 100},
      {"no description", ferrox::test::RadioOptions(), ferrox::test::RadioRules(), "ATI\r\n", false, "win 1359", 0},
      {"a silent device", ferrox::test::RadioOptions(), {}, "ATI\r\n", true, kNotDetected, 0},
      {"an endless talker is given up after 5000 ms", talker, ferrox::test::RadioRules(), "ATI\r\n", true,
       kNotDetected, 5000},
      {"a model without identify command", ferrox::test::RadioOptions(), ferrox::test::RadioRules(), "", true,
       kNotDetected, 0},
  };
  for (const PortCase& c : cases) {
    SCOPED_TRACE(c.name);
    CModem::MODEMINFO info = TestRadio::Info();
    info.identifyCommand = c.identify;
    OnPty rig(c.rules, c.options, info);
    if (!c.description) rig.radio->Attach(rig.port, nullptr, nullptr);
    const std::uint64_t start = pellard::NowMs();
    EXPECT_EQ(Outcome([&] { rig.radio->Open(); }), c.outcome);
    EXPECT_GE(pellard::NowMs() - start, c.minMs);
    EXPECT_EQ(rig.radio->GetState(), c.outcome == "ok" ? 1 : 0);
  }
}

TEST(ModemOnPort, AParameterPassFirstBringsADeviceBackThatLeftCommandMode) {
  OnPty rig({{"ATI\r\n", ferrox::test::kIdentity}, {"AT+B?\r\n", "5\r\nOK\r\n"}}, ferrox::test::RadioOptions());
  rig.radio->AddParameter(std::make_shared<ferrox::test::AtParameter>(1, L"B"));
  rig.radio->Open();
  // Sent behind the modem object's back: the device is in data mode and ignores "ATI".
  rig.port->Write("ATO\r\n", 5);
  rig.clock->Idle([&] {
    while (rig.modem.InCommandMode()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  EXPECT_EQ(rig.radio->ReadParameters()->GetItemById(L"B")->GetValue().bstrVal(), L"5");
  EXPECT_EQ(rig.modem.Entries(), 2u);
  rig.clock->Idle([&] { rig.radio->Close(false); });
}

TEST(ModemOnPort, ANewDeviceRateIsFollowedOnTheHandheldPortUntilClose) {
  OnPty rig;
  rig.radio->Open();
  EXPECT_TRUE(rig.radio->ChangePortSettings(19200, true, false));
  EXPECT_EQ(rig.modem.HostRate(), 19200u);
  EXPECT_FALSE(rig.Master().c_cflag & CRTSCTS);
  rig.clock->Idle([&] { rig.radio->Close(false); });
  EXPECT_EQ(rig.modem.HostRate(), 9600u);
}

// A setting whose query the device never answers: its read waits for the stream's time limit.
class SlowParameter : public ferrox::test::AtParameter {
 public:
  SlowParameter() : AtParameter(1, L"SLOW") {}
};

TEST(ModemOnPort, CloseFromAnotherThreadEndsAWaitingReadAtOnce) {
  OnPty rig;
  rig.radio->AddParameter(std::make_shared<SlowParameter>());
  rig.radio->Open();
  std::string read;
  std::thread reader = rig.clock->Spawn([&] { read = Outcome([&] { rig.radio->ReadParameters(); }); });
  // The read is under way once its query has reached the device.
  rig.clock->Idle([&] {
    // Asleep between looks, so the clock can move the read's own waits along.
    while (rig.modem.Received().find("AT+SLOW?") == std::string::npos) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const std::uint64_t start = pellard::NowMs();
  rig.clock->Idle([&] {
    EXPECT_TRUE(rig.radio->Close(false));
    reader.join();
  });
  // Neither the stream's 1000 ms nor anything longer passed: the cancel ended the wait.
  EXPECT_LT(pellard::NowMs() - start, 1000u);
  EXPECT_EQ(read, "ok");
  EXPECT_EQ(rig.radio->GetState(), 0);
  EXPECT_EQ(ferrox::test::Count(rig.modem.Received(), "ATO\r\n"), 1u);
}

class NamedFunction : public corvel::CModemEscapeFunction {
 public:
  NamedFunction(const wchar_t* name, int code) : CModemEscapeFunction(name, code) {}
  std::shared_ptr<corvel::IPropertySet> GetModemArguments(CModem&) override { return ferrox::test::Set({}); }
  std::shared_ptr<corvel::IPropertySet> ExecuteOnModem(const std::shared_ptr<corvel::IPropertySet>&, CModem&,
                                                       int* reboot) override {
    if (reboot) *reboot = 1;
    return ferrox::test::Set({{L"Status", pellard::Variant(L"done")}});
  }
};

// A function that passes on what the device told it, in two parts.
class AnsweringFunction : public corvel::CModemEscapeFunction {
 public:
  AnsweringFunction() : CModemEscapeFunction(L"Answers", 0) {}
  std::shared_ptr<corvel::IPropertySet> GetModemArguments(CModem&) override { return ferrox::test::Set({}); }
  std::shared_ptr<corvel::IPropertySet> ExecuteOnModem(const std::shared_ptr<corvel::IPropertySet>&, CModem& modem,
                                                       int*) override {
    modem.AddResponse(L"Erasing...\r\n");
    modem.AddResponse(L"Done\r\n");
    return ferrox::test::Set({});
  }
};

// Counts the progress notices and keeps the value each one saw.
class ProgressNotice : public corvel::INotice {
 public:
  explicit ProgressNotice(CModem& modem) : m_modem(modem) {}
  void Signal(unsigned event, std::uint32_t) override {
    if (event == 1) seen.push_back(m_modem.GetProgress());
  }
  std::vector<int> seen;

 private:
  CModem& m_modem;
};

TEST(ModemOnPort, ParametersAndFunctionsNeedAnOpenModem) {
  OnPty rig({{"ATI\r\n", ferrox::test::kIdentity}, {"AT+B?\r\n", "5\r\nOK\r\n"}, {"AT+C?\r\n", "ERROR\r\n"}},
            ferrox::test::RadioOptions());
  rig.radio->AddParameter(std::make_shared<ferrox::test::AtParameter>(2, L"B"));
  rig.radio->AddParameter(std::make_shared<ferrox::test::AtParameter>(1, L"C"));
  rig.radio->AddEscapeFunction(std::make_shared<NamedFunction>(L"Reset", 7));
  rig.radio->AddEscapeFunction(std::make_shared<NamedFunction>(L"Channels", 3));
  EXPECT_EQ(Outcome([&] { rig.radio->ReadParameters(); }), "win 21");
  EXPECT_EQ(Outcome([&] { rig.radio->EscapeFunction(nullptr, nullptr, nullptr); }), "win 21");
  rig.radio->Open();

  auto notice = std::make_shared<ProgressNotice>(*rig.radio);
  rig.radio->Subscribe(notice, 1);
  const auto set = rig.radio->ReadParameters();
  EXPECT_EQ(set->GetItemById(L"B")->GetValue().bstrVal(), L"5");
  EXPECT_EQ(set->GetItemById(L"C")->GetValue().vt(), pellard::VT_NULL);
  EXPECT_EQ(notice->seen, (std::vector<int>{0, 50, 100}));
  EXPECT_EQ(rig.radio->ReadParameters(), set);

  const auto list = rig.radio->EscapeFunction(nullptr, nullptr, nullptr);
  ASSERT_EQ(list->GetCount(), 2u);
  EXPECT_EQ(list->GetItem(0)->GetId(), L"Channels");
  EXPECT_EQ(list->GetItem(0)->GetPL(), 3);
  EXPECT_EQ(list->GetItem(1)->GetId(), L"Reset");
  EXPECT_EQ(list->GetItem(1)->GetPL(), 7);
  EXPECT_EQ(Outcome([&] { rig.radio->EscapeFunction(L"Nothing", nullptr, nullptr); }), "win 1");
  EXPECT_EQ(rig.radio->EscapeFunction(L"Reset", nullptr, nullptr)->GetCount(), 0u);
  int reboot = 0;
  const auto result = rig.radio->EscapeFunction(L"Reset", ferrox::test::Set({}), &reboot);
  EXPECT_EQ(result->GetItemById(L"Status")->GetValue().bstrVal(), L"done");
  EXPECT_EQ(reboot, 1);

  // Responses pile up until they are taken, each addition announced as event 1.
  rig.radio->AddEscapeFunction(std::make_shared<AnsweringFunction>());
  notice->seen.clear();
  rig.radio->EscapeFunction(L"Answers", ferrox::test::Set({}), nullptr);
  EXPECT_EQ(notice->seen.size(), 2u);
  EXPECT_EQ(std::wstring(rig.radio->GetResponses()), L"Erasing...\r\nDone\r\n");
  EXPECT_EQ(std::wstring(rig.radio->GetResponses()), L"");
  rig.clock->Idle([&] { rig.radio->Close(false); });
}

// --- behind a receiver -------------------------------------------------------------------------

struct PowerCase {
  const char* name;
  const wchar_t* port;
  const wchar_t* switchPath;  // the power switch of the port, preset off
  const wchar_t* setOn;       // the command that switches it on; empty: it is on already
  std::uint64_t waitMs;
};

TEST(ModemBehindReceiver, SetsThePortUpInOrderThenTheModemsBytesPassThrough) {
  const PowerCase cases[] = {
      {"serial A: the UHF power", L"dev/ser/a", L"/par/pwr/uhf", L"set,pwr/uhf,on", 3000},
      {"the internal modem: the power board's radio", L"dev/modem/a", L"/par/pwr/pb/vq/mode",
       L"set,pwr/pb/vq/mode,on", 8000},
      {"serial A, its power already on", L"dev/ser/a", nullptr, L"", 0},
  };
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(c.name);
    BehindReceiver rig(c.port);
    if (c.switchPath) rig.sim.SetValue(c.switchPath, L"off");
    rig.clock->Idle([&] { rig.radio->Open(); });
    EXPECT_EQ(rig.radio->GetState(), 1);
    EXPECT_TRUE(rig.receiver->IsSuspended());
    EXPECT_EQ(rig.radio->GetIdentification(), L"SIMRADIO R1 v2.0");
    const std::wstring port = c.port;
    const auto log = rig.Commands();
    ModemTexts order = {L"print,/cur/term"};
    if (*c.setOn) order.push_back(c.setOn);
    for (const std::wstring& t : ModemTexts{L"dm,/dev/ser/b", L"dm,/" + port, L"print,com/a/cur/state",
                                  L"set," + port + L"/ewrap,off", L"set,cur/term/eoff,\"#OFF#\"",
                                  L"set," + port + L"/imode,echo", L"set,cur/term/echo,/" + port}) {
      order.push_back(t);
    }
    std::size_t joined = 0;
    EXPECT_TRUE(InOrder(log, order, &joined));
    if (*c.setOn) {
      const std::size_t at = IndexOf(log, c.setOn);
      ASSERT_LT(at + 1, log.size());
      EXPECT_GE(log[at + 1].timeMs - log[at].timeMs, c.waitMs);
      EXPECT_LT(log[at + 1].timeMs - log[at].timeMs, c.waitMs + 1000);
    }
    // The join is the receiver's last command before the modem speaks, 500 ms before its "\r\n".
    ASSERT_LT(joined, log.size());
    EXPECT_EQ(joined, log.size() - 1);
    const auto bytes = ferrox::test::Bursts(rig.modem->GetLog());
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0].bytes, "\r\n");
    EXPECT_GE(bytes[0].timeMs - log[joined].timeMs, 500u);
    EXPECT_EQ(rig.Value((L"/par/" + port + L"/imode").c_str()), L"echo");
  }
}

struct SlotCase {
  const char* name;
  const wchar_t* port;
  CModem::EModemType type;
  bool sameRate;
  const wchar_t* idBefore;  // the slot's identity before (nullptr: the preset)
  const wchar_t* idAfter;
};

TEST(ModemBehindReceiver, CloseEndsThePassThroughRecordsTheSlotAndGivesThePortsBack) {
  const SlotCase cases[] = {
      {"a radio is the first entry", L"dev/ser/a", CModem::TYPE_RADIO, false, nullptr,
       L"\"/dev/ser/a;Sim|R1@9600\""},
      {"a radio with a same-rate secondary gives it its rate too", L"dev/ser/a", CModem::TYPE_RADIO, true,
       L"\"/dev/ser/c;OLD@4800;CELL@4800\"", L"\"/dev/ser/a;Sim|R1@9600;CELL@9600\""},
      {"a cellular module is the second entry", L"dev/ser/d", CModem::TYPE_GSM, false, L"\"/dev/ser/d;RADIO@19200\"",
       L"\"/dev/ser/d;RADIO@19200;Sim|R1@9600\""},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    BehindReceiver rig(c.port);
    CModem::MODEMINFO info = TestRadio::Info();
    info.sameRateSecondary = c.sameRate;
    rig.UseRadio(info, c.type);
    const std::wstring port = c.port;
    const std::wstring slot = port == L"dev/ser/a" ? L"com/a" : L"com/d";
    if (c.idBefore) rig.sim.SetValue(L"/par/" + slot + L"/id", c.idBefore);
    const std::wstring termBefore = rig.Value(L"/par/dev/ser/b/imode");
    const std::wstring rateBefore = rig.Value((L"/par/" + port + L"/rate").c_str());
    rig.clock->Idle([&] { rig.radio->Open(); });
    const std::size_t opened = rig.Commands().size();
    bool closed = false;
    rig.clock->Idle([&] { closed = rig.radio->Close(false); });
    EXPECT_TRUE(closed);
    EXPECT_EQ(ferrox::test::Count(rig.modem->Received(), "ATO\r\n"), 1u);
    // "#OFF#" ends the pass-through at the receiver: the modem never sees it.
    EXPECT_EQ(rig.modem->Received().find("#OFF#"), std::string::npos);
    const auto log = rig.Commands();
    const std::vector<ferrox::test::TimedCommand> after(log.begin() + static_cast<std::ptrdiff_t>(opened), log.end());
    EXPECT_TRUE(InOrder(after, {L"print," + slot + L"/id", L"print," + port + L"/rate",
                                L"set," + slot + L"/id," + c.idAfter}));
    EXPECT_EQ(rig.Value((L"/par/" + slot + L"/id").c_str()), c.idAfter);
    // The modem's port was saved last and comes back first.
    const std::size_t modemPort = IndexOf(after, L"set," + port + L"/rate," + rateBefore);
    const std::size_t terminal = IndexOf(after, L"set,cur/term/imode," + termBefore);
    EXPECT_LT(modemPort, terminal);
    EXPECT_LT(terminal, after.size());
    EXPECT_EQ(rig.Value((L"/par/" + port + L"/rate").c_str()), rateBefore);
    EXPECT_EQ(rig.Value((L"/par/" + port + L"/imode").c_str()), L"cmd");
    EXPECT_EQ(rig.Value(L"/par/dev/ser/b/imode"), termBefore);
    EXPECT_TRUE(rig.receiver->IsOpen());
    EXPECT_FALSE(rig.receiver->IsSuspended());
    EXPECT_EQ(rig.radio->GetState(), 0);
  }
}

TEST(ModemBehindReceiver, ANewDeviceRateGoesToTheReceiverPortAndTheDescription) {
  BehindReceiver rig;
  rig.clock->Idle([&] { rig.radio->Open(); });
  bool changed = false;
  rig.clock->Idle([&] { changed = rig.radio->ChangePortSettings(19200, false, false); });
  EXPECT_TRUE(changed);
  EXPECT_EQ(rig.Value(L"/par/dev/ser/a/rate"), L"19200");
  EXPECT_TRUE(rig.receiver->IsSuspended());
  EXPECT_EQ(rig.Value(L"/par/dev/ser/a/imode"), L"echo");
  pellard::Variant rate;
  ASSERT_TRUE(rig.radio->GetDeviceDescription()->GetDevicePortSettings()->GetValueById(L"rate", &rate));
  pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, rate, 0);
  EXPECT_EQ(rate.ulVal(), 19200u);
  rig.clock->Idle([&] { rig.radio->Close(true); });
  EXPECT_FALSE(rig.receiver->IsSuspended());
}

TEST(ModemBehindReceiver, AbandonLeavesTheDeviceButNotTheReceiverSuspended) {
  BehindReceiver rig;
  rig.clock->Idle([&] { rig.radio->Open(); });
  rig.clock->Idle([&] { rig.radio->Close(true); });
  // The receiver answers commands again (so it has taken the end text before them).
  rig.clock->Idle([&] { EXPECT_EQ(corvel::CZqvReceiverMate(rig.receiver).GetModel(), L"ARVEX_Q4"); });
  EXPECT_EQ(rig.modem->Received().find("ATO"), std::string::npos);
  EXPECT_EQ(rig.Value(L"/par/com/a/id"), L"\"/dev/ser/a\"");
  EXPECT_EQ(rig.Value(L"/par/dev/ser/b/imode"), L"cmd");
  EXPECT_TRUE(rig.receiver->IsOpen());
  EXPECT_FALSE(rig.receiver->IsSuspended());
  // A later Open records a running receiver, and its Close leaves it running.
  rig.modem.reset();
  rig.modem = std::make_unique<CSimModem>(rig.cable.Peer(), ferrox::test::RadioRules(), ferrox::test::RadioOptions());
  rig.clock->Idle([&] { rig.radio->Open(); });
  rig.clock->Idle([&] { rig.radio->Close(false); });
  EXPECT_FALSE(rig.receiver->IsSuspended());
}

struct ReceiverCase {
  const char* name;
  std::shared_ptr<corvel::IPropertySet> device;  // nullptr: none
  bool silent;
  std::string outcome;
};

TEST(ModemBehindReceiver, BadInputAndASilentDevice) {
  const ReceiverCase cases[] = {
      {"no device port settings", nullptr, false, "win 1359"},
      {"no \"port\"", ferrox::test::Set({{L"rate", pellard::Variant::UInt(9600)}}), false, "win 1359"},
      {"the modem's port is the terminal port", ferrox::test::Set({{L"port", pellard::Variant(L"dev/ser/b")}}), false,
       "win 20"},
      {"a silent device", ferrox::test::Set({{L"port", pellard::Variant(L"dev/ser/a")}}), true, "win 20"},
  };
  for (const ReceiverCase& c : cases) {
    SCOPED_TRACE(c.name);
    BehindReceiver rig(L"dev/ser/a", ferrox::test::RadioOptions(),
                       c.silent ? std::vector<CSimModem::Rule>{} : ferrox::test::RadioRules());
    rig.radio->Attach(rig.handheld.System(), rig.receiver, ferrox::test::Description(nullptr, c.device));
    std::string outcome;
    rig.clock->Idle([&] { outcome = Outcome([&] { rig.radio->Open(); }); });
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(rig.radio->GetState(), 0);
    EXPECT_FALSE(rig.receiver->IsSuspended());
    rig.clock->Idle([&] { rig.radio->Close(false); });
    EXPECT_TRUE(rig.receiver->IsOpen());
    EXPECT_FALSE(rig.receiver->IsSuspended());
    EXPECT_EQ(rig.Value(L"/par/com/a/id"), L"\"/dev/ser/a\"");
  }
}

}  // namespace
