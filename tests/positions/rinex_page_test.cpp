// The explorer's RINEX page inside its sheet and its header dialog, over a pty to the simulated
// receiver: the receiver's values shown and written back in order on OK (the header only after
// the header dialog's OK, the mask of the logs only when the receiver holds none), the enabling,
// the ZIP choices, a receiver without a local folder, the conversion state that the page's worker
// follows on the test clock with one posted message per change, the country table of the header
// dialog, the antenna position that only the dialog's OK keeps, and the simulated receiver's
// conversion running off, pending, running and off again on its clock.
#include <qwl/combobox.h>
#include <qwl/messages.h>

#include <QString>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "qwl/harness/services.h"
#include "rcvlib/mate/mate.h"
#include "support/data_folder.h"
#include "pellard/stringtable.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/TessanLibStrings.h"
#include "tessanlib/explorer/ReceiverFileExplorerPS.h"
#include "tessanlib/logging/ExplorerRinexHeaderDlg.h"
#include "tessanlib/logging/ExplorerRinexPP.h"
#include "tessanlib/logging/MessageDialogsResources.h"
#include "tessanlib/logging/RinexResources.h"
#include "tessanlib/positions/PositionsResources.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::rinex;
using corvel::zqv::POS_XYZ;

// The controls that follow the "Enable" box, labels included. A control added to the page is
// covered by the enabling test once it is listed here.
constexpr qwl::UINT kAllButEnable[] = {IDC_RINEX_SNR,       IDC_RINEX_SMOOTH,      IDC_RINEX_HATANAKA,
                                       IDC_RINEX_V3_NAMES,  IDC_RINEX_ZIP_LABEL,   IDC_RINEX_ZIP,
                                       IDC_RINEX_LOCAL_LABEL, IDC_RINEX_LOCAL,     IDC_RINEX_FTP_LABEL,
                                       IDC_RINEX_FTP,       IDC_RINEX_ACCOUNT,     IDC_RINEX_STATUS_LABEL,
                                       IDC_RINEX_STATUS,    IDC_RINEX_HEADER};

class RinexPage : public SettingsPageTest {
 protected:
  // The fixture's receiver takes its values from this profile; kProfileWrites below must match it.
  RinexPage() : SettingsPageTest("rinex.xml") {}

  // Opens the sheet on the RINEX page, runs act there, then OK (ok) or Cancel; the sets sent from
  // the page's showing on.
  std::vector<std::wstring> Run(bool ok, const std::function<void(CExplorerRinexPP&)>& act,
                                const std::vector<std::wstring>& boxes = {}) {
    // Each call builds a new sheet, so a test may change the receiver and call Run again to see
    // the values read afresh.
    CReceiverFileExplorerPS sheet(rig.receiver, nullptr, 0);
    result = RunSheetPage<CExplorerRinexPP>(sheet, "CReceiverFileExplorerPS", ok, act, boxes);
    std::vector<std::wstring> sets;
    // Keeps the order of sending and drops the reads and the settings outside rinex/, so tests can
    // compare the whole list.
    for (const std::wstring& c : Sent()) {
      if (c.rfind(L"set,rinex/", 0) == 0) sets.push_back(c);
    }
    return sets;
  }
  static std::wstring Selected(qwl::Window& w, qwl::UINT id) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(w.GetDlgItem(int(id)));
    return combo && combo->GetCurSel() >= 0 ? std::wstring(combo->GetLBText(combo->GetCurSel())) : L"<none>";
  }
  // Opens the header dialog from the page (its button works with "Enable" ticked only); inside, act
  // works on it and closes it (or not).
  void Header(CExplorerRinexPP& page, const std::function<void(qwl::testing::DialogStep&)>& act) {
    // The box stays ticked afterwards. A test that opens the header and then accepts the sheet
    // must therefore expect start,on in place of the profile's off.
    if (!Checked(page, int(IDC_RINEX_ENABLE))) Click(page, int(IDC_RINEX_ENABLE));
    // The step has to be in the script before the click that opens the dialog. runningScript
    // belongs to the sheet's run, so Header can be called from inside act only.
    act(runningScript->OnDialog("CExplorerRinexHeaderDlg"));
    Click(page, int(IDC_RINEX_HEADER));
  }
  // Counts the messages still waiting in the queue for this page's window. The number means
  // something while the queue is held; once messages are delivered they are no longer found here.
  std::size_t StatePosts(const CExplorerRinexPP& page) const {
    const auto pending = qwl::MessageQueue::Pending();
    return static_cast<std::size_t>(std::count_if(pending.begin(), pending.end(), [&](const qwl::PendingMessage& m) {
      return m.hwnd == page.m_hWnd && m.message == CExplorerRinexPP::WM_STATE_TEXT;
    }));
  }

  // What the sheet returned in the last Run, as Run itself gives back the commands.
  int result = 0;
  // Makes the shipped data available for the whole test, which the header dialog needs to turn a
  // code such as DEU into a country name.
  ferrox::test::DataFolder countries{ferrox::test::ShippedDataDir()};
};

