// The notifications sheet's Events page on a real session over a pty to the simulated receiver:
// the events the receiver has, the Event dialog's limits as entered, and the exact writes of OK.
#include <qwl/listctrl.h>

#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "simulator/lib/paramtree.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/ntrip/NotificationsPS.h"
#include "tessanlib/ntrip/NotificationsResources.h"

namespace tessanlib::testing {
namespace {

using qwl::testing::ModalScript;
using namespace tessanlib::notifications;

// Runs the notifications sheet modally against the simulated receiver and compares the set
// commands its OK sends. The constructor loads a parameter tree, a test may then change values in
// it, and only after that is the sheet opened, so the pages read the changed values. Run plays an
// action on the first page inside the modal loop and returns the writes; Edit opens the Event
// dialog from there. A dialog's steps have to be scripted before Edit, because the message it
// sends returns only when that dialog is over.
class NotifEvents : public ReceiverWindowTest {
 protected:
  explicit NotifEvents(const char* profile = "current.xml") {
    // The profiles folder is looked for beside the default tree: the file name after the last
    // slash is cut off and /profiles/ plus the profile's name put in its place.
    const std::string tree = ferrox::sim::CParamTree::DefaultFile();
    rig.sim.LoadTree(tree.substr(0, tree.rfind('/')) + "/profiles/" + profile);
  }
  void SetUp() override { qwl::testing::TestModule(); }

  static qwl::ListCtrl& Events(qwl::Window& page) {
    return *dynamic_cast<qwl::ListCtrl*>(page.GetDlgItem(IDC_NOTIF_EVENTS));
  }
  // Opens the Event dialog on a row, as a double tap does.
  static void Edit(qwl::Window& page, int row) {
    // The command below carries no row, so the row travels as the list's selection. The second
    // argument gives the new bits and the third the bits to change; both name the same two, so
    // both are switched on.
    Events(page).SetItemState(row, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED,
                              qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
    page.SendMessage(qwl::WM_COMMAND, ID_NOTIF_EDIT, 0);
  }
  // The sheet on its first page (Events), the action there, then OK; the sets sent.
  std::vector<std::wstring> Run(const std::function<void(qwl::Window&, ModalScript&)>& action,
                                int boxes = 0) {
    CNotificationsPS sheet(rig.receiver, nullptr);
    ModalScript script(env.boxes());
    script.OnDialog("CNotificationsPS")
        .Do([&](qwl::Window&) {
          // Drops what opening the sheet sent, so the log taken after DoModal starts with the
          // action.
          rig.Take();
          action(*sheet.GetPage(0), script);
        })
        .Click(qwl::IDOK);
    for (int i = 0; i < boxes; ++i) script.OnMessageBox(qwl::IDOK);
    EXPECT_EQ(sheet.DoModal(), qwl::IDOK);
    std::vector<std::wstring> sets;
    for (const std::wstring& c : rig.Take()) {
      // A search that may start only at position 0 is a prefix test, so prints and other commands
      // are left out.
      if (c.rfind(L"set,", 0) == 0) sets.push_back(c);
    }
    return sets;
  }
};

TEST_F(NotifEvents, EveryEventIsShownAndOkWritesThemInOrder) {
  // Neither the 0 listed as No nor the 1 listed as Yes, so the row shows N/A while the number
  // itself has to survive until OK.
  rig.sim.SetValue(L"/app/notif/storage/space/period", L"2");
  const auto sets = Run([&](qwl::Window& page, ModalScript&) {
    qwl::ListCtrl& list = Events(page);
    // Rows are satellites, battery a, battery b, disk space and base offset. A failed ASSERT
    // leaves only this lambda; the sheet still gets its OK and the writes are still compared.
    ASSERT_EQ(list.GetItemCount(), 5);
    EXPECT_EQ(list.GetItemText(0, 2), L"N/A");
    EXPECT_EQ(list.GetItemText(1, 2), L"Yes");
    EXPECT_EQ(list.GetItemText(3, 2), L"N/A") << "a period reply of 2";
    EXPECT_EQ(list.GetItemText(4, 1), L"25");
  });
  // Eight writes for five events: each has a threshold, and the batteries and disk space add a
  // period right after it. The offset listed as 25 goes out with six decimals.
  EXPECT_EQ(sets, (std::vector<std::wstring>{
                      L"set,/app/notif/sat/nmb/min,4", L"set,/app/notif/bat/a/level/min,20",
                      L"set,/app/notif/bat/a/level/period,1", L"set,/app/notif/bat/b/level/min,20",
                      L"set,/app/notif/bat/b/level/period,1", L"set,/app/notif/storage/space/min,100",
                      L"set,/app/notif/storage/space/period,2", L"set,/app/notif/pos/dist/max,25.000000"}))
      << "the period read as 2 is kept";
}

struct LimitCase {
  int row;
  const wchar_t* text;
  bool accepted;
};

TEST_F(NotifEvents, ThresholdsAreCheckedAgainstTheirLimitsAsEntered) {
  // The satellite cases pin both ends as inclusive: 0 and 15 are taken, 16 is not. For the offset
  // 1000 passes, while 1000.5 and -0.5 are refused, so the fraction counts in the check.
  const LimitCase cases[] = {{0, L"16", false},   {0, L"15", true},    {0, L"0", true},
                             {1, L"101", false},  {3, L"1001", false}, {4, L"1000.5", false},
                             {4, L"-0.5", false}, {4, L"1000", true}};
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.text).toUtf8());
    // The box log outlives one round of the loop, so it is emptied for the count below to belong
    // to this case alone.
    env.boxes().Clear();
    const auto sets = Run([&](qwl::Window& page, ModalScript& script) {
      auto& step = script.OnDialog("CNotifications_EventDlg")
                       .SetText(IDC_NOTIF_EVENT_THRESHOLD, c.text)
                       .Click(qwl::IDOK);
      // A refused value raises a box and leaves the dialog open after its OK. The extra Cancel is
      // then needed to close it, or Edit would not return.
      if (!c.accepted) {
        script.OnMessageBox(qwl::IDOK);
        step.Click(qwl::IDCANCEL);
      }
      Edit(page, c.row);
    });
    EXPECT_EQ(env.boxes().Boxes().size(), c.accepted ? 0u : 1u);
    if (c.row == 4 && c.accepted) {
      EXPECT_NE(std::find(sets.begin(), sets.end(), L"set,/app/notif/pos/dist/max,1000.000000"), sets.end());
    }
    if (c.row == 4 && !c.accepted) {
      EXPECT_NE(std::find(sets.begin(), sets.end(), L"set,/app/notif/pos/dist/max,25.000000"), sets.end())
          << "refused: the threshold as it was";
    }
  }
}

