// The logging session sheet on its own (it never talks to the receiver): its pages by the
// receiver's capabilities, what OK leaves in the log's record (a message set or RINEX version the
// lists would not offer is kept), the rotation period the up-down shows, the quotas' limits and
// the folder check.
#include <qwl/combobox.h>
#include <qwl/spinbutton.h>

#include "support_windows/settings_page_rig.h"
#include "tessanlib/logging/ExplorerLogPS.h"
#include "tessanlib/logging/LogsResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::logs;
using qwl::testing::ModalScript;

constexpr corvel::zqv::EDev kLogSheetB = corvel::zqv::EDev(1201);

// The log record, capabilities and set names are handed to each sheet that Run opens. They live as
// long as the test, so a second Run starts from what the first one left in them.
class LogSheet : public SettingsPageTest {
 protected:
  LogSheet() {
    // With a multiplier of 1 the rotation shown equals the receiver's 3600 seconds, and firmware
    // 5.6 offers RINEX versions up to 3.05.
    log.messageSet = L"def";
    log.rotationMultiplier = 1;
    caps.firmware = {5, 6, 0, 0};
  }
  // Runs the sheet: act works on its pages, then OK (a page that refuses keeps the sheet open;
  // Cancel then ends it). Each box that shows must hold the next of boxes.
  int Run(const std::function<void(CExplorerLogPS&)>& act, const std::vector<std::wstring>& boxes = {}) {
    CExplorerLogPS sheet(nullptr, kLogSheetB, log, caps, 3600, sets);
    ModalScript script(env.boxes());
    script.OnDialog("CExplorerLogPS")
        .Do([&](qwl::Window&) {
          EXPECT_EQ(sheet.GetWindowText(), L"Log \"File B\"");
          // Taken before act, so the tabs are recorded even for a test whose act does nothing.
          tabs = Tabs(sheet);
          act(sheet);
        })
        .Click(qwl::IDOK)
        .Do([&](qwl::Window&) {
          // A page that refuses its values leaves the modal loop running after OK. Without the
          // Cancel, DoModal would not return and the test would hang; the caller sees the refusal
          // as IDCANCEL.
          stayed = StillRunning(sheet);
          if (stayed) sheet.EndDialog(qwl::IDCANCEL);
        })
        .EndsByItself();
    for (const std::wstring& box : boxes) script.OnMessageBox(qwl::IDOK, box);
    const int result = int(sheet.DoModal());
    // A box that was expected but never shown stays in the script and fails here, so listing a box
    // also demands that it appears.
    EXPECT_EQ(script.Remaining(), 0u);
    return result;
  }
  // Brings the page to the front before returning it, so a test can use its controls at once.
  template <class P>
  static P& Page(CExplorerLogPS& sheet) {
    P* page = FindPage<P>(sheet);
    EXPECT_NE(page, nullptr);
    Show(sheet, *page);
    return *page;
  }
  // A control that is missing or is no combo box gives an empty list, which then fails the
  // caller's comparison.
  static std::vector<std::wstring> Items(qwl::Window& page, int id) {
    auto* list = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(id));
    std::vector<std::wstring> items;
    for (int i = 0; list && i < list->GetCount(); ++i) {
      pellard::ustring text;
      list->GetLBText(i, text);
      items.push_back(text);
    }
    return items;
  }
  // Gives an empty text when nothing is selected, so it never asks the list for a negative index.
  static std::wstring Selected(qwl::Window& page, int id) {
    auto* list = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(id));
    pellard::ustring text;
    if (list && list->GetCurSel() >= 0) list->GetLBText(list->GetCurSel(), text);
    return text;
  }

  LogSessionSettings log;
  LogCapabilities caps;
  std::vector<pellard::ustring> sets = {L"def", L"def2"};
  std::vector<std::wstring> tabs;
  bool stayed = false;
};

