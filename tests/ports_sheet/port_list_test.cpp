// The tabs of the receiver ports sheet: their columns, the cells each port's settings give (also
// when the receiver refuses one), and what activating a row opens and returns.
#include "ports_fixture.h"

#include <algorithm>
#include <functional>

#include "qwl/modal.h"

namespace tessanlib::testing {
namespace {

using qwl::testing::ModalScript;

class PortsList : public PortsTest {
 protected:
  // Runs the ports sheet: act works on it once it shows (the windows it opens meet the steps then
  // adds), then the sheet is cancelled unless act ended it.
  int Run(const std::function<void(CReceiverPortsPS&)>& act,
          const std::function<void(ModalScript&)>& then = {}) {
    CReceiverPortsPS sheet(rig.receiver, nullptr);
    ModalScript script(env.boxes());
    script.OnDialog("CReceiverPortsPS")
        .Do([&](qwl::Window&) {
          act(sheet);
          for (qwl::ModalLoop* loop : qwl::ModalLoop::Stack()) {
            if (loop->Owner() == &sheet && !loop->Ended()) sheet.EndDialog(qwl::IDCANCEL);
          }
        })
        .EndsByItself();
    if (then) then(script);
    const int result = static_cast<int>(sheet.DoModal());
    EXPECT_EQ(script.Remaining(), 0u);
    return result;
  }
};

TEST_F(PortsList, SerialTabShowsEveryColumnAndTheLineOfEachPort) {
  Set(L"out/dev/ser/a", L"{wyn/RT={1.00,0.00,0,0x0},wyn/PO={1.00,0.00,0,0x0},jps/ET={1.00,0.00,0,0x0},raw={1.00,0.00,0,0x0}}");
  Set(L"out/dev/ser/c", Answer::Error(), L"print");
  Set(L"dev/ser/b/rtscts", L"on");
  Run([&](CReceiverPortsPS& sheet) {
    auto* serial = FindPage<CReceiverPorts_SerialPP>(sheet);
    ASSERT_NE(serial, nullptr);
    Filled(sheet, *serial);
    EXPECT_EQ(Columns(*serial), (std::vector<std::wstring>{L"Name", L"Input", L"Output", L"Echo", L"Dup",
                                                            L"Baud Rate", L"RTS/CTS"}));
    EXPECT_EQ(Names(*serial), (std::vector<std::wstring>{L"Serial A", L"Serial B", L"Serial C", L"Serial D"}));
    EXPECT_EQ(Cell(*serial, L"Serial A", L"Output"), L"jps;wyn");
    EXPECT_EQ(Cell(*serial, L"Serial B", L"Output"), L"");
    EXPECT_EQ(Cell(*serial, L"Serial C", L"Output"), L"N/A");
    EXPECT_EQ(Cell(*serial, L"Serial A", L"Echo"), L"Null");
    EXPECT_EQ(Cell(*serial, L"Serial A", L"Baud Rate"), L"115200");
    EXPECT_EQ(Cell(*serial, L"Serial A", L"RTS/CTS"), L"Off");
    EXPECT_EQ(Cell(*serial, L"Serial B", L"RTS/CTS"), L"On");
    EXPECT_FALSE(Cell(*serial, L"Serial A", L"Input").empty());
  });
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(PortsList, TcpTabShowsPortNumbersAndAuthenticationOfServerPortsOnly) {
  Run([&](CReceiverPortsPS& sheet) {
    CReceiverPorts_BasePP* tcp = Tab(sheet, L"TCP");
    ASSERT_NE(tcp, nullptr);
    Filled(sheet, *tcp);
    EXPECT_EQ(Columns(*tcp),
              (std::vector<std::wstring>{L"Name", L"Input", L"Output", L"Echo", L"Dup", L"Port", L"Auth"}));
    EXPECT_EQ(Names(*tcp), (std::vector<std::wstring>{L"dev/tcp/a", L"dev/tcp/b", L"dev/tcpc/a"}));
    EXPECT_EQ(Cell(*tcp, L"dev/tcp/a", L"Port"), L"80 (http)");
    EXPECT_EQ(Cell(*tcp, L"dev/tcp/a", L"Auth"), L"On");
    // No services entry: the bare number.
    EXPECT_EQ(Cell(*tcp, L"dev/tcp/b", L"Port"), L"40111");
    EXPECT_EQ(Cell(*tcp, L"dev/tcp/b", L"Auth"), L"Off");
    EXPECT_EQ(Cell(*tcp, L"dev/tcpc/a", L"Port"), L"");
    EXPECT_EQ(Cell(*tcp, L"dev/tcpc/a", L"Auth"), L"");
    // The client port has no settings: every cell the receiver refuses says so.
    EXPECT_EQ(Cell(*tcp, L"dev/tcpc/a", L"Input"), L"N/A");
  });
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(PortsList, ATcpClientPortKnownOnlyFromItsSettingsHasARowToo) {
  // Configured, but not connected now: no /dev entry, its settings under /par only.
  rig.sim.RemoveValue(L"/dev/tcpc");
  Set(L"dev/tcpc/a/imode", L"cmd");
  Run([&](CReceiverPortsPS& sheet) {
    CReceiverPorts_BasePP* tcp = Tab(sheet, L"TCP");
    ASSERT_NE(tcp, nullptr);
    Filled(sheet, *tcp);
    const std::vector<std::wstring> names = Names(*tcp);
    EXPECT_NE(std::find(names.begin(), names.end(), L"dev/tcpc/a"), names.end());
  });
}

TEST_F(PortsList, TcpTabWithoutAnswerForPortAHasNoPortOrAuthColumn) {
  Set(L"net/tcp/a/port", Answer::Error(), L"print");
  Run([&](CReceiverPortsPS& sheet) {
    CReceiverPorts_BasePP* tcp = Tab(sheet, L"TCP");
    ASSERT_NE(tcp, nullptr);
    Filled(sheet, *tcp);
    EXPECT_EQ(Columns(*tcp), (std::vector<std::wstring>{L"Name", L"Input", L"Output", L"Echo", L"Dup"}));
  });
}

TEST_F(PortsList, UdpAndIcommTabs) {
  Run([&](CReceiverPortsPS& sheet) {
    CReceiverPorts_BasePP* udp = Tab(sheet, L"UDP");
    ASSERT_NE(udp, nullptr);
    Filled(sheet, *udp);
    EXPECT_EQ(Columns(*udp), (std::vector<std::wstring>{L"Name", L"Input", L"Output", L"Echo", L"Dup", L"Port"}));
    EXPECT_EQ(Names(*udp), (std::vector<std::wstring>{L"dev/udp/a"}));
    EXPECT_EQ(Cell(*udp, L"dev/udp/a", L"Port"), L"5017");
    CReceiverPorts_BasePP* icomm = Tab(sheet, L"ICOMM");
    ASSERT_NE(icomm, nullptr);
    Filled(sheet, *icomm);
    EXPECT_EQ(Names(*icomm), (std::vector<std::wstring>{L"dev/icomm_loc/a"}));
  });
}

TEST_F(PortsList, UdpTabWithoutAnswerHasNoPortColumn) {
  Set(L"net/udp/port", Answer::Missing());
  Run([&](CReceiverPortsPS& sheet) {
    CReceiverPorts_BasePP* udp = Tab(sheet, L"UDP");
    ASSERT_NE(udp, nullptr);
    Filled(sheet, *udp);
    EXPECT_EQ(Columns(*udp), (std::vector<std::wstring>{L"Name", L"Input", L"Output", L"Echo", L"Dup"}));
  });
}

TEST_F(PortsList, ATimeOutInACellReportsAndClosesTheSheet) {
  Set(L"dev/ser/b/echo", Answer::Silent(), L"print");
  TimeRunner time(rig.clock.clock(), UntilBox(L"print,dev/ser/b/echo"));
  CReceiverPortsPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CReceiverPortsPS").EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"ReceiverPorts_BasePP, line 435");
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
}

struct OpenCase {
  const char* name;
  const wchar_t* tab;
  const wchar_t* row;
  std::vector<std::wstring> pages;
  std::wstring caption;
};

const OpenCase kOpenCases[] = {
    {"SerialA", L"Serial", L"Serial A", {L"General", L"Echo && Dup", L"AIM", L"Serial"}, L"Serial A Settings"},
    {"SerialB", L"Serial", L"Serial B", {L"General", L"Echo && Dup", L"Serial"}, L"Serial B Settings"},
    {"TcpA", L"TCP", L"dev/tcp/a", {L"General", L"Echo && Dup", L"TCP"}, L"dev/tcp/a Settings"},
    {"TcpClient", L"TCP", L"dev/tcpc/a", {L"General"}, L"dev/tcpc/a Settings"},
    {"UdpA", L"UDP", L"dev/udp/a", {L"General", L"Echo && Dup", L"UDP"}, L"dev/udp/a Settings"},
};

class PortsListOpens : public PortsList, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(PortsListOpens, TheOnePortSheetWithThePagesThePortHas) {
  const OpenCase& c = GetParam();
  std::vector<std::wstring> pages;
  std::wstring caption;
  EXPECT_EQ(Run(
                [&](CReceiverPortsPS& sheet) {
                  CReceiverPorts_BasePP* tab = Tab(sheet, c.tab);
                  ASSERT_NE(tab, nullptr);
                  Filled(sheet, *tab);
                  Activate(*tab, c.row);
                },
                [&](ModalScript& script) {
                  script.OnDialog("CUniversalPortPS")
                      .Do([&](qwl::Window& w) {
                        auto& port = dynamic_cast<CUniversalPortPS&>(w);
                        pages = Tabs(port);
                        caption = port.GetWindowText();
                        EXPECT_FALSE(port.IsReadOnly());
                      })
                      .Click(qwl::IDOK);
                }),
            qwl::IDCANCEL);
  EXPECT_EQ(pages, c.pages);
  EXPECT_EQ(caption, c.caption);
}

INSTANTIATE_TEST_SUITE_P(Cases, PortsListOpens, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortsList, SerialCOfAnArvexQ4OpensReadOnlyAndSerialADoesNot) {
  std::vector<bool> readOnly;
  Run(
      [&](CReceiverPortsPS& sheet) {
        auto* serial = FindPage<CReceiverPorts_SerialPP>(sheet);
        ASSERT_NE(serial, nullptr);
        Filled(sheet, *serial);
        Activate(*serial, L"Serial C");
        Activate(*serial, L"Serial A");
      },
      [&](ModalScript& script) {
        for (int i = 0; i < 2; ++i) {
          script.OnDialog("CUniversalPortPS")
              .Do([&](qwl::Window& w) { readOnly.push_back(dynamic_cast<CUniversalPortPS&>(w).IsReadOnly()); })
              .Click(qwl::IDCANCEL);
        }
      });
  EXPECT_EQ(readOnly, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace tessanlib::testing
