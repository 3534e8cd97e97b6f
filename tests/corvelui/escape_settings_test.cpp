// The terminal's tools on a port pair and a pty: the escape functions dialog, the port settings
// handed to the port, and the menu items a port without them greys.
#include <qwl/combobox.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>

#include <termios.h>

#include "corvelport/portpair.h"
#include "corvelui/EscapeDlg.h"
#include "corvelui/PropertiesDlg.h"
#include "pellard/variant.h"
#include "terminal_rig.h"

namespace corvelui::testing {
namespace {

using PortPair = corvel::test::PortPair;

// Exec runs on the system end, and its effect is seen from the other end: raising RTS on one side
// raises CTS on its peer. Both ends are therefore opened, and the line is lowered first, so that a
// raised CTS can be put down to Exec. The base SetUp comes before any of this.
class EscapeDlgTest : public TerminalTest {
 protected:
  void SetUp() override {
    TerminalTest::SetUp();
    pair.SystemPort()->Open();
    pair.PeerPort()->Open();
    // The system end starts with its RTS down, so the peer's CTS shows what Exec did.
    auto settings = pair.SystemPort()->GetSettings();
    settings->SetValueById(L"fRtsControl", pellard::Variant(std::uint32_t{0}));
    pair.SystemPort()->SetSettings(settings);
  }
  // Asks the port for its line status anew on each call, so it can be polled until the line
  // changes. The result is compared with 0, not 1, because a variant's true is conventionally -1.
  bool PeerCts() {
    pellard::Variant v;
    pair.PeerPort()->GetLineStatus()->GetValueById(L"CTS", &v);
    return v.boolVal() != 0;
  }
  PortPair pair;
};

TEST_F(EscapeDlgTest, TheFunctionsTemplateAndExecComeFromThePort) {
  // Without this starting point a raised CTS after Exec would prove nothing.
  ASSERT_FALSE(PeerCts());
  qwl::testing::ModalScript script(env.boxes());
  // The dialog's entry is made before the box's, but its steps are added afterwards through this
  // reference, so the reference must stay valid across the OnMessageBox call.
  auto& step = script.OnDialog("CEscapeDlg");
  script.OnMessageBox(qwl::IDOK, L"\"EscapeCommFunction\" function has been successfully executed.");
  step.Do([&](qwl::Window& w) {
        EXPECT_EQ(w.GetWindowText(), L"Escape");
        auto& functions = dynamic_cast<qwl::ComboBox&>(*w.GetDlgItem(IDC_ESCAPE_FUNCTION));
        ASSERT_EQ(functions.GetCount(), 1);
        EXPECT_EQ(functions.GetLBText(0), L"EscapeCommFunction");
        EXPECT_EQ(functions.GetCurSel(), 0);
        EXPECT_TRUE(w.GetDlgItem(IDC_ESCAPE_EXEC)->IsWindowEnabled());
        auto& input = dynamic_cast<qwl::ListCtrl&>(*w.GetDlgItem(IDC_ESCAPE_INPUT));
        ASSERT_EQ(input.GetItemCount(), 1) << "one row per parameter of the template";
        EXPECT_EQ(input.GetItemText(0, 0), L"Function");
        EXPECT_EQ(input.GetItemText(0, 1), L"SETRTS");
        EXPECT_EQ(input.GetItemData(0), 0u);
      })
      .Click(IDC_ESCAPE_EXEC)
      .Do([&](qwl::Window& w) {
        // The change on the peer is waited for rather than read once, since it may need posted
        // work to run first.
        EXPECT_TRUE(qwl::testing::RunUntil([&] { return PeerCts(); })) << "SETRTS raised the peer's CTS";
        EXPECT_EQ(dynamic_cast<qwl::ListCtrl&>(*w.GetDlgItem(IDC_ESCAPE_OUTPUT)).GetItemCount(), 0);
      })
      .End(qwl::IDCANCEL);
  EXPECT_EQ(run_EscapeDlg(nullptr, pair.SystemPort()), qwl::IDCANCEL);
  // Nothing left over means that the success box really appeared: an unanswered entry would still
  // be counted.
  EXPECT_EQ(script.Remaining(), 0u);
  // Comparing the whole list shows that Exec called the function once, with the template's value,
  // and that filling the dialog called nothing.
  EXPECT_EQ(pair.FunctionCalls(PortPair::A), std::vector<std::uint32_t>{pellard::SETRTS});
}

TEST_F(EscapeDlgTest, AFailingFunctionShowsItsErrorAndNoSuccess) {
  // The failure is armed on the same end that the dialog is given; the dialog must show it in a
  // box and still close normally on Cancel.
  pair.FailFunctions(PortPair::A, 1167);
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CEscapeDlg").Click(IDC_ESCAPE_EXEC).End(qwl::IDCANCEL);
  script.OnMessageBox(qwl::IDOK, L"EscapeDlg");
  run_EscapeDlg(nullptr, pair.SystemPort());
  EXPECT_EQ(script.Remaining(), 0u);
  ASSERT_EQ(env.boxes().Boxes().size(), 1u) << "the error alone";
  EXPECT_EQ(env.boxes().Boxes()[0].text.find(L"successfully"), std::wstring::npos);
  EXPECT_FALSE(PeerCts());
}

// A pseudo-terminal stands in for the serial line, so the rate can be read back from the device
// itself instead of from the port object. The same menu command is run twice: 57600 with OK takes
// effect, then 19200 with Cancel must leave 57600 in place.
TEST_F(TerminalTest, PortSettingsGoToThePortAfterOkOnly) {
  corvel::CPty pty;
  auto port = OpenSerial(pty.SlavePath());
  // The user sets a rate in the property dialog: OK the first time, Cancel the second.
  const auto setRate = [](std::uint32_t rate) {
    // The rate is captured by value because setRate has long returned when the script runs this
    // step.
    return [rate](qwl::Window& w) {
      EXPECT_EQ(w.GetWindowText(), L"Port Settings");
      CPropertyListCtrl& list = dynamic_cast<CPropertiesDlg&>(w).GetList();
      bool found = false;
      for (int row = 0; row < list.GetItemCount(); ++row) {
        const auto p = list.GetItemProperty(row, 1);
        // The row is found by its property id, so the order of the settings does not matter. The
        // flag takes SetValue's result, so it is true only if the rate is both listed and
        // accepted.
        if (p && p->GetId() == L"BaudRate") found = p->SetValue(pellard::Variant(rate), 1033);
      }
      EXPECT_TRUE(found) << "the rate is offered";
    };
  };
  const auto speed = [&] {
    const termios t = pty.GetAttributes();
    return cfgetospeed(&t);
  };
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CTerminalDlg")
      .Command(ID_TERMINAL_PORT_SETTINGS)
      .Do([&](qwl::Window&) { EXPECT_EQ(speed(), B57600) << "OK hands the set to the port"; })
      .Command(ID_TERMINAL_PORT_SETTINGS)
      .Do([&](qwl::Window&) { EXPECT_EQ(speed(), B57600) << "Cancel changes nothing"; })
      .End(qwl::IDCANCEL);
  // These two entries serve the nested dialogs in the order in which the terminal's commands open
  // them. Each property dialog has closed before the terminal's next step reads the speed.
  script.OnDialog("CPropertiesDlg").Do(setRate(57600)).Command(qwl::IDOK).EndsByItself();
  script.OnDialog("CPropertiesDlg").Do(setRate(19200)).Command(qwl::IDCANCEL).EndsByItself();
  run_TerminalDlg(nullptr, port, 0);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(env.boxes().Boxes().empty());
  port->Close();
}

TEST_F(TerminalTest, APortWithoutFunctionsOrSettingsGreysTheirItems) {
  struct Case {
    const char* name;
    std::shared_ptr<corvel::IPort> port;
    bool greyed;
  } cases[] = {
      {"a port pair", nullptr, false},
      {"TCP", corvel::IPort::CreateInstance(corvel::IPortAddr::CreateInstance_TCP(L"127.0.0.1", L"9")), true},
  };
  PortPair pair;
  pair.SystemPort()->Open();
  // The first case is filled in here because the pair is created after the table; this is also why
  // the table is not const.
  cases[0].port = pair.SystemPort();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<qwl::UINT> states;
    // The hook stands in for the popup menu: it records the state of the two items and returns 0,
    // so no command is chosen. It must be put back after each run, because it captures locals of
    // this loop pass.
    const auto previous = qwl::SetPopupMenuHook([&](qwl::MenuModel& popup, qwl::Window*, qwl::POINT) -> qwl::UINT {
      for (const qwl::UINT id : {ID_TERMINAL_ESCAPE, ID_TERMINAL_PORT_SETTINGS}) {
        states.push_back(popup.GetMenuState(id, qwl::MF_BYCOMMAND) & qwl::MF_GRAYED);
      }
      return 0;
    });
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CTerminalDlg").Click(IDC_TERMINAL_MENU).End(qwl::IDCANCEL);
    run_TerminalDlg(nullptr, c.port, 0);
    qwl::SetPopupMenuHook(previous);
    const qwl::UINT grey = c.greyed ? qwl::MF_GRAYED : 0;
    // Comparing the whole vector also catches a menu that was not shown, which leaves it empty, or
    // one shown twice, which gives four states.
    EXPECT_EQ(states, (std::vector<qwl::UINT>{grey, grey}));
  }
}

}  // namespace
}  // namespace corvelui::testing