// General is there in every case, and the two other pages each follow their own flag without
// affecting the order.
TEST_F(LogSheet, PagesFollowTheCapabilities) {
  struct Case {
    bool destination, quotas;
    std::vector<std::wstring> tabs;
  };
  const Case cases[] = {{true, true, {L"General", L"Destination", L"Quotas"}},
                        {true, false, {L"General", L"Destination"}},
                        {false, true, {L"General", L"Quotas"}}};
  for (const Case& c : cases) {
    caps.hasDestination = c.destination;
    caps.hasQuotas = c.quotas;
    Run([](CExplorerLogPS&) {});
    EXPECT_EQ(tabs, c.tabs);
  }
}

TEST_F(LogSheet, ValuesTheListsWouldNotOfferAreKept) {
  struct Case {
    const char* name;
    corvel::zqv::FW_VERSION firmware;
    const wchar_t* set;
    int rinex;
    std::wstring shownSet, shownRinex, lastRinex;
  };
  // The set rover is not among the names given to the sheet, and code 9, version 3.05, is kept on
  // firmware 5.4. With nothing stored beyond it, the list on firmware 5.1 ends at 3.02.
  const Case cases[] = {
      {"OwnSet", {5, 6, 0, 0}, L"rover", 0, L"rover", L"off", L"3.05"},
      {"Rinex305OnOlderFirmware", {5, 4, 0, 0}, L"def2", 9, L"def2", L"3.05", L"3.05"},
      {"Firmware510EndsAt302", {5, 1, 0, 0}, L"def", 0, L"def", L"off", L"3.02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    caps.firmware = c.firmware;
    log.messageSet = c.set;
    log.rinex = c.rinex;
    const LogSessionSettings before = log;
    EXPECT_EQ(Run([&](CExplorerLogPS& sheet) {
                auto& general = Page<CExplorerLogGeneralPP>(sheet);
                EXPECT_EQ(Selected(general, int(IDC_LOG_SET)), c.shownSet);
                EXPECT_EQ(Selected(general, int(IDC_LOG_RINEX)), c.shownRinex);
                EXPECT_EQ(Items(general, int(IDC_LOG_RINEX)).back(), c.lastRinex);
              }),
              qwl::IDOK);
    // Compares the whole record, so a field that a page rewrites on OK without being touched is
    // caught as well, not just the set and the version.
    EXPECT_EQ(log, before) << "OK with nothing picked changes nothing";
  }
}

TEST_F(LogSheet, TheGeneralPageWritesTheRecordAndShowsTheRotationPeriod) {
  EXPECT_EQ(Run([&](CExplorerLogPS& sheet) {
              auto& general = Page<CExplorerLogGeneralPP>(sheet);
              EXPECT_EQ(general.GetDlgItemText(int(IDC_LOG_ROTATION)), L"3600");
              auto* updown = dynamic_cast<qwl::SpinButtonCtrl*>(general.GetDlgItem(int(IDC_LOG_MULTIPLIER)));
              ASSERT_NE(updown, nullptr);
              // Two steps take the multiplier from 1 to 3, and the field shows the product: 3
              // times 3600 is 10800 seconds. The record keeps the multiplier, not the product.
              updown->Step(1);
              updown->Step(1);
              // The text follows the up-down through the message loop, so it may not be there yet
              // right after the step.
              RunUntil([&] { return general.GetDlgItemText(int(IDC_LOG_ROTATION)) == L"10800"; });
              EXPECT_EQ(general.GetDlgItemText(int(IDC_LOG_ROTATION)), L"10800");
              general.SetDlgItemText(int(IDC_LOG_MASK), L"-15");
              general.SetDlgItemText(int(IDC_LOG_PREFIX), L"rov");
              general.SetDlgItemText(int(IDC_LOG_PERIOD), L"0.5");
              // Index 1 is the second of the names given to the sheet, def2.
              dynamic_cast<qwl::ComboBox*>(general.GetDlgItem(int(IDC_LOG_SET)))->SetCurSel(1);
              Click(general, int(IDC_LOG_USE_FOR_MINTER));
            }),
            qwl::IDOK);
  EXPECT_EQ(log.elevationMask, -15);
  EXPECT_EQ(log.prefix, L"rov");
  EXPECT_EQ(log.period, 0.5);
  EXPECT_EQ(log.rotationMultiplier, 3);
  EXPECT_EQ(log.messageSet, L"def2");
  EXPECT_TRUE(log.useForMinter);
}

// The missing multiplier disables the up-down but leaves the minter box visible; the extended
// receiver hides that box and disables the period field. The first flag is still false in the
// second run.
TEST_F(LogSheet, WithoutAMultiplierOrOnAnExtendedReceiverTheRotationControlsAreOff) {
  caps.hasRotationMultiplier = false;
  Run([&](CExplorerLogPS& sheet) {
    auto& general = Page<CExplorerLogGeneralPP>(sheet);
    EXPECT_FALSE(Enabled(general, int(IDC_LOG_MULTIPLIER)));
    EXPECT_TRUE(general.GetDlgItem(int(IDC_LOG_USE_FOR_MINTER))->IsWindowVisible());
  });
  caps.extended = true;
  Run([&](CExplorerLogPS& sheet) {
    auto& general = Page<CExplorerLogGeneralPP>(sheet);
    EXPECT_FALSE(Enabled(general, int(IDC_LOG_ROTATION)));
    EXPECT_FALSE(general.GetDlgItem(int(IDC_LOG_USE_FOR_MINTER))->IsWindowVisible());
  });
}

// A quota of 0 files means that the quota is off, so the field starts disabled and ticking the box
// proposes 1. With a limit of 3000, the entry of 6000 brings up a box naming that limit, the sheet
// is cancelled and the record stays at 0.
TEST_F(LogSheet, TheFileQuotaGoesTo6000OnlyOnAKb33Board) {
  for (const int maximum : {3000, 6000}) {
    caps.maxQuotaFiles = maximum;
    // Puts the quota back to off for each limit, since the checks below depend on the field being
    // disabled at first.
    log.quotaFiles = 0;
    const int result = Run(
        [&](CExplorerLogPS& sheet) {
          auto& quotas = Page<CExplorerLogQuotasPP>(sheet);
          EXPECT_FALSE(Enabled(quotas, int(IDC_LOG_QUOTA_FILES)));
          Click(quotas, int(IDC_LOG_QUOTA_FILES_ON));
          EXPECT_EQ(quotas.GetDlgItemText(int(IDC_LOG_QUOTA_FILES)), L"1");
          quotas.SetDlgItemText(int(IDC_LOG_QUOTA_FILES), L"6000");
        },
        maximum == 6000 ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"3000"});
    EXPECT_EQ(result, maximum == 6000 ? qwl::IDOK : qwl::IDCANCEL);
    EXPECT_EQ(log.quotaFiles, maximum == 6000 ? 6000u : 0u);
  }
}

// The folder with a space brings up the box and keeps the sheet open until Run cancels it. The
// record is checked only for the accepted folder, which must arrive unchanged, slash included.
TEST_F(LogSheet, TheFolderMayHoldSlashesButNoSpaces) {
  for (const auto& [folder, accepted] : {std::pair{L"logs/2024", true}, {L"my logs", false}}) {
    const int result = Run(
        [&](CExplorerLogPS& sheet) {
          Page<CExplorerLogDestinationPP>(sheet).SetDlgItemText(int(IDC_LOG_FOLDER), folder);
        },
        accepted ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"The file path contains inadmissible symbols"});
    EXPECT_EQ(result, accepted ? qwl::IDOK : qwl::IDCANCEL) << pellard::ustring(folder).toUtf8();
    if (accepted) {
      EXPECT_EQ(log.path, folder);
    }
  }
}

}  // namespace
}  // namespace tessanlib::testing
