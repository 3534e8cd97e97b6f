// The parameter reads of the real drivers against the simulated modules on a pty: the commands
// exactly as sent (the base's check of command mode with the identify command first), and the
// values decoded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellular/cellular_rig.h"

namespace {

using ferrox::test::CellRig;
using ferrox::test::Lines;
using ferrox::test::TextOf;
using Sent = std::vector<std::string>;

TEST(MotorolaRead, TheG24ReadsItsTenValuesAfterTurningEchoOff) {
  CellRig rig(L"Motorola|G24");
  EXPECT_EQ(std::wstring(rig.cell->GetIdentification()), L"G24 OEM Module");
  // Opening the driver leaves echo on. It is the read that turns it off, as the check after the
  // read shows.
  ASSERT_TRUE(rig.Module().Echo());
  // Taken after the rig has opened the driver, so the commands sent while opening are not in the
  // list below.
  const std::size_t mark = rig.Mark();
  const auto set = rig.Read();
  EXPECT_EQ(Lines(rig.Since(mark)), (Sent{"ATI7", "ATE0", "AT+CGMI?", "AT+CGMM?", "AT+CGMR?", "AT+CGSN?", "AT+CIMI?",
                                          "AT+CPIN?", "AT+COPS?", "AT+CREG?", "AT+CSQ", "AT+CGPRS?"}));
  EXPECT_FALSE(rig.Module().Echo());
  // The order matters: the loop compares by index, so the set has to list its values in the order
  // of the queries. The signal is -113 plus twice the first field of "+CSQ", so -73 stands for 20.
  // The operator keeps the quotes of the answer.
  const std::pair<const wchar_t*, const wchar_t*> values[] = {
      {L"Manufacturer", L"Motorola"},
      {L"Model", L"G24"},
      {L"Firmware Version", L"G24_G_0C.11.61R"},
      {L"IMEI", L"351234567890128"},
      {L"IMSI", L"244051234567890"},
      {L"Authentication", L"SIM PIN"},
      {L"Operator", L"\"Orvanta Net\""},
      {L"Security Status", L"Registered, home network"},
      {L"Signal Quality, dBm", L"-73"},
      {L"GPRS", L"EDGE coverage"},
  };
  // Has to stop the test on a mismatch, because the loop takes the items by index up to this
  // count.
  ASSERT_EQ(set->GetCount(), std::size(values));
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(std::wstring(set->GetItem(static_cast<unsigned>(i))->GetId()), values[i].first);
    EXPECT_EQ(TextOf(set, values[i].first), values[i].second) << pellard::ustring(values[i].first).toUtf8();
    EXPECT_EQ(set->GetItem(static_cast<unsigned>(i))->GetAccess(), corvel::CProperty::ACCESS_READ_ONLY);
  }
}

TEST(MotorolaRead, GprsCoverageTexts) {
  // A code the driver does not know, here "x", comes through as it is. Each answer needs a new
  // rig, since the module gets its state when the rig is built.
  for (const auto& [answer, text] : {std::pair{"1", L"GPRS coverage"}, std::pair{"2", L"EDGE coverage"},
                                     std::pair{"0", L"No GPRS coverage"}, std::pair{"x", L"x"}}) {
    CellRig rig(L"Motorola|G24", ferrox::test::CellProfileWith("CGPRS", answer));
    EXPECT_EQ(TextOf(rig.Read(), L"GPRS"), text) << answer;
  }
}

TEST(MotorolaRead, TheC24AsksWithoutQuestionMarks) {
  CellRig rig(L"Motorola|C24");
  EXPECT_EQ(std::wstring(rig.cell->GetIdentification()), L"C24 OEM Module");
  const std::size_t mark = rig.Mark();
  const auto set = rig.Read();
  // Besides the missing question marks, the serial number is asked with "AT+GSN", and there are no
  // queries for the PIN, operator, registration or GPRS.
  EXPECT_EQ(Lines(rig.Since(mark)), (Sent{"ATI7", "ATE0", "AT+CGMI", "AT+CGMM", "AT+CGMR", "AT+GSN", "AT+CIMI", "AT+CSQ"}));
  EXPECT_EQ(TextOf(set, L"MEID/ESN"), L"0xA10000123456AB");
  EXPECT_EQ(TextOf(set, L"Signal Quality, dBm"), L"-73");
}

