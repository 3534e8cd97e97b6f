// The notifications sheet's Watchers page on a real session over a pty to the simulated receiver:
// the slots in use, Add, Edit and Delete from the page's menu, the Watcher dialog's address
// check, and the exact writes of OK.
#include <qwl/combobox.h>
#include <qwl/listctrl.h>
#include <qwl/menu.h>

#include <algorithm>

#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "simulator/lib/faults.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/ntrip/NotificationsPS.h"
#include "tessanlib/ntrip/NotificationsResources.h"

namespace tessanlib::testing {
namespace {

using ferrox::sim::Fault;
using qwl::testing::ModalScript;
using namespace tessanlib::notifications;

// Runs the Watchers page inside a real modal sheet and checks both what its list shows and which
// set commands reach the simulated receiver. Most tests go through Run, which shows the page,
// empties the rig's command log, lets the test act, presses a sheet button and returns the watcher
// writes that followed. Answers for a nested dialog or message box have to be scripted before the
// command that opens it, because that command comes back only after the box has closed. Unless a
// test sets more, slots 1, 2 and 4 are in use.
constexpr int kWatchersPage = 2;

// The slot is padded to two digits, so slot 3 with the leaf email gives
// /app/notif/watchers/03/email, the same spelling as in the expected set commands.
std::wstring SlotPath(int slot, const wchar_t* leaf) {
  return pellard::ustring::format(L"/app/notif/watchers/%02d/%ls", slot, leaf);
}

class NotifWatchers : public SettingsPageTest {
 protected:
  static qwl::ListCtrl& Watchers(qwl::Window& page) {
    return *dynamic_cast<qwl::ListCtrl*>(page.GetDlgItem(IDC_NOTIF_WATCHERS));
  }
  // Reads the column from the top row down, so one comparison with a vector checks the row count,
  // the order and the texts together. Column 0 holds the slot number, 1 the address and 2 the
  // level.
  static std::vector<std::wstring> Column(qwl::Window& page, int column) {
    std::vector<std::wstring> texts;
    for (int row = 0; row < Watchers(page).GetItemCount(); ++row)
      texts.push_back(Watchers(page).GetItemText(row, column));
    return texts;
  }
  // Rows are list positions counted from 0, not slot numbers: in the starting list row 2 is slot
  // 4. Nothing is deselected first, so a second call adds to the selection.
  static void Select(qwl::Window& page, std::initializer_list<int> rows) {
    for (const int row : rows)
      Watchers(page).SetItemState(row, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED,
                                  qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
  }
  // Loads a fresh menu and lets the page update its commands, so the answer reflects the selection
  // and the slots at this moment without a popup on screen.
  static bool Greyed(qwl::Window& page, qwl::UINT id) {
    auto menu = qwl::LoadMenu(g_TessanLibApp.GetModuleState(), IDR_NOTIF_WATCHERS_MENU);
    qwl::MenuModel* popup = menu->GetSubMenu(0);
    qwl::UpdateMenuCommands(&page, popup);
    return (popup->GetMenuState(id, qwl::MF_BYCOMMAND) & qwl::MF_GRAYED) != 0;
  }
  // Sent, not posted: the handler and any box it opens are finished on return, so the caller can
  // read the list on its next line.
  static void Command(qwl::Window& page, qwl::UINT id) { page.SendMessage(qwl::WM_COMMAND, id, 0); }

  // The sheet with the watchers page shown, the action there, then the button; the sets sent.
  std::vector<std::wstring> Run(const std::function<void(qwl::Window&, ModalScript&)>& action,
                                int button = qwl::IDOK) {
    CNotificationsPS sheet(rig.receiver, nullptr);
    ModalScript script(env.boxes());
    script.OnDialog("CNotificationsPS")
        .Do([&](qwl::Window&) {
          sheet.SetActivePage(kWatchersPage);
          // Discards the commands spent on opening the sheet and reading the page; what the log
          // holds after DoModal then comes from the action and the button.
          rig.Take();
          action(*sheet.GetPage(kWatchersPage), script);
        })
        .Click(button);
    EXPECT_EQ(sheet.DoModal(), button);
    std::vector<std::wstring> sets;
    for (const std::wstring& c : rig.Take()) {
      // Only writes to watcher slots are kept, so an empty result says nothing about reads or
      // about sets in the other pages' areas.
      if (c.rfind(L"set,/app/notif/watchers/", 0) == 0) sets.push_back(c);
    }
    return sets;
  }
};

// With slots 1, 2 and 4 in use the lowest free one is 3, and its row belongs between 2 and 4, not
// at the end of the list.
TEST_F(NotifWatchers, TheSlotsInUseAreListedAndAddTakesTheLowestFreeSlotInSlotOrder) {
  const auto sets = Run([&](qwl::Window& page, ModalScript& script) {
    EXPECT_EQ(Column(page, 0), (std::vector<std::wstring>{L"1", L"2", L"4"}));
    EXPECT_EQ(Column(page, 2), (std::vector<std::wstring>{L"Major", L"All", L"Major"}));
    EXPECT_FALSE(Greyed(page, ID_NOTIF_WATCHER_ADD));
    EXPECT_TRUE(Greyed(page, ID_NOTIF_WATCHER_EDIT)) << "nothing selected";
    EXPECT_TRUE(Greyed(page, ID_NOTIF_WATCHER_DELETE));
    script.OnDialog("CNotifications_WatcherDlg")
        .Do([&](qwl::Window& dialog) {
          EXPECT_EQ(dialog.GetDlgItemText(IDC_NOTIF_WATCHER_ID), L"3");
          EXPECT_EQ(dialog.GetDlgItemText(IDC_NOTIF_WATCHER_LEVEL), L"Critical") << "the slot's own level";
        })
        .SetText(IDC_NOTIF_WATCHER_EMAIL, L"field@example.org")
        .Click(qwl::IDOK);
    Command(page, ID_NOTIF_WATCHER_ADD);
    EXPECT_EQ(Column(page, 0), (std::vector<std::wstring>{L"1", L"2", L"3", L"4"}));
    EXPECT_EQ(Watchers(page).GetItemText(2, 1), L"field@example.org");
  });
  // Address and level go out as a pair although only the address was typed; level 1 is the one the
  // dialog showed as Critical.
  EXPECT_EQ(sets, (std::vector<std::wstring>{L"set,/app/notif/watchers/03/email,\"field@example.org\"",
                                             L"set,/app/notif/watchers/03/level,1"}))
      << "only the slot changed";
}

TEST_F(NotifWatchers, WithTenSlotsInUseAddIsGreyed) {
  // An address is what makes a slot count as used. All ten get one before Run opens the sheet,
  // because the page reads the slots then.
  for (int slot = 1; slot <= 10; ++slot) rig.sim.SetValue(SlotPath(slot, L"email"), L"x@y");
  Run([&](qwl::Window& page, ModalScript&) {
    EXPECT_EQ(Watchers(page).GetItemCount(), 10);
    EXPECT_TRUE(Greyed(page, ID_NOTIF_WATCHER_ADD));
  });
}

TEST_F(NotifWatchers, DeletingThreeRowsAsksOnceAndWritesEachSlotEmptyWithItsLevel) {
  rig.sim.SetValue(SlotPath(10, L"email"), L"night@example.org");
  const auto sets = Run([&](qwl::Window& page, ModalScript& script) {
    // With slot 10 filled the rows are slots 1, 2, 4 and 10, so rows 0, 1 and 3 stand for slots 1,
    // 2 and 10, and slot 4 remains.
    Select(page, {0, 1, 3});
    EXPECT_FALSE(Greyed(page, ID_NOTIF_WATCHER_DELETE));
    script.OnMessageBox(qwl::IDYES);
    Command(page, ID_NOTIF_WATCHER_DELETE);
    EXPECT_EQ(Column(page, 0), (std::vector<std::wstring>{L"4"}));
  });
  EXPECT_EQ(BoxesWith(L"Confirm deletion."), 1);
  // A deleted slot keeps its level: slots 1 and 10 write 2 (Major) and slot 2 writes 3 (All)
  // beside the empty address. The writes follow the slot numbers.
  EXPECT_EQ(sets, (std::vector<std::wstring>{
                      L"set,/app/notif/watchers/01/email,\"\"", L"set,/app/notif/watchers/01/level,2",
                      L"set,/app/notif/watchers/02/email,\"\"", L"set,/app/notif/watchers/02/level,3",
                      L"set,/app/notif/watchers/10/email,\"\"", L"set,/app/notif/watchers/10/level,2"}));
}

// The sheet itself is still closed with OK, so the empty result shows that unchanged slots are not
// written.
TEST_F(NotifWatchers, DeleteAnsweredNoKeepsEveryRow) {
  const auto sets = Run([&](qwl::Window& page, ModalScript& script) {
    Select(page, {0});
    script.OnMessageBox(qwl::IDNO);
    Command(page, ID_NOTIF_WATCHER_DELETE);
    EXPECT_EQ(Watchers(page).GetItemCount(), 3);
  });
  EXPECT_TRUE(sets.empty());
}

struct AddressCase {
  const wchar_t* text;
  // False also means that the slot keeps its old address and that nothing is written for it.
  bool accepted;
};

TEST_F(NotifWatchers, AnAddressNeedsOneAtSignWithTextOnBothSidesAndNoBlanks) {
  const AddressCase cases[] = {{L"ab", false}, {L"a@b@c", false}, {L"@b", false}, {L"a@", false},
                               {L"@", false},  {L"a b@c", false}, {L"", false},   {L"a@b", true}};
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.text).toUtf8());
    // The boxes of earlier cases would otherwise be counted again in the check for "Wrong EMail."
    // below.
    env.boxes().Clear();
    const auto sets = Run([&](qwl::Window& page, ModalScript& script) {
      // The step is kept by reference so that a refused case can add a second button: OK brings
      // the message box and leaves the dialog open, and Cancel then closes it. An accepted case is
      // already closed by OK.
      auto& step =
          script.OnDialog("CNotifications_WatcherDlg").SetText(IDC_NOTIF_WATCHER_EMAIL, c.text).Click(qwl::IDOK);
      if (!c.accepted) {
        script.OnMessageBox(qwl::IDOK);
        step.Click(qwl::IDCANCEL);
      }
      // Row 1 is slot 2. Its address is read anew in each run, so the comparison does not depend
      // on what an earlier case wrote.
      const std::wstring before = Watchers(page).GetItemText(1, 1);
      Select(page, {1});
      Command(page, ID_NOTIF_WATCHER_EDIT);
      EXPECT_EQ(Watchers(page).GetItemText(1, 1), c.accepted ? std::wstring(c.text) : before);
    });
    EXPECT_EQ(BoxesWith(L"Wrong EMail."), c.accepted ? 0 : 1);
    if (c.accepted) {
      EXPECT_EQ(sets, (std::vector<std::wstring>{L"set,/app/notif/watchers/02/email,\"a@b\"",
                                                 L"set,/app/notif/watchers/02/level,3"}));
    } else {
      EXPECT_TRUE(sets.empty()) << "refused, then cancelled: the slot is unchanged";
    }
  }
}

