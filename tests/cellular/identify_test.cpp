// The twelve modules' identify tests and identity sets, the registry rows and where each module
// may be used; and the detector finding every handheld-port module on a pty.
#include <gtest/gtest.h>

#include <string>

#include "cellular/cellular_rig.h"
#include "corvel/IModemDetector.h"
#include "support_sim/detector_run.h"

namespace {

using ferrox::test::CellDriver;

// Two answers back to back, as the two-command identify ("ATI0", then "AT+CGMR") gives them: the
// maker's line and its "OK", then the revision and its "OK". This text and kElite are each put to
// both Q26 drivers below, so what one driver accepts the other has to refuse.
const std::string kQ26Gsm = "\r\nWAVECOM WIRELESS CPU\r\n\r\nOK\r\n\r\nR7.46.0.Q2686H\r\n\r\nOK\r\n";
const std::string kElite = "\r\nWAVECOM MODEM\r\n\r\nOK\r\n\r\nR1.1.Q26ELITE 2009\r\n\r\nOK\r\n";

TEST(CellModemIdentify, OneTableOverTheTwelve) {
  struct Case {
    const wchar_t* id;
    std::string answer;
    // 0 accepts the answer as this model's and 1 refuses it. 2 is for an answer that is not
    // finished: "C24 OEM Module" without its "OK" gives 2, and the same text with the "OK" gives
    // 0.
    int expected;
  };
  // The drivers differ in how much they need. The C24 waits for the final "OK", while the G24 and
  // H24 rows are accepted without even a line end. The HC25 gives 2 until its "REVISION" line and
  // "OK" are there. The Q26/G needs both answers: the first alone gives 2, and an "ERROR" in place
  // of the revision gives 1. A maker's line in lower case is refused.
  const Case cases[] = {
      {L"Motorola|C24", "ATI7\r\r\nC24 OEM Module\r\n", 2},
      {L"Motorola|C24", "ATI7\r\r\nC24 OEM Module\r\n\r\nOK\r\n", 0},
      {L"Motorola|C24", "C24 OEM Module OK\r\n", 1},
      {L"Motorola|G24", "\r\nG24 OEM Module", 0},
      {L"Motorola|H24", "\r\nG24 OEM Module\r\n\r\nOK\r\n", 1},
      {L"Motorola|H24", "\r\nH24 OEM Module", 0},
      {L"Cinterion|HC25", "\r\nCinterion\r\nHC25\r\n", 2},
      {L"Cinterion|HC25", "\r\nCinterion\r\nHC25\r\nREVISION 03.001\r\n\r\nOK\r\n", 0},
      {L"Cinterion|HC25", "\r\nCinterion\r\nHC28\r\nREVISION 02.000\r\n\r\nOK\r\n", 1},
      {L"Cinterion|HC28", "\r\nCinterion\r\nHC28\r\nREVISION 02.000\r\n\r\nOK\r\n", 0},
      {L"Cinterion|PHS8", "\r\nCinterion\r\nPHS8-P\r\nREVISION 03.001\r\n\r\nOK\r\n", 0},
      {L"Orvanta|K77RX/UE866-N3G", "\r\nUE866-N3G\r\n\r\nOK\r\n", 0},
      {L"Orvanta|K77RX/UE866-EU", "\r\nUE866-N3G\r\n\r\nOK\r\n", 1},
      {L"Orvanta|K77RX/UE866-N3G", "\r\nUE866-EU\r\n", 1},
      {L"Orvanta|K77RX/UE866-EU", "\r\nUE866-EU\r\n", 0},
      {L"Wavecom|Q26/G", kQ26Gsm, 0},
      {L"Wavecom|Q26Elite", kQ26Gsm, 1},
      {L"Wavecom|Q26/G", "\r\nWAVECOM MODEM\r\n\r\nOK\r\n", 2},
      {L"Wavecom|Q26/G", "\r\nWAVECOM MODEM\r\n\r\nOK\r\n\r\nERROR\r\n", 1},
      {L"Wavecom|Q26Elite", kElite, 0},
      {L"Wavecom|Q26/G", kElite, 1},  // an Elite is no GSM module
      {L"Wavecom|Q24/C", "\r\nWAVECOM MODEM\r\n\r\nOK\r\n\r\nR3.2.WISMOQ.CDMA\r\n\r\nOK\r\n", 0},
      {L"Wavecom|Q24/G", "\r\nWAVECOM WIRELESS CPU\r\n\r\nOK\r\n\r\nR7.43.0.Q24PL\r\n\r\nOK\r\n", 0},
      {L"Wavecom|Q24/G", "\r\nwavecom modem\r\n\r\nOK\r\n\r\nR7.43.0.Q24PL\r\n\r\nOK\r\n", 1},
  };
  for (const Case& c : cases) {
    // Each row gets a fresh clone, so nothing carries over from one answer to the next. An id the
    // registry does not have throws in CellDriver and ends the test there, rather than showing up
    // as a mismatch.
    EXPECT_EQ(CellDriver(c.id)->CheckIdentification(c.answer), c.expected)
        << pellard::ustring(c.id).toUtf8() << ": " << c.answer;
  }
}

TEST(CellModemIdentify, IdentitySetsAndRecords) {
  const auto c24 = CellDriver(L"Motorola|C24");
  const auto set = c24->CreateIdentityProperties("ATI7\r\r\nC24 OEM Module\r\n\r\nOK\r\n");
  ASSERT_TRUE(set);
  // The four entries are the ones checked next, so the count also proves that the C24 set has no
  // firmware version. The identification text comes without the echoed "ATI7" and the final "OK".
  EXPECT_EQ(set->GetCount(), 4u);
  EXPECT_EQ(ferrox::test::TextOf(set, L"UID"), L"Motorola|C24");
  EXPECT_EQ(ferrox::test::TextOf(set, L"Manufacturer"), L"Motorola");
  EXPECT_EQ(ferrox::test::TextOf(set, L"Model"), L"C24");
  EXPECT_EQ(ferrox::test::TextOf(set, L"Identification"), L"C24 OEM Module");
  // The answer that gives 2 in the table above, unfinished for want of its "OK", yields no set at
  // all rather than a partly filled one.
  EXPECT_FALSE(c24->CreateIdentityProperties("ATI7\r\r\nC24 OEM Module\r\n"));
  const auto hc25 = CellDriver(L"Cinterion|HC25")
                        ->CreateIdentityProperties("\r\nCinterion\r\nHC25\r\nREVISION 03.001\r\n\r\nOK\r\n");
  ASSERT_TRUE(hc25);
  // The firmware version is what follows "REVISION " on the third line, while the identification
  // keeps all three lines with the breaks between them.
  EXPECT_EQ(ferrox::test::TextOf(hc25, L"Firmware Version"), L"03.001");
  EXPECT_EQ(ferrox::test::TextOf(hc25, L"Identification"), L"Cinterion\r\nHC25\r\nREVISION 03.001");
  const auto telit = CellDriver(L"Orvanta|K77RX/UE866-EU");
  // The maker and model can't be had by splitting the id at its bar: this id begins with
  // "Orvanta|K77RX/", yet the driver names "Telit" and "UE866-EU".
  EXPECT_EQ(std::wstring(telit->GetManufacturer()), L"Telit");
  EXPECT_EQ(std::wstring(telit->GetModel()), L"UE866-EU");

  struct Record {
    const wchar_t* id;
    int type;
    // Compared as one whole number with caps.baudRates, so a change to a driver's rates has to be
    // made in its row too.
    std::uint32_t rates;
    std::uint8_t rtsCts;
    // The tabs are part of the driver's text but do not reach the module: the read tests see plain
    // "ATI0" and "AT+CGMR" on the wire. The Q24 rows start with five, the Q26 rows with none, and
    // all four have one before the second command.
    const char* identify;
  };
  const Record records[] = {
      {L"Cinterion|HC25", 1, 131072, 0, "ATI\r\n"},
      {L"Cinterion|HC28", 1, 131072, 0, "ATI\r\n"},
      {L"Cinterion|PHS8", 1, 131072, 1, "ATI\r\n"},
      {L"Motorola|C24", 2, 1468416, 0, "ATI7\r\n"},
      {L"Motorola|G24", 1, 3565568, 0, "ATI7\r\n"},
      {L"Motorola|H24", 1, 3565568, 0, "ATI7\r\n"},
      {L"Wavecom|Q24/G", 1, 3565568, 0, "\t\t\t\t\tATI0\r\n\tAT+CGMR\r\n"},
      {L"Wavecom|Q26/G", 1, 3565568, 0, "ATI0\r\n\tAT+CGMR\r\n"},
      {L"Wavecom|Q24/C", 2, 1468416, 0, "\t\t\t\t\tATI0\r\n\tAT+CGMR\r\n"},
      {L"Wavecom|Q26Elite", 2, 1468416, 0, "ATI0\r\n\tAT+CGMR\r\n"},
      {L"Orvanta|K77RX/UE866-EU", 1, 3565568, 1, "ATI4\r\n"},
      {L"Orvanta|K77RX/UE866-N3G", 1, 3565568, 1, "ATI4\r\n"},
  };
  for (const Record& r : records) {
    const auto cell = CellDriver(r.id);
    const std::string id = pellard::ustring(r.id).toUtf8();
    EXPECT_EQ(std::wstring(cell->GetId()), r.id);
    EXPECT_EQ(cell->GetType(), r.type) << id;
    corvel::CModem::PORT_CAPABILITIES caps;
    cell->GetPortCapabilities(caps);
    EXPECT_EQ(caps.first, 2u) << id;
    EXPECT_EQ(caps.baudRates, r.rates) << id;
    EXPECT_EQ(caps.dataBits, 8u) << id;
    EXPECT_EQ(caps.stopParity, 0x101u) << id;
    EXPECT_EQ(caps.rtsCts, r.rtsCts) << id;
    // Apart from the identify command these fields are the same for all twelve models, so they are
    // checked here and have no column in the table. The pauses of 1100 ms in peer_test.cpp are
    // chosen against these guard times of 1000 ms.
    const auto& info = cell->GetModemInfo();
    EXPECT_EQ(info.identifyCommand, r.identify) << id;
    EXPECT_EQ(info.escapeSequence, "+++");
    EXPECT_EQ(info.exitCommand, "ATO\r\n");
    EXPECT_EQ(info.guardTimeBefore, 1000u);
    EXPECT_EQ(info.guardTimeAfter, 1000u);
    EXPECT_FALSE(info.sameRateSecondary);
  }
}

TEST(CellularSecondaryHosts, WhereEachModuleMayBeUsed) {
  struct Case {
    const wchar_t* id;
    bool secondary;  // CanBeSecondaryOf, else IsSupportedBy
    const wchar_t* of;
    bool expected;
  };
  // The CanBeSecondaryOf rows name another modem by its registry id, the IsSupportedBy rows use
  // plain names such as "EXT". Letter case must not matter: "orvanta|soren2" and "eXt" are
  // accepted, and "ext" is refused for the Q26/G just as "EXT" is for the Q24/G. Modules of one
  // maker can differ: the Q24/G goes with the Sodrin2 but not with "EXT", the Q24/C the other way
  // round.
  const Case cases[] = {
      {L"Motorola|C24", true, L"Orvanta|Soren2", true},
      {L"Motorola|C24", true, L"Satel|SATELLINE-3AS", false},
      {L"Motorola|G24", true, L"Satel|SATELLINE-3AS", true},
      {L"Motorola|G24", true, L"orvanta|soren2", true},
      {L"Motorola|H24", true, L"Satel|SATELLINE-3AS", true},
      {L"Motorola|H24", true, L"Orvanta|Soren2", true},
      {L"Motorola|G24", false, L"EXT", true},
      {L"Orvanta|K77RX/UE866-EU", true, L"Orvanta|Soren2", true},
      {L"Orvanta|K77RX/UE866-N3G", true, L"Orvanta|Tolvan+", true},
      {L"Orvanta|K77RX/UE866-EU", true, L"ArWest|AW401", false},
      {L"Wavecom|Q24/G", true, L"Orvanta|Sodrin2", true},
      {L"Wavecom|Q26/G", true, L"Orvanta|Sodrin2", true},
      {L"Wavecom|Q24/G", false, L"EXT", false},
      {L"Wavecom|Q26/G", false, L"ext", false},
      {L"Wavecom|Q24/C", true, L"Orvanta|Sodrin2", false},
      {L"Wavecom|Q24/C", false, L"eXt", true},
      {L"Wavecom|Q26Elite", false, L"ARVEX_Q4", false},
      {L"Cinterion|PHS8", false, L"ARVEX_Q4", true},
      {L"Cinterion|PHS8", false, L"PLS3", true},
      {L"Cinterion|PHS8", false, L"EXT", false},
      {L"Cinterion|HC25", false, L"EXT", true},
      {L"Cinterion|HC28", false, L"ARVEX_Q4", false},
      {L"Cinterion|HC25", true, L"Orvanta|Soren2", false},
  };
  for (const Case& c : cases) {
    const auto cell = CellDriver(c.id);
    const bool got = c.secondary ? cell->CanBeSecondaryOf(c.of) : cell->IsSupportedBy(c.of, true);
    EXPECT_EQ(got, c.expected) << pellard::ustring(c.id).toUtf8() << " / " << pellard::ustring(c.of).toUtf8();
  }
}

// The detector on the handheld's own port: every "EXT" module in its place, each distinct
// identify command sent once per escape group.
TEST(CellModemDetect, FindsEveryHandheldModuleOnAPty) {
  for (const wchar_t* id : {L"Motorola|G24", L"Motorola|C24", L"Cinterion|HC25", L"Wavecom|Q26Elite",
                            L"Orvanta|K77RX/UE866-N3G"}) {
    // The last argument leaves the driver closed, so the detector is the first to talk to the
    // module and has to bring it into command mode itself.
    ferrox::test::CellRig rig(id, {}, {}, false);
    auto detector = corvel::IModemDetector::CreateInstance(rig.port, 0, nullptr);
    ferrox::test::RunDetector(detector, pellard::INFINITE,
                              [&](const std::function<void()>& f) { rig.clock->Idle(f); });
    const auto result = detector->GetResults();
    ASSERT_TRUE(result->GetDeviceInfo()) << pellard::ustring(id).toUtf8();
    EXPECT_EQ(ferrox::test::TextOf(result->GetDeviceInfo(), L"UID"), id);
    const std::string sent = rig.modem.Wire().Received();
    // The last "+++" starts the last escape group. Commands sent before it belong to earlier
    // groups, where the same identify command may rightly have gone out already, so counting over
    // the whole of sent would be too strict.
    const std::size_t group = sent.rfind("+++");
    ASSERT_NE(group, std::string::npos);
    const std::string last = sent.substr(group);
    for (const char* command : {"ATI7\r\n", "ATI4\r\n", "ATI\r\n"}) {
      // None is fine as well as one, since the group need not get as far as every command. The
      // line end in each text keeps the counts apart: "ATI\r\n" is not found inside "ATI7\r\n".
      EXPECT_LE(ferrox::test::Count(last, command), 1u) << command << " in " << last;
    }
  }
}

}  // namespace