TEST(CellModemRead, ARefusedEchoOffFailsTheRead) {
  // Unlike an error on a value's query, which only empties that value, a refused "ATE0" ends the
  // whole read with an exception.
  CellRig rig(L"Motorola|H24", {}, ferrox::test::Faults({"error@ATE0"}));
  try {
    rig.Read();
    // Reached only if nothing was thrown; without it a read that went on would pass the test
    // unnoticed.
    FAIL() << "the read went on";
  } catch (const pellard::CCommException& e) {
    EXPECT_EQ(std::wstring(e.GetCommand()), L"ATE0");
    EXPECT_EQ(std::wstring(e.GetDevice()), L"Modem");
  }
}

TEST(WavecomRead, GsmAndCdmaModulesReadTheirRows) {
  {
    CellRig rig(L"Wavecom|Q24/G");
    EXPECT_EQ(std::wstring(rig.cell->GetIdentification()), L"WAVECOM MODEM");
    const std::size_t mark = rig.Mark();
    const auto set = rig.Read();
    // "AT+CGMR" goes out twice: first as the second half of the identify command in the check of
    // command mode, then after "ATE0" for the firmware value.
    EXPECT_EQ(Lines(rig.Since(mark)), (Sent{"ATI0", "AT+CGMR", "ATE0", "AT+CGMI", "AT+CGMM", "AT+WHWV", "AT+CGMR", "AT+CGSN", "AT+CIMI",
                                            "AT+CPIN?", "AT+COPS?", "AT+CREG?", "AT+CSQ"}));
    EXPECT_EQ(TextOf(set, L"Authentication"), L"SIM PIN");
    EXPECT_EQ(TextOf(set, L"Hardware Version"), L"Hardware Version 4.00");
    EXPECT_EQ(TextOf(set, L"Security Status"), L"Registered, home network");
  }
  {
    // This serial answer has two numbers with a comma between them, and only the part before the
    // comma may become the "MEID/ESN" value.
    CellRig rig(L"Wavecom|Q24/C", ferrox::test::CellProfileWith("CGSN", "0xA1000012345678,12345678"));
    const std::size_t mark = rig.Mark();
    const auto set = rig.Read();
    EXPECT_EQ(Lines(rig.Since(mark)),
              (Sent{"ATI0", "AT+CGMR", "ATE0", "AT+WGMI", "AT+WGMM", "AT+WHWV", "AT+CGMR", "AT+CGSN", "AT+WMSN", "AT+CIMI", "AT+CSQ"}));
    EXPECT_EQ(TextOf(set, L"Manufacturer"), L"WAVECOM MODEM");
    EXPECT_EQ(TextOf(set, L"MEID/ESN"), L"0xA1000012345678");
    EXPECT_EQ(TextOf(set, L"Module Serial Number"), L"Serial Number 123456789012345");
  }
  {
    CellRig rig(L"Wavecom|Q26Elite");
    const auto set = rig.Read();
    // With no comma in the answer, the whole text is the value.
    EXPECT_EQ(TextOf(set, L"MEID/ESN"), L"351234567890128");
    EXPECT_EQ(TextOf(set, L"Model"), L"Q26 Elite");
  }
}

TEST(TelitRead, TheUe866ReadsTheStandardRows) {
  CellRig rig(L"Orvanta|K77RX/UE866-EU");
  const std::size_t mark = rig.Mark();
  const auto set = rig.Read();
  // One identify command here, against the Wavecom modules' two. Only the PIN, operator and
  // registration queries carry a question mark.
  EXPECT_EQ(Lines(rig.Since(mark)), (Sent{"ATI4", "ATE0", "AT+CGMI", "AT+CGMM", "AT+CGMR", "AT+CGSN", "AT+CIMI", "AT+CPIN?",
                                          "AT+COPS?", "AT+CREG?", "AT+CSQ"}));
  EXPECT_EQ(TextOf(set, L"Model"), L"UE866-EU");
  EXPECT_EQ(TextOf(set, L"Manufacturer"), L"Telit");
}

}  // namespace
