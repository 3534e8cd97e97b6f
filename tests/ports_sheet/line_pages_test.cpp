// The echo and dup page and the serial page of a port's settings sheet: what each enables, which
// values it refuses, and what OK writes: only the echo settings that changed, and a serial line
// in one command line that ends the sheets with 4 when it changed the connection's own line.
#include <QLineEdit>

#include "ports_fixture.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::ports;
using qwl::testing::ModalScript;
using qwl::testing::PickCombo;

class PortsLinePage : public PortsTest {
 protected:
  static int IndexOf(qwl::Window& page, qwl::UINT id, const std::wstring& text) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(int(id)));
    for (int i = 0; combo && i < combo->GetCount(); ++i) {
      if (combo->GetLBText(i) == text) return i;
    }
    ADD_FAILURE() << "no item " << pellard::ustring(text).toUtf8();
    return -1;
  }
  static void Pick(qwl::Window& page, qwl::UINT id, const std::wstring& text) {
    PickCombo(page, int(id), IndexOf(page, id, text));
  }
};

TEST_F(PortsLinePage, EchoOKWithoutChangesSendsNothing) {
  EXPECT_EQ(RunPage<CReceiverPortEchoDupPP>(corvel::zqv::DEV_SER_B, false,
                                            [&](CReceiverPortEchoDupPP& page) {
                                              // The receiver's own sequence is empty: shorter than
                                              // any the user may type, and kept as it is.
                                              EXPECT_EQ(page.GetDlgItemText(int(IDC_ECHO_OFF)), L"");
                                            }),
            qwl::IDOK);
  EXPECT_TRUE(writes.empty());
}

TEST_F(PortsLinePage, EchoToNullDisablesWrapBufferAndSequence) {
  RunPage<CReceiverPortEchoDupPP>(corvel::zqv::DEV_SER_B, false, [&](CReceiverPortEchoDupPP& page) {
    auto* echo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(int(IDC_ECHO)));
    ASSERT_NE(echo, nullptr);
    EXPECT_EQ(echo->GetLBText(0), L"Null");
    EXPECT_EQ(echo->GetLBText(1), L"Current");
    EXPECT_EQ(echo->GetLBText(echo->GetCurSel()), L"Null");
    EXPECT_FALSE(Enabled(page, IDC_ECHO_WRAP));
    EXPECT_FALSE(Enabled(page, IDC_ECHO_BUFFER));
    EXPECT_FALSE(Enabled(page, IDC_ECHO_OFF));
    EXPECT_TRUE(Enabled(page, IDC_DUP));
    Pick(page, IDC_ECHO, L"Serial C");
    EXPECT_TRUE(Enabled(page, IDC_ECHO_WRAP));
    EXPECT_TRUE(Enabled(page, IDC_ECHO_OFF));
    EXPECT_FALSE(Enabled(page, IDC_ECHO_BUFFER));
    Click(page, IDC_ECHO_WRAP);
    EXPECT_TRUE(Enabled(page, IDC_ECHO_BUFFER));
    page.SetDlgItemText(int(IDC_ECHO_OFF), L"+++x");
    Pick(page, IDC_DUP, L"Current");
  });
  EXPECT_EQ(writes, (std::vector<std::wstring>{L"set,dev/ser/b/echo,/dev/ser/c", L"set,dev/ser/b/dup,/cur/term",
                                               L"set,dev/ser/b/ewrap,on", L"set,dev/ser/b/eoff,\"+++x\""}));
}

struct BufferCase {
  const char* name;
  const wchar_t* text;
  bool accepted;
};

const BufferCase kBuffers[] = {{"Zero", L"0", true}, {"Largest", L"128", true}, {"Above", L"129", false}};

class PortsEchoBuffer : public PortsLinePage, public ::testing::WithParamInterface<BufferCase> {};

