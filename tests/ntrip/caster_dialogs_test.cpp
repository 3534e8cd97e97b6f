// The built-in caster's dialogs as a user works them: the users list and its user dialog (numbers,
// the 25-user limit, names refused, times to the minute), and the casters sheet with its caster
// pages and mountpoint dialog (the port offered while a caster takes none, free slots, stale
// descriptions, names compared without their blanks).
#include <qwl/datetime.h>
#include <qwl/listctrl.h>

#include <QDateTimeEdit>

#include "qwl/harness/modal_script.h"
#include "support/data_folder.h"
#include "support_windows/settings_page_rig.h"
#include "tessanlib/ntrip/NtripCasterResources.h"
#include "tessanlib/ntrip/Ntrip_Caster_ConfigPP.h"
#include "tessanlib/ntrip/Ntrip_Caster_ConfigPS.h"
#include "tessanlib/ntrip/Ntrip_Caster_UsersDlg.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::ntrip;
using qwl::testing::ModalScript;
namespace Group = corvel::zqv::NtripCasterUserGroup;

// Scripts the caster's dialogs through ModalScript and checks the user and caster maps they edit.
// DoModal does not return until its dialog closes, so each nested dialog or box is queued in the
// script before the click that opens it. The dialogs work on the caller's map by reference, which
// is why the checks on stored values come after the outer OK. RunUsers and Run also require an
// empty script at the end, so a dialog or box that never appeared fails the test.
qwl::ListCtrl& ListOf(qwl::Window& window, int id) {
  auto* list = dynamic_cast<qwl::ListCtrl*>(window.GetDlgItem(id));
  EXPECT_NE(list, nullptr);
  return *list;
}

// Edit and delete act on the selected row. Rows count from 0 while users and slots have their own
// numbers, so row 6 of a full users list is user 7.
void SelectRow(qwl::ListCtrl& list, int row) {
  list.SetItemState(row, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
}

// All times are fixed at 05:06 with an expiry one year after the start. Only the seconds vary,
// which lets a test see whether they were dropped.
corvel::NTRIP_CASTER_USER User(const wchar_t* name, int second = 0) {
  return {name, L"pw", Group::CASTER_1, pellard::CSystemTime(2026, 3, 4, 5, 6, static_cast<pellard::WORD>(second)),
          pellard::CSystemTime(2027, 3, 4, 5, 6, static_cast<pellard::WORD>(second))};
}

// Loads the caster profile into the simulated receiver and keeps the data folder alive for the
// whole test.
class CasterDialogs : public SettingsPageTest {
 protected:
  CasterDialogs() : SettingsPageTest("ntrip_caster.xml") {}
  ferrox::test::DataFolder data{ferrox::test::ShippedDataDir()};
  // Runs the users dialog on the list: act inside it, then OK.
  void RunUsers(corvel::NtripCasterUsers& users, ModalScript& script, const std::function<void(qwl::Window&)>& act) {
    // The lambda runs inside the open dialog and may queue further dialogs; the OK comes only
    // after it returns.
    script.OnDialog("CNtrip_Caster_UsersDlg").Do(act).Click(qwl::IDOK);
    CNtrip_Caster_UsersDlg dialog(nullptr, users);
    EXPECT_EQ(dialog.DoModal(), qwl::IDOK);
    EXPECT_EQ(script.Remaining(), 0u);
  }
};

TEST_F(CasterDialogs, AddTakesTheLowestFreeNumberInItsPlaceWithNoAccessAndTheTimeToTheMinute) {
  // Number 3 is the gap between 2 and 4, so the new user belongs in row 2 and not at the end.
  corvel::NtripCasterUsers users = {{1, User(L"a")}, {2, User(L"b")}, {4, User(L"d")}};
  // The test clock starts in 1970, before the pickers' range: on to this century (nothing waits
  // on the receiver meanwhile).
  rig.clock.clock().Advance(1'772'000'000'000ull);
  const pellard::CSystemTime now = pellard::CSystemTime::GetSystemTime();
  // The advance of 1,772,000,000 seconds from 1970 lands in late February 2026. Without it the
  // pickers could not hold the current time.
  ASSERT_GE(now.wYear, 2026);
  ModalScript script(env.boxes());
  RunUsers(users, script, [&](qwl::Window& dialog) {
    // Queued first, because the click on Add returns only once this inner dialog has closed.
    script.OnDialog("CNtrip_Caster_UserDlg").SetText(IDC_CASTER_USER_NAME, L"c").Click(qwl::IDOK);
    Click(dialog, IDC_CASTER_USERS_ADD);
    qwl::ListCtrl& list = ListOf(dialog, IDC_CASTER_USERS_LIST);
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetItemText(2, 0), L"3");
    EXPECT_EQ(list.GetItemText(2, 1), L"c");
    EXPECT_EQ(list.GetItemText(2, 2), L"********") << "the password never shows";
    EXPECT_EQ(list.GetItemText(2, 3), L"No Access");
  });
  // Stops here if the user was not added, since at(3) below would throw.
  ASSERT_EQ(users.count(3), 1u);
  const corvel::NTRIP_CASTER_USER& added = users.at(3);
  EXPECT_EQ(added.group, Group::NO_ACCESS);
  // The start is the current minute with the seconds cut to 0, and the expiry begins equal to it.
  EXPECT_EQ(added.start, pellard::CSystemTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, 0));
  EXPECT_EQ(added.expiry, added.start);
}

