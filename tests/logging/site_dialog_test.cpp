// The site configuration dialog on a receiver over a pty to the simulated receiver, run through its
// launcher: the antenna types from the receiver's database (a type stored in another letter case
// selects the receiver's id; a receiver without the database leaves the stored type as typed), the
// five events OK sends whatever the automatic sending, quotes kept and escaped, a failing event
// that keeps the dialog open, and the events in the file a log writes.
#include <qwl/combobox.h>

#include "qwl/harness/modal_script.h"
#include "support/store_fixture.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanGlobalSettings.h"
#include "tessanlib/logging/LogsResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::logs;
using ferrox::sim::Fault;
using qwl::testing::ModalScript;
using Site = CTessanGlobalSettings::SiteParameters;

class SiteDialog : public SettingsPageTest {
 protected:
  // The initializer list takes the old record before the body overwrites it. Read any later, saved
  // would hold the test's own values and the destructor would put those back.
  SiteDialog() : SettingsPageTest("logging.xml"), saved(CTessanGlobalSettings::Ref().GetSiteParameters()) {
    rig.sim.SetValue(L"/par/antdb/ids/id/ARV-GA1 NONE", L"1");
    rig.sim.SetValue(L"/par/antdb/ids/id/ARV-PG5 NONE", L"1");
    site.SiteName = L"Pier";
    site.Description = L"north end";
    site.AntennaType = L"ARV-GA1 NONE";
    // 1.5 has an exact binary form, so the six decimals in the event come out as 1.500000.
    site.AntennaHeight = 1.5f;
    CTessanGlobalSettings::Ref().SetSiteParameters(site);
  }
  // The record lives in the process's settings: the other tests get theirs back.
  ~SiteDialog() override { CTessanGlobalSettings::Ref().SetSiteParameters(saved); }
  // A control that is missing or is no combo box gives a text that no test expects, so the
  // comparison fails instead of the test crashing.
  static std::wstring TypeShown(qwl::Window& dialog) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(dialog.GetDlgItem(int(IDC_SITE_TYPE)));
    return combo ? std::wstring(combo->GetWindowText()) : L"<none>";
  }
  // A missing combo box gives an empty list, just as an empty one does; TypeShown tells the two
  // apart.
  static std::vector<std::wstring> Types(qwl::Window& dialog) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(dialog.GetDlgItem(int(IDC_SITE_TYPE)));
    std::vector<std::wstring> types;
    for (int i = 0; combo && i < combo->GetCount(); ++i) {
      pellard::ustring text;
      combo->GetLBText(i, text);
      types.push_back(text);
    }
    return types;
  }
  std::vector<std::wstring> Events() {
    std::vector<std::wstring> events;
    for (const std::wstring& c : Sent()) {
      // With position 0, rfind tries the match at the start alone, which makes this a prefix test.
      if (c.rfind(L"event,", 0) == 0) events.push_back(c);
    }
    return events;
  }

  Site saved;
  Site site;
  ferrox::test::ConfigFolderScope config;
};

TEST_F(SiteDialog, OkSendsTheFiveEventsWhateverTheAutomaticSending) {
  struct Case {
    bool slant, dynamic, autoSend;
    const wchar_t* height;
    const wchar_t* dynamics;
  };
  // The second row flips each flag of the first. Slant adds the s after the height, and both rows
  // expect all five events though only the first has automatic sending on.
  const Case cases[] = {{true, false, true, L"1.500000s", L"STATIC"},
                        {false, true, false, L"1.500000", L"DYNAMIC"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.height).toUtf8());
    // Drops what was sent so far; otherwise the second pass would count the first pass's events
    // too.
    Sent();
    ModalScript script(env.boxes());
    script.OnDialog("CSiteConfigurationDlg")
        .Do([&](qwl::Window& dialog) {
          EXPECT_EQ(Types(dialog), (std::vector<std::wstring>{L"ARV-CR4 DOME", L"ARV-GA1 NONE", L"ARV-PG5 NONE"}));
          EXPECT_EQ(TypeShown(dialog), L"ARV-GA1 NONE");
          dialog.CheckDlgButton(int(IDC_SITE_SLANT), c.slant ? 1 : 0);
          dialog.CheckDlgButton(int(IDC_SITE_AUTO_SEND), c.autoSend ? 1 : 0);
          dialog.CheckDlgButton(int(IDC_SITE_STATIC), c.dynamic ? 0 : 1);
          dialog.CheckDlgButton(int(IDC_SITE_DYNAMIC), c.dynamic ? 1 : 0);
          dialog.SetDlgItemText(IDC_SITE_NAME, L"Pier \"7\"");
        })
        .Command(qwl::IDOK)
        .EndsByItself();
    EXPECT_EQ(run_SiteConfigurationDlg(rig.receiver, nullptr), qwl::IDOK);
    // The whole list is compared, so a missing, extra or reordered event fails. The quotes around
    // 7 arrive escaped here, while the stored record below keeps them plain.
    EXPECT_EQ(Events(), (std::vector<std::wstring>{L"event,\"_SIT=Pier \\\"7\\\"\"", L"event,\"_DSC=north end\"",
                                                   std::wstring(L"event,\"_ANH=") + c.height + L"\"",
                                                   std::wstring(L"event,\"_DYM=") + c.dynamics + L"\"",
                                                   L"event,\"_ANT=ARV-GA1 NONE\""}));
    const Site stored = CTessanGlobalSettings::Ref().GetSiteParameters();
    EXPECT_EQ(stored.SiteName, L"Pier \"7\"") << "the quotes are kept";
    EXPECT_EQ(stored.AutoSend, c.autoSend);
    EXPECT_EQ(stored.Slant, c.slant);
    EXPECT_EQ(stored.Dynamics, c.dynamic);
  }
}

