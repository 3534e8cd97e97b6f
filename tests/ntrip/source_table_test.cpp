// The caster's source table as the "Source Table" dialog lists it, and the input mode a stream's
// format asks of the receiver's data port.
#include <gtest/gtest.h>

#include "support/data_folder.h"
#include "tessanlib/format.h"
#include "tessanlib/ntrip/NtripSourceTable.h"
#include "support/source_dirs.h"

namespace tessanlib::ntrip {
namespace {

using pellard::ustring;
namespace IMode = corvel::zqv::IMode;

class SourceTable : public ::testing::Test {
 protected:
  ferrox::test::DataFolder data{ferrox::test::ShippedDataDir()};
};

// Expected angles come from Angle2String itself rather than from literals, so the cases for
// columns 8 and 9 check that the renderer treats one as latitude and the other as longitude, not
// how an angle is spelled.
ustring Minutes(double degrees, bool latitude) {
  ustring out;
  Angle2String(degrees, latitude, out, true);
  return out;
}

TEST_F(SourceTable, OnlyStreamRecordsMakeRowsInTableOrder) {
  // The tag STR is not stored, so index 0 is the mountpoint and a complete record fills indexes 0
  // to 17. A line with the tag alone gives no row, while one with only a few fields still does.
  const auto rows = ParseSourceTable(
      L"CAS;caster.example.org;2101;X;Y;0;DEU;50.1;8.7;http://x\r\n"
      L"  STR;MP1;Frankfurt;RTCM 3.2;1004(1);2;GPS+GLO;NET;DEU;50.09;8.66;0;0;gen;none;B;N;9600;misc  \r\n"
      L"NET;N1;op;B;N;;;;\r\n"
      L"STR\r\n"
      L"nonsense without separators\r\n"
      L"STR;SHORT;id\r\n"
      L"ENDSOURCETABLE\r\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], L"MP1");
  EXPECT_EQ(rows[0].size(), kSourceTableColumnCount);
  EXPECT_EQ(rows[0][17], L"misc") << "the line's blanks are stripped";
  EXPECT_EQ(rows[1], (SourceTableRow{L"SHORT", L"id"})) << "a short record fills what it has";
}

TEST_F(SourceTable, FieldsPastTheLastColumnAreDroppedAndEmptyFieldsKeepTheirPlace) {
  // Counted from MP as index 0, "last" already falls beyond index 17, so it is dropped together
  // with "extra" and "more", and index 17 stays empty.
  const auto rows = ParseSourceTable(L"STR;MP;;RTCM 3;;;;;;;;;;;;;;;;last;extra;more");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].size(), kSourceTableColumnCount);
  EXPECT_EQ(rows[0][2], L"RTCM 3");
  // The parser stores fields as they are shown, not as received: column 4 has already gone through
  // the same rendering as in FieldsAreShownReadably.
  EXPECT_EQ(rows[0][4], L"No") << "an empty carrier reads as 0";
  EXPECT_EQ(rows[0][17], L"");
}

TEST_F(SourceTable, FieldsAreShownReadably) {
  struct Case {
    std::size_t column;
    const wchar_t* field;
    ustring shown;
  };
  // What an empty or odd field becomes depends on the column. Empty reads as "No" in column 4 but
  // stays empty in 8, 10 and 14. Column 14 shows any other letter tried here as "None". Column 15
  // goes by number: 2 and -1e300 are not zero and give "Yes", while "Y" is no number and gives
  // "No".
  const Case cases[] = {
      {4, L"", L"No"},
      {4, L"1", L"L1"},
      {4, L"2", L"L1+L2"},
      {4, L"3", L"3"},
      {4, L"1e300", L"1e300"},  // beyond every integer: no carrier code, shown as received
      {7, L"DEU", L"Germany"},
      {7, L"XYZ", L"XYZ"},
      {8, L"50.09", Minutes(50.09, true)},
      {8, L"", L""},
      {9, L"8.66", Minutes(8.66, false)},
      {9, L"-8.66", Minutes(-8.66, false)},
      {10, L"1", L"Yes"},
      {10, L"0", L"No"},
      {10, L"", L""},
      {11, L"1", L"Network"},
      {11, L"0", L"Single Base"},
      {14, L"B", L"Basic"},
      {14, L"D", L"Digest"},
      {14, L"N", L"None"},
      {14, L"X", L"None"},
      {14, L"", L""},
      {15, L"Y", L"No"},
      {15, L"2", L"Yes"},
      {15, L"-1e300", L"Yes"},
      {2, L"CMR+", L"CMR+"},
      {16, L"9600", L"9600"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RenderSourceTableField(c.column, c.field), c.shown) << c.column << " " << ustring(c.field).toUtf8();
  }
  // The angle cases compare two results of the same function and would also agree if both were
  // empty; this makes sure there is a real latitude text with its N.
  EXPECT_NE(Minutes(50.09, true).find(L'N'), ustring::npos);
}

TEST(StreamInputMode, TheFormatChoosesAndOnlyRtcm3AsksTheFirmware) {
  struct Case {
    const wchar_t* mountpoint;
    const wchar_t* identifier;
    const wchar_t* format;
    corvel::zqv::FW_VERSION firmware;
    std::optional<IMode::EIMode> mode;
    bool asks;
  };
  const corvel::zqv::FW_VERSION v54{5, 4, 1, 0};
  const corvel::zqv::FW_VERSION v55{5, 5, 0, 0};
  // The mode cryp needs three things at once: an RTCM 3 format, firmware 5.5 and the name, in the
  // mountpoint or the identifier and in either case. A plus sign in either text turns it back to
  // rtcm3, as LUMENTA+1 and id+ show. The same LUMENTA_1 under 5.4.1 also stays rtcm3.
  const Case cases[] = {
      {L"MP", L"id", L"CMR+", v55, IMode::cmr, false},
      {L"MP", L"id", L"cmr", v55, IMode::cmr, false},
      {L"MP", L"id", L"RTCM 2.3", v55, IMode::rtcm, false},
      {L"MP", L"id", L"RTCM2", v55, IMode::rtcm, false},
      {L"MP", L"id", L"RTCM 3.2", v54, IMode::rtcm3, true},
      {L"LUMENTA_1", L"id", L"RTCM 3.2", v54, IMode::rtcm3, true},
      {L"MP", L"lumenta net", L"RTCM 3.2", v55, IMode::cryp, true},
      {L"LUMENTA_1", L"id", L"rtcm3", v55, IMode::cryp, true},
      {L"LUMENTA+1", L"id", L"RTCM 3.2", v55, IMode::rtcm3, true},
      {L"LUMENTA_1", L"id+", L"RTCM 3.2", v55, IMode::rtcm3, true},
      {L"MP", L"id", L"RTCM 3.2", v55, IMode::rtcm3, true},
      {L"MP", L"id", L"RAW", v55, std::nullopt, false},
  };
  for (const Case& c : cases) {
    // Set afresh for each case; the callback raises it, which shows whether the firmware was
    // needed for the decision.
    bool asked = false;
    const auto mode = InputModeForStream(c.mountpoint, c.identifier, c.format, [&] {
      asked = true;
      return c.firmware;
    });
    EXPECT_EQ(mode, c.mode) << ustring(c.mountpoint).toUtf8() << " " << ustring(c.format).toUtf8();
    EXPECT_EQ(asked, c.asks) << ustring(c.format).toUtf8();
  }
}

}  // namespace
}  // namespace tessanlib::ntrip