TEST_F(CasterDialogs, TwentyFiveUsersLeaveNoRoomUntilOneGoes) {
  corvel::NtripCasterUsers users;
  // The map's key is a single byte, hence the cast. The names run from u1 to u25, so that no two
  // users share one.
  for (int i = 1; i <= 25; ++i) users[static_cast<std::uint8_t>(i)] = User((L"u" + std::to_wstring(i)).c_str());
  ModalScript script(env.boxes());
  RunUsers(users, script, [&](qwl::Window& dialog) {
    EXPECT_FALSE(Enabled(dialog, IDC_CASTER_USERS_ADD));
    // Delete is off because no row is selected yet, not because of the limit.
    EXPECT_FALSE(Enabled(dialog, IDC_CASTER_USERS_DELETE));
    script.OnMessageBox(qwl::IDYES, L"Confirm deletion.");
    SelectRow(ListOf(dialog, IDC_CASTER_USERS_LIST), 6);
    Click(dialog, IDC_CASTER_USERS_DELETE);
    EXPECT_TRUE(Enabled(dialog, IDC_CASTER_USERS_ADD));
  });
  EXPECT_EQ(users.size(), 24u);
  EXPECT_EQ(users.count(7), 0u);
}

TEST_F(CasterDialogs, ANameAnotherUserHasIsRefusedItsOwnIsKeptAndSecondsGo) {
  // The 30 seconds on alice are there to be lost: the check at the end expects 0.
  corvel::NtripCasterUsers users = {{1, User(L"alice", 30)}, {2, User(L"bob")}};
  ModalScript script(env.boxes());
  RunUsers(users, script, [&](qwl::Window& dialog) {
    // One dialog takes three presses of OK. The taken name and the empty one are refused with a
    // box and leave it open; alice is the edited user's own name and closes it.
    script.OnDialog("CNtrip_Caster_UserDlg")
        .SetText(IDC_CASTER_USER_NAME, L"bob")
        .Click(qwl::IDOK)
        .SetText(IDC_CASTER_USER_NAME, L"")
        .Click(qwl::IDOK)
        .SetText(IDC_CASTER_USER_NAME, L"alice")
        .Click(qwl::IDOK);
    // The boxes are queued in the order in which the names above are refused.
    script.OnMessageBox(qwl::IDOK, L"A user with this name already exists.");
    script.OnMessageBox(qwl::IDOK, L"The user name cannot be an empty string.");
    SelectRow(ListOf(dialog, IDC_CASTER_USERS_LIST), 0);
    dynamic_cast<CNtrip_Caster_UsersDlg&>(dialog).OnEdit();
  });
  EXPECT_EQ(users.at(1).name, L"alice");
  // The times were not touched in the dialog, yet 05:06:30 comes back as 05:06:00, because OK
  // stores what the pickers hold.
  EXPECT_EQ(users.at(1).start, pellard::CSystemTime(2026, 3, 4, 5, 6, 0)) << "times entered have seconds 0";
}

