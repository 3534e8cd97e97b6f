// The OmniSTAR page and its two dialogs on a real session over a pty: the engines, the beam as the
// data file names it, the selection dialog's list and typed values following each other, and the
// information dialog.
#include <qwl/combobox.h>
#include <qwl/listctrl.h>

#include "satellites_fixture.h"
#include "tessanlib/satellites/SatellitesResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::satellites;

class SatellitesOmniStar : public SatellitesTest {
 protected:
  // The result of the cast is dereferenced directly, so this may only be given a dialog that has
  // the list.
  static qwl::ListCtrl& Satellites(qwl::Window& dialog) {
    return *dynamic_cast<qwl::ListCtrl*>(dialog.GetDlgItem(IDC_OMNI_SATELLITES));
  }
  // Starting from -1 begins the search at the first row; the result is -1 when no row is selected.
  static int Selected(qwl::Window& dialog) { return Satellites(dialog).GetNextItem(-1, qwl::LVNI_SELECTED); }
  // Picks the combo entry of the rate as the user's tap does.
  static void PickRate(qwl::Window& dialog, const wchar_t* rate) {
    // The entry is set first and the notification sent after it, so the dialog finds the new rate
    // when it handles the message. A rate that is not in the combo leaves the selection as it was.
    auto* combo = dynamic_cast<qwl::ComboBox*>(dialog.GetDlgItem(IDC_OMNI_SYMBOL_RATE));
    for (int i = 0; i < combo->GetCount(); ++i) {
      if (combo->GetLBText(i) == rate) combo->SetCurSel(i);
    }
    dialog.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_OMNI_SYMBOL_RATE, qwl::CBN_SELCHANGE),
                       reinterpret_cast<qwl::LPARAM>(combo->m_hWnd));
  }
};

TEST_F(SatellitesOmniStar, RefusedHpReadsDisableTheHpGroupAndNeitherHpValueIsWritten) {
  // One refused read is enough: the whole HP group is disabled, and neither the engine nor the
  // wait value appears in the writes, although only the latter was refused.
  Refuse(L"/par/omni/hp/waitvbs");
  const auto sent = RunPage(L"OmniSTAR", [&](qwl::Window& page, ModalScript&) {
    EXPECT_FALSE(page.GetDlgItem(IDC_OMNI_HP_GROUP)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_OMNI_HP_ENGINE)->IsWindowEnabled());
    EXPECT_FALSE(page.GetDlgItem(IDC_OMNI_WAIT_VBS)->IsWindowEnabled());
    EXPECT_TRUE(page.GetDlgItem(IDC_OMNI_VBS_ENGINE)->IsWindowEnabled());
  });
  EXPECT_EQ(Writes(sent, L"omni"),
            (std::vector<std::wstring>{L"set,omni/vbs/engine,on", L"set,omni/beam/cfnom,1545905000",
                                       L"set,omni/beam/srnom,2438"}));
}

TEST_F(SatellitesOmniStar, ABeamOfTheDataFileShowsItsNameAnotherOnlyItsValues) {
  // With the rate 2438 this frequency is a beam of the data file, so the name stands between the
  // two numbers.
  rig.sim.SetValue(L"/par/omni/beam/cfnom", L"1557845000");
  RunPage(
      L"OmniSTAR",
      [&](qwl::Window& page, ModalScript&) {
        EXPECT_EQ(page.GetDlgItemText(IDC_OMNI_NOMINAL), L"1557845000 (MSV-E, 101W) @ 2438");
      },
      qwl::IDCANCEL);
  rig.sim.SetValue(L"/par/omni/beam/cfnom", L"1545905000");
  // No beam of the data file has this pair, so only the numbers are shown. Both runs end with
  // Cancel, which leaves the simulated values as set here.
  rig.sim.SetValue(L"/par/omni/beam/srnom", L"1219");
  RunPage(
      L"OmniSTAR",
      [&](qwl::Window& page, ModalScript&) {
        EXPECT_EQ(page.GetDlgItemText(IDC_OMNI_NOMINAL), L"1545905000 @ 1219");
      },
      qwl::IDCANCEL);
}

// A rate the receiver names that is none of the five is shown as read and not written back.
TEST_F(SatellitesOmniStar, ABeamRateThatIsNoneOfTheFiveIsNotWrittenBack) {
  rig.sim.SetValue(L"/par/omni/beam/srnom", L"1200");
  const auto sent = RunPage(L"OmniSTAR", [&](qwl::Window& page, ModalScript&) {
    EXPECT_EQ(page.GetDlgItemText(IDC_OMNI_NOMINAL), L"1545905000 @ 1200");
  });
  EXPECT_TRUE(Writes(sent, L"omni/beam/srnom").empty());
  EXPECT_EQ(Writes(sent, L"omni/beam/cfnom").size(), 1u);
}

