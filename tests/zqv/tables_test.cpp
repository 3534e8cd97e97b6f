/*
 * Checks the value tables and the enum wrappers that turn receiver codes into command text and
 * display names, and back. A table finds its rows by value or by path, and the first row wins when
 * either repeats. Port functions and wrappers do the same work for single codes, each with a set
 * result for codes or texts they do not know. Display names may pass through a translator that the
 * whole program shares, so the test that fills it also clears it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "pellard/translator.h"
#include "rcvlib/zqv/enums.h"
#include "rcvlib/zqv/tables.h"

namespace {

using namespace corvel::zqv;

// The two lookups are separate. Row {1, b} is hidden by value but found by path, and row {2, a} is
// hidden by path but found by value.
TEST(ValueTable, RepeatedValueOrPathKeepsTheFirstRow) {
  const ValueRow rows[] = {{1, L"a", L"first"}, {1, L"b", L"second"}, {2, L"a", L"third"}};
  const CValueTable t(rows, PathOrder::Exact);
  ASSERT_NE(t.FindByValue(1), nullptr);
  EXPECT_EQ(t.FindByValue(1)->name, L"first");
  EXPECT_EQ(t.FindByPath(L"a")->name, L"first");
  EXPECT_EQ(t.FindByPath(L"b")->name, L"second");
  EXPECT_EQ(t.FindByValue(2)->name, L"third");
  EXPECT_EQ(t.FindByValue(3), nullptr);
  EXPECT_EQ(t.FindByPath(L"A"), nullptr);
  // Hidden rows still count and stay in the list.
  EXPECT_EQ(t.Size(), 3u);
}

TEST(ValueTable, AssignReplacesRowsAndIndexes) {
  CValueTable t;
  // A table without rows answers with null, so a lookup before the first Assign is allowed.
  EXPECT_EQ(t.FindByValue(0), nullptr);
  const VALUE_ENTRY rows[] = {{5, L"x", L""}, {6, L"y", L"Y"}};
  t.Assign(rows, rows + 2);
  EXPECT_EQ(t.FindByPath(L"y")->value, 6);
  // Assigning again with one row must also drop the old index entries, or the lookup of y would
  // point at a row that is gone.
  t.Assign(rows, rows + 1);
  EXPECT_EQ(t.FindByPath(L"y"), nullptr);
  // A row with an empty name shows its path.
  EXPECT_EQ(t.FindByValue(5)->DisplayText(), L"x");
}

TEST(PortTable, PathsWithOrWithoutLeadingSlashes) {
  for (const wchar_t* p : {L"dev/ser/a", L"/dev/ser/a", L"//dev/ser/a"}) {
    ASSERT_NE(PortTable.FindByPath(p), nullptr) << p;
    EXPECT_EQ(PortTable.FindByPath(p)->value, DEV_SER_A);
  }
  EXPECT_EQ(PortTable.FindByPath(L"dev/ser/A"), nullptr);
  EXPECT_EQ(DriveStateTable.FindByPath(L"used")->value, 1);
  // Ignoring a leading slash belongs to device paths. In a table of plain words the slash makes
  // the text a different one.
  EXPECT_EQ(DriveStateTable.FindByPath(L"/used"), nullptr);
  EXPECT_EQ(ComSlotTable.FindByPath(L"/com/c")->value, 2);
}

TEST(PortTable, NamesPathsAndLookups) {
  EXPECT_EQ(PortIdToText(DEV_SER_A), L"Serial A");
  EXPECT_EQ(PortIdToText(static_cast<EDev>(300)), L"dev/tcp/a");  // no display name: the path
  // A port's text is its name, then its path if it has no name, then empty if the code is unknown.
  EXPECT_EQ(PortIdToText(static_cast<EDev>(12345)), L"");
  EXPECT_EQ(DevToName(DEV_NULL), L"Null");
  EXPECT_EQ(DevToName(CUR_TERM), L"Current");
  EXPECT_EQ(DevToPath(DEV_MODEM_A), L"dev/modem/a");
  EXPECT_EQ(DevToPath(DEV_THIS), L"");
  EXPECT_EQ(DevToPath(static_cast<EDev>(99)), L"");
  EXPECT_EQ(MakeDevFromPath(L"cur/file/z"), CUR_FILE_Z);
  EXPECT_EQ(MakeDevFromPath(L"/dev/tcp/z"), DEV_TCP_Z);
  EXPECT_EQ(MakeDevFromPath(L"dev/ntrip/9"), 1058);
  // An unknown path or number gives DEV_NULL, which is also a real entry with the name Null.
  EXPECT_EQ(MakeDevFromPath(L"dev/nothing"), DEV_NULL);
  EXPECT_EQ(MakeDev(101), DEV_SER_B);
  EXPECT_EQ(MakeDev(99), DEV_NULL);
  EXPECT_EQ(DevToName(static_cast<EDev>(1051)), L"Ntrip 2");
  EXPECT_EQ(DevToName(static_cast<EDev>(1201)), L"File B");
}

// A one-line row with a typo (a repeated value or path) would shadow another row silently.
TEST(ValueTables, EveryRowIsReachableByValueAndByPath) {
  // The list is kept by hand, so a new table is checked only once it is added here.
  const CValueTableHandle* tables[] = {
      &PortTable,        &ComSlotTable,        &ModemTable,       &RinexVersionTable, &FtpPushLoggingTable,
      &OffOnExportTable, &DriveStateTable,     &DriveLetterTable, &DriveBlockTable,   &CorrectionSourceTable,
      &DynamicsTable,    &ProcessingModeTable, &IpVersionTable,   &MultipathTable};
  for (const CValueTableHandle* t : tables) {
    ASSERT_FALSE(t->Rows().empty());
    for (const VALUE_ENTRY& row : t->Rows()) {
      // Addresses are compared, not contents: a lookup that lands on an equal but different row
      // has to fail as well.
      EXPECT_EQ(t->FindByValue(row.value), &row) << row.path.toUtf8();
      EXPECT_EQ(t->FindByPath(row.path), &row) << row.path.toUtf8();
    }
  }
}

TEST(ValueTables, PlainTablesIgnoreLetterCase) {
  EXPECT_EQ(CorrectionSourceTable.FindByText(L"Meridon")->value, 1);
  EXPECT_EQ(IpVersionTable.FindByText(L"ipv6")->value, 2);
  EXPECT_EQ(DynamicsTable.FindByValue(1)->path, L"static");
  std::vector<int> order;
  for (const VALUE_ENTRY& r : DynamicsTable.Rows()) order.push_back(r.value);
  // Rows stay in the order they were declared, which here is not the order of their values.
  EXPECT_EQ(order, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(DriveBlockTable.FindByValue(0)->DisplayText(), L"Current");
  EXPECT_EQ(RinexVersionTable.FindByText(L"3.05")->value, 9);
}

TEST(EnumWrapper, FromStringIsExactWithFallback) {
  EXPECT_EQ(CBaudRateWrapper(L"9600").Get(), BAUD_9600);
  EXPECT_EQ(CBaudRateWrapper(L"921600").Get(), BAUD_921600);
  // Texts are matched as they stand: a trailing space or other letter case is enough to get the
  // fallback value.
  EXPECT_EQ(CBaudRateWrapper(L"9600 ").Get(), BAUD_115200);
  EXPECT_EQ(CBaudRateWrapper(L"").Get(), BAUD_115200);
  EXPECT_EQ(CInputModeWrapper(L"rtcm3").Get(), IMode::rtcm3);
  EXPECT_EQ(CInputModeWrapper(L"RTCM3").Get(), IMode::none);
  EXPECT_EQ(CByteSizeWrapper(L"7").Get(), BYTESIZE_7);
  EXPECT_EQ(CStopBitsWrapper(L"2").Get(), STOPBITS_2);
  EXPECT_EQ(CParityWrapper(L"E").Get(), PARITY_EVEN);
  // The fallback comes from the template argument, so it can differ from the 115200 of the usual
  // baud rate wrapper.
  CReceiverEnumWrapper<EBaudRate, BAUD_9600> odd(L"nonsense");
  EXPECT_EQ(odd.Get(), BAUD_9600);
}

TEST(EnumWrapper, ToStringWritesFallbackTextOutsideTheEnum) {
  EXPECT_EQ(CBaudRateWrapper(BAUD_300).ToString(), L"300");
  EXPECT_EQ(CBaudRateWrapper(static_cast<EBaudRate>(99)).ToString(), L"115200");
  EXPECT_EQ(CInputModeWrapper(static_cast<IMode::EIMode>(42)).ToString(), L"none");
  EXPECT_EQ(CAIMModeWrapper(AIMMode::nsecho).ToString(), L"nsecho");
  EXPECT_EQ(CAIMModeWrapper(static_cast<AIMMode::EAIMMode>(55)).GetDisplayName(), L"None");
  EXPECT_EQ(CDevWrapper(DEV_SER_B).ToString(), L"dev/ser/b");
  // The port wrapper has no fallback text. An unknown device is written as empty, so nothing names
  // a wrong port.
  EXPECT_EQ(CDevWrapper(static_cast<EDev>(12345)).ToString(), L"");
  EXPECT_EQ(CDevWrapper(static_cast<EDev>(12345)).GetDisplayName(), L"");
  EXPECT_EQ(CDevWrapper(L"/dev/tcp/c").Get(), 302);
  EXPECT_EQ(CDevWrapper(L"bogus").Get(), DEV_NULL);
}

TEST(EnumWrapper, DisplayNames) {
  // Plain wrappers show the command text; the port wrapper the port's name; FN ones translate.
  EXPECT_EQ(CBaudRateWrapper(BAUD_4800).GetDisplayName(), L"4800");
  EXPECT_EQ(CDevWrapper(DEV_SER_B).GetDisplayName(), L"Serial B");
  EXPECT_EQ(CDevWrapper(static_cast<EDev>(301)).GetDisplayName(), L"dev/tcp/b");
  EXPECT_EQ(CInputModeWrapper(IMode::wyn).GetDisplayName(), L"ZQV");
  EXPECT_EQ(CAIMModeWrapper(AIMMode::nscmd).GetDisplayName(), L"NS Command");
  pellard::CTranslator& tr = pellard::CTranslatorInstance::Ref();
  // The entry for 9600 is there to show that the baud rate wrapper ignores the catalogue, while
  // the parity wrapper uses it for display but not for the command text.
  tr.setCatalogue({{L"Even", L"Gerade"}, {L"9600", L"neuntausend"}});
  EXPECT_EQ(CParityWrapper(PARITY_EVEN).GetDisplayName(), L"Gerade");
  EXPECT_EQ(CParityWrapper(PARITY_EVEN).ToString(), L"E");
  EXPECT_EQ(CBaudRateWrapper(BAUD_9600).GetDisplayName(), L"9600");
  // The translator outlives this test, and a catalogue left in it would change the names other
  // tests expect.
  tr.clear();
}

TEST(EnumWrapper, WorksThroughTheCommonBase) {
  std::vector<std::unique_ptr<CReceiverEnumWrapperBase>> w;
  w.push_back(std::make_unique<CParityWrapper>(PARITY_ODD));
  w.push_back(std::make_unique<CBaudRateWrapper>(BAUD_57600));
  w[0]->FromString(L"S");
  // The fallback also works through the base: x is no baud rate, so 57600 is replaced by 115200
  // and not kept.
  w[1]->FromString(L"x");
  EXPECT_EQ(w[0]->GetValue(), PARITY_FORCED_EVEN);
  EXPECT_EQ(w[0]->GetDisplayName(), L"Forced Even");
  EXPECT_EQ(w[1]->GetValue(), BAUD_115200);
}

TEST(EnumWrapper, GetEnumValuesInListOrder) {
  std::vector<AIMMode::EAIMMode> aim;
  GetEnumValues(aim);
  EXPECT_EQ(aim,
            (std::vector<AIMMode::EAIMMode>{AIMMode::none, AIMMode::cmd, AIMMode::echo, AIMMode::automatic,
                                            AIMMode::rtcm, AIMMode::rtcm3, AIMMode::cmr, AIMMode::wyn,
                                            AIMMode::nct, AIMMode::cryp, AIMMode::nscmd, AIMMode::nsecho}));
  // The vector starts with one entry and must end with 14, not 15: the list is replaced, not added
  // to.
  std::vector<EBaudRate> rates{BAUD_300};
  GetEnumValues(rates);
  ASSERT_EQ(rates.size(), 14u);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(rates[i], i);
  std::vector<IMode::EIMode> modes;
  GetEnumValues(modes);
  EXPECT_EQ(modes.size(), 14u);
  EXPECT_EQ(modes.back(), IMode::snp);
}

}  // namespace