// The profile's values: conversion off, SNR on, smoothing off, Hatanaka on, short names, fast ZIP.
const std::vector<std::wstring> kProfileWrites = {
    L"set,rinex/start,off",        L"set,rinex/snr,on",
    L"set,rinex/smooth,off",       L"set,rinex/format,rinexc",
    L"set,rinex/lfname,off",       L"set,rinex/zip,fast",
    L"set,rinex/path/local,\"rinex\"", L"set,rinex/path/ftp,\"/upload\"",
    L"set,rinex/file,\"*.zqv\""};

TEST_F(RinexPage, WithEnableClearEverythingElseIsDisabledAndOkStillWritesAllValues) {
  const auto sets = Run(true, [&](CExplorerRinexPP& page) {
    // For people to look at.
    const QString folder = qEnvironmentVariable("QWL_SCREENSHOT_DIR");
    // Taken only when the environment names a folder; an ordinary run writes no picture.
    if (!folder.isEmpty()) qwl::testing::SaveScreenshot(page.GetWidget()->window(), folder + "/rinex_page.png");
    EXPECT_FALSE(Checked(page, int(IDC_RINEX_ENABLE)));
    EXPECT_TRUE(Checked(page, int(IDC_RINEX_SNR)));
    EXPECT_FALSE(Checked(page, int(IDC_RINEX_SMOOTH)));
    EXPECT_TRUE(Checked(page, int(IDC_RINEX_HATANAKA)));
    EXPECT_FALSE(Checked(page, int(IDC_RINEX_V3_NAMES)));
    EXPECT_EQ(Selected(page, IDC_RINEX_ZIP), L"Fast");
    EXPECT_EQ(page.GetDlgItemText(int(IDC_RINEX_LOCAL)), L"rinex");
    EXPECT_EQ(page.GetDlgItemText(int(IDC_RINEX_FTP)), L"/upload");
    EXPECT_TRUE(Enabled(page, int(IDC_RINEX_ENABLE)));
    // Disabled controls still hold and show the receiver's values. The same list is checked again
    // after the tick, so a control that stays dead is found too.
    for (const qwl::UINT id : kAllButEnable) EXPECT_FALSE(Enabled(page, int(id))) << id;
    Click(page, int(IDC_RINEX_ENABLE));
    for (const qwl::UINT id : kAllButEnable) EXPECT_TRUE(Enabled(page, int(id))) << id;
    // The second click returns the box to clear, so OK has to send start,off along with the other
    // values, although their controls are disabled.
    Click(page, int(IDC_RINEX_ENABLE));
    EXPECT_FALSE(Enabled(page, int(IDC_RINEX_HEADER)));
  });
  EXPECT_EQ(result, qwl::IDOK);
  EXPECT_EQ(sets, kProfileWrites) << "no header field without the header dialog's OK";
  EXPECT_EQ(rig.sim.GetValue(L"/par/rinex/file").value_or(L""), L"*.zqv");
}