TEST_P(PortsEchoBuffer, TheBufferTakes0To128) {
  const BufferCase& c = GetParam();
  const std::vector<std::wstring> box = c.accepted ? std::vector<std::wstring>{} : std::vector<std::wstring>{L""};
  RunPage<CReceiverPortEchoDupPP>(
      corvel::zqv::DEV_SER_B, false,
      [&](CReceiverPortEchoDupPP& page) {
        Pick(page, IDC_ECHO, L"Serial C");
        Click(page, IDC_ECHO_WRAP);
        page.SetDlgItemText(int(IDC_ECHO_BUFFER), c.text);
      },
      box);
  EXPECT_EQ(stayed, !c.accepted);
  if (c.accepted) {
    EXPECT_EQ(writes, (std::vector<std::wstring>{L"set,dev/ser/b/echo,/dev/ser/c", L"set,dev/ser/b/ewrap,on",
                                                 L"set,dev/ser/b/wsize," + std::wstring(c.text)}));
  } else {
    EXPECT_TRUE(writes.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PortsEchoBuffer, ::testing::ValuesIn(kBuffers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortsLinePage, TheEchoOffSequenceStopsAt32AndAChangedOneOfThreeIsRefused) {
  RunPage<CReceiverPortEchoDupPP>(
      corvel::zqv::DEV_SER_B, false,
      [&](CReceiverPortEchoDupPP& page) {
        auto* edit = qobject_cast<QLineEdit*>(page.GetDlgItem(int(IDC_ECHO_OFF))->GetWidget());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->maxLength(), CReceiverPortEchoDupPP::kLongestEchoOff);
        Pick(page, IDC_ECHO, L"Serial C");
        page.SetDlgItemText(int(IDC_ECHO_OFF), L"abc");
      },
      {L"Length of \"Echo-off Sequence\" cannot be less than 4 symbols."});
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(writes.empty());
}

TEST_F(PortsLinePage, AReadOnlyEchoPageIsDisabledAndWritesNothing) {
  RunPage<CReceiverPortEchoDupPP>(corvel::zqv::DEV_SER_C, true, [&](CReceiverPortEchoDupPP& page) {
    for (const qwl::UINT id : {IDC_ECHO, IDC_DUP, IDC_ECHO_WRAP, IDC_ECHO_BUFFER, IDC_ECHO_OFF}) {
      EXPECT_FALSE(Enabled(page, id)) << id;
    }
  });
  EXPECT_FALSE(stayed);
  EXPECT_TRUE(writes.empty());
}

// The five sets of one line, as the receiver logged them.
std::vector<std::wstring> Line(const std::wstring& port, const wchar_t* rate, const wchar_t* rtscts = L"off") {
  return {L"set," + port + L"/rate," + rate, L"set," + port + L"/rtscts," + rtscts, L"set," + port + L"/stops,1",
          L"set," + port + L"/parity,N", L"set," + port + L"/bits,8"};
}

struct SerialCase {
  const char* name;
  corvel::zqv::EDev port;
  const wchar_t* rate;  // picked; null: unchanged
  int result;
};

const SerialCase kSerialCases[] = {
    {"ConnectionChanged", corvel::zqv::DEV_SER_A, L"57600", 4},
    {"ConnectionUnchanged", corvel::zqv::DEV_SER_A, nullptr, qwl::IDOK},
    {"OtherPortChanged", corvel::zqv::DEV_SER_B, L"57600", qwl::IDOK},
};

class PortsSerialPage : public PortsLinePage, public ::testing::WithParamInterface<SerialCase> {};

TEST_P(PortsSerialPage, WritesOneLineAndReconnectsOnlyForTheConnectionsOwnChange) {
  const SerialCase& c = GetParam();
  EXPECT_EQ(RunPage<CReceiverPortSerialPP>(c.port, false,
                                           [&](CReceiverPortSerialPP& page) {
                                             auto* rate = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(int(IDC_SER_RATE)));
                                             ASSERT_NE(rate, nullptr);
                                             EXPECT_EQ(rate->GetLBText(rate->GetCurSel()), L"115200");
                                             EXPECT_EQ(rate->GetItemData(rate->GetCurSel()), 9u);
                                             if (c.rate) Pick(page, IDC_SER_RATE, c.rate);
                                           }),
            c.result);
  const std::wstring path = corvel::zqv::DevToPath(c.port);
  std::vector<std::wstring> expected = {L"print,/cur/term"};
  const auto line = Line(path, c.rate ? c.rate : L"115200");
  expected.insert(expected.end(), line.begin(), line.end());
  EXPECT_EQ(writes, expected);
  // One line: one tag, one checksum.
  const auto log = rig.sim.GetLog();
  ASSERT_GE(log.size(), 5u);
  for (std::size_t i = log.size() - 5; i < log.size(); ++i) EXPECT_EQ(log[i].tag, log.back().tag);
}

INSTANTIATE_TEST_SUITE_P(Cases, PortsSerialPage, ::testing::ValuesIn(kSerialCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortsLinePage, ALostLineReplyOnAnotherPortIsReported) {
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Lost, L"/par/dev/ser/b/rate", L"set"));
  TimeRunner time(rig.clock.clock(), UntilBox(L"set,dev/ser/b/bits,8"));
  RunPage<CReceiverPortSerialPP>(corvel::zqv::DEV_SER_B, false, [](CReceiverPortSerialPP&) {},
                                 {L"ReceiverPortSerialPP, line 148"});
}

TEST_F(PortsLinePage, TheLineChangeOfTheConnectionPortEndsThePortsSheetWith4) {
  CReceiverPortsPS ports(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverPortsPS")
      .Do([&](qwl::Window&) {
        auto* serial = FindPage<CReceiverPorts_SerialPP>(ports);
        ASSERT_NE(serial, nullptr);
        Filled(ports, *serial);
        Activate(*serial, L"Serial A");
      })
      .EndsByItself();
  script.OnDialog("CUniversalPortPS")
      .Do([&](qwl::Window& w) {
        auto& sheet = dynamic_cast<CUniversalPortPS&>(w);
        auto* page = FindPage<CReceiverPortSerialPP>(sheet);
        ASSERT_NE(page, nullptr);
        Show(sheet, *page);
        Pick(*page, IDC_SER_RATE, L"230400");
      })
      .Click(qwl::IDOK);
  EXPECT_EQ(ports.DoModal(), 4);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(rig.sim.GetValue(L"/par/dev/ser/a/rate"), L"230400");
}

TEST_F(PortsLinePage, AReadOnlySerialPageIsDisabledAndWritesNothing) {
  EXPECT_EQ(RunPage<CReceiverPortSerialPP>(corvel::zqv::DEV_SER_C, true,
                                           [&](CReceiverPortSerialPP& page) {
                                             for (const qwl::UINT id : {IDC_SER_RATE, IDC_SER_BITS, IDC_SER_STOPS,
                                                                        IDC_SER_PARITY, IDC_SER_RTSCTS}) {
                                               EXPECT_FALSE(Enabled(page, id)) << id;
                                             }
                                           }),
            qwl::IDOK);
  EXPECT_TRUE(writes.empty());
}

}  // namespace
}  // namespace tessanlib::testing