TEST_F(SiteDialog, TheAntennaTypeFollowsTheReceiversDatabase) {
  struct Case {
    const char* name;
    bool database;
    const wchar_t* stored;
    std::wstring shown;
  };
  const Case cases[] = {{"OtherCase", true, L"arv-pg5 none", L"ARV-PG5 NONE"},
                        {"NotInTheDatabase", true, L"MY ANTENNA", L"MY ANTENNA"},
                        {"NoDatabase", false, L"arv-pg5 none", L"arv-pg5 none"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reloading the profile keeps one case's changes to /par/antdb out of the next.
    rig.sim.LoadTree(SimProfileFile("logging.xml"));
    if (c.database) {
      rig.sim.SetValue(L"/par/antdb/ids/id/ARV-PG5 NONE", L"1");
    } else {
      rig.sim.RemoveValue(L"/par/antdb");
    }
    // The tree was changed behind the receiver object's back, so an antenna list cached earlier
    // must not answer for it.
    rig.receiver->InvalidateCache(L"*");
    site.AntennaType = c.stored;
    CTessanGlobalSettings::Ref().SetSiteParameters(site);
    ModalScript script(env.boxes());
    script.OnDialog("CSiteConfigurationDlg")
        .Do([&](qwl::Window& dialog) {
          EXPECT_EQ(Types(dialog).empty(), !c.database);
          EXPECT_EQ(TypeShown(dialog), c.shown);
        })
        .Command(qwl::IDOK)
        .EndsByItself();
    EXPECT_EQ(run_SiteConfigurationDlg(rig.receiver, nullptr), qwl::IDOK);
    // OK stores the type as shown: in the first case arv-pg5 none becomes ARV-PG5 NONE in the
    // record.
    EXPECT_EQ(CTessanGlobalSettings::Ref().GetSiteParameters().AntennaType, c.shown);
  }
}

TEST_F(SiteDialog, AnotherFailureOfTheDatabaseEndsBeforeTheDialogShows) {
  // A missing database is tolerated, as the test above shows; an error reply to its list command
  // is not, and ends the launcher with IDCANCEL after a message box.
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, L"/par/antdb", L"list", L"{3,,busy}"));
  ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK, L"busy");
  EXPECT_EQ(run_SiteConfigurationDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_TRUE(script.seen.empty()) << "no dialog";
}

TEST_F(SiteDialog, AFailingEventKeepsTheDialogOpenAndSendsNoMore) {
  Fault fault = FaultOn(Fault::Kind::Error, L"/", L"event", L"{3,,busy}");
  // The fault hits the first event only. A second event would succeed and show up in Events(), so
  // the single entry expected below proves that sending stopped.
  fault.count = 1;
  rig.sim.AddFault(fault);
  // Set by the script step that runs after the failed OK and before the script cancels the dialog.
  bool open = false;
  ModalScript script(env.boxes());
  script.OnDialog("CSiteConfigurationDlg")
      .SetText(int(IDC_SITE_NAME), L"Dock")
      .Command(qwl::IDOK)
      .Do([&](qwl::Window& dialog) { open = dialog.m_hWnd != nullptr && StillRunning(dialog); })
      .End(qwl::IDCANCEL);
  script.OnMessageBox(qwl::IDOK, L"busy");
  Sent();
  EXPECT_EQ(run_SiteConfigurationDlg(rig.receiver, nullptr), qwl::IDCANCEL);
  EXPECT_TRUE(open);
  EXPECT_EQ(Events(), std::vector<std::wstring>{L"event,\"_SIT=Dock\""});
  EXPECT_EQ(CTessanGlobalSettings::Ref().GetSiteParameters().SiteName, L"Dock") << "stored before the events";
}

TEST_F(SiteDialog, TheEventsLandInTheFileALogWrites) {
  rig.sim.SetValue(L"/cur/file/a", L"site.zqv");
  // The log's file exists but is empty before the dialog runs, so the event lines found later come
  // from the dialog.
  rig.sim.Files().Write(L"/log/site.zqv", {});
  ModalScript script(env.boxes());
  script.OnDialog("CSiteConfigurationDlg").Command(qwl::IDOK).EndsByItself();
  EXPECT_EQ(run_SiteConfigurationDlg(rig.receiver, nullptr), qwl::IDOK);
  const auto bytes = rig.sim.Files().Read(L"/log/site.zqv");
  ASSERT_TRUE(bytes);
  const std::string text(bytes->begin(), bytes->end());
  // Each event lands without its quotes and ends in CR LF. Searching for all five as one text also
  // checks their order and that nothing stands between them.
  EXPECT_NE(text.find("_SIT=Pier\r\n_DSC=north end\r\n_ANH=1.500000\r\n_DYM=STATIC\r\n_ANT=ARV-GA1 NONE\r\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace tessanlib::testing