TEST_F(SatellitesOmniStar, TheSelectionDialogShowsTheBeamAndFollowsTypedValues) {
  rig.sim.SetValue(L"/par/omni/beam/cfnom", L"1537440000");
  const auto sent = RunPage(L"OmniSTAR", [&](qwl::Window& page, ModalScript& script) {
    script.OnDialog("CSelectOmniSTARSatelliteDlg")
        .Do([&](qwl::Window& dialog) {
          ASSERT_EQ(Satellites(dialog).GetItemCount(), 7);
          EXPECT_EQ(Selected(dialog), 3) << "the first of two satellites on the beam, in file order";
          EXPECT_EQ(Satellites(dialog).GetItemText(3, 0), L"EA-SAT, 25E");
          EXPECT_EQ(dialog.GetDlgItemText(IDC_OMNI_SYMBOL_RATE), L"2438");
          // Typing digit by digit: no row until the frequency and the rate match one.
          std::wstring typed;
          // Each prefix is a change of its own and must select nothing. Even the full 1535185000
          // selects nothing, because the rate is still 2438 and the row needs 1219; picking that
          // rate then selects row 2.
          for (const wchar_t digit : std::wstring(L"1535185000")) {
            typed += digit;
            dialog.SetDlgItemText(IDC_OMNI_FREQUENCY, typed);
            EXPECT_EQ(Selected(dialog), -1) << pellard::ustring(typed).toUtf8();
          }
          PickRate(dialog, L"1219");
          EXPECT_EQ(Selected(dialog), 2) << "AM-SAT";
          dialog.SetDlgItemText(IDC_OMNI_FREQUENCY, L"1535185000000");
          EXPECT_EQ(Selected(dialog), -1) << "a frequency beyond 32 bits matches no row";
          // Puts a valid frequency back, since OK refuses one outside the L-band range.
          dialog.SetDlgItemText(IDC_OMNI_FREQUENCY, L"1535185000");
        })
        .Click(qwl::IDOK);
    // The dialog runs inside this call, so its script must be queued before, and the new text can
    // be read right after.
    page.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_OMNI_SELECT, qwl::BN_CLICKED), 0);
    EXPECT_EQ(page.GetDlgItemText(IDC_OMNI_NOMINAL), L"1535185000 (AM-SAT, 98W) @ 1219");
  });
  EXPECT_EQ(Writes(sent, L"omni/beam"),
            (std::vector<std::wstring>{L"set,omni/beam/cfnom,1535185000", L"set,omni/beam/srnom,1219"}));
}

TEST_F(SatellitesOmniStar, BeamsAreInHzAndOkTakesOnlyAFrequencyOfTheLBand) {
  struct Case {
    const wchar_t* typed;
    bool taken;
  } cases[] = {
      {L"1525000000", true}, {L"1560000000", true}, {L"1524999999", false},
      {L"1560000001", false}, {L"1545905", false},  // a kHz value is no L-band frequency in Hz
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.typed).toUtf8());
    env.boxes().Clear();
    // Read anew for each case, because an accepted one changes it on the simulator: after the
    // second case it is 1560000000, and that is what the refused third case must write back.
    const std::wstring before = rig.sim.GetValue(L"/par/omni/beam/cfnom").value_or(L"");
    const auto sent = RunPage(L"OmniSTAR", [&](qwl::Window& page, ModalScript& script) {
      EXPECT_EQ(page.GetDlgItemText(IDC_OMNI_NOMINAL_GROUP), L"Nominal Frequency, Hz @ Symbol Rate");
      qwl::testing::DialogStep& step = script.OnDialog("CSelectOmniSTARSatelliteDlg").Do([&](qwl::Window& dialog) {
        EXPECT_EQ(dialog.GetDlgItemText(IDC_OMNI_FREQUENCY_LABEL), L"Nominal Frequency, Hz:");
        EXPECT_EQ(Satellites(dialog).GetColumnText(1), L"Frequency, Hz");
        dialog.SetDlgItemText(IDC_OMNI_FREQUENCY, c.typed);
      });
      // The step is kept by reference so that clicks can be added. OK comes first in every case;
      // after a refusal the dialog stays open and needs the second click, Cancel, to close.
      step.Click(qwl::IDOK);
      if (!c.taken) {
        script.OnMessageBox(qwl::IDOK, L"between 1525000000 and 1560000000");
        step.Click(qwl::IDCANCEL);
      }
      page.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_OMNI_SELECT, qwl::BN_CLICKED), 0);
    });
    // The sheet's OK writes the frequency in each case, so a refused value shows up as the old
    // one, not as a missing write.
    EXPECT_EQ(Writes(sent, L"omni/beam/cfnom"),
              std::vector<std::wstring>{L"set,omni/beam/cfnom," + (c.taken ? std::wstring(c.typed) : before)});
  }
}