TEST_F(NotifWatchers, EditingChangesTheLevelAndEscapesTheAddress) {
  const auto sets = Run([&](qwl::Window& page, ModalScript& script) {
    script.OnDialog("CNotifications_WatcherDlg")
        .SetText(IDC_NOTIF_WATCHER_EMAIL, L"a\"b@c")
        .Do([&](qwl::Window& dialog) {
          auto* level = dynamic_cast<qwl::ComboBox*>(dialog.GetDlgItem(IDC_NOTIF_WATCHER_LEVEL));
          ASSERT_EQ(level->GetCount(), 3);
          EXPECT_EQ(level->GetCurSel(), 1) << "slot 4 reads \"2\"";
          // The list index is one below the level sent: the 2 read from slot 4 selects index 1,
          // and choosing index 0 makes the write below a 1.
          level->SetCurSel(0);
        })
        .Click(qwl::IDOK);
    Select(page, {2});
    Command(page, ID_NOTIF_WATCHER_EDIT);
    EXPECT_EQ(Watchers(page).GetItemText(2, 2), L"Critical");
  });
  // The quote inside the address is sent with a backslash before it, so it cannot be taken for the
  // end of the quoted value.
  EXPECT_EQ(sets, (std::vector<std::wstring>{L"set,/app/notif/watchers/04/email,\"a\\\"b@c\"",
                                             L"set,/app/notif/watchers/04/level,1"}));
}

