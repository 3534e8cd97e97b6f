// The Settings page on the scripted modem: the read on activation with its progress, a cancelled
// read that keeps the page from opening, a write that is read back, and the modem settings file
// through the page (the file choice, the rewrite question, the import preview, the remembered
// path).
#include <algorithm>

#include <pellard/registry.h>

#include "corvelui/PropertyResources.h"
#include "modem_sheet_rig.h"
#include "qwl/progress.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace tessanlib::testing {
namespace {

using qwl::testing::FindControl;

class SettingsTest : public ModemSheetTest {
 protected:
  // The path is kept in the user's registry and outlasts a test, so it is deleted before each one;
  // otherwise the open and save windows could start from an earlier test's file.
  SettingsTest() { pellard::RegDeleteValue(pellard::HKEY_CURRENT_USER, Key(), L"XMLPath"); }
  // Must name the same key as the page uses, since the tests read from here what the page stored.
  static pellard::ustring Key() {
    pellard::ustring key;
    pellard::RegGetDefaultKeyName(nullptr, nullptr, L"private\\CUniversalModem_SettingsPP", key);
    return key;
  }
  static pellard::ustring Remembered() {
    pellard::ustring path;
    pellard::RegGetValue(pellard::HKEY_CURRENT_USER, Key(), L"XMLPath", path, L"");
    return path;
  }
  // The exchange window runs to its end by itself; with positions, the positions its bar showed
  // until it reached the end.
  void ExchangeRuns(std::vector<int>* positions = nullptr) {
    // Held by reference, so that the step already queued gets its action added below; a copy would
    // leave the queued one without it.
    qwl::testing::DialogStep& exchange = script.OnDialog("CModemSettingsXchgDlg").EndsByItself();
    if (!positions) return;
    exchange.Do([positions](qwl::Window& dlg) {
      auto* bar = static_cast<qwl::ProgressCtrl*>(FindControl(dlg, static_cast<int>(IDC_XCHG_PROGRESS)));
      // Records one position before polling, so back() has something to compare with. After that
      // only changes are added, and polling may miss some steps: tests can rely on the ends and
      // the order, not on the full list. The vector must outlive RunSheet, which is when this
      // runs.
      positions->push_back(bar->GetPos());
      EXPECT_TRUE(RunUntil([&] {
        if (positions->back() != bar->GetPos()) positions->push_back(bar->GetPos());
        return positions->back() == 100;
      }));
    });
  }
  // Opens the Settings page (the read runs) and runs then on it, then leaves the sheet; steps are
  // those of the windows then opens.
  int OnSettings(const std::function<void(CUniversalModem_SettingsPP&)>& then,
                 const std::function<void()>& steps = {}) {
    // Nothing runs until RunSheet. The steps are queued in the order the windows open: the sheet,
    // the exchange window of the first read, then whatever the actions in then bring up.
    OnSheet([&](CUniversalModemPS& sheet) {
      auto& page = Activate<CUniversalModem_SettingsPP>(sheet);
      then(page);
      // The actions may have ended the sheet themselves, so Exit is used just while it still runs.
      if (Running(sheet)) Exit(sheet);
    });
    ExchangeRuns();
    if (steps) steps();
    return RunSheet();
  }
  // Queues one answer for a file window. The answers are used in order, so a test lists them as
  // its clicks will ask for them.
  void Choose(const std::string& name) { env.files().answers.push_back(dir.wide(name)); }

