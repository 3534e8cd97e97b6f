// The Bluetooth LE engine against the simulated module behind a simulated receiver, through the
// bytes: the session on both kinds of receiver and what it gives back, the reply rules, the escape,
// and a module that never answers.
#include <gtest/gtest.h>

#include "module_fixture.h"
#include "pellard/exception.h"
#include "support_sim/modem_rig.h"
#include "tessanlib/bluetooth/BluetoothSmartEngine.h"

namespace tessanlib::testing {
namespace {

using bluetooth::CBluetoothSmartEngine;
using bluetooth::ModuleSetting;

struct HostCase {
  const char* name;
  bool arvexQ7;
  corvel::zqv::EDev port;
};

const HostCase kHosts[] = {
    {"ArvexQ7", true, corvel::zqv::DEV_BLE_A},
    {"Plc6", false, corvel::zqv::DEV_SER_D},
};

class BleEngineHosts : public BluetoothModuleTest, public ::testing::WithParamInterface<HostCase> {};

TEST_P(BleEngineHosts, OpensTheModuleAndGivesTheReceiverBackAsItWas) {
  const HostCase& c = GetParam();
  Ble(c.arvexQ7);
  // Held by pointer so that the engine can be destroyed within the test and the receiver looked at
  // once more afterwards.
  auto engine = std::make_unique<CBluetoothSmartEngine>(rig->receiver);
  std::vector<ModuleSetting> settings;
  EXPECT_EQ(engine->GetModulePort(), c.port);
  engine->Open();
  EXPECT_TRUE(rig->receiver->IsSuspended());
  EXPECT_TRUE(rig->ble->Wire().InCommandMode());
  engine->GetSettings(settings);
  ASSERT_EQ(settings.size(), 4u);
  EXPECT_EQ(settings[0], (ModuleSetting{L"FNAME", L"Orvanta BLE"}));
  EXPECT_TRUE(engine->Close());
  EXPECT_FALSE(rig->receiver->IsSuspended());
  EXPECT_FALSE(rig->ble->Wire().InCommandMode()) << "ATO took it back to data mode";
  ExpectTerminalRestored();
  // The comparison starts from the settings taken before the session. An Arvex Q7 must match them
  // in full; on the other receiver the first two are replaced, which is why the fixture's plain
  // check of the port does not fit here.
  std::vector<std::wstring> expected = moduleBefore;
  if (!c.arvexQ7) {
    // The module's own rate and flow control stay on that receiver.
    expected[0] = L"115200";
    expected[1] = L"on";
  }
  EXPECT_EQ(PortSettings(*rig, modulePort), expected);
  engine.reset();
  EXPECT_FALSE(rig->receiver->IsSuspended());
}

INSTANTIATE_TEST_SUITE_P(Receivers, BleEngineHosts, ::testing::ValuesIn(kHosts),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReplyCase {
  const char* name;
  std::string answer;  // the module's answer to "BT X"
  bool quiet;
  const wchar_t* reply;
  bool fullTime;  // the call waited its whole time-out
  bool raises;
  bool split = true;  // the answer arrives a byte at a time
};

// OK on a line of its own ends the reply; the text before it is kept with its line break and
// "later" is left out. An error raises only in a call that is not quiet. A quiet call neither
// raises nor stops at it but waits out its time, then returns what came without the last line
// break.
const ReplyCase kReplies[] = {
    {"OkEndsTheReply", "line one\r\nOK\r\nlater\r\n", false, L"line one\r\n", false, false},
    // In one piece: an error line that came alone would already have raised.
    {"ErrorBeforeOkIsSuccess", "ERROR=busy\r\nOK\r\n", false, L"ERROR=busy\r\n", false, false, false},
    {"ErrorRaises", "ERROR=busy\r\n", false, L"", false, true},
    {"QuietErrorWaitsItsTime", "ERROR=busy\r\n", true, L"ERROR=busy", true, false},
    {"QuietSilenceWaitsItsTime", "", true, L"", true, false},
};

class BleEngineReplies : public BluetoothModuleTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(BleEngineReplies, FollowTheReplyRules) {
  const ReplyCase& c = GetParam();
  ferrox::sim::BleModuleState state;
  state.answers["BT X"] = c.answer;
  state.trickleMs = c.split ? 1 : 0;
  Ble(false, state);
  CBluetoothSmartEngine engine(rig->receiver);
  engine.Open();
  pellard::ustring reply;
  const std::uint64_t start = pellard::NowMs();
  if (c.raises) {
    try {
      engine.SendCommand(L"BT X\r\n", reply, c.quiet, 5000);
      ADD_FAILURE() << "no error";
    } catch (const pellard::CCommException& e) {
      EXPECT_EQ(e.GetReply(), L"ERROR=busy");
      EXPECT_EQ(e.GetDevice(), L"BLE");
    }
  } else {
    engine.SendCommand(L"BT X\r\n", reply, c.quiet, 5000);
    EXPECT_EQ(reply, c.reply);
  }
  // Compares two truths, so it works both ways: a case with fullTime must last at least the 5000
  // ms, and the others, the raising one included, must return sooner.
  EXPECT_EQ(pellard::NowMs() - start >= 5000, c.fullTime);
  engine.Close();
}

INSTANTIATE_TEST_SUITE_P(Replies, BleEngineReplies, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BluetoothModuleTest, TheKeepAliveSendsNoEscapeWhileTheModuleAnswersInAnyCase) {
  ferrox::sim::BleModuleState state;
  // In small letters and with quotes, the answer must still be recognised as the module's.
  state.pid = "\"ble\"";
  Ble(true, state);
  CBluetoothSmartEngine engine(rig->receiver);
  engine.Open();
  // Opening may send escapes of its own, so they are counted first and only a further one fails
  // the test.
  const std::size_t escapes = ferrox::test::Count(rig->ble->Wire().Received(), "+++");
  EXPECT_TRUE(engine.EnterCommandMode(false));
  EXPECT_EQ(ferrox::test::Count(rig->ble->Wire().Received(), "+++"), escapes);
  engine.Close();
}

TEST_F(BluetoothModuleTest, ClosingANeverOpenedEngineSendsNothing) {
  Ble(true);
  const std::size_t commands = rig->Commands().size();
  {
    CBluetoothSmartEngine engine(rig->receiver);
    // The constructor already talks to the receiver, so the count for Close starts after it.
    const std::size_t asked = rig->Commands().size();  // its model
    EXPECT_TRUE(engine.Close());
    EXPECT_EQ(rig->Commands().size(), asked);
  }
  EXPECT_GE(rig->Commands().size(), commands);
  // The engine is gone by now, so this covers its destructor as well as Close: the module got not
  // a single byte.
  EXPECT_TRUE(rig->ble->Wire().Received().empty());
}

TEST_F(BluetoothModuleTest, AModuleThatNeverAnswersIsNotAvailableAndTheReceiverComesBack) {
  ferrox::sim::BleModuleState state;
  state.inBootLoader = true;  // takes every byte, answers none
  Ble(true, state);
  CBluetoothSmartEngine engine(rig->receiver);
  try {
    engine.Open();
    ADD_FAILURE() << "opened";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 55u);
  }
  EXPECT_EQ(ferrox::test::Count(rig->ble->Wire().Received(), "ATI PID\r\n"), 10u) << "five tries of two passes";
  // Nothing has closed the engine and it is still alive, so a failed Open has to give the receiver
  // and both ports back itself.
  EXPECT_FALSE(rig->receiver->IsSuspended());
  ExpectTerminalRestored();
  ExpectModulePortRestored();
}

TEST_F(BluetoothModuleTest, AReceiverWithoutAModuleHasNoEngine) {
  Classic();  // a "WQ4": a classic module only
  try {
    CBluetoothSmartEngine engine(rig->receiver);
    ADD_FAILURE() << "made";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 50u);
  }
}

TEST(BleEngineListing, KeyValueLinesInTheirOrder) {
  std::vector<ModuleSetting> out;
  // Each line is cut at its first "=", so "A=b=c" gives "A" and "b=c". Spaces around the "=" and
  // the quotes go, the zeros of "0042" stay, lines without a pair are skipped, and the last line
  // needs no line break.
  CBluetoothSmartEngine::ParseReply(L"FNAME  =  \"My Unit\"\r\n\r\nno pair here\r\nPIN=\"0042\"\r\nA=b=c", out);
  EXPECT_EQ(out, (std::vector<ModuleSetting>{{L"FNAME", L"My Unit"}, {L"PIN", L"0042"}, {L"A", L"b=c"}}));
}

TEST_F(BluetoothModuleTest, NamesThatWouldEndTheCommandAreRefusedUnsent) {
  Ble(true);
  CBluetoothSmartEngine engine(rig->receiver);
  engine.Open();
  const std::string before = rig->ble->Wire().Received();
  // A line break would end the command and make "BOOT INIT" one of its own; the quote and the
  // comma are refused with the same error.
  for (const wchar_t* name : {L"a\"b", L"a\r\nBOOT INIT", L"x,y"}) {
    try {
      engine.SetFriendlyName(name);
      ADD_FAILURE() << "sent";
    } catch (const pellard::CWinException& e) {
      EXPECT_EQ(e.GetErrorCode(), 87u);
    }
  }
  // All bytes received are compared, so not even the start of a command may have gone out.
  EXPECT_EQ(rig->ble->Wire().Received(), before);
  EXPECT_EQ(rig->ble->GetState().name, "Orvanta BLE");
  engine.Close();
}

}  // namespace
}  // namespace tessanlib::testing
