// A communication slot's sheet on the simulated receiver over a pty: which slots open, the
// caption and the one button, the modems and the driver each page shows, the removal of the
// driver, and the modem detection that writes the slot's identity, with its dialogs answered by
// the harness and the modems' calls in their journal.
#include <qwl/listctrl.h>

#include "comslot_rig.h"
#include "support/clock_stepper.h"
#include "support/data_folder.h"
#include "support/file_bytes.h"
#include "support_windows/page_bounds.h"
#include "tessanlib/ports/ComFilesDlg.h"
#include "tessanlib/ports/ComPortModemDetection.h"
#include "tessanlib/ports/ComPortPS.h"
#include "tessanlib/ports/ComPortResources.h"
#include "tessanlib/ports/ComUpdateDriverWizard.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::comport;
using qwl::testing::ModalScript;

// Fixture for tests that open the whole property sheet. Slots count from zero, so slot 1 is the
// one the receiver calls b.
class SlotSheet : public ComSlotTest {
 protected:
  // Runs the sheet on slot; act works on it while it is up (what it sends is in the log from
  // there on); a sheet still open afterwards is closed.
  int Run(int slot, const std::function<void(CComPortPS&, ModalScript&)>& act) {
    // The sheet outlives the script's callbacks, which hold it by reference while DoModal runs.
    // The steps must be queued before DoModal, since that call returns only once the sheet has
    // ended.
    CComPortPS sheet(rig.receiver, nullptr, 0, slot);
    ModalScript script(env.boxes());
    script.OnDialog("CComPortPS")
        .Do([&](qwl::Window&) {
          opened = true;
          rig.Take();
          act(sheet, script);
        })
        .Do([&](qwl::Window&) {
          // A failed ASSERT inside act leaves only act, so this step still runs and ends the
          // sheet. Without it DoModal would wait on a sheet that nobody closes. A sheet that act
          // has already ended is left alone.
          if (StillRunning(sheet)) sheet.EndDialog(qwl::IDCANCEL);
        })
        .EndsByItself();
    opened = false;
    return static_cast<int>(sheet.DoModal());
  }
  static std::wstring Text(qwl::Window& page, int id) { return page.GetDlgItemText(id); }
  static Texts Fields(qwl::Window& page, std::initializer_list<int> ids) {
    Texts texts;
    for (const int id : ids) texts.push_back(page.GetDlgItemText(id));
    return texts;
  }
  // The order is port, radio, cell; the expected lists in the tests rely on it.
  static Texts ModemFields(qwl::Window& page) { return Fields(page, {IDC_CP_PORT, IDC_CP_RADIO, IDC_CP_CELL}); }
  static Texts DriverFields(qwl::Window& page) {
    return Fields(page, {IDC_CP_DRIVER_NAME, IDC_CP_DRIVER_VERSION, IDC_CP_DRIVER_DESCRIPTION});
  }
  // Puts a driver's version file straight into the simulated receiver's file store. Slot 1 becomes
  // /com/b/script/version. The bytes are copied by iterator, so NUL characters inside text
  // survive.
  void InstallVersionFile(int slot, const std::string& text) {
    const std::wstring path = std::wstring(L"/com/") + static_cast<wchar_t>(L'a' + slot) + L"/script/version";
    rig.sim.Files().Write(path, std::vector<std::uint8_t>(text.begin(), text.end()));
  }

  bool opened = false;
};

TEST_F(SlotSheet, ASlotTheReceiverDoesNotHaveEndsAtOnceWithoutAWindow) {
  rig.sim.LoadTree(SimProfileFile("current.xml"));
  Set(L"com/b/mode", L"off");
  // Empties the log, so that the comparison at the end sees only what the sheet itself sends, from
  // its construction on.
  Sent();
  CComPortPS sheet(rig.receiver, nullptr, 0, 3);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(env.boxes().Opened(), 0u);
  // The slot list is the one request made: the sheet gives up before it asks for anything about
  // slot d.
  EXPECT_EQ(Sent(), (Texts{L"list,/par/com"}));
}