// The reply 7 gets the same text as the 3 of slot 2, so the text All does not tell which number
// the receiver sent.
TEST_F(NotifWatchers, ALevelReplyOtherThanOneOrTwoShowsAll) {
  rig.sim.SetValue(SlotPath(1, L"level"), L"7");
  Run([&](qwl::Window& page, ModalScript&) { EXPECT_EQ(Watchers(page).GetItemText(0, 2), L"All"); });
}

TEST_F(NotifWatchers, CancellingTheDialogOrTheSheetWritesNothing) {
  // The first edit is dropped by the dialog's own Cancel, so row 0 keeps its address. The Add and
  // the Delete after it are confirmed, but the page only holds them until the sheet closes, and
  // the sheet's Cancel discards them.
  const auto sets = Run(
      [&](qwl::Window& page, ModalScript& script) {
        script.OnDialog("CNotifications_WatcherDlg").SetText(IDC_NOTIF_WATCHER_EMAIL, L"x@y").Click(qwl::IDCANCEL);
        Select(page, {0});
        Command(page, ID_NOTIF_WATCHER_EDIT);
        EXPECT_EQ(Watchers(page).GetItemText(0, 1), L"office@example.org");
        script.OnDialog("CNotifications_WatcherDlg").SetText(IDC_NOTIF_WATCHER_EMAIL, L"x@y").Click(qwl::IDOK);
        Command(page, ID_NOTIF_WATCHER_ADD);
        script.OnMessageBox(qwl::IDYES);
        Command(page, ID_NOTIF_WATCHER_DELETE);
      },
      qwl::IDCANCEL);
  EXPECT_TRUE(sets.empty());
}

