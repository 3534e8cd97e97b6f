// The SIM dialogs on a real receiver over a pty to the simulated receiver, run through their
// launchers: the probe, the PIN length rule and its escaped write, the slot texts and the active
// card, Cancel, and the PIN kept out of error texts.
#include <algorithm>

#include "pellard/exception.h"
#include "pellard/redact.h"
#include "qwl/edit.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/bluetooth/SimResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::bluetooth;
using ferrox::sim::Fault;
using qwl::testing::ModalScript;

// Both launchers must give this same text, word for word.
constexpr wchar_t kSimDialogsNotSupported[] = L"The functionality is not supported by the connected hardware.";

// The simulated receiver starts without the SIM parameters, so each test sets the ones its dialog
// needs. A test that sets none gets the refusal message.
class SimDialogs : public ReceiverWindowTest {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }
};

TEST_F(SimDialogs, AReceiverWithoutTheParameterGetsAMessageInsteadOfTheDialog) {
  // Function pointers let one loop put both launchers through the same checks; SCOPED_TRACE adds
  // to a failure which of them it was.
  const std::pair<const char*, int (*)(ReceiverPtr, qwl::Window*)> kLaunchers[] = {
      {"pin", &run_NodeW8_SIMDlg}, {"slots", &run_ArvexQ4Plus_SIMDlg}};
  for (const auto& [name, launch] : kLaunchers) {
    SCOPED_TRACE(name);
    // The box record outlives a pass of the loop. Without the reset the second launcher would find
    // two boxes where one is expected.
    env.boxes().Clear();
    ModalScript script(env.boxes());
    script.OnMessageBox(qwl::IDOK, kSimDialogsNotSupported);
    EXPECT_EQ(launch(rig.receiver, nullptr), qwl::IDCANCEL);
    EXPECT_EQ(env.boxes().Boxes().size(), 1u);
    // The low four bits of a message box style hold its set of buttons and the icon lies above
    // them, so the mask keeps an icon from upsetting the comparison.
    EXPECT_EQ(env.boxes().Boxes().front().style & 0xF, pellard::MB_OK) << "OK only";
  }
}

TEST_F(SimDialogs, APinOfAnotherLengthThanFourIsRefusedWithItsTextSelected) {
  // The receiver holds the PIN in quotes; the dialog has to show it without them, as the first
  // step checks.
  rig.sim.SetValue(L"/par/modem/pin", L"\"0000\"");
  // One character too few and one too many, the two neighbours of the accepted length of four.
  for (const wchar_t* pin : {L"123", L"12345"}) {
    SCOPED_TRACE(pellard::ustring(pin).toUtf8());
    env.boxes().Clear();
    // Discards what was sent so far, so that TakeWrites() at the end speaks of this pass alone.
    rig.Take();
    ModalScript script(env.boxes());
    script.OnDialog("CNodeW8_SIMDlg")
        .Do([](qwl::Window& dlg) { EXPECT_EQ(dlg.GetDlgItemText(int(IDC_PIN)), L"0000"); })
        .SetText(int(IDC_PIN), pin)
        .Command(qwl::IDOK)
        .Do([&](qwl::Window& dlg) {
          // The window handle is still set, which shows that the refused OK did not end the
          // dialog.
          ASSERT_TRUE(dlg.m_hWnd) << "still open";
          auto* edit = dynamic_cast<qwl::Edit*>(dlg.GetDlgItem(int(IDC_PIN)));
          ASSERT_NE(edit, nullptr);
          // Starting at -1 tells an untouched value from a real position. For "123" the selection
          // must come back as 0 to 3, for "12345" as 0 to 5, so typing replaces the whole text.
          int start = -1, end = -1;
          edit->GetSel(start, end);
          EXPECT_EQ(start, 0);
          EXPECT_EQ(end, static_cast<int>(std::wcslen(pin)));
        })
        .End(qwl::IDCANCEL);
    // Added after the dialog's entry, but the box opens in the middle of it, while the IDOK
    // command is being handled.
    script.OnMessageBox(qwl::IDOK, L"Length of \"PIN\" must be equal to 4 symbols.");
    EXPECT_EQ(run_NodeW8_SIMDlg(rig.receiver, nullptr), qwl::IDCANCEL);
    EXPECT_EQ(env.boxes().Boxes().size(), 1u);
    EXPECT_TRUE(TakeWrites().empty()) << "nothing is sent";
  }
}