TEST_F(CasterDialogs, DatesOutsideTheCenturyCannotBeChosen) {
  corvel::NtripCasterUsers users = {{1, User(L"alice")}};
  ModalScript script(env.boxes());
  RunUsers(users, script, [&](qwl::Window& dialog) {
    script.OnDialog("CNtrip_Caster_UserDlg")
        .Do([](qwl::Window& user) {
          auto* date = dynamic_cast<qwl::DateTimeCtrl*>(user.GetDlgItem(IDC_CASTER_USER_FROM_DATE));
          ASSERT_NE(date, nullptr);
          // The two days just outside the range: the last of 1999 and the first of 2100.
          for (const pellard::CSystemTime& t : {pellard::CSystemTime(1999, 12, 31), pellard::CSystemTime(2100, 1, 1)}) {
            date->SetTime(t);
            pellard::SYSTEMTIME got{};
            date->GetTime(got);
            // Whether the picker ignores the date or moves it to the nearest limit is left open;
            // only the year it ends up holding counts.
            EXPECT_GE(got.wYear, 2000);
            EXPECT_LE(got.wYear, 2099);
          }
        })
        .Click(qwl::IDCANCEL);
    SelectRow(ListOf(dialog, IDC_CASTER_USERS_LIST), 0);
    dynamic_cast<CNtrip_Caster_UsersDlg&>(dialog).OnEdit();
  });
  // The outer dialog was closed with OK, so this shows that cancelling the inner one alone is
  // enough to discard its input.
  EXPECT_EQ(users.at(1), User(L"alice")) << "Cancel leaves the user as it was";
}

TEST_F(CasterDialogs, AnUnparsableReceiverTimeIsListedAsInvalid) {
  // A default CSystemTime has all fields zero, which is no real date.
  const pellard::ustring bad = CNtrip_Caster_UsersDlg::TimeText(pellard::CSystemTime());
  EXPECT_EQ(bad.rfind(L"Invalid date/time: ", 0), 0u) << bad.toUtf8();
  EXPECT_NE(bad.find(L"0000/00/00"), pellard::ustring::npos) << "the raw fields";
  const pellard::ustring good = CNtrip_Caster_UsersDlg::TimeText(pellard::CSystemTime(2026, 3, 4, 5, 6, 7));
  EXPECT_EQ(good.find(L"Invalid"), pellard::ustring::npos);
  // The time is 05:06:07, so ":07" could come only from the seconds.
  EXPECT_EQ(good.find(L":07"), pellard::ustring::npos) << "no seconds";
}

// A user whose locale writes times as "5.06.07 Uhr": hours unpadded, dots, a word after.
struct UhrLocale final : pellard::DateFormatter {
  pellard::ustring FormatDate(const pellard::SYSTEMTIME& t, std::uint32_t, std::wstring_view) const override {
    return pellard::ustring::format(L"%02u.%02u.%04u", t.wDay, t.wMonth, t.wYear);
  }
  pellard::ustring FormatTime(const pellard::SYSTEMTIME& t, std::uint32_t flags,
                              std::wstring_view picture) const override {
    // A caller that brings its own picture gets the usual en-US result. Only text in the user's
    // default format takes the special shape.
    if (!picture.empty()) return pellard::EnUsDateFormatter().FormatTime(t, flags, picture);
    // The dot belongs to the seconds and goes with them: 5.06.07 Uhr becomes 5.06 Uhr.
    const pellard::ustring seconds =
        (flags & pellard::TIME_NOSECONDS) ? pellard::ustring() : pellard::ustring::format(L".%02u", t.wSecond);
    return pellard::ustring::format(L"%u.%02u%ls Uhr", t.wHour, t.wMinute, seconds.c_str());
  }
  // Has to describe the same shape as FormatTime, because the list's text comes from there while
  // the pickers build their display format from this picture.
  pellard::ustring TimePicture() const override { return L"H.mm.ss 'Uhr'"; }
};