TEST_F(NotifWatchers, AReadFailureIsReportedAndEndsTheSheetWithNothingWritten) {
  // The fault sits on slot 5, so the slots before it have been read when the page gives up.
  rig.sim.AddFault(FaultOn(Fault::Kind::Error, SlotPath(5, L"level"), L"print", L"{3,,busy}"));
  CNotificationsPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  // No button is scripted, since the failed read has to close the sheet. Run does not suit this
  // test: it clicks a button and empties the log in which the reads are checked here.
  script.OnDialog("CNotificationsPS").Do([&](qwl::Window&) { sheet.SetActivePage(kWatchersPage); }).EndsByItself();
  script.OnMessageBox(qwl::IDOK);
  EXPECT_EQ(sheet.DoModal(), qwl::IDCANCEL);
  EXPECT_EQ(BoxesWith(L"Notifications_WatchersPP, line 148"), 1);
  const auto log = rig.Take();
  EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::wstring& c) { return c.rfind(L"set,", 0) == 0; }));
  // Slot 6's address would be read after slot 5, so a count of 0 shows that the loop ended at the
  // failure.
  EXPECT_EQ(std::count(log.begin(), log.end(), L"print," + SlotPath(6, L"email")), 0) << "the reading stops";
}

TEST_F(NotifWatchers, AVisitedSheetWritesEventsThenAccountThenWatchers) {
  CNotificationsPS sheet(rig.receiver, nullptr);
  ModalScript script(env.boxes());
  script.OnDialog("CNotificationsPS")
      .Do([&](qwl::Window&) {
        sheet.SetActivePage(1);
        sheet.SetActivePage(kWatchersPage);
        qwl::Window& page = *sheet.GetPage(kWatchersPage);
        Select(page, {0});
        script.OnMessageBox(qwl::IDYES);
        Command(page, ID_NOTIF_WATCHER_DELETE);
        // From here on the log holds only what OK writes. It is examined directly, as Run would
        // filter out the other pages' commands.
        rig.Take();
      })
      .Click(qwl::IDOK);
  EXPECT_EQ(sheet.DoModal(), qwl::IDOK);
  std::vector<std::wstring> areas;
  for (const std::wstring& c : rig.Take()) {
    if (c.rfind(L"set,", 0) != 0) continue;
    // The prefix is 15 characters long. In set,/app/notif/watchers/01/email the next slash is at
    // 23, so 8 characters are taken: watchers.
    const std::wstring area = c.substr(15, c.find(L'/', 15) - 15);  // after "set,/app/notif/"
    const std::wstring kind = area == L"email" ? L"account" : area == L"watchers" ? L"watchers" : L"events";
    // Neighbouring writes of one kind are recorded once. A kind that came back after another would
    // be added again and fail the comparison, so this also shows that the groups do not mix.
    if (areas.empty() || areas.back() != kind) areas.push_back(kind);
  }
  EXPECT_EQ(areas, (std::vector<std::wstring>{L"events", L"account", L"watchers"}));
}

}  // namespace
}  // namespace tessanlib::testing