TEST_F(RinexPage, ChangedValuesAreWrittenAndTheConversionSwitchedOn) {
  const auto sets = Run(true, [&](CExplorerRinexPP& page) {
    Click(page, int(IDC_RINEX_ENABLE));
    Click(page, int(IDC_RINEX_HATANAKA));
    Click(page, int(IDC_RINEX_V3_NAMES));
    // Entry 2 is "Maximum", which goes out as max.
    qwl::testing::PickCombo(page, int(IDC_RINEX_ZIP), 2);
    page.SetDlgItemText(int(IDC_RINEX_FTP), L"up \"a\"");
  });
  // Clearing Hatanaka changes the format from rinexc to rinex. The quotes typed into the FTP
  // folder are escaped in the command, while the simulator holds the plain text up "a" afterwards.
  const std::vector<std::wstring> expected = {
      L"set,rinex/start,on",        L"set,rinex/snr,on",         L"set,rinex/smooth,off",
      L"set,rinex/format,rinex",    L"set,rinex/lfname,on",      L"set,rinex/zip,max",
      L"set,rinex/path/local,\"rinex\"", L"set,rinex/path/ftp,\"up \\\"a\\\"\"", L"set,rinex/file,\"*.zqv\""};
  EXPECT_EQ(sets, expected);
  EXPECT_EQ(rig.sim.GetValue(L"/par/rinex/start").value_or(L""), L"on");
  EXPECT_EQ(rig.sim.GetValue(L"/par/rinex/path/ftp").value_or(L""), L"up \"a\"");
}

TEST_F(RinexPage, TheZipChoiceFollowsTheReceiverAndAnUnknownTextShowsOff) {
  struct Case {
    const wchar_t* reply;
    const wchar_t* shown;
  };
  // The reply gzip stands for a text the page does not know: it selects "Off" rather than leaving
  // the box without a selection.
  for (const Case c : {Case{L"off", L"Off"}, Case{L"fast", L"Fast"}, Case{L"max", L"Maximum"}, Case{L"gzip", L"Off"}}) {
    SCOPED_TRACE(pellard::ustring(c.reply).toUtf8());
    rig.sim.SetValue(L"/par/rinex/zip", c.reply);
    Run(false, [&](CExplorerRinexPP& page) {
      EXPECT_EQ(Selected(page, IDC_RINEX_ZIP), c.shown);
      auto* combo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(int(IDC_RINEX_ZIP)));
      // The count stays at three for each reply, so an unknown text is not added as an entry of
      // its own.
      ASSERT_EQ(combo->GetCount(), 3);
      EXPECT_EQ(combo->GetLBText(2), L"Maximum");
    });
  }
}