TEST_F(SatellitesOmniStar, WithoutARateOkAsksForOneAndCancelKeepsTheBeam) {
  const auto sent = RunPage(L"OmniSTAR", [&](qwl::Window& page, ModalScript& script) {
    script.OnDialog("CSelectOmniSTARSatelliteDlg")
        .Do([&](qwl::Window& dialog) {
          ASSERT_GT(Satellites(dialog).GetItemCount(), 0);
          // A row is selected first so that only the rate is missing when OK is clicked. The combo
          // is cleared after it, not before, so that the selection cannot fill the rate in again.
          Satellites(dialog).SetItemState(0, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED,
                                          qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
          auto* combo = dynamic_cast<qwl::ComboBox*>(dialog.GetDlgItem(IDC_OMNI_SYMBOL_RATE));
          combo->SetCurSel(-1);
        })
        .Click(qwl::IDOK)
        .Click(qwl::IDCANCEL);
    script.OnMessageBox(qwl::IDOK, L"Select symbol rate.");
    page.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_OMNI_SELECT, qwl::BN_CLICKED), 0);
    EXPECT_EQ(page.GetDlgItemText(IDC_OMNI_NOMINAL), L"1545905000 @ 2438") << "cancelled: unchanged";
  });
  EXPECT_EQ(Writes(sent, L"omni/beam/cfnom"), std::vector<std::wstring>{L"set,omni/beam/cfnom,1545905000"});
}

TEST_F(SatellitesOmniStar, TheInformationDialogShowsBothEnginesOrDisablesHp) {
  // true must come first: the refusal set in the second round is not taken back.
  for (const bool hp : {true, false}) {
    if (!hp) Refuse(L"/par/omni/hp/sub/gdate");
    RunPage(
        L"OmniSTAR",
        [&](qwl::Window& page, ModalScript& script) {
          script.OnDialog("COmniSTARInfoDlg")
              .Do([&](qwl::Window& dialog) {
                EXPECT_EQ(dialog.GetDlgItemText(3080), L"4711");
                EXPECT_EQ(dialog.GetDlgItemText(3081), L"VBS 3.2");
                // The expected date goes through the short format of the user's locale, so the
                // check does not depend on the machine's settings.
                EXPECT_EQ(dialog.GetDlgItemText(3082),
                          pellard::CSystemTime(2026, 6, 30)
                              .GetDateFormatW(pellard::LOCALE_USER_DEFAULT, pellard::DATE_SHORTDATE));
                EXPECT_EQ(dialog.GetDlgItem(IDC_OMNI_HP_GROUP)->IsWindowEnabled(), hp);
                EXPECT_EQ(dialog.GetDlgItem(3079)->IsWindowEnabled(), hp);
                // The refused read comes after the one for this field, so the field shows its
                // value in both rounds, even with the group disabled.
                EXPECT_EQ(dialog.GetDlgItemText(3077), L"4712") << "values read before the failure stay";
                EXPECT_EQ(dialog.GetDlgItemText(3386), L"Subscriber ID:");
                EXPECT_EQ(dialog.GetDlgItemText(3388), L"Subscription End:");
              })
              .Click(qwl::IDOK);
          page.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(IDC_OMNI_INFORMATION, qwl::BN_CLICKED), 0);
        },
        qwl::IDCANCEL);
  }
}

// The L-band page runs its OK after the OmniSTAR page: its engine switch stands.
TEST_F(SatellitesOmniStar, TheLBandPagesEngineSwitchStands) {
  rig.sim.SetValue(L"/par/lband/service", L"terra");
  CSatellitesPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CSatellitesPS")
      .Do([&](qwl::Window&) {
        // Both pages are shown before OK, and Take then drops what the opening sent, so the log
        // holds only what OK sends.
        Show(sheet, L"OmniSTAR");
        Show(sheet, L"L-Band");
        rig.Take();
      })
      .Click(qwl::IDOK);
  EXPECT_EQ(sheet.DoModal(), qwl::IDOK);
  // The order counts: the first page writes on, the second writes off because the service is
  // terra, and the last write is the one that stays.
  EXPECT_EQ(Writes(rig.Take(), L"omni/hp/engine"),
            (std::vector<std::wstring>{L"set,omni/hp/engine,on", L"set,omni/hp/engine,off"}));
  EXPECT_EQ(rig.sim.GetValue(L"/par/omni/hp/engine").value_or(L""), L"off");
}

}  // namespace
}  // namespace tessanlib::testing
