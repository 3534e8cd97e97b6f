// The classic Bluetooth module behind a receiver's serial port, found, read and written by the
// receiver's Bluetooth entry through the simulated module's bytes; both receiver ports as they
// were afterwards, whatever happened.
#include <QLineEdit>

#include "module_fixture.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/bluetooth/BluetoothResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::bluetooth;
using qwl::testing::ModalScript;

// A line edit hands over its real text even while it shows it masked, so the PIN can be compared
// in clear; a widget of another kind falls back to its window text.
std::wstring EditText(qwl::Window& w, qwl::UINT id) {
  auto* edit = qobject_cast<QLineEdit*>(w.GetDlgItem(int(id))->GetWidget());
  return edit ? edit->text().toStdWString() : w.GetDlgItem(int(id))->GetWindowText();
}

// The module's set lines.
std::vector<std::string> Sets(const ferrox::sim::CSimClassicBtModule& module) {
  std::vector<std::string> sets;
  for (const std::string& line : module.Lines()) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: "set,btpin," is kept and "ati" is dropped.
    if (line.rfind("set,", 0) == 0) sets.push_back(line);
  }
  return sets;
}

TEST_F(BluetoothModuleTest, ASilentClassicModuleIsProbedFiveTimesASecondApartThenNotFound) {
  ferrox::sim::ClassicBtModuleState state;
  state.silent = true;
  Classic(state);
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"Bluetooth not found");
  int result = 0;
  Idle([&] { result = run_BluetoothDlg(rig->receiver, nullptr); });
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  // Exactly five probes and no other line: a module that stays silent is never asked for its
  // settings.
  EXPECT_EQ(classic->Lines(), std::vector<std::string>(5, "ati"));
  std::vector<std::uint64_t> starts;
  // The lines alone carry no times, so the gaps come from the wire log. Only bursts that begin
  // with "a" count as probes, which leaves out whatever else went over the wire.
  for (const auto& burst : ferrox::test::Bursts(classic->Wire().GetLog())) {
    if (burst.bytes.rfind("a", 0) == 0) starts.push_back(burst.timeMs);
  }
  ASSERT_EQ(starts.size(), 5u);
  // Five starts give four gaps. Only a lower bound is checked, so a slow run cannot fail here.
  for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 1000u);
  EXPECT_FALSE(rig->receiver->IsSuspended());
  ExpectTerminalRestored();
  ExpectModulePortRestored();
}

TEST_F(BluetoothModuleTest, TheClassicModuleIsShownAsItAnswersAndOkWritesItsFourSettings) {
  ferrox::sim::ClassicBtModuleState state;
  state.values = {{"btname", "Unit 7"}, {"btpin", "nopinset"}, {"btauthentic", "off"}, {"btencrypt", "on"}};
  state.trickleMs = 1;  // replies split over many reads
  Classic(state);
  ModalScript script(env.boxes());
  std::wstring name, pin, ident;
  // Both start as the opposite of what is expected, so a dialog step that never ran fails the
  // checks below.
  bool encryption = false, authentication = true;
  script.OnDialog("CBluetoothDlg")
      .Do([&](qwl::Window& w) {
        name = EditText(w, IDC_BT_NAME);
        pin = EditText(w, IDC_BT_PIN);
        ident = w.GetDlgItem(int(IDC_BT_IDENTIFICATION))->GetWindowText();
        encryption = w.IsDlgButtonChecked(int(IDC_BT_ENCRYPTION)) != 0;
        authentication = w.IsDlgButtonChecked(int(IDC_BT_AUTHENTICATION)) != 0;
      })
      .Command(qwl::IDOK)
      .EndsByItself();
  int result = 0;
  Idle([&] { result = run_BluetoothDlg(rig->receiver, nullptr); });
  EXPECT_EQ(result, qwl::IDOK);
  EXPECT_TRUE(Eventually([&] { return Wrote("#OFF#\r\n") == 1; }));
  EXPECT_EQ(name, L"Unit 7");
  EXPECT_EQ(pin, L"") << "NoPinSet in any case is no PIN";
  EXPECT_EQ(ident, L"BTM-411 Classic\r\nFirmware 3.20");
  EXPECT_TRUE(encryption) << "on in any case";
  EXPECT_FALSE(authentication);
  // The order is part of the check. The empty PIN goes out as "set,btpin," with nothing after the
  // last comma, not as the word the module had answered.
  EXPECT_EQ(Sets(*classic), (std::vector<std::string>{"set,btname,Unit 7", "set,btpin,", "set,btauthentic,off",
                                                       "set,btencrypt,on"}));
  EXPECT_FALSE(rig->receiver->IsSuspended());
  ExpectTerminalRestored();
  ExpectModulePortRestored();
}