TEST_F(NotifEvents, APeriodOfTwoOpensWithNoChoiceAndKeepsItUnlessOneIsMade) {
  rig.sim.SetValue(L"/app/notif/bat/a/level/period", L"2");
  const auto sets = Run([&](qwl::Window& page, ModalScript& script) {
    script.OnDialog("CNotifications_EventDlg")
        .Do([&](qwl::Window& dialog) {
          EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_NOTIF_EVENT_ONCE));
          EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_NOTIF_EVENT_PERIODIC));
        })
        .Click(qwl::IDOK);
    // Row 1 is battery a, whose period was set to 2. Each Edit plays its dialog to the end before
    // the next dialog's steps are scripted.
    Edit(page, 1);
    script.OnDialog("CNotifications_EventDlg")
        .Do([&](qwl::Window& dialog) {
          EXPECT_FALSE(dialog.GetDlgItem(IDC_NOTIF_EVENT_ONCE)->IsWindowEnabled())
              << "satellites have no period";
        })
        .Click(qwl::IDOK);
    Edit(page, 0);
    script.OnDialog("CNotifications_EventDlg")
        .Do([&](qwl::Window& dialog) { dialog.CheckDlgButton(IDC_NOTIF_EVENT_ONCE, 1); })
        .Click(qwl::IDOK);
    Edit(page, 2);
    // The list already shows the choice when the dialog closes, before the sheet's OK writes it as
    // period 0.
    EXPECT_EQ(Events(page).GetItemText(2, 2), L"No");
  });
  EXPECT_NE(std::find(sets.begin(), sets.end(), L"set,/app/notif/bat/a/level/period,2"), sets.end());
  EXPECT_NE(std::find(sets.begin(), sets.end(), L"set,/app/notif/bat/b/level/period,0"), sets.end());
}

// The same tests' fixture on a profile without the battery events. Rows move up there: disk space
// is row 1 instead of 3, so row numbers from the other tests don't carry over.
class NotifEventsWithoutBatteries : public NotifEvents {
 protected:
  NotifEventsWithoutBatteries() : NotifEvents("notif_no_batteries.xml") {}
};

TEST_F(NotifEventsWithoutBatteries, OnlyTheEventsTheReceiverHasAreShownAndWritten) {
  const auto sets = Run([&](qwl::Window& page, ModalScript&) {
    qwl::ListCtrl& list = Events(page);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(0, 0), L"Minimum Number of Tracking Satellites");
    EXPECT_EQ(list.GetItemText(1, 0), L"Minimum Available Disk Space, MB");
    EXPECT_EQ(list.GetItemText(2, 0), L"Maximum Base Station Offset, m");
  });
  // The four battery writes are gone and the rest keep their order.
  EXPECT_EQ(sets, (std::vector<std::wstring>{
                      L"set,/app/notif/sat/nmb/min,4", L"set,/app/notif/storage/space/min,100",
                      L"set,/app/notif/storage/space/period,0", L"set,/app/notif/pos/dist/max,25.000000"}));
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

// Events, then the account; the watchers page writes nothing yet.
TEST_F(NotifEvents, AVisitedSheetWritesEventsBeforeTheAccount) {
  // Built by hand because Run keeps its sheet to itself, and this test has to switch pages.
  CNotificationsPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CNotificationsPS")
      .Do([&](qwl::Window&) {
        sheet.SetActivePage(1);
        sheet.SetActivePage(2);
        rig.Take();
      })
      .Click(qwl::IDOK);
  EXPECT_EQ(sheet.DoModal(), qwl::IDOK);
  const auto log = rig.Take();
  std::vector<std::wstring> sets;
  for (const std::wstring& c : log) {
    if (c.rfind(L"set,", 0) == 0) sets.push_back(c);
  }
  // Eight writes of the events and seven of the account. Index 8 is therefore the first account
  // write, and starttls as the last one shows that the third page added nothing.
  ASSERT_EQ(sets.size(), 15u) << ::testing::PrintToString(sets);
  EXPECT_EQ(sets.front(), L"set,/app/notif/sat/nmb/min,4");
  EXPECT_EQ(sets[8].rfind(L"set,/app/notif/email/user", 0), 0u);
  EXPECT_EQ(sets.back(), L"set,/app/notif/email/starttls,on");
}

}  // namespace
}  // namespace tessanlib::testing
