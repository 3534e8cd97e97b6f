// The parameter dialect's wire against the scriptable modem on an in-memory port pair: the read and
// set exchanges, the value match, the list read and its bounds, and the identify answers of the
// three UHF radios.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvelport/portpair.h"
#include "pellard/event.h"
#include "pellard/exception.h"
#include "rcvlib/props/property.h"
#include "sendrel/dialect/dialect.h"
#include "sendrel/dialect/dialectparameter.h"
#include "sendrel/dialect/ondrelrxuhf.h"
#include "sendrel/dialect/tamsel.h"
#include "sendrel/dialect/uhfradio.h"
#include "sendrel/dialect/uhftables.h"
#include "sendrel/dialect/vimbrauhf.h"
#include "sendrel/modem/modemstream.h"
#include "simulator/lib/modems/simmodem.h"
#include "support/auto_clock.h"
#include "support_sim/modem_rig.h"

namespace {

using corvel::CModemStream;
using corvel::test::PortPair;
using ferrox::sim::CSimModem;
namespace dialect = corvel::dialect;

struct Wire : ::testing::Test {
  Wire() {
    pair.SystemPort()->Open();
    pair.PeerPort()->Open();
  }
  void Peer(std::vector<CSimModem::Rule> rules) { modem = std::make_unique<CSimModem>(pair.PeerPort(), std::move(rules)); }
  // "ok" or the exception's code and text.
  template <class F>
  std::string Outcome(F&& f) {
    try {
      clock->Idle(f);
      return "ok";
    } catch (const pellard::CCommException& e) {
      return "comm " + e.GetReply().toUtf8() + " | " + e.GetCommand().toUtf8();
    } catch (const pellard::CWinException& e) {
      return "win " + std::to_string(e.GetErrorCode());
    }
  }
  ferrox::test::AutoClockScope clock;
  PortPair pair;
  std::unique_ptr<CSimModem> modem;
  pellard::CEvent cancel;
  CModemStream stream{pair.SystemPort(), &cancel};
};

using DialectExchange = Wire;

TEST_F(DialectExchange, StrictReadsCutTheValueOrGiveNone) {
  struct Case {
    const char* reply;
    const char* outcome;
    const wchar_t* value;
  };
  const Case cases[] = {
      {"mprot=3\r\nOK\r\n", "ok", L"3"},
      {"mprot= \"7\" \r\nok\r\n", "ok", L"7"},
      {"mprot=1=2\r\nOK\r\n", "ok", L""},
      {"mprot\r\nOK\r\n", "ok", L""},
      {"mprot=\r\nOK\r\n", "ok", L""},
      {"mprot=3\r\nDone\r\n", "ok", L""},
      {"busy Error: 12\r\nOK\r\n", "comm Error: 12 | print,modem/uhf/mprot", L""},
  };
  for (const Case& c : cases) {
    Peer({{"print,modem/uhf/mprot\r\n", c.reply}});
    pellard::ustring value;
    EXPECT_EQ(Outcome([&] { value = dialect::QueryParameter(L"VimbraUHF", stream, L"print,modem/uhf/mprot"); }),
              c.outcome)
        << c.reply;
    EXPECT_EQ(value, c.value) << c.reply;
    if (std::string(c.outcome) != "ok") {
      // The second line is left where it was, not read.
      pellard::ustring next;
      clock->Idle([&] { stream.ReadLine(next); });
      EXPECT_EQ(next, L"OK");
    }
    stream.Clear();
  }
}

TEST_F(DialectExchange, StrictSetsTakeOnlyOkAndTolerantOnesAnythingButError) {
  struct Case {
    const char* reply;
    bool tolerant;
    const char* outcome;
  };
  const Case cases[] = {
      {"ok\r\n", false, "ok"},
      {"OK \r\n", false, "comm OK  | set,modem/uhf/scr,1"},
      {"Done\r\n", false, "comm Done | set,modem/uhf/scr,1"},
      {"Done\r\n", true, "ok"},
      {"failed Error 4 here\r\n", true, "comm Error 4 here | set,modem/uhf/scr,1"},
  };
  for (const Case& c : cases) {
    Peer({{"set,modem/uhf/scr,1\r\n", c.reply}});
    EXPECT_EQ(Outcome([&] {
                if (c.tolerant) dialect::SendTolerantSet(L"VimbraFH", stream, L"set,modem/uhf/scr,1");
                else dialect::SendSetCommand(L"VimbraUHF", stream, L"set,modem/uhf/scr,1");
              }),
              c.outcome)
        << c.reply;
    stream.Clear();
  }
}

TEST_F(DialectExchange, AValueTextPicksTheLastOptionItMatchesInAnyCase) {
  const dialect::DialectValue table[] = {{1, false, L"Factory", nullptr, 0},
                                         {3, false, L"User", L"usr", 0},
                                         {4, false, L"factory", nullptr, 0}};
  const dialect::DialectRow row{0, L"k", L"K", 0, pellard::VT_UI1, 0, 0, dialect::DialectOptions::Table,
                                table, false, 0, 0, false, dialect::DialectRole::Value};
  const auto p = dialect::MakeParameter(row, {L"VimbraUHF", L"modem/uhf/", dialect::DialectForm::Strict}, L"", 0);
  struct Case {
    const wchar_t* text;
    bool strict;
    bool matched;
    int value;
  };
  const Case cases[] = {{L"FACTORY", true, true, 4}, {L"3", true, true, 3}, {L"USR", true, true, 3},
                        {L"usr", false, false, -1},  {L"9", true, false, -1}};
  for (const Case& c : cases) {
    p->SetValueForced(pellard::Variant());
    EXPECT_EQ(dialect::MatchValueText(*p, c.text, c.strict), c.matched) << c.text;
    if (c.matched) {
      EXPECT_EQ(p->GetValue().bVal(), c.value) << c.text;
    }
  }
}

TEST_F(DialectExchange, AListEndsAtOkOrAfterTenSecondsWithoutAByte) {
  Peer({{"print,modem/uhf/getdclf\r\n", "\r\n1,438125000,1,30,1\r\n\r\n2,4\r\n\r\nOK\r\n"}});
  std::vector<pellard::ustring> lines;
  clock->Idle([&] { lines = dialect::ReadList(L"VimbraUHF", stream, L"print,modem/uhf/getdclf"); });
  EXPECT_EQ(lines, (std::vector<pellard::ustring>{L"1,438125000,1,30,1", L"2,4"}));
  stream.Clear();
  Peer({{"print,modem/uhf/getdclf\r\n", "1,438125000,1,30,1\r\n"}});
  EXPECT_EQ(Outcome([&] { dialect::ReadList(L"VimbraUHF", stream, L"print,modem/uhf/getdclf"); }), "win 1460");
  stream.Clear();
  Peer({{"print,modem/uhf/getdclf\r\n", "1,4\r\nError: busy\r\nOK\r\n"}});
  EXPECT_EQ(Outcome([&] { dialect::ReadList(L"VimbraUHF", stream, L"print,modem/uhf/getdclf"); }),
            "comm Error: busy | print,modem/uhf/getdclf");
}

TEST(DialectText, ControlCharactersAreRefused) {
  for (const wchar_t* text : {L"A\rB", L"A\nB", L"\x1b", L"x\x7f"}) {
    EXPECT_THROW(dialect::RequirePlainText(L"VimbraUHF", text, "test"), pellard::CWinException) << text;
  }
  EXPECT_NO_THROW(dialect::RequirePlainText(L"VimbraUHF", L"FXR 1-2", "test"));
}

constexpr const char* kVimbra =
    "Modem Vimbra UHF\r\nFirmware version: V3.1\r\nBoard Revision: 2.0\r\nSerial Number: 0042\r\nOK\r\n";
constexpr const char* kOndrel =
    "Modem Ondrel Rx\r\nMode: UHF\r\nFirmware version: V1.2\r\nBoard Revision: 1.1\r\nSerial Number: 5510\r\nOK\r\n";
constexpr const char* kOndrelFh =
    "Modem Ondrel Rx\r\nMode: FH\r\nFirmware version: V1.2\r\nBoard Revision: 1.1\r\nSerial Number: 5510\r\nOK\r\n";
constexpr const char* kTamsel =
    "Modem Tamsel 400\r\nFirmware version: V1.4\r\nBoard Revision: 1.0\r\nSerial Number: 7731\r\nOK\r\n";

TEST(DialectIdentify, EachModelKnowsOnlyItsOwnAnswer) {
  const corvel::VIMBRA_UHF::CVimbraModem vimbra;
  const corvel::TAMSEL::CTamselModem tamsel;
  const corvel::ONDREL_RX_UHF::COndrelRxModem ondrel;
  struct Case {
    const corvel::CModem* model;
    std::string answer;
    int result;
  };
  const std::string vimbraNoOk = std::string(kVimbra).substr(0, std::string(kVimbra).size() - 4);
  const Case cases[] = {
      {&vimbra, kVimbra, 0},
      {&vimbra, vimbraNoOk, 2},
      {&vimbra, "Modem Vimbra UHF\r\nFirmware version: V3.1\r\n", 2},
      {&vimbra, kOndrel, 1},
      {&tamsel, kTamsel, 0},
      {&tamsel, "Modem Tamsel\r\nFirmware version: V1\r\nBoard Revision: 1\r\nSerial Number: 1\r\nOK\r\n", 1},
      {&ondrel, kOndrel, 0},
      {&ondrel, kOndrelFh, 1},
      {&ondrel, kVimbra, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.model->CheckIdentification(c.answer), c.result) << c.answer;
}

TEST(DialectIdentify, TheIdentityPropertiesOfAVimbraUhf) {
  const corvel::VIMBRA_UHF::CVimbraModem vimbra;
  const auto set = vimbra.CreateIdentityProperties(kVimbra);
  ASSERT_TRUE(set);
  const std::pair<const wchar_t*, const wchar_t*> expected[] = {
      {L"UID", L"Orvanta|VIMBRA_UHF"}, {L"Manufacturer", L"Orvanta"},    {L"Model", L"Vimbra UHF"},
      {L"Serial Number", L"0042"},     {L"Firmware Version", L"V3.1"}, {L"Hardware Version", L"2.0"},
      {L"Identification",
       L"Modem Vimbra UHF\r\nFirmware version: V3.1\r\nBoard Revision: 2.0\r\nSerial Number: 0042\r\n"}};
  ASSERT_EQ(set->GetCount(), std::size(expected));
  for (unsigned i = 0; i < set->GetCount(); ++i) {
    EXPECT_EQ(std::wstring(set->GetItem(i)->GetId()), expected[i].first);
    EXPECT_EQ(std::wstring(set->GetItem(i)->GetValue().bstrVal()), expected[i].second) << expected[i].first;
  }
  EXPECT_FALSE(vimbra.CreateIdentityProperties(kOndrel));
}

TEST(DialectIdentify, RecordsHostsAndPorts) {
  const corvel::VIMBRA_UHF::CVimbraModem vimbra;
  const corvel::TAMSEL::CTamselModem tamsel;
  const corvel::ONDREL_RX_UHF::COndrelRxModem ondrel;
  for (const corvel::CModem* m : std::initializer_list<const corvel::CModem*>{&vimbra, &tamsel, &ondrel}) {
    const auto& info = m->GetModemInfo();
    EXPECT_EQ(info.identifyCommand, "ATI\r\n");
    EXPECT_EQ(info.escapeSequence, "++++");
    EXPECT_EQ(info.exitCommand, "ATO\r\n");
    EXPECT_EQ(info.guardTimeBefore, 150u);
    EXPECT_EQ(info.guardTimeAfter, 150u);
    EXPECT_TRUE(info.sameRateSecondary);
    corvel::CModem::PORT_CAPABILITIES caps;
    m->GetPortCapabilities(caps);
    EXPECT_EQ(caps.baudRates, 0x67B40u);
    EXPECT_EQ(caps.dataBits, 8u);
    EXPECT_EQ(caps.stopParity, 0x0101u);
    EXPECT_EQ(caps.rtsCts, 0u);
    EXPECT_TRUE(m->IsSupportedBy(L"ext", false));
    EXPECT_FALSE(m->CanBeSecondaryOf(L"Orvanta|Soren2"));
  }
  EXPECT_EQ(std::wstring(ondrel.GetModel()), L"Ondrel Rx UHF");
  EXPECT_TRUE(vimbra.IsSupportedBy(L"wq-7", false));
  EXPECT_TRUE(ondrel.IsSupportedBy(L"PLX6", false));
  EXPECT_FALSE(tamsel.IsSupportedBy(L"WQ-7", true));
  EXPECT_FALSE(vimbra.IsSupportedBy(L"HZ5", true));
}

TEST(DialectVersions, TheFirmwareAndBoardPickTheTables) {
  struct Case {
    const wchar_t* firmware;
    const wchar_t* hardware;
    std::size_t protocols;
    std::size_t modulations;
    std::uint8_t dqpskLevel;
  };
  const Case cases[] = {{L"V3.1", L"2.0", 20, 3, 0}, {L" V2.9", L"3.0", 18, 4, 2}, {L"", L"", 18, 4, 0},
                        {L"x", L"y", 18, 4, 0}};
  for (const Case& c : cases) {
    const auto t = corvel::VIMBRA_UHF::PickTables(c.firmware, c.hardware);
    EXPECT_EQ(t.protocols.size(), c.protocols) << c.firmware;
    EXPECT_EQ(t.modulations.size(), c.modulations) << c.firmware;
    if (t.modulations.size() == 4) {
      EXPECT_EQ(t.modulations[3].level, c.dqpskLevel) << c.firmware;
    }
  }
}

TEST(DialectChannelList, LinesOfFiveFieldsBecomeChannelsTheFirstOfANumberStays) {
  dialect::CAllCh list;
  list.Parse({L"3,438125000,1,30,1", L"4,1,1,1", L"5,1,1,1,1,1", L"3,439000000,0,0,0", L"OK", L"x,438150000,3,0,0"});
  const auto& channels = list.Channels();
  ASSERT_EQ(channels.size(), 2u);
  const auto& three = channels.at(3);
  EXPECT_EQ(three.frequency, 438125000u);
  EXPECT_EQ(three.spacing, 1u);
  EXPECT_EQ(three.maxPower, 30u);
  EXPECT_TRUE(three.flag);
  // A field that is no number counts as 0.
  EXPECT_EQ(channels.at(0).frequency, 438150000u);
}

}  // namespace