struct RefusedCase {
  const char* name;
  const wchar_t* moduleName;
  const wchar_t* pin;
  const wchar_t* box;
};

// A set line has its fields parted by commas and is ended by CR LF. The name "a,b" would add a
// field, and the PIN of the last row would end its line early and make "set,btname,x" a line of
// its own. Both get the same message, while an empty name gets another.
const RefusedCase kRefused[] = {
    {"EmptyName", L"", L"1234", L"Wrong name"},
    {"CommaInName", L"a,b", L"1234", L"cannot contain a comma"},
    {"LineEndInPin", L"Unit", L"12\r\nset,btname,x", L"cannot contain a comma"},
};

class ClassicRefused : public BluetoothModuleTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ClassicRefused, ANameOrPinTheModuleCannotTakeIsToldAndNothingIsSent) {
  const RefusedCase& c = GetParam();
  Classic();
  ModalScript script(env.boxes());
  // A refused OK leaves the dialog open, so the script has to end it with Cancel, and that is the
  // result the entry returns.
  script.OnDialog("CBluetoothDlg")
      .SetText(int(IDC_BT_NAME), c.moduleName)
      .SetText(int(IDC_BT_PIN), c.pin)
      .Command(qwl::IDOK)
      .End(qwl::IDCANCEL);
  script.OnMessageBox(qwl::IDOK, c.box);
  int result = 0;
  Idle([&] { result = run_BluetoothDlg(rig->receiver, nullptr); });
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(Sets(*classic).empty());
  ExpectTerminalRestored();
  ExpectModulePortRestored();
}

INSTANTIATE_TEST_SUITE_P(Texts, ClassicRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BluetoothModuleTest, ALostLinkTellsWhichTwoPortsMayStillBeLinked) {
  Classic();
  ModalScript script(env.boxes());
  // The cable is gone for good: the receiver's attempts to open the port again fail as well, or
  // a reopened port would rightly get the link ended.
  std::size_t offsBefore = 0;
  script.OnDialog("CBluetoothDlg")
      .Do([&](qwl::Window&) {
        // The count is taken with the window open, just before the failure, so whatever the
        // session had written earlier does not matter.
        offsBefore = Wrote("#OFF#\r\n");
        // Opening is made to fail before the link breaks; the other way round, a reopen could
        // succeed in between.
        rig->handheld.pair().FailOpen(corvel::test::PortPair::A, 1167);
        rig->handheld.pair().InjectFailure(corvel::test::PortPair::A, 1167);
      })
      .End(qwl::IDCANCEL);
  script.OnMessageBox(qwl::IDOK, L"ports dev/ser/b and dev/ser/d may still pass");
  Idle([&] { run_BluetoothDlg(rig->receiver, nullptr); });
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(Wrote("#OFF#\r\n"), offsBefore);
}

// With these values detection stops at the extension board, so the entry opens that board's dialog
// and never asks the classic module, which is still there behind its port.
TEST_F(BluetoothModuleTest, TheEntryEndsALeftoverLinkAfterAnotherModulesWindow) {
  Classic();
  for (const auto& [path, value] : std::vector<std::pair<const wchar_t*, const wchar_t*>>{
           {L"/ext/rcv/ver/hw", L"\"2\""}, {L"/ext/bt/name", L"\"Velsk\""}, {L"/ext/bt/pincode", L"\"1234\""},
           {L"/ext/bt/bdaddr", L"00:01:02:03:04:05"}, {L"/ext/bt/ver/main", L"\"3.1\""}, {L"/ext/bt/mux", L"on"},
           {L"/ext/bt/power", L"off"}}) {
    rig->sim.SetValue(path, value);
  }
  ModalScript script(env.boxes());
  script.OnDialog("CVelsk_BluetoothDlg").End(qwl::IDOK);
  int result = 0;
  Idle([&] { result = run_BluetoothDlg(rig->receiver, nullptr); });
  EXPECT_EQ(result, qwl::IDOK);
  EXPECT_TRUE(Eventually([&] { return Wrote("#OFF#\r\n") == 1; }));
  EXPECT_FALSE(rig->receiver->IsSuspended());
  EXPECT_TRUE(classic->Lines().empty());
}

}  // namespace
}  // namespace tessanlib::testing