TEST_F(SimDialogs, AFourCharacterPinTravelsQuotedAndEscaped) {
  rig.sim.SetValue(L"/par/modem/pin", L"\"0000\"");
  rig.Take();
  ModalScript script(env.boxes());
  // The C++ literal stands for four characters: 1, a quote, 3 and a backslash. The length rule
  // counts these, not the longer escaped form.
  script.OnDialog("CNodeW8_SIMDlg").SetText(int(IDC_PIN), L"1\"3\\").Command(qwl::IDOK).EndsByItself();
  EXPECT_EQ(run_NodeW8_SIMDlg(rig.receiver, nullptr), qwl::IDOK);
  // On the wire the quote and the backslash each gain a backslash, so four characters become six
  // between the outer quotes. Sent unescaped, the inner quote would end the value after the 1.
  EXPECT_EQ(TakeWrites(), std::vector<std::wstring>{L"set,modem/pin,\"1\\\"3\\\\\""});
  // The simulator keeps the value as it was sent, quotes and escapes included. value_or turns a
  // missing value into a plain mismatch instead of an exception.
  EXPECT_EQ(rig.sim.GetValue(L"/par/modem/pin").value_or(L""), L"\"1\\\"3\\\\\"");
}

TEST_F(SimDialogs, AFailedWriteKeepsTheDialogOpenAndThePinOutOfTheErrorText) {
  rig.sim.SetValue(L"/par/modem/pin", L"\"0000\"");
  // The fault is tied to set, so the read on opening still works and the dialog comes up normally.
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/par/modem/pin", L"set", L"RE003"));
  ModalScript script(env.boxes());
  script.OnDialog("CNodeW8_SIMDlg")
      .SetText(int(IDC_PIN), L"4711")
      .Command(qwl::IDOK)
      .Do([](qwl::Window& dlg) { EXPECT_TRUE(dlg.m_hWnd) << "still open"; })
      .End(qwl::IDCANCEL);
  // No text is asked for here, as the text is examined after the run.
  script.OnMessageBox(qwl::IDOK);
  EXPECT_EQ(run_NodeW8_SIMDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  // ASSERT and not EXPECT, because front() on an empty list would be undefined.
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
  // The failed command carries the PIN as its value, so an error text that quoted the command as
  // it stands would show it.
  EXPECT_EQ(env.boxes().Boxes().front().text.find(L"4711"), pellard::ustring::npos)
      << env.boxes().Boxes().front().text.toUtf8();
}

TEST_F(SimDialogs, CancelSendsNothing) {
  rig.sim.SetValue(L"/par/modem/pin", L"\"0000\"");
  rig.sim.SetValue(L"/par/ppp/sim", L"1");
  rig.sim.SetValue(L"/par/ppp/sim1", L"on");
  rig.sim.SetValue(L"/par/ppp/sim2", L"off");
  rig.Take();
  // One script serves both dialogs; its entries stand in the order in which the launchers are
  // called below.
  ModalScript script(env.boxes());
  script.OnDialog("CNodeW8_SIMDlg").SetText(int(IDC_PIN), L"9999").End(qwl::IDCANCEL);
  // Choosing the other card must have no effect by itself: the choice is written on OK, not on the
  // click.
  script.OnDialog("CArvexQ4Plus_SIMDlg").Click(int(IDC_SIM2)).End(qwl::IDCANCEL);
  EXPECT_EQ(run_NodeW8_SIMDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(run_ArvexQ4Plus_SIMDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_TRUE(TakeWrites().empty());
}

// active is the receiver's reply for the card in use, slot1 and slot2 its replies on the cards
// present. click and checked are control identifiers, and an empty writes means that OK must send
// nothing.
struct SlotCase {
  const char* name;
  const wchar_t* active;
  const wchar_t* slot1;
  const wchar_t* slot2;
  int click;  // 0: none
  int checked;  // the radio button shown checked at open, 0: none
  std::vector<std::wstring> writes;
};

class SimSlots : public SimDialogs, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SimSlots, ShowTheCardsAndWriteTheChoice) {
  const SlotCase& c = GetParam();
  rig.sim.SetValue(L"/par/ppp/sim", c.active);
  rig.sim.SetValue(L"/par/ppp/sim1", c.slot1);
  rig.sim.SetValue(L"/par/ppp/sim2", c.slot2);
  // Taken before the dialog opens, so what is counted below starts with this run.
  rig.Take();
  ModalScript script(env.boxes());
  // Kept by reference because the click is added only for the cases that have one, and it must
  // come before the OK.
  auto& step = script.OnDialog("CArvexQ4Plus_SIMDlg").Do([&](qwl::Window& dlg) {
    // The expected text ignores the case of the reply, so the "ON" of the third row has to show as
    // Yes just like "on".
    auto presence = [](const wchar_t* reply) {
      return pellard::CompareNoCase(reply, L"on") == 0 ? std::wstring(L"Yes") : std::wstring(L"No");
    };
    EXPECT_EQ(dlg.GetDlgItemText(int(IDC_SLOT1)), presence(c.slot1));
    EXPECT_EQ(dlg.GetDlgItemText(int(IDC_SLOT2)), presence(c.slot2));
    // Both buttons are compared in each case, so two checked at once would fail. With checked at 0
    // both must be clear.
    EXPECT_EQ(dlg.IsDlgButtonChecked(int(IDC_SIM1)), c.checked == int(IDC_SIM1) ? 1u : 0u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(int(IDC_SIM2)), c.checked == int(IDC_SIM2) ? 1u : 0u);
  });
  if (c.click) step.Click(c.click);
  step.Command(qwl::IDOK).EndsByItself();
  EXPECT_EQ(run_ArvexQ4Plus_SIMDlg(rig.receiver, nullptr), qwl::IDOK);
  EXPECT_EQ(TakeWrites(), c.writes);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

// FirstActiveKept writes the active card again although nothing changed. NoneReportedFirstChosen
// picks slot 1 while its reply is off: a slot shown as empty can still be chosen.
const SlotCase kSlots[] = {
    {"FirstActiveKept", L"1", L"on", L"off", 0, int(IDC_SIM1), {L"set,ppp/sim,1"}},
    {"SecondChosen", L"1", L"on", L"on", int(IDC_SIM2), int(IDC_SIM1), {L"set,ppp/sim,2"}},
    {"NoneReportedFirstChosen", L"0", L"off", L"ON", int(IDC_SIM1), 0, {L"set,ppp/sim,1"}},
    // Nothing named and nothing chosen: nothing to write (not "set,ppp/sim,0").
    {"NoneReportedNoneChosen", L"0", L"off", L"off", 0, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SimSlots, ::testing::ValuesIn(kSlots),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimDialogs, AFailedReadIsReportedAndClosesTheDialog) {
  rig.sim.SetValue(L"/par/ppp/sim", L"1");
  rig.sim.SetValue(L"/par/ppp/sim1", L"on");
  // The card in use and the first slot are readable; only the last of the three values fails, and
  // that is enough to give up the whole dialog.
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/par/ppp/sim2", L"", L"RE003"));
  ModalScript script(env.boxes());
  // The dialog closes before the script could act on it, so only the box is scripted. Its text
  // names the dialog.
  script.OnMessageBox(qwl::IDOK, L"ArvexQ4Plus_SIMDlg");
  EXPECT_EQ(run_ArvexQ4Plus_SIMDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u);
}

TEST(SimPinRedaction, AQuotedEscapedPinIsMaskedInCommandTexts) {
  // The escaped quote inside the PIN must not be taken for the closing one, or the rest of the PIN
  // would stay readable. The mask replaces the outer quotes as well.
  EXPECT_EQ(pellard::RedactSecrets(L"set,modem/pin,\"1\\\"3\\\\\""), L"set,modem/pin,***");
  // A complete command line: the prefix before set is kept, everything from the opening quote to
  // the end of the line, @5A included, is masked, and the line end stays.
  EXPECT_EQ(pellard::RedactSecrets(L"%sgl?3%set,modem/pin,\"4711\"@5A\r\n"), L"%sgl?3%set,modem/pin,***\r\n");
}

}  // namespace
}  // namespace tessanlib::testing
