// The SIM commands against the simulated module: PIN entry, the SIM lock, the checks that keep a
// malformed PIN or lock choice from being sent, and no PIN in any error text or printed line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellular/cellular_rig.h"
#include "pellard/clock.h"
#include "pellard/redact.h"
#include "rcvlib/props/property.h"
#include "simulator/lib/modems/commandlog.h"

namespace {

using ferrox::test::CellRig;
using ferrox::test::Lines;
using ferrox::test::Set;
using ferrox::test::TextOf;
using Sent = std::vector<std::string>;

// The set holds a PIN property and nothing else, so it also serves as a Facility Lock argument set
// that lacks its Lock.
std::shared_ptr<corvel::IPropertySet> Pin(const wchar_t* pin) { return Set({{L"PIN", pellard::Variant(pin)}}); }

// An empty optional still adds the Lock property, but with an empty value. That is a different
// malformed input from a set with no Lock property at all, and the refusal test covers both.
std::shared_ptr<corvel::IPropertySet> Lock(std::optional<bool> on, const wchar_t* pin) {
  auto set = Set({{L"PIN", pellard::Variant(pin)}});
  set->Add(std::make_shared<corvel::CProperty>(L"Lock", 0, pellard::VT_BOOL, 0, 0,
                                               on ? pellard::Variant::Bool(*on) : pellard::Variant()));
  return set;
}

TEST(CellModemSim, PinAuthenticationSendsThePinAlone) {
  CellRig rig(L"Motorola|G24");
  const auto args = rig.Arguments(L"PIN Authentication");
  ASSERT_TRUE(args);
  ASSERT_TRUE(args->GetItemById(L"PIN"));
  EXPECT_TRUE(corvel::IsSecretProperty(*args->GetItemById(L"PIN")));
  // The mark is taken after the driver is open and its arguments are read, so that the traffic
  // compared below belongs to the PIN command alone.
  std::size_t mark = rig.Mark();
  // A refused PIN is a failure with the module's answer; the SIM's state is asked after it.
  try {
    rig.Run(L"PIN Authentication", Pin(L"4321"));
    ADD_FAILURE() << "a refused PIN reads as done";
  } catch (const pellard::CCommException& e) {
    EXPECT_EQ(std::wstring(e.GetReply()), L"ERROR: 16");
    EXPECT_EQ(std::string(e.what()).find("4321"), std::string::npos) << e.what();
  }
  // A refusal costs one more exchange, the AT+CPIN? that asks for the SIM's state. The accepted
  // PIN further down is sent with no query after it.
  EXPECT_EQ(Lines(rig.Since(mark)), (Sent{"AT+CPIN=4321", "AT+CPIN?"}));
  mark = rig.Mark();
  EXPECT_EQ(TextOf(rig.Run(L"PIN Authentication", Pin(L"1234")), L"ReturnValue"), L"OK");
  EXPECT_EQ(Lines(rig.Since(mark)), (Sent{"AT+CPIN=1234"}));
  EXPECT_TRUE(rig.Module().PinGiven());
  EXPECT_EQ(TextOf(rig.Read(), L"Authentication"), L"READY");
}

TEST(CellModemSim, AModuleThatRefusesEchoOffStillTakesThePinAndTheLock) {
  // Its echo stays on: the echoed command is no part of any answer.
  CellRig rig(L"Motorola|G24", {}, ferrox::test::Faults({"error@ATE0"}));
  // This shows that the fault took effect. With echo off the rest would pass without meeting an
  // echoed command.
  EXPECT_TRUE(rig.Module().Echo());
  EXPECT_THROW(rig.Run(L"PIN Authentication", Pin(L"4321")), pellard::CCommException);
  EXPECT_EQ(TextOf(rig.Run(L"PIN Authentication", Pin(L"1234")), L"ReturnValue"), L"OK");
  EXPECT_EQ(TextOf(rig.Run(L"Facility Lock", Lock(true, L"")), L"ReturnValue"), L"OK");
  EXPECT_TRUE(rig.Module().PinGiven());
  EXPECT_TRUE(rig.Module().Locked());
}

TEST(CellModemSim, ThreeWrongPinsAskForThePuk) {
  CellRig rig(L"Cinterion|HC25");
  // The first two refusals arrive as CCommException, the plain "module answered with an error"
  // failure. Both must be used up on the same rig, since the module counts the attempts.
  for (int i = 0; i < 2; ++i) EXPECT_THROW(rig.Run(L"PIN Authentication", Pin(L"0000")), pellard::CCommException);
  // The third wrong PIN locks the SIM, and the failure says so.
  try {
    rig.Run(L"PIN Authentication", Pin(L"0000"));
    ADD_FAILURE() << "a refused PIN reads as done";
  } catch (const pellard::CCommException& e) {
    // A plain CCommException is the wrong outcome for the third attempt, because it would read
    // like the two refusals before it.
    ADD_FAILURE() << "the locked SIM is not said: " << e.what();
  } catch (const pellard::CStdException& e) {
    // The text has to carry both the state found after the refusal (SIM PUK) and the answer that
    // the module gave to the PIN (ERROR: 16).
    EXPECT_NE(std::string(e.what()).find("SIM PUK"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("ERROR: 16"), std::string::npos) << e.what();
  }
  EXPECT_EQ(TextOf(rig.Read(), L"Authentication"), L"SIM PUK");
}

TEST(CellModemSim, FacilityLockWithAndWithoutThePin) {
  CellRig rig(L"Orvanta|K77RX/UE866-EU");
  const auto args = rig.Arguments(L"Facility Lock");
  ASSERT_EQ(args->GetCount(), 2u);
  EXPECT_EQ(std::wstring(args->GetItem(0)->GetId()), L"Lock");
  EXPECT_EQ(std::wstring(args->GetItem(1)->GetId()), L"PIN");
  struct Case {
    bool on;
    const wchar_t* pin;
    const char* sent;
    const wchar_t* result;
    bool locked;
  };
  // The rows share one module and build on each other, so their order matters. Row one is refused
  // and the SIM stays locked, row two carries the PIN and unlocks it, row three locks it again.
  // Row four then sends the same bytes as row one and gets OK, because the PIN has been given by
  // then.
  const Case cases[] = {
      {false, L"", "AT+CLCK=\"SC\",0", L"ERROR: 11", true},  // the SIM still wants its PIN
      {false, L"1234", "AT+CLCK=\"SC\",0,\"1234\"", L"OK", false},
      {true, L"", "AT+CLCK=\"SC\",1", L"OK", true},
      {false, L"", "AT+CLCK=\"SC\",0", L"OK", false},
  };
  for (const Case& c : cases) {
    const std::size_t mark = rig.Mark();
    const bool refused = std::wstring(c.result) != L"OK";
    try {
      EXPECT_EQ(TextOf(rig.Run(L"Facility Lock", Lock(c.on, c.pin)), L"ReturnValue"), c.result) << c.sent;
      // Reached only when Run returns normally, so a row that expects an error fails here if
      // nothing was thrown.
      EXPECT_FALSE(refused) << c.sent;
    } catch (const pellard::CCommException& e) {
      EXPECT_TRUE(refused) << c.sent;
      EXPECT_EQ(std::wstring(e.GetReply()), c.result);
    }
    Sent sent{c.sent};
    // As with the PIN command, a refused lock is followed by the query for the SIM's state.
    if (refused) sent.push_back("AT+CPIN?");
    EXPECT_EQ(Lines(rig.Since(mark)), sent);
    EXPECT_EQ(rig.Module().Locked(), c.locked) << c.sent;
  }
}

TEST(CellModemSim, MalformedArgumentsAreRefusedAndNothingIsSent) {
  CellRig rig(L"Motorola|H24");
  struct Case {
    const wchar_t* command;
    std::shared_ptr<corvel::IPropertySet> args;
  };
  // The PIN rows cover empty, three and nine characters, a letter, a comma, and a line end that
  // would start ATD112; as a second command. An empty PIN is allowed for Facility Lock, but a set
  // without the PIN property is not, hence the row that has only Lock.
  const Case cases[] = {
      {L"PIN Authentication", Pin(L"")},
      {L"PIN Authentication", Pin(L"123")},
      {L"PIN Authentication", Pin(L"123456789")},
      {L"PIN Authentication", Pin(L"12a4")},
      {L"PIN Authentication", Pin(L"1234\r\nATD112;")},
      {L"PIN Authentication", Pin(L"12,34")},
      {L"PIN Authentication", Set({})},
      {L"Facility Lock", Lock(std::nullopt, L"")},
      {L"Facility Lock", Lock(true, L"\"1234\"")},
      {L"Facility Lock", Set({{L"Lock", pellard::Variant::Bool(true)}})},
      {L"Facility Lock", Pin(L"1234")},
  };
  for (const Case& c : cases) {
    const std::size_t mark = rig.Mark();
    try {
      rig.Run(c.command, c.args);
      ADD_FAILURE() << "accepted";
    } catch (const pellard::CWinException& e) {
      // 87 is the Windows code ERROR_INVALID_PARAMETER.
      EXPECT_EQ(e.GetErrorCode(), 87u);
      EXPECT_EQ(std::string(e.what()).find("1234"), std::string::npos) << e.what();
    }
    // The raw bytes are compared, not split lines, so even an unfinished command would show.
    EXPECT_EQ(rig.Since(mark), "");
  }
}

TEST(CellModemSim, NoPinInAnErrorTextOrAPrintedLine) {
  // The fault refuses the PIN that the module would otherwise accept, so an error is raised while
  // the real PIN is in the command.
  CellRig rig(L"Motorola|G24", {}, ferrox::test::Faults({"error:+CME ERROR: 16@AT+CPIN"}));
  try {
    rig.Run(L"PIN Authentication", Pin(L"1234"));
    ADD_FAILURE() << "a refused PIN reads as done";
  } catch (const pellard::CCommException& e) {
    EXPECT_EQ(std::string(e.what()).find("1234"), std::string::npos) << e.what();
    EXPECT_EQ(e.GetMessage().find(L"1234"), std::wstring::npos);
  }
  // The fault matches AT+CPIN only, so the lock goes through and puts the PIN on the wire in a
  // second kind of command.
  EXPECT_EQ(TextOf(rig.Run(L"Facility Lock", Lock(true, L"1234")), L"ReturnValue"), L"OK");
  std::vector<std::string> printed;
  ferrox::sim::CModemCommandLog log([&](std::string line) { printed.push_back(std::move(line)); });
  log.Add(rig.modem.Wire().Received());
  // Guards the loop against passing for nothing: if the log printed no PIN or lock command, there
  // would be no line in which the PIN could have appeared.
  bool pinLine = false;
  for (const std::string& line : printed) {
    EXPECT_EQ(line.find("1234"), std::string::npos) << line;
    pinLine = pinLine || line.rfind("AT+CPIN=", 0) == 0 || line.rfind("AT+CLCK=", 0) == 0;
  }
  EXPECT_TRUE(pinLine);
}

TEST(CellModemSim, ASilentModuleGivesErrorAfterTenSeconds) {
  CellRig rig(L"Motorola|G24", {}, ferrox::test::Faults({"silence@AT+CPIN"}));
  const std::uint64_t start = pellard::NowMs();
  try {
    rig.Run(L"PIN Authentication", Pin(L"1234"));
    ADD_FAILURE() << "silence reads as done";
  } catch (const pellard::CCommException& e) {
    // Silence is reported as a bare ERROR without a number, unlike a refusal such as ERROR: 16.
    EXPECT_EQ(std::wstring(e.GetReply()), L"ERROR");
  }
  // Only a lower bound is checked: the wait for the reply must have run its full length, and other
  // steps may add to it.
  EXPECT_GE(pellard::NowMs() - start, corvel::CCellModem::kReplyMs);
}

}  // namespace