TEST_F(RinexPage, TheLogMaskIsWrittenOnlyWhenTheReceiverHoldsNone) {
  struct Case {
    const char* name;
    Answer mask;
    bool written;
  };
  // A mask that cannot be read counts as one that may exist, so it is left alone. Unlike the
  // failing SNR value in a later test, this refusal brings no box and does not stop OK.
  const Case cases[] = {
      {"Empty", Answer::Value(L""), true},
      {"OwnMask", Answer::Value(L"*.wyn"), false},
      {"Refused", Answer::Error(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the answer set by the case before, which would otherwise still be in force for this
    // one.
    rig.sim.ClearFaults();
    // The answer is limited to print, so a set of the same value still reaches the receiver.
    Set(L"rinex/file", c.mask, L"print");
    const auto sets = Run(true, [](CExplorerRinexPP&) {});
    EXPECT_EQ(std::count(sets.begin(), sets.end(), L"set,rinex/file,\"*.zqv\""), c.written ? 1 : 0);
    // Nine writes when the mask is sent, eight when it is not: leaving out the mask must not drop
    // another value.
    EXPECT_EQ(sets.size(), kProfileWrites.size() - (c.written ? 0 : 1));
  }
  // Depends on the order of the cases: the mask of the second one must still be there after the OK
  // of the third.
  EXPECT_EQ(rig.sim.GetValue(L"/par/rinex/file").value_or(L""), L"*.wyn") << "the receiver's own mask kept";
}

TEST_F(RinexPage, AReceiverWithoutALocalFolderKeepsItDisabledAndUnwritten) {
  // A missing value is no read error. The page opens without a box, and ticking "Enable" turns on
  // the FTP folder but neither the local folder nor its label.
  Set(L"rinex/path/local", Answer::Missing());
  const auto sets = Run(true, [&](CExplorerRinexPP& page) {
    Click(page, int(IDC_RINEX_ENABLE));
    EXPECT_FALSE(Enabled(page, int(IDC_RINEX_LOCAL)));
    EXPECT_FALSE(Enabled(page, int(IDC_RINEX_LOCAL_LABEL)));
    EXPECT_TRUE(Enabled(page, int(IDC_RINEX_FTP)));
  });
  EXPECT_EQ(result, qwl::IDOK);
  EXPECT_EQ(std::count_if(sets.begin(), sets.end(), [](const std::wstring& s) { return s.find(L"path/local") != s.npos; }),
            0);
  // Eight of the nine values are still sent, so the absent folder costs its own write and nothing
  // else.
  EXPECT_EQ(sets.size(), kProfileWrites.size() - 1);
}

TEST_F(RinexPage, AReadErrorIsReportedAndEndsTheSheetWithoutWriting) {
  // Fails one of the page's values on reading only. The box must hold the page's name, and
  // although the script asks for OK the sheet returns IDCANCEL with nothing written.
  Set(L"rinex/snr", Answer::Error(), L"print");
  const auto sets = Run(true, [](CExplorerRinexPP&) {}, {L"ExplorerRinexPP"});
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_TRUE(sets.empty());
}

TEST_F(RinexPage, TheHeaderIsReadOnceAndWrittenOnlyAfterTheDialogsOk) {
  rig.sim.SetValue(L"/par/rinex/agency", L"Agency \"A\"");
  const auto sets = Run(true, [&](CExplorerRinexPP& page) {
    // The first opening is cancelled on purpose. The second must then show the receiver's values
    // without asking for them again, which the count of country reads confirms.
    Header(page, [](qwl::testing::DialogStep& step) { step.End(qwl::IDCANCEL); });
    Header(page, [](qwl::testing::DialogStep& step) {
      step.Do([](qwl::Window& w) {
            // The receiver holds DEU; the dialog shows the name from the country table, and the
            // code goes back out on OK.
            EXPECT_EQ(Selected(w, IDC_HEADER_COUNTRY), L"Germany");
            EXPECT_EQ(w.GetDlgItemText(int(IDC_HEADER_AGENCY)), L"Agency \"A\"");
            EXPECT_EQ(w.GetDlgItemText(int(IDC_HEADER_MARKER_NAME)), L"PT100");
            // The position is shown with four decimals and a unit for each axis, whereas the
            // command below carries the bare numbers in braces.
            EXPECT_EQ(w.GetDlgItemText(int(IDC_HEADER_POSITION)),
                      L"4075580.1230 m; 931853.4560 m; 4801568.7890 m");
          })
          .SetText(int(IDC_HEADER_OBSERVER), L"Night Crew")
          .Command(qwl::IDOK)
          .EndsByItself();
    });
    EXPECT_EQ(CountOf(L"print,rinex/country"), 1u) << "the header is read at the first opening only";
  });
  std::vector<std::wstring> expected = kProfileWrites;
  // Ticked by Header, not by the profile.
  expected[0] = L"set,rinex/start,on";
  // The header's seven fields follow the page's nine in this order. All of them are sent, though
  // the observer alone was edited.
  for (const wchar_t* w : {L"set,rinex/country,\"DEU\"", L"set,rinex/agency,\"Agency \\\"A\\\"\"",
                           L"set,rinex/observer,\"Night Crew\"", L"set,rinex/mrkname,\"PT100\"",
                           L"set,rinex/mrknum,\"0100\"", L"set,rinex/antnum,\"ANT-77\"",
                           L"set,rinex/antpos,{4075580.1230,931853.4560,4801568.7890}"}) {
    expected.push_back(w);
  }
  EXPECT_EQ(sets, expected);
}

TEST_F(RinexPage, AHeaderDialogOnlyEverCancelledSendsNoHeaderField) {
  const auto sets = Run(true, [&](CExplorerRinexPP& page) {
    Header(page, [](qwl::testing::DialogStep& step) {
      // Types a new agency before cancelling, so the test would notice if the text reached the
      // page's copy of the header.
      step.SetText(int(IDC_HEADER_AGENCY), L"changed").End(qwl::IDCANCEL);
    });
  });
  std::vector<std::wstring> expected = kProfileWrites;
  expected[0] = L"set,rinex/start,on";
  EXPECT_EQ(sets, expected);
}

TEST_F(RinexPage, TheStateTextIsPostedOncePerChange) {
  // Set before the sheet opens, so the first text is known and has been delivered before the queue
  // is held.
  rig.sim.SetValue(L"/par/rinex/state", L"pending");
  Run(false, [&](CExplorerRinexPP& page) {
    // The one ASSERT of this test stands before Hold. Placed after it, a failure would return
    // early and skip the Release.
    ASSERT_TRUE(RunUntil([&] { return page.GetDlgItemText(int(IDC_RINEX_STATUS)) == L"Pending"; }));
    qwl::MessageQueue::Hold();
    // Two more polls with the state unchanged must leave the queue empty. A post at every poll
    // would give two here.
    NextPoll(L"print,rinex/state", CExplorerRinexPP::kPollMs);
    NextPoll(L"print,rinex/state", CExplorerRinexPP::kPollMs);
    EXPECT_EQ(StatePosts(page), 0u) << "the same state twice";
    rig.sim.SetValue(L"/par/rinex/state", L"RUNNING");
    // Asks the page for its text directly. The control cannot show the change yet, because the
    // message that updates it is held back.
    EXPECT_TRUE(PollUntil([&] { return page.GetStatusText() == L"Running"; }, CExplorerRinexPP::kPollMs));
    NextPoll(L"print,rinex/state", CExplorerRinexPP::kPollMs);
    NextPoll(L"print,rinex/state", CExplorerRinexPP::kPollMs);
    // Three or more polls have seen RUNNING by now, but the text changed once, so one message
    // waits.
    EXPECT_EQ(StatePosts(page), 1u) << "one change";
    // From here on messages are delivered again, and the waiting one brings the text into the
    // control.
    qwl::MessageQueue::Release();
    EXPECT_TRUE(RunUntil([&] { return page.GetDlgItemText(int(IDC_RINEX_STATUS)) == L"Running"; }));
    // A failed poll keeps the text; the next one shows the new state.
    ferrox::sim::Fault refused =
        FaultOn(ferrox::sim::Fault::Kind::Error, L"/par/rinex/state", L"print", L"{3,,busy}");
    // Refuses a single poll. The text must neither turn into the error reply nor stop the polling:
    // the next poll brings converting, which is shown as it came because it is no known state.
    refused.count = 1;
    rig.sim.AddFault(refused);
    rig.sim.SetValue(L"/par/rinex/state", L"converting");
    EXPECT_TRUE(PollUntil([&] { return page.GetDlgItemText(int(IDC_RINEX_STATUS)) == L"converting"; },
                          CExplorerRinexPP::kPollMs));
  });
}

TEST(RinexStateText, TheThreeStatesInAnyCaseAreTranslatedOtherRepliesShownAsTheyCame) {
  // No page is created here, so the strings that StateText looks up have to be registered first.
  EnsureRinexResources();
  struct Case {
    const wchar_t* reply;
    const wchar_t* shown;
  };
  // The whole word has to match, in any case: RUNNING gives "Running", but run stays run. An empty
  // reply and an error reply pass through unchanged.
  for (const Case c : {Case{L"off", L"Off"}, Case{L"OFF", L"Off"}, Case{L"Pending", L"Pending"},
                       Case{L"running", L"Running"}, Case{L"RUNNING", L"Running"}, Case{L"run", L"run"},
                       Case{L"", L""}, Case{L"{3,,x}", L"{3,,x}"}}) {
    EXPECT_EQ(CExplorerRinexPP::StateText(c.reply), c.shown) << pellard::ustring(c.reply).toUtf8();
  }
}

TEST(PositionStrings, StopIsTheCoordinateEditorsAndTheRestoreQuestionHasItsOwnId) {
  // Both tables registered, whichever came first: each id keeps its own text.
  tessanlib::logging::EnsureMessageDialogsResources();
  tessanlib::positions::EnsurePositionsResources();
  // The number itself is fixed by this check; giving the string another id fails here even if its
  // text is still found.
  EXPECT_EQ(tessanlib::positions::IDS_STOP, 3302u);
  EXPECT_EQ(pellard::FindString(kModuleName, tessanlib::positions::IDS_STOP).value_or(L""), L"Stop");
  // Both texts are looked up under the same module name, so one id shared by the two tables could
  // not give both of them.
  EXPECT_NE(tessanlib::logging::IDS_CONFIRM_RESTORE, tessanlib::positions::IDS_STOP);
  EXPECT_EQ(pellard::FindString(kModuleName, tessanlib::logging::IDS_CONFIRM_RESTORE).value_or(L""),
            L"Replace the messages of this set by its defaults?");
}

class RinexHeaderDialog : public SettingsPageTest {
 protected:
  RinexHeaderDialog() : SettingsPageTest("rinex.xml") {}

  // Runs the dialog on the header; act works on it, then OK or Cancel. The dialog's result.
  int Run(RinexHeader& header, const std::function<void(qwl::Window&, qwl::testing::ModalScript&)>& act, bool ok) {
    // The script is passed on to act so that it can add steps for the windows opened from inside
    // the dialog.
    qwl::testing::ModalScript script(env.boxes());
    auto& step = script.OnDialog("CExplorerRinexHeaderDlg").Do([&](qwl::Window& w) { act(w, script); });
    if (ok) {
      step.Command(qwl::IDOK).EndsByItself();
    } else {
      step.End(qwl::IDCANCEL);
    }
    // The dialog gets a pointer to the caller's header, so the caller checks there what OK changed
    // and what Cancel left alone.
    CExplorerRinexHeaderDlg dialog(rig.receiver, nullptr, &header);
    const int r = static_cast<int>(dialog.DoModal());
    EXPECT_EQ(script.Remaining(), 0u);
    return r;
  }
  // Searches the whole list, from the start, for an entry equal to the text. An empty text finds
  // the empty entry, which the clearing case relies on.
  static int IndexOf(qwl::Window& w, const wchar_t* text) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(w.GetDlgItem(int(IDC_HEADER_COUNTRY)));
    return combo->FindStringExact(-1, text);
  }
  static std::wstring Selected(qwl::Window& w) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(w.GetDlgItem(int(IDC_HEADER_COUNTRY)));
    return combo->GetCurSel() < 0 ? L"<none>" : std::wstring(combo->GetLBText(combo->GetCurSel()));
  }

  ferrox::test::DataFolder countries{ferrox::test::ShippedDataDir()};
};