TEST_F(SlotSheet, TheCaptionNamesTheSlotAndCloseIsTheOnlyButton) {
  std::wstring caption;
  // Starts as true so that the test fails if the callback never runs. The empty cancel text serves
  // the same end.
  bool okShown = true;
  std::wstring cancel;
  std::vector<std::string> outside;
  Run(1, [&](CComPortPS& sheet, ModalScript&) {
    outside = ferrox::test::ControlsOutsideTheirPages(sheet);
    caption = sheet.GetWindowText();
    // A sheet without an OK button passes just as one with a hidden button does.
    okShown = sheet.GetDlgItem(qwl::IDOK) && sheet.GetDlgItem(qwl::IDOK)->IsWindowVisible();
    if (qwl::Window* c = sheet.GetDlgItem(qwl::IDCANCEL)) cancel = c->GetWindowText();
  });
  EXPECT_EQ(caption, L"Slot 'B' : Properties");
  EXPECT_FALSE(okShown);
  EXPECT_EQ(cancel, L"Close");
  // The streamed message is evaluated only when the expectation fails, so front() is never called
  // on an empty vector.
  EXPECT_TRUE(outside.empty()) << outside.front();
}

TEST_F(SlotSheet, TheModemPageShowsTheSlotsIdentity) {
  // An identity is a quoted list of port, radio and cell modem, split by semicolons, each modem
  // with its rate after an @. Satel|EASy-35W is shown under a friendly name, while the unknown
  // Foo|Bar keeps its raw id. In the third case the modems have no rate and both fields stay
  // blank, though the port is still shown.
  const struct {
    const wchar_t* id;
    Texts shown;
  } cases[] = {
      {L"\"/dev/ser/b;Satel|EASy-35W@38400;Foo|Cell@115200\"", {L"Serial B", L"Satel EASy Pro 35 @38400", L"Foo|Cell @115200"}},
      {L"\"/dev/ser/b;Foo|Bar@38400\"", {L"Serial B", L"Foo|Bar @38400", L""}},
      {L"\"/dev/ser/b;Foo|Bar;Foo|Cell\"", {L"Serial B", L"", L""}},
      {L"\"\"", {L"", L"", L""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Set(L"com/b/id", c.id);
    Texts shown;
    // The modem page is the one active when the sheet opens, so no page switch is needed.
    Run(1, [&](CComPortPS& sheet, ModalScript&) { shown = ModemFields(*sheet.GetActivePage()); });
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(SlotSheet, TheDriverIsReadOnceAndShownAgainAfterTheDriverIsRemoved) {
  Set(L"com/b/id", L"\"/dev/ser/b;Foo|Bar@38400\"");
  // The fields of a version file are separated by NUL characters. The explicit length carries them
  // into the string; built from the bare literal, it would end after name=Foo.
  InstallVersionFile(1, std::string("name=Foo\0version=1.2\0description=Radio driver\0id=/dev/ser/b;Foo|Bar@38400\0", 71));
  Texts before, again, afterNo, after, modemAfter;
  std::vector<std::wstring> rereads, sentOnNo;
  Run(1, [&](CComPortPS& sheet, ModalScript& script) {
    // The driver is read by block transfer on the UI thread: a readiness answer lost to the reply
    // reader comes again only after a stretch of silence, so time runs while the page reads.
    ferrox::test::ClockSteppingThread stepping(rig.clock.clock());
    CReceiverPortComDriverPP* driver = FindPage<CReceiverPortComDriverPP>(sheet);
    Show(sheet, *driver);
    before = DriverFields(*driver);
    Show(sheet, *FindPage<CReceiverPortComModemPP>(sheet));
    // Forgets the traffic of the first read, so that rereads holds only what returning to the
    // driver page sends.
    Sent();
    Show(sheet, *driver);
    again = DriverFields(*driver);
    rereads = Sent();
    // The answer has to be queued before the click that brings up the question.
    script.OnMessageBox(pellard::IDNO, L"Confirm deletion of the driver.");
    Click(*driver, IDC_CP_UNINSTALL);
    // Handles messages the click may have posted, so that a removal started late would still show
    // in the log read next.
    qwl::MessageQueue::DispatchPending();
    sentOnNo = Sent();
    afterNo = DriverFields(*driver);
    script.OnMessageBox(pellard::IDYES, L"Confirm deletion of the driver.");
    Click(*driver, IDC_CP_UNINSTALL);
    // The removal is not finished when the click returns, so time runs until the fields differ
    // from before. The No answer left them equal to before, which makes any difference the work of
    // the Yes.
    EXPECT_TRUE(RunUntil([&] { return DriverFields(*driver) != before; }));
    after = DriverFields(*driver);
    // Read without switching to the modem page: the removal must refresh that page too.
    modemAfter = ModemFields(*FindPage<CReceiverPortComModemPP>(sheet));
  });
  EXPECT_EQ(before, (Texts{L"Foo", L"1.2", L"Radio driver"}));
  EXPECT_EQ(again, before);
  EXPECT_TRUE(rereads.empty()) << "switching pages does not read the driver again";
  EXPECT_TRUE(sentOnNo.empty()) << "No sends nothing";
  EXPECT_EQ(afterNo, before);
  EXPECT_EQ(after, (Texts{L"", L"", L""}));
  EXPECT_EQ(modemAfter, (Texts{L"", L"", L""})) << "the cleared slot names no port";
  // The cleared identity is a pair of quotes with nothing between them, not a missing value.
  EXPECT_EQ(Stored(1), L"\"\"");
}

TEST_F(SlotSheet, TheFilesDialogListsProfilesFirstThenScriptsWithTheirSizes) {
  // The parentheses matter: they make twelve bytes of p, where braces would make a vector of two
  // elements. The sizes 12, 0 and 7 come back as text in the second column.
  rig.sim.Files().Write(L"/com/b/profile/main", std::vector<std::uint8_t>(12, 'p'));
  rig.sim.Files().Write(L"/com/b/profile/spare", {});
  rig.sim.Files().Write(L"/com/b/script/init", std::vector<std::uint8_t>(7, 's'));
  Texts names, sizes, types;
  ModalScript script(env.boxes());
  script.OnDialog("CComFilesDlg").Do([&](qwl::Window& dialog) {
    auto* list = dynamic_cast<qwl::ListCtrl*>(dialog.GetDlgItem(IDC_CP_FILES));
    // A failure here leaves only the callback. The dialog is still ended with OK, and the empty
    // lists then fail the comparisons below.
    ASSERT_NE(list, nullptr);
    for (int row = 0; row < list->GetItemCount(); ++row) {
      names.push_back(list->GetItemText(row, 0));
      sizes.push_back(list->GetItemText(row, 1));
      types.push_back(list->GetItemText(row, 2));
    }
  }).End(qwl::IDOK);
  CComFilesDlg dialog(rig.receiver, nullptr, 1);
  dialog.DoModal();
  EXPECT_EQ(names, (Texts{L"main", L"spare", L"init"}));
  EXPECT_EQ(sizes, (Texts{L"12", L"0", L"7"}));
  EXPECT_EQ(types, (Texts{L"Profile", L"Profile", L"Script"}));
}

// The detection behind slot a's port (dev/ser/a), which holds "/dev/ser/a;Old|Radio@9600;Old|Cell@9600".
class SlotDetection : public ComSlotTest {
 protected:
  SlotDetection() { Set(L"com/a/id", kBefore); }
  static constexpr const wchar_t* kBefore = L"\"/dev/ser/a;Old|Radio@9600;Old|Cell@9600\"";
};

// Runs the detection without a sheet. The results covered are 1 for an accepted detection, 2 for a
// cancelled one and 3 for a failed one; only 1 changes the stored identity.
TEST_F(SlotDetection, StoresWhatWasFoundOrLeavesTheIdentityAsItWas) {
  enum Kind { Radio, Gsm, RadioWithSecondary, None };
  using O = Outcome;
  // The second outcome counts only for a radio with a secondary, as the others open one dialog. A
  // GSM modem found alone goes into the cell place, leaving the radio place empty:
  // port;;Cellco|G2@115200. With a secondary the radio is opened twice, once to switch over and
  // once to switch back, and the switch back also happens when the second dialog is cancelled.
  const struct Case {
    const char* name;
    Kind found;
    O first, second;
    int result;
    const wchar_t* stored;
    Texts journal;
  } cases[] = {
      {"a radio alone", Radio, O::Found, O::Found, 1, L"\"/dev/ser/a;Radiant|R1@38400\"", {}},
      {"a GSM modem", Gsm, O::Found, O::Found, 1, L"\"/dev/ser/a;;Cellco|G2@115200\"", {}},
      {"a radio with a secondary", RadioWithSecondary, O::Found, O::Found, 1,
       L"\"/dev/ser/a;Radiant|R1@38400;Cellco|G2@115200\"",
       {L"R1.Open", L"R1.SwitchToSecondary", L"R1.Close", L"R1.Open", L"R1.SwitchToPrimary", L"R1.Close"}},
      {"the second dialog cancelled", RadioWithSecondary, O::Found, O::Cancelled, 2, kBefore,
       {L"R1.Open", L"R1.SwitchToSecondary", L"R1.Close", L"R1.Open", L"R1.SwitchToPrimary", L"R1.Close"}},
      {"the first cancelled", Radio, O::Cancelled, O::Found, 2, kBefore, {}},
      {"the first failed", Radio, O::Failed, O::Found, 3, kBefore, {}},
      {"accepted with nothing found", None, O::Empty, O::Found, 1, L"\"\"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture lives through all cases, so the identity and each record are reset here. The
    // journal is cleared in place because the modems share it by pointer.
    Set(L"com/a/id", kBefore);
    modems.clear();
    journal->clear();
    tips.clear();
    detections.clear();
    queue.clear();
    auto radio = Modem(L"Radiant", L"R1");
    radio->hasSecondary = c.found == RadioWithSecondary;
    Modem(L"Cellco", L"G2", 1);
    ModalScript script(env.boxes());
    // The description passed here is used only for a found outcome. The empty outcome plays
    // Nobody|Knows instead, an id missing from modems, so the factory returns no modem and the
    // accepted detection clears the slot.
    NextDetection(script, c.first, c.found == Gsm ? FoundModem(L"Cellco|G2", 115200) : FoundModem(L"Radiant|R1", 38400));
    // Queued only when a second dialog is due; a leftover step would fail the check of Remaining
    // below.
    if (c.found == RadioWithSecondary) NextDetection(script, c.second, FoundModem(L"Cellco|G2", 115200));
    rig.Take();
    EXPECT_EQ(DetectComPortModem(nullptr, rig.receiver, 0), c.result);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(Stored(0), c.stored);
    EXPECT_EQ(Journal(), c.journal);
    const Texts sent = Sent();
    const bool wrote = std::any_of(sent.begin(), sent.end(), [](const std::wstring& s) { return s.rfind(L"set,", 0) == 0; });
    // Comparing the stored value alone would miss a write of the same identity, so the log is
    // searched for a set command as well.
    EXPECT_EQ(wrote, c.result == 1);
    if (c.found == RadioWithSecondary) {
      EXPECT_EQ(tips, (Texts{L"Connecting to primary modem.", L"Switching to secondary modem.",
                             L"Disconnecting from primary modem.", L"Connecting to primary modem.",
                             L"Switching to primary modem.", L"Disconnecting from primary modem."}));
      ASSERT_EQ(detections.size(), 2u);
      EXPECT_TRUE(detections[1].secondary) << "the second detection looks for the primary's secondary";
    }
    if (!detections.empty()) {
      EXPECT_EQ(detections[0].path, L"dev/ser/a");
    }
    EXPECT_EQ(env.boxes().Opened(), 0u) << "the detection dialogs show no box of their own";
  }
}

TEST_F(SlotDetection, DetectModemsOnThePageShowsTheNewIdentity) {
  Modem(L"Radiant", L"R1");
  Texts before, after;
  CComPortPS sheet(rig.receiver, nullptr, 0, 0);
  ModalScript script(env.boxes());
  script.OnDialog("CComPortPS").Do([&](qwl::Window&) {
    qwl::Window& page = *sheet.GetActivePage();
    before = {page.GetDlgItemText(IDC_CP_RADIO), page.GetDlgItemText(IDC_CP_CELL)};
    // Both the outcome and the dialog's step must be in place before the click, since the
    // detection runs to its end within it and the fields are read right after.
    NextDetection(script, Outcome::Found, FoundModem(L"Radiant|R1", 38400));
    Click(page, IDC_CP_DETECT);
    after = {page.GetDlgItemText(IDC_CP_RADIO), page.GetDlgItemText(IDC_CP_CELL)};
  }).End(qwl::IDCANCEL);
  sheet.DoModal();
  EXPECT_EQ(before, (Texts{L"Old|Radio @9600", L"Old|Cell @9600"}));
  EXPECT_EQ(after, (Texts{L"Radiant|R1 @38400", L""})) << "the cell entry is cleared";
}

// The driver update wizard run from the driver page: once it finishes, both pages show what it
// installed (the driver's name, version and description, and the modems of its identity).
TEST_F(SlotSheet, BothPagesShowTheNewDriverAfterTheUpdateWizardFinishes) {
  // Neither modem has a rate, so the page shows only the port at first. The template below is
  // named A;B like the modem part of this identity, and its own id names the modems expected
  // afterwards.
  Set(L"com/a/id", L"\"/dev/ser/a;A;B\"");
  ferrox::test::DataFolder data;
  ferrox::test::WriteWhole(data.path() + "/Modems.tpl",
                           "<?xml version=\"1.0\"?><templates-list schema=\"1.1\"><version>3.7</version>"
                           "<template name=\"A;B\"><version>2.5</version><description>Cellular driver</description>"
                           "<id>/dev/ser/a;Radiant|R1@38400;Cellco|G2@115200</id>"
                           "<scripts-list><script name=\"init\">ATZ</script></scripts-list></template>"
                           "</templates-list>");
  Texts modemBefore, driverBefore, modemAfter, driverAfter;
  Run(0, [&](CComPortPS& sheet, ModalScript& script) {
    ferrox::test::ClockSteppingThread stepping(rig.clock.clock());
    auto* modem = FindPage<CReceiverPortComModemPP>(sheet);
    auto* driver = FindPage<CReceiverPortComDriverPP>(sheet);
    modemBefore = ModemFields(*modem);
    Show(sheet, *driver);
    driverBefore = DriverFields(*driver);
    // Queued before the click on Update, which opens the wizard.
    script.OnDialog("CComUpdateDriverWizard")
        .Do([&](qwl::Window& window) {
          auto& wizard = dynamic_cast<CComUpdateDriverWizard&>(window);
          for (int i = 0; i < 3; ++i) wizard.PressButton(qwl::PSBTN_NEXT);
          // Finish can be missing, hidden or disabled while the wizard works, so all three are
          // checked before it is pressed.
          ASSERT_TRUE(RunUntil([&] {
            qwl::Window* finish = wizard.GetDlgItem(qwl::ID_WIZFINISH);
            return finish && finish->IsWindowVisible() && finish->IsWindowEnabled();
          }, 60000));
          wizard.PressButton(qwl::PSBTN_FINISH);
        })
        .EndsByItself();
    Click(*driver, IDC_CP_UPDATE);
    // The pages may catch up only after the click returns, so the test waits for the driver fields
    // to change before reading either page.
    ASSERT_TRUE(RunUntil([&] { return DriverFields(*driver) != driverBefore; }));
    driverAfter = DriverFields(*driver);
    modemAfter = ModemFields(*modem);
  });
  EXPECT_EQ(modemBefore, (Texts{L"Serial A", L"", L""}));
  // The plain tree's slot holds the driver of its own tree: its version file names it.
  EXPECT_EQ(driverBefore, (Texts{L"Null modem", L"1.0", L"A cable without a modem"}));
  // The version is the template's 2.5, not the 3.7 of the list around it.
  EXPECT_EQ(driverAfter, (Texts{L"A;B", L"2.5", L"Cellular driver"}));
  EXPECT_EQ(modemAfter, (Texts{L"Serial A", L"Radiant|R1 @38400", L"Cellco|G2 @115200"}));
}

}  // namespace
}  // namespace tessanlib::testing
