// Modem parameters read and written in passes over the modem stream, against the scriptable
// simulated modem: the order of the exchanges on the wire, a rejected parameter, progress, what
// is never written, and a cancel in the middle of a pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvelport/portpair.h"
#include "pellard/event.h"
#include "pellard/exception.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/modem/modemparameter.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/modem/parameterpass.h"
#include "simulator/lib/modems/simmodem.h"
#include "support/manual_clock.h"
#include "support_sim/at_parameter.h"

namespace {

using corvel::CModemParameter;
using ferrox::test::AtParameter;
using corvel::CModemParameterPass;
using corvel::CModemStream;
using corvel::test::PortPair;
using ferrox::sim::CSimModem;
using Rule = CSimModem::Rule;

class Parameters : public ::testing::Test {
 protected:
  Parameters() {
    pair.SystemPort()->Open();
    pair.PeerPort()->Open();
  }
  ferrox::test::ManualClockScope clock;
  PortPair pair;
  CSimModem modem{pair.PeerPort(),
                  {Rule{"AT+B?\r\n", "5\r\nOK\r\n"}, Rule{"AT+C?\r\n", "ERROR\r\n"}, Rule{"AT+A?\r\n", "x\r\nOK\r\n"},
                   Rule{"AT+D?\r\n", "9\r\nOK\r\n"}, Rule{"\r\n", "OK\r\n"}}};
  pellard::CEvent cancel;
  CModemStream stream{pair.SystemPort(), &cancel};
  corvel::CPropertySet set;
  std::vector<int> progress;
  CModemParameterPass::Progress report = [this](int p) { progress.push_back(p); };
};

TEST_F(Parameters, ReadInOrderNumberThenSetOrderARejectedOneComesBackNull) {
  set.Add(std::make_shared<AtParameter>(2, L"A"));
  set.Add(std::make_shared<AtParameter>(1, L"B"));
  set.Add(std::make_shared<AtParameter>(1, L"C"));
  // Not a modem parameter: not part of the pass.
  set.Add(std::make_shared<corvel::CProperty>(L"note", 0, pellard::VT_BSTR, 0, 0));
  CModemParameterPass::Read(set, stream, cancel, report);
  EXPECT_EQ(modem.Received(), "AT+B?\r\nAT+C?\r\nAT+A?\r\n");
  EXPECT_EQ(set.GetItemById(L"B")->GetValue().bstrVal(), L"5");
  EXPECT_EQ(set.GetItemById(L"C")->GetValue().vt(), pellard::VT_NULL);
  EXPECT_EQ(set.GetItemById(L"A")->GetValue().bstrVal(), L"x");
  EXPECT_EQ(progress, (std::vector<int>{33, 66, 100}));
}

// A read-only setting the device refuses this time keeps what it showed (a list that drops VT_NULL
// would lose it); a writable one is marked unread (above).
using ParameterPass = Parameters;
TEST_F(ParameterPass, ARefusedReadOnlyParameterKeepsItsValue) {
  auto readOnly = std::make_shared<AtParameter>(1, L"C", corvel::CProperty::ACCESS_READ_ONLY);
  readOnly->SetValueForced(pellard::Variant(pellard::ustring(L"old")));
  set.Add(readOnly);
  CModemParameterPass::Read(set, stream, cancel, report);
  EXPECT_EQ(modem.Received(), "AT+C?\r\n");
  EXPECT_EQ(readOnly->GetValue().bstrVal(), L"old");
}

TEST_F(Parameters, WriteSendsOnlyWritableParametersThatHoldAValue) {
  auto add = [&](int order, const wchar_t* id, int access, const pellard::Variant& value) {
    auto p = std::make_shared<AtParameter>(order, id, access);
    p->SetValueForced(value);
    set.Add(p);
  };
  add(3, L"A", 0, pellard::Variant(pellard::ustring(L"1")));
  add(1, L"B", 1, pellard::Variant(pellard::ustring(L"2")));  // read-only
  add(2, L"C", 0, pellard::Variant());                        // VT_EMPTY
  add(2, L"D", 0, pellard::Variant::Null());
  add(0, L"E", 0, pellard::Variant(pellard::ustring(L"5")));
  CModemParameterPass::Write(set, stream, cancel, report);
  EXPECT_EQ(modem.Received(), "AT+E=5\r\nAT+A=1\r\n");
  EXPECT_EQ(progress, (std::vector<int>{25, 50, 75, 100}));
}

TEST_F(Parameters, CancelMidReadKeepsTheValuesSoFar) {
  set.Add(std::make_shared<AtParameter>(1, L"B"));
  set.Add(std::make_shared<AtParameter>(2, L"D", 0, &cancel));
  set.Add(std::make_shared<AtParameter>(3, L"A"));
  // The cancel event set while D is read: D's exchange ends, the pass returns what it has.
  CModemParameterPass::Read(set, stream, cancel, report);
  EXPECT_EQ(set.GetItemById(L"B")->GetValue().bstrVal(), L"5");
  EXPECT_EQ(set.GetItemById(L"D")->GetValue().vt(), pellard::VT_EMPTY);
  EXPECT_EQ(set.GetItemById(L"A")->GetValue().vt(), pellard::VT_EMPTY);
  EXPECT_EQ(modem.Received().find("AT+A"), std::string::npos);
  EXPECT_EQ(progress, (std::vector<int>{33}));
}

struct TableCase {
  const char* name;
  bool ordered;
  std::vector<int> values;  // of the options, in list order
};

TEST(ModemParameter, AValueTableBecomesTheOptionList) {
  const std::vector<CModemParameter::ValueEntry> table = {
      {pellard::Variant(std::int32_t{9600}), L"9600 bd", L"3", 0},
      {pellard::Variant(std::int32_t{1200}), L"", L"1", 1},
      {pellard::Variant(std::int32_t{9600}), L"again", L"9", 0},
      {pellard::Variant(std::int32_t{4800}), L"4800 bd", L"2", 0},
  };
  const TableCase cases[] = {
      {"ordered keeps the table's order, a repeated value dropped", true, {9600, 1200, 4800}},
      {"unordered sorts by value", false, {1200, 4800, 9600}},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.name);
    CModemParameter p(1, L"Rate", 0, pellard::VT_I4, 0, 0, table, c.ordered);
    const corvel::IOptionSet* options = p.GetOptions();
    ASSERT_EQ(options->GetCount(), c.values.size());
    for (unsigned i = 0; i < options->GetCount(); ++i) {
      EXPECT_EQ(options->GetAt(i)->GetValue().lVal(), c.values[i]);
    }
    if (c.ordered) {
      EXPECT_EQ(options->GetAt(0)->GetText(1033), L"9600 bd");
      EXPECT_EQ(options->GetAt(0)->GetAlias(), L"3");
    }
  }
  const std::vector<CModemParameter::ValueEntry> bad = {{pellard::Variant(pellard::ustring(L"fast")), L"", L"", 0}};
  EXPECT_THROW(CModemParameter(1, L"Rate", 0, pellard::VT_I4, 0, 0, bad, true), pellard::CWinException);
}

}  // namespace