TEST_F(CasterDialogs, TimesFollowTheUsersLocaleWithoutSeconds) {
  // The formatter applies to the whole process. It is installed before the dialog is built and has
  // to be taken out again at the end.
  pellard::SetUserDateFormatter(std::make_shared<UhrLocale>());
  corvel::NtripCasterUsers users = {{1, User(L"alice", 7)}};
  ModalScript script(env.boxes());
  RunUsers(users, script, [&](qwl::Window& dialog) {
    qwl::ListCtrl& list = ListOf(dialog, IDC_CASTER_USERS_LIST);
    // Column 4 holds the start and column 5 the expiry.
    EXPECT_EQ(list.GetItemText(0, 4), L"04.03.2026 5.06 Uhr");
    EXPECT_EQ(list.GetItemText(0, 5), L"04.03.2027 5.06 Uhr");
    script.OnDialog("CNtrip_Caster_UserDlg")
        .Do([](qwl::Window& user) {
          for (const int id : {IDC_CASTER_USER_FROM_TIME, IDC_CASTER_USER_UNTIL_TIME}) {
            auto* picker = qobject_cast<QDateTimeEdit*>(user.GetDlgItem(id)->GetWidget());
            ASSERT_NE(picker, nullptr);
            // Dropping the seconds from the picture also drops the dot before them but keeps the
            // quoted word: H.mm.ss 'Uhr' turns into H.mm 'Uhr'.
            EXPECT_EQ(picker->displayFormat(), qwl::QtFormatFromPicture(L"H.mm 'Uhr'"));
            EXPECT_EQ(picker->text(), QString("5.06 Uhr"));
          }
        })
        .Click(qwl::IDCANCEL);
    SelectRow(list, 0);
    dynamic_cast<CNtrip_Caster_UsersDlg&>(dialog).OnEdit();
  });
  // Without this the later tests in the same process would get the dotted times as well.
  pellard::SetUserDateFormatter(nullptr);
}

// The casters sheet on a list: act on the first caster's page, then OK.
class CastersSheet : public CasterDialogs {
 protected:
  // The sheet is built before the script so that the lambda can find the first caster's page in it
  // once it is open.
  void Run(corvel::NtripCasterList& casters, ModalScript& script,
           const std::function<void(CNtrip_Caster_ConfigPP&)>& act) {
    CNtrip_Caster_ConfigPS sheet(rig.receiver, nullptr, casters);
    script.OnDialog("CNtrip_Caster_ConfigPS")
        .Do([&](qwl::Window&) {
          auto* page = FindPage<CNtrip_Caster_ConfigPP>(sheet);
          ASSERT_NE(page, nullptr);
          act(*page);
        })
        .Click(qwl::IDOK);
    EXPECT_EQ(sheet.DoModal(), qwl::IDOK);
    EXPECT_EQ(script.Remaining(), 0u);
  }
  // A free slot is an empty name, a lone semicolon as the description and no messages; all three
  // slots start that way.
  static corvel::NTRIP_CASTER_CONFIG Free(std::uint16_t port) {
    return {port, {{1, {L"", L";", {}}}, {2, {L"", L";", {}}}, {3, {L"", L";", {}}}}};
  }
};

TEST_F(CastersSheet, ACasterTakingNoRequestsOffersPort2102AndKeeps0UntilTicked) {
  // A port of 0 means the caster takes no requests. Left unticked, the offered 2102 is only shown
  // and 0 stays stored; ticked, 2102 is stored.
  for (const bool tick : {false, true}) {
    corvel::NtripCasterList casters = {{1, Free(0)}};
    ModalScript script(env.boxes());
    Run(casters, script, [&](CNtrip_Caster_ConfigPP& page) {
      EXPECT_FALSE(Checked(page, IDC_CASTER_ACCEPT));
      EXPECT_EQ(page.GetDlgItemText(IDC_CASTER_PORT), L"2102");
      EXPECT_FALSE(Enabled(page, IDC_CASTER_ADD));
      if (tick) Click(page, IDC_CASTER_ACCEPT);
    });
    EXPECT_EQ(casters[1].port, tick ? 2102 : 0) << tick;
  }
  corvel::NtripCasterList none;
  CNtrip_Caster_ConfigPS sheet(rig.receiver, nullptr, none);
  // DoModal returns -1 at once, so no script is needed for this sheet.
  EXPECT_EQ(sheet.DoModal(), -1) << "no caster: nothing shows";
}