  ferrox::test::TempDir dir;
};

TEST_F(SettingsTest, TheFirstActivationReadsOnceWithTheBarMovingToTheEnd) {
  scripted->progressSteps = {0, 20, 40, 60, 80, 100};
  std::vector<int> positions;
  std::vector<std::wstring> shown, again;
  OnSheet([&](CUniversalModemPS& sheet) {
    auto& page = Activate<CUniversalModem_SettingsPP>(sheet);
    EXPECT_EQ(sheet.GetActivePage(), &page);
    shown = ListValues(page, IDC_SETTINGS_LIST);
    // Leaves the page and comes back. A single exchange window is scripted and a single read
    // expected, so the second activation must show the values already read.
    Activate<CUniversalModem_GeneralPP>(sheet);
    Activate<CUniversalModem_SettingsPP>(sheet);
    again = ListValues(page, IDC_SETTINGS_LIST);
    Exit(sheet);
  });
  ExchangeRuns(&positions);
  RunSheet();
  EXPECT_EQ(scripted->reads.load(), 1);
  ASSERT_FALSE(positions.empty());
  EXPECT_EQ(positions.front(), 0);
  EXPECT_EQ(positions.back(), 100);
  // Together with the two ends, this says the bar starts at 0, reaches 100 and doesn't move back
  // on the way.
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"7", L"0.5", L"BASE1"}));
  EXPECT_EQ(again, shown);
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(SettingsTest, ACancelledReadKeepsThePageClosedShowsNothingAndTheNextActivationReads) {
  scripted->readBlocks = true;
  // Starts as true, the wrong answer, so the test also fails if the sheet's callback never gets
  // this far.
  bool activeAfterCancel = true;
  std::vector<std::wstring> shown;
  OnSheet([&](CUniversalModemPS& sheet) {
    auto* settings = FindPage<CUniversalModem_SettingsPP>(sheet);
    sheet.SetActivePage(settings);
    // The read runs inside the activation, so its outcome is settled when SetActivePage returns
    // and the active page can be checked at once.
    activeAfterCancel = sheet.GetActivePage() == settings;
    // Switched off between the two activations, while the sheet stays open, so the second read can
    // finish.
    scripted->readBlocks = false;
    Activate<CUniversalModem_SettingsPP>(sheet);
    EXPECT_EQ(sheet.GetActivePage(), settings);
    shown = ListValues(*settings, IDC_SETTINGS_LIST);
    Exit(sheet);
  });
  // Two exchange windows are queued: this one is cancelled once the read waits, the next runs to
  // its end.
  script.OnDialog("CModemSettingsXchgDlg").Do([&](qwl::Window&) {
    ASSERT_TRUE(RunUntil([&] { return scripted->waitingForCancel.load(); }));
  }).Click(qwl::IDCANCEL).EndsByItself();
  ExchangeRuns();
  RunSheet();
  EXPECT_FALSE(activeAfterCancel);
  // The cancelled read counts too, so 2 proves that the second activation read again and didn't
  // settle for the cancelled one.
  EXPECT_EQ(scripted->reads.load(), 2);
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"7", L"0.5", L"BASE1"}));
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(SettingsTest, AWriteSendsTheEditsAndTheListShowsWhatTheModemHoldsAfterTheReadBack) {
  std::vector<std::wstring> shown;
  OnSettings([&](CUniversalModem_SettingsPP& page) {
    // The modem's set is the sheet's: an edit in the list lands in it, the modem keeps its own
    // view of the call sign.
    auto* list = dynamic_cast<CPropertyListCtrl*>(page.GetDlgItem(IDC_SETTINGS_LIST));
    // Edits the property behind the first row, the channel, in place of typing into the list.
    list->GetItemProperty(0, 1)->SetValue(pellard::Variant(12), pellard::LOCALE_EN_US);
    // Gives the modem a new set after the page has read the old one. FROM-MODEM can therefore
    // reach the list only through a read made after the write.
    scripted->parameters = RadioParameters(12, 0.5, L"FROM-MODEM");
    // The write and the read back both finish within the click, so the list can be read on the
    // next line.
    Click(page, IDC_SETTINGS_WRITE);
    shown = ListValues(page, IDC_SETTINGS_LIST);
  }, [&] {
    ExchangeRuns();  // the write
    ExchangeRuns();  // the read back
  });
  ASSERT_EQ(scripted->written.size(), 1u);
  EXPECT_NE(scripted->written[0].find(L"12"), std::wstring::npos) << scripted->written[0].toUtf8();
  // One read from opening the page and one after the write.
  EXPECT_EQ(scripted->reads.load(), 2);
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"12", L"0.5", L"FROM-MODEM"}));
}

