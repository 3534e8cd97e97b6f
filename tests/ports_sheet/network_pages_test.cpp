// The TCP and UDP pages of a port's settings sheet: what they read, what OK writes and in which
// order, numbers outside 1-65535 refused, and a read-only port left alone.
#include <QCheckBox>

#include "ports_fixture.h"
#include "qwl/modal.h"

namespace tessanlib::testing {
namespace {

using qwl::testing::ModalScript;
using namespace tessanlib::ports;

using PortsNetworkPage = PortsTest;

TEST_F(PortsNetworkPage, TcpOkWritesThePortFirstThenTheAuthenticationEvenUnchanged) {
  EXPECT_EQ(RunPage<CReceiverPortTCP_PP>(corvel::zqv::DEV_TCP_A, false,
                                         [&](CReceiverPortTCP_PP& page) {
                                           EXPECT_EQ(page.GetDlgItemText(IDC_TCP_PORT), L"80");
                                           EXPECT_TRUE(Checked(page, IDC_TCP_AUTH));
                                         }),
            qwl::IDOK);
  EXPECT_FALSE(stayed);
  EXPECT_EQ(writes, (std::vector<std::wstring>{L"set,net/tcp/a/port,80", L"set,net/tcp/a/noauth,off"}));
}

TEST_F(PortsNetworkPage, TcpAuthenticationOffAndANewPort) {
  RunPage<CReceiverPortTCP_PP>(corvel::zqv::DEV_TCP_A, false, [&](CReceiverPortTCP_PP& page) {
    page.SetDlgItemText(IDC_TCP_PORT, L"8080");
    Click(page, IDC_TCP_AUTH);
  });
  EXPECT_EQ(writes, (std::vector<std::wstring>{L"set,net/tcp/a/port,8080", L"set,net/tcp/a/noauth,on"}));
}

struct RangeCase {
  const char* name;
  const wchar_t* text;
  bool accepted;
};

const RangeCase kRange[] = {
    {"Zero", L"0", false},  {"One", L"1", true},          {"Highest", L"65535", true},
    {"Above", L"65536", false}, {"NoNumber", L"", false},
};

class PortsNetworkPageRange : public PortsNetworkPage, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(PortsNetworkPageRange, TcpAndUdpTakeOnly1To65535) {
  const RangeCase& c = GetParam();
  const std::vector<std::wstring> box = c.accepted ? std::vector<std::wstring>{} : std::vector<std::wstring>{L""};
  RunPage<CReceiverPortTCP_PP>(corvel::zqv::DEV_TCP_A, false,
                               [&](CReceiverPortTCP_PP& page) { page.SetDlgItemText(IDC_TCP_PORT, c.text); }, box);
  EXPECT_EQ(stayed, !c.accepted);
  EXPECT_EQ(writes.empty(), !c.accepted);
  RunPage<CReceiverPortUDP_PP>(corvel::zqv::DEV_UDP_A, false,
                               [&](CReceiverPortUDP_PP& page) { page.SetDlgItemText(IDC_UDP_PORT, c.text); }, box);
  EXPECT_EQ(stayed, !c.accepted);
  if (c.accepted) {
    EXPECT_EQ(writes, (std::vector<std::wstring>{L"set,net/udp/port," + std::wstring(c.text)}));
  } else {
    EXPECT_TRUE(writes.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PortsNetworkPageRange, ::testing::ValuesIn(kRange),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortsNetworkPage, UdpShowsThePortNumber) {
  RunPage<CReceiverPortUDP_PP>(corvel::zqv::DEV_UDP_A, false, [&](CReceiverPortUDP_PP& page) {
    EXPECT_EQ(page.GetDlgItemText(IDC_UDP_PORT), L"5017");
  });
  EXPECT_EQ(writes, (std::vector<std::wstring>{L"set,net/udp/port,5017"}));
}

TEST_F(PortsNetworkPage, ReadOnlyPortShowsDisabledControlsAndWritesNothing) {
  EXPECT_EQ(RunPage<CReceiverPortTCP_PP>(corvel::zqv::DEV_TCP_A, true,
                                         [&](CReceiverPortTCP_PP& page) {
                                           EXPECT_FALSE(Enabled(page, IDC_TCP_PORT));
                                           EXPECT_FALSE(Enabled(page, IDC_TCP_AUTH));
                                           EXPECT_EQ(page.GetDlgItemText(IDC_TCP_PORT), L"80");
                                         }),
            qwl::IDOK);
  EXPECT_TRUE(writes.empty());
}

TEST_F(PortsNetworkPage, AnAuthenticationReplyNeitherOnNorOffEndsTheSheet) {
  Set(L"net/tcp/a/noauth", L"maybe");
  CUniversalPortPS sheet(rig.receiver, nullptr, 0, corvel::zqv::DEV_TCP_A, false);
  ModalScript script(env.boxes());
  script.OnDialog("CUniversalPortPS")
      .Do([&](qwl::Window&) {
        auto* page = FindPage<CReceiverPortTCP_PP>(sheet);
        ASSERT_NE(page, nullptr);
        Show(sheet, *page);
      })
      .EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"ReceiverPortTCP_PP, line 66");
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
}

}  // namespace
}  // namespace tessanlib::testing