TEST_F(RinexHeaderDialog, TheCountryTableChoosesTheEntryAndOkGivesTheCode) {
  struct Case {
    const char* name;
    const wchar_t* country;
    const wchar_t* shown;   // the entry selected
    const wchar_t* picked;  // the entry the user picks (null: none)
    const wchar_t* after;   // the header's country after OK
  };
  // QQQ is not in the table but has three letters: it is shown as itself and survives OK. DE has
  // two, shows as empty, and OK then overwrites it with an empty code. In picked, null leaves the
  // selection alone, while an empty string picks the empty entry.
  const Case cases[] = {
      {"KnownCode", L"DEU", L"Germany", nullptr, L"DEU"},
      {"CodeNotInTheTableSurvives", L"QQQ", L"QQQ", nullptr, L"QQQ"},
      {"Empty", L"", L"", nullptr, L""},
      {"NotThreeLettersBecomesEmpty", L"DE", L"", nullptr, L""},
      {"AnotherCountryPicked", L"DEU", L"Germany", L"France", L"FRA"},
      {"TheEmptyEntryClears", L"DEU", L"Germany", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RinexHeader header;
    header.country = c.country;
    EXPECT_EQ(Run(header,
                  [&](qwl::Window& w, qwl::testing::ModalScript&) {
                    EXPECT_EQ(Selected(w), c.shown);
                    if (c.picked) qwl::testing::PickCombo(w, int(IDC_HEADER_COUNTRY), IndexOf(w, c.picked));
                  },
                  true),
              qwl::IDOK);
    EXPECT_EQ(header.country, c.after);
  }
  // Covers all cases of the loop: the dialog changes the header in memory and leaves the sending
  // to the page.
  EXPECT_TRUE(Sent().empty()) << "the dialog sends nothing";
}

TEST_F(RinexHeaderDialog, APositionAcceptedInTheEditorIsKeptOnlyByTheDialogsOk) {
  // The editor is accepted in both rounds; what differs is how the header dialog around it is
  // closed.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    RinexHeader header;
    header.agency = L"kept";
    Run(header,
        [&](qwl::Window& w, qwl::testing::ModalScript& script) {
          EXPECT_EQ(w.GetDlgItemText(int(IDC_HEADER_POSITION)), L"0.0000 m; 0.0000 m; 0.0000 m");
          // Added before the click that opens the editor. Y is not typed, so its 0 must come
          // through unchanged.
          script.OnDialog("CXyzCoordEditDlg")
              .SetText(int(tessanlib::positions::IDC_X), L"1.5")
              .SetText(int(tessanlib::positions::IDC_Z), L"-2.25")
              .Command(qwl::IDOK)
              .EndsByItself();
          Click(w, int(IDC_HEADER_EDIT_POSITION));
          // The accepted position shows in the dialog at once, in the Cancel round too, although
          // the header behind it must then keep its zeros.
          EXPECT_EQ(w.GetDlgItemText(int(IDC_HEADER_POSITION)), L"1.5000 m; 0.0000 m; -2.2500 m");
          w.SetDlgItemText(int(IDC_HEADER_AGENCY), L"typed");
        },
        ok);
    EXPECT_EQ(header.antennaPosition, ok ? (POS_XYZ{1.5, 0, -2.25}) : POS_XYZ{});
    EXPECT_EQ(header.agency, ok ? L"typed" : L"kept");
  }
}

