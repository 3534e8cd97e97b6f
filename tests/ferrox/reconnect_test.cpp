// From the program, as a person works a modem through a session: connect, disconnect, connect
// again, several times over, for each way a modem is reached: on the handheld's own port, behind a
// serial port of the receiver, and the receiver's internal modem. Each round finds the modem, and
// disconnecting hands the port back so that the next round finds it again.
#include <memory>
#include <string>

#include "corvelui/ConnectDlg.h"
#include "corvelui/CorvelUIResources.h"
#include "qwl/button.h"
#include "qwl/combobox.h"
#include "rcvlib/zqv/tables.h"
#include "modem_shell_rig.h"
#include "simulator/lib/bridge/serialbridge.h"
#include "simulator/lib/modems/peertable.h"
#include "simulator/lib/modems/receivermodems.h"

namespace ferrox::testing {
namespace {

struct Kind {
  const char* name;
  const char* modem;       // "PORT=MODEL" behind the receiver, or "MODEL" on the handheld's port
  const wchar_t* modelId;  // what the program finds
};

constexpr Kind kKinds[] = {
    {"handheld_port", "CC2541_BLE", L"Orvanta|CC2541_BLE"},
    {"receiver_port", "dev/ser/d=CC2541_BLE", L"Orvanta|CC2541_BLE"},
    {"internal_modem", "dev/modem/a=Sodrin2", L"Orvanta|Sodrin2"},
};

class ReconnectTest : public ModemShellRig, public ::testing::WithParamInterface<Kind> {
 protected:
  bool Behind() const { return std::string(GetParam().modem).find('=') != std::string::npos; }
  void SetUp() override {
    std::string error;
    if (Behind()) {
      const auto spec = ferrox::sim::ParseReceiverModem(GetParam().modem, error);
      ASSERT_TRUE(spec) << error;
      m_port = corvel::zqv::MakeDevFromPath(spec->port);
      ferrox::sim::SetReceiverModel(sim, std::wstring(spec->model->receiverModel.begin(), spec->model->receiverModel.end()));
      ASSERT_TRUE(modems.Add(*spec, error)) << error;
      bridge.Bind(pty, nullptr);
      Start(Settings::ModemManaging);
      return;
    }
    const ferrox::sim::PeerRow* row = ferrox::sim::FindPeer(GetParam().modem);
    ASSERT_TRUE(row);
    m_own = ferrox::sim::StartModem(*row, {}, error);
    ASSERT_TRUE(m_own) << error;
    Start(Settings::ModemManaging);
    const auto spec = CConnectSpec::Parse(m_own->Wire().SlavePath() + "@" + std::to_string(row->rate));
    ASSERT_TRUE(spec);
    spec->Apply(ModeOf(Settings::ModemManaging).connectContext);
  }
  void TearDown() override {
    ModemShellRig::TearDown();
    if (Behind()) bridge.Unbind(pty);
    m_own.reset();
  }

  // One round of the modem's connect dialog: "Internal Modem" ticked with the receiver port
  // chosen when the modem sits behind the receiver, unticked otherwise.
  bool ConnectOnce() {
    return ConnectModem(
        [&](qwl::Window& w) {
          auto* check = dynamic_cast<qwl::Button*>(w.GetDlgItem(IDC_SECONDARY_RECEIVER));
          auto* combo = dynamic_cast<qwl::ComboBox*>(w.GetDlgItem(IDC_RECEIVER_PORT));
          ASSERT_TRUE(check && combo);
          check->SetCheck(Behind() ? qwl::BST_CHECKED : qwl::BST_UNCHECKED);
          w.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_SECONDARY_RECEIVER, qwl::BN_CLICKED), 0);
          for (int i = 0; Behind() && i < combo->GetCount(); ++i) {
            if (static_cast<corvel::zqv::EDev>(combo->GetItemData(i)) == m_port) combo->SetCurSel(i);
          }
          w.SendMessage(qwl::WM_COMMAND, IDC_CONNECT, 0);
        },
        Behind());
  }

  ferrox::sim::CSimSerialBridge bridge{sim};
  ferrox::sim::CReceiverModems modems{sim, bridge};
  std::unique_ptr<ferrox::sim::CHostedModem> m_own;
  corvel::zqv::EDev m_port = corvel::zqv::DEV_NULL;
};

// Left out of the runs for now: a later round's detection sometimes fails ("The modem cannot be
// detected", "the modem does not answer"), about one run in three of a whole stage, never in the
// first round: a reconnect that does not find the modem again, or the test clock overtaking bytes
// on their way through a pty, which no probe of the clock sees. Not yet found which.
TEST_P(ReconnectTest, DISABLED_EachRoundFindsTheModemAndDisconnectHandsThePortBack) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(ConnectOnce());
    ASSERT_NE(Connection().Modem(), nullptr);
    EXPECT_EQ(std::wstring(Connection().Modem()->GetId()), GetParam().modelId);
    // From the second round on, a port error is waiting as the person disconnects, as when the
    // link drops while the receiver's ports are given back: the close's pauses handle it.
    if (round > 0) View().PostMessage(WM_PORT_ERROR, 0, 0);
    Disconnect();
    EXPECT_FALSE(Connection().IsConnected());
    EXPECT_EQ(Connection().Modem(), nullptr);
  }
  for (const auto& box : env.boxes().Boxes()) ADD_FAILURE() << "a box: " << std::wstring(box.text);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReconnectTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ferrox::testing
