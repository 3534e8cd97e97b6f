// The AT engine: decoding of the cellular values, the header and unsolicited-line removal, the
// reply stripping and the multi-command split; and the engine against the simulated module on a
// pty (an error or silence empties a value and the read goes on, unsolicited lines are dropped).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellular/cellular_rig.h"
#include "pellard/clock.h"
#include "sendrel/cellular/cellmodem.h"

namespace {

using corvel::CCellModem;
using ferrox::test::CellRig;
using ferrox::test::TextOf;

enum class Kind { Plain, Signal, Registration, Operator };

TEST(CellModemEngine, DecodesAnswersAsOneTable) {
  struct Case {
    const wchar_t* command;
    const wchar_t* reply;  // what the stream gave before "OK\r\n"
    Kind kind;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"AT+CSQ", L"\r\n+CSQ: 99,99\r\n\r\n", Kind::Signal, L"Not known or not detectable"},
      {L"AT+CSQ", L"\r\n+CSQ: 31,99\r\n\r\n", Kind::Signal, L"-51"},
      {L"AT+CSQ", L"\r\n+CSQ: 0,0\r\n\r\n", Kind::Signal, L"-113"},
      {L"AT+CSQ", L"\r\n+CSQ: 15,0\r\n\r\n", Kind::Signal, L"-83"},
      {L"AT+CSQ", L"\r\n+CSQ: 15\r\n\r\n", Kind::Signal, L"15"},
      {L"AT+CREG?", L"\r\n+CREG: 0,5\r\n\r\n", Kind::Registration, L"Registered, roaming"},
      {L"AT+CREG?", L"\r\n+CREG: 2,1,\"00C3\",\"A1B2\"\r\n\r\n", Kind::Registration, L"Registered, home network"},
      {L"AT+CREG?", L"\r\n+CREG: 0,7\r\n\r\n", Kind::Registration, L"7"},
      {L"AT+CREG?", L"\r\n+CREG: 0,3\r\n\r\n", Kind::Registration, L"Registration denied"},
      {L"AT+COPS?", L"\r\n+COPS: 0\r\n\r\n", Kind::Operator, L""},
      {L"AT+COPS?", L"\r\n+COPS: 0,0,\"A+B Mobile\"\r\n\r\n", Kind::Operator, L"\"A+B Mobile\""},
      {L"AT+COPS?", L"\r\n+COPS: 0,,\"Net\"\r\n\r\n", Kind::Operator, L"\"Net\""},
      // An unsolicited report between the header line and the "OK" goes; one before it too.
      {L"AT+CGMI?", L"\r\n+CGMI: Motorola\r\n+CREG: 1\r\n\r\n", Kind::Plain, L"Motorola"},
      {L"AT+CGMI", L"\r\n^SYSSTART\r\n+CGMI: Cinterion\r\n\r\n", Kind::Plain, L"Cinterion"},
      {L"AT+CGMM", L"\r\n+cgmm: G24\r\nRING\r\n\r\n", Kind::Plain, L"G24\r\nRING"},
      {L"AT^SCFG=\"Radio/Band\"", L"\r\n^SCFG: \"Radio/Band\",\"3\"\r\n\r\n", Kind::Plain, L"\"Radio/Band\",\"3\""},
      {L"ATI", L"\r\nCinterion\r\n+HC25\r\n", Kind::Plain, L"Cinterion"},
      // A module whose echo is on gives the query back before its answer.
      {L"AT+CPIN?", L"AT+CPIN?\r\r\n+CPIN: SIM PUK\r\n\r\n", Kind::Plain, L"SIM PUK"},
      {L"AT+CREG?", L"at+creg?\r\n+CREG: 0,5\r\n\r\n", Kind::Registration, L"Registered, roaming"},
  };
  for (const Case& c : cases) {
    const pellard::ustring clean = CCellModem::CleanReply(c.command, pellard::ustring(c.reply));
    pellard::ustring value = clean;
    if (c.kind == Kind::Signal) value = corvel::CSignalQuality::Decode(clean);
    if (c.kind == Kind::Registration) value = corvel::CStatus::Decode(clean);
    if (c.kind == Kind::Operator) value = corvel::COperator::Decode(clean);
    EXPECT_EQ(std::wstring(value), c.expected) << pellard::ustring(c.reply).toUtf8();
  }
}

TEST(CellModemEngine, StripsTheEchoAndSplitsMultiCommandAnswers) {
  const auto c24 = ferrox::test::CellDriver(L"Motorola|C24");
  EXPECT_EQ(std::wstring(c24->StripReply(L"ATI7\r\r\nC24 OEM Module\r\n\r\nOK\r\n", nullptr)), L"C24 OEM Module");
  // The Q24's identify command begins with pauses that are never sent, so never echoed.
  const auto q24 = ferrox::test::CellDriver(L"Wavecom|Q24/G");
  EXPECT_EQ(std::wstring(q24->StripReply(L"ATI0\r\r\nWAVECOM MODEM\r\n\r\nOK\r\nAT+CGMR\r\r\nR7\r\n\r\nOK\r\n", nullptr)),
            L"WAVECOM MODEM");
  std::vector<CCellModem::ReplyItem> items;
  CCellModem::SplitReplies(L"A\r\nOK\r\nB\r\nERROR\r\nC", items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].error, 0);
  EXPECT_EQ(std::wstring(items[0].text), L"A");
  EXPECT_EQ(items[1].error, 1);
  EXPECT_EQ(std::wstring(items[1].text), L"B");
  CCellModem::SplitReplies(L"", items);
  EXPECT_TRUE(items.empty());
}

TEST(CellModemEngine, AnErrorOrSilenceEmptiesTheValueAndTheReadGoesOn) {
  CellRig rig(L"Motorola|G24", {}, ferrox::test::Faults({"silence@AT+CIMI", "error@AT+CGSN", "error:+CME ERROR: 10@AT+COPS"}));
  const std::uint64_t before = pellard::NowMs();
  const auto set = rig.Read();
  EXPECT_GE(pellard::NowMs() - before, corvel::CCellModem::kReplyMs);
  EXPECT_EQ(TextOf(set, L"IMSI"), L"");
  EXPECT_EQ(TextOf(set, L"IMEI"), L"");
  EXPECT_EQ(TextOf(set, L"Operator"), L"");
  EXPECT_EQ(TextOf(set, L"Authentication"), L"SIM PIN");
  EXPECT_EQ(TextOf(set, L"Security Status"), L"Registered, home network");
  EXPECT_EQ(TextOf(set, L"GPRS"), L"EDGE coverage");
}

TEST(CellModemEngine, AnUnsolicitedLineFromTheModuleIsDropped) {
  const std::string state =
      ferrox::test::CellProfile().replace(ferrox::test::CellProfile().find("\"unsolicited\": {}"), 17,
                                          "\"unsolicited\": {\"AT+CGMI\": \"+CREG: 1\", \"AT+CSQ\": \"RING\"}");
  CellRig rig(L"Motorola|G24", state);
  const auto set = rig.Read();
  EXPECT_EQ(TextOf(set, L"Manufacturer"), L"Motorola");
  // "RING" starts with neither "+" nor "^": the engine keeps it, behind the field the signal reads.
  EXPECT_EQ(TextOf(set, L"Signal Quality, dBm"), L"-73");
}

}  // namespace