// Talks to the simulated receiver through the mate, without a window; time passes only when a test
// advances the clock.
class RinexConversion : public SettingsPageTest {
 protected:
  RinexConversion() : SettingsPageTest("rinex.xml") {}
  std::wstring State() { return mate.GetRinexState(); }
  corvel::CZqvReceiverMate mate{rig.receiver, 0, corvel::CZqvReceiverMate::kDefaultFactor};
};

TEST_F(RinexConversion, TheSimulatedReceiverRunsOffPendingRunningOffOnItsClock) {
  EXPECT_EQ(State(), L"off");
  mate.SetRinexStart(true);
  EXPECT_EQ(State(), L"pending");
  // Pending lasts until 2000 on the clock: at 1999 it still holds, and one more step turns it into
  // running. After another 3000 the state is off again.
  rig.clock->Advance(1999);
  EXPECT_EQ(State(), L"pending");
  rig.clock->Advance(1);
  EXPECT_EQ(State(), L"running");
  rig.clock->Advance(3000);
  EXPECT_EQ(State(), L"off");
  // The start switch and the state are separate values: a finished conversion ends the state but
  // does not clear the switch.
  EXPECT_TRUE(mate.GetRinexStart()) << "the conversion stays switched on";
  // Off again, then on and off while it runs.
  mate.SetRinexStart(false);
  mate.SetRinexStart(true);
  // 2500 is past the 2000 of pending and 500 into the running time, so the switch is cleared in
  // the middle of a conversion. The state must then be off without the clock moving.
  rig.clock->Advance(2500);
  EXPECT_EQ(State(), L"running");
  mate.SetRinexStart(false);
  EXPECT_EQ(State(), L"off");
  // The state can be read but not set. The refused command throws and the empty catch is the
  // passing path; the failure is recorded if Execute returns.
  try {
    mate.Execute(L"set,rinex/state,running", 0, 0, 1);
    ADD_FAILURE() << "the state was set";
  } catch (const pellard::CCommException&) {
  }
}

}  // namespace
}  // namespace tessanlib::testing