TEST_F(SettingsTest, SaveThenOpenOnTheSameModemShowsEveryOldValueEqualToItsNew) {
  std::vector<std::vector<std::wstring>> preview;
  // One answer for the save and one for the open, both naming the same file.
  Choose("radio.xml");
  Choose("radio.xml");
  OnSettings(
      [&](CUniversalModem_SettingsPP& page) {
        Click(page, IDC_SETTINGS_SAVE);
        Click(page, IDC_SETTINGS_OPEN);
      },
      [&] {
        script.OnMessageBox(qwl::IDOK, L"The file has been successfully created.");
        script.OnDialog("CImportPropertiesDlg").Do([&](qwl::Window& dlg) {
          auto* list = dynamic_cast<qwl::ListCtrl*>(FindControl(dlg, IDC_PROPERTY_LIST));
          ASSERT_NE(list, nullptr);
          // Copies the rows while the preview is open. Column 0 names the property, and columns 1
          // and 2 hold the values compared after the sheet has closed.
          for (int r = 0; r < list->GetItemCount(); ++r) {
            preview.push_back({list->GetItemText(r, 0), list->GetItemText(r, 1), list->GetItemText(r, 2)});
          }
        }).Command(qwl::IDOK).EndsByItself();
      });
  EXPECT_EQ(ferrox::test::ReadWhole(dir / "radio.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ModemConfigurationFile>"
            "<Modem Manufacturer=\"Radiant\" Model=\"RX-450\"/><Configuration>"
            "<Property Name=\"Channel\">7</Property><Property Name=\"Power\">0.5</Property>"
            "<Property Name=\"CallSign\">BASE1</Property></Configuration></ModemConfigurationFile>");
  ASSERT_EQ(preview.size(), 3u);
  for (const auto& row : preview) EXPECT_EQ(row[1], row[2]) << pellard::ustring(row[0]).toUtf8();
  EXPECT_EQ(Remembered(), dir.wide("radio.xml"));
  ASSERT_EQ(env.files().requests.size(), 2u);
  // Request 0 is the save and request 1 the open.
  EXPECT_EQ(env.files().requests[1].initialName, dir.wide("radio.xml")) << "the open starts at the file saved last";
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(SettingsTest, AnImportIsTakenWhenAcceptedAndChangesNothingWhenDeclined) {
  // The file holds just the channel, so an accepted import turns 7 into 9 and must leave the power
  // and call sign alone.
  ferrox::test::WriteWhole(dir / "other.xml",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ModemConfigurationFile>"
                           "<Modem Manufacturer=\"Radiant\" Model=\"RX-450\"/><Configuration>"
                           "<Property Name=\"Channel\">9</Property></Configuration></ModemConfigurationFile>");
  for (const int answer : {qwl::IDCANCEL, qwl::IDOK}) {
    SCOPED_TRACE(answer);
    // Set anew in each round, because an accepted import changes the set the modem shares with the
    // sheet. Each round opens a sheet of its own.
    scripted->parameters = RadioParameters(7, 0.5, L"BASE1");
    Choose("other.xml");
    std::vector<std::wstring> shown;
    OnSettings(
        [&](CUniversalModem_SettingsPP& page) {
          Click(page, IDC_SETTINGS_OPEN);
          shown = ListValues(page, IDC_SETTINGS_LIST);
        },
        [&] { script.OnDialog("CImportPropertiesDlg").Command(static_cast<qwl::UINT>(answer)).EndsByItself(); });
    const std::wstring channel = answer == qwl::IDOK ? L"9" : L"7";
    EXPECT_EQ(shown, (std::vector<std::wstring>{channel, L"0.5", L"BASE1"}));
    // The accepted value shows in the modem object's set without a write, because that set is
    // shared; the empty list of writes below is what shows that nothing was sent.
    EXPECT_EQ(scripted->parameters->GetItemById(L"Channel")->GetValueString(pellard::LOCALE_EN_US), channel);
    EXPECT_TRUE(scripted->written.empty()) << "the modem changes only with a write";
  }
}

TEST_F(SettingsTest, AFileOfAnotherModelIsRefusedAndChangesNothing) {
  ferrox::test::WriteWhole(dir / "other.xml",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ModemConfigurationFile>"
                           "<Modem Manufacturer=\"Radiant\" Model=\"RX-900\"/><Configuration>"
                           "<Property Name=\"Channel\">9</Property></Configuration></ModemConfigurationFile>");
  Choose("other.xml");
  std::vector<std::wstring> shown;
  // IDCANCEL is the result of leaving by Exit: the refusal shows its message and the sheet goes
  // on.
  EXPECT_EQ(OnSettings(
                [&](CUniversalModem_SettingsPP& page) {
                  Click(page, IDC_SETTINGS_OPEN);
                  shown = ListValues(page, IDC_SETTINGS_LIST);
                },
                [&] { script.OnMessageBox(qwl::IDOK, L"isn't compatible with the device"); }),
            qwl::IDCANCEL);
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"7", L"0.5", L"BASE1"}));
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(SettingsTest, TheRememberedPathIsTheFileSavedLastEvenAfterOpeningAnother) {
  // Well-formed XML with the right root but no Modem element, so the import refuses it after the
  // file was chosen.
  ferrox::test::WriteWhole(dir / "other.xml", "<ModemConfigurationFile/>");
  // Three answers for four file windows. The last open matters just for the name it starts with,
  // which is checked in request 3.
  Choose("saved.xml");
  Choose("other.xml");
  Choose("saved.xml");  // the second save: the file exists now
  OnSettings(
      [&](CUniversalModem_SettingsPP& page) {
        Click(page, IDC_SETTINGS_SAVE);
        Click(page, IDC_SETTINGS_OPEN);
        // Replaces the saved XML with other text, so a rewrite that went ahead in spite of the No
        // would be seen.
        ferrox::test::WriteWhole(dir / "saved.xml", "kept");
        Click(page, IDC_SETTINGS_SAVE);
        Click(page, IDC_SETTINGS_OPEN);
      },
      [&] {
        // The boxes come in click order: the first save succeeds, the open is refused, the second
        // save asks about the existing file.
        script.OnMessageBox(qwl::IDOK, L"successfully created");
        script.OnMessageBox(qwl::IDOK, L"isn't compatible");
        script.OnMessageBox(qwl::IDNO, L"Rewrite the existing file?");
      });
  EXPECT_EQ(Remembered(), dir.wide("saved.xml"));
  EXPECT_EQ(ferrox::test::ReadWhole(dir / "saved.xml"), "kept") << "declining the rewrite keeps the file";
  ASSERT_EQ(env.files().requests.size(), 4u);
  EXPECT_EQ(env.files().requests[3].initialName, dir.wide("saved.xml"));
  EXPECT_EQ(script.Remaining(), 0u);
}

}  // namespace
}  // namespace tessanlib::testing