TEST_F(CastersSheet, AllSlotsInUseLeaveNoAddUntilADeleteFreesOneForTheNext) {
  corvel::NtripCasterList casters = {{1, Free(2101)}};
  casters[1].streams = {{1, {L"A", L";", {}}}, {2, {L"B", L";", {}}}, {3, {L"", L"RTCM 3.0;1004(1)", {}}}};
  ModalScript script(env.boxes());
  Run(casters, script, [&](CNtrip_Caster_ConfigPP& page) {
    qwl::ListCtrl& list = ListOf(page, IDC_CASTER_LIST);
    EXPECT_EQ(list.GetItemCount(), 3) << "a slot with a msgset is in use even without a name";
    EXPECT_FALSE(Enabled(page, IDC_CASTER_ADD));
    script.OnMessageBox(qwl::IDYES, L"Confirm deletion.");
    // Row 1 is slot 2, the mountpoint B.
    SelectRow(list, 1);
    Click(page, IDC_CASTER_DELETE);
    EXPECT_TRUE(Enabled(page, IDC_CASTER_ADD));
    // Again three presses of OK in one dialog: " A " without its blanks equals slot 1's name,
    // three blanks leave an empty name, and " C " is accepted as C.
    script.OnDialog("CNtrip_Caster_MountpointDlg")
        .SetText(IDC_MOUNTPOINT_NAME, L" A ")
        .Click(qwl::IDOK)
        .SetText(IDC_MOUNTPOINT_NAME, L"   ")
        .Click(qwl::IDOK)
        .SetText(IDC_MOUNTPOINT_NAME, L" C ")
        .Click(qwl::IDOK);
    script.OnMessageBox(qwl::IDOK, L"A mountpoint with this name already exists.");
    script.OnMessageBox(qwl::IDOK, L"The mountpoint name cannot be empty.");
    Click(page, IDC_CASTER_ADD);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 0), L"2") << "the freed slot is reused in its place";
  });
  // The description and messages are those of a fresh slot, so nothing of the deleted B is left
  // behind.
  EXPECT_EQ(casters[1].streams[2], (corvel::NTRIP_CASTER_STREAM{L"C", L";", {}})) << "stored without its blanks";
}

TEST_F(CastersSheet, AStaleDescriptionIsRebuiltWithANotice) {
  corvel::NtripCasterList casters = {{1, Free(2101)}};
  corvel::zqv::MSG_SCHEDULE every;
  every.period = 1;
  // The description does not match the one message in the slot, which is what triggers the
  // rebuilding.
  casters[1].streams[1] = {L"MP1", L"stale", {{L"rtcm3/1004", every}}};
  ModalScript script(env.boxes());
  Run(casters, script, [&](CNtrip_Caster_ConfigPP& page) {
    script.OnMessageBox(qwl::IDOK, L"has been updated");
    // Only OK is pressed and no text is entered, so a changed description must come from the
    // dialog itself.
    script.OnDialog("CNtrip_Caster_MountpointDlg").Click(qwl::IDOK);
    SelectRow(ListOf(page, IDC_CASTER_LIST), 0);
    page.OnEdit();
  });
  EXPECT_NE(casters[1].streams[1].msgset, L"stale");
  // Only the beginning is compared, which leaves the rest of the wording free.
  EXPECT_EQ(casters[1].streams[1].msgset.rfind(L"RTCM 3", 0), 0u) << casters[1].streams[1].msgset.toUtf8();
}

}  // namespace
}  // namespace tessanlib::testing
