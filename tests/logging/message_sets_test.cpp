// The message sets dialog against the simulated receiver over a pty, checked by the exact commands
// the receiver got and by its sets afterwards: rewriting in the picker, importing, bulk changes,
// deleting, restoring defaults, the menu's states, and failures while listing or rewriting.
#include <algorithm>

#include "message_dialogs_rig.h"
#include "qwl/harness/fixtures.h"
#include "qwl/menu.h"
#include "support/data_folder.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/logging/LoggingMessagesDlg.h"
#include "tessanlib/logging/MessageDialogsResources.h"
#include "tessanlib/logging/RcvMessageMulListDlg.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

using ferrox::sim::CMessageSetStore;
using qwl::testing::ModalScript;
using namespace tessanlib::logging;
using Content = std::vector<CMessageSetStore::Message>;

// The exit code reported for a task that has not finished, the value of STILL_ACTIVE in Windows.
constexpr std::uint32_t kStillActive = 259;

// GSV already has a count of 5, which lets the bulk change test see that an unchanged message is
// not sent.
const Content kUser = {{L"nmea/GGA", L"{1.00,0.00,0,0x0}"},
                       {L"wyn/RT", L"{2.00,0.50,0,0x10}"},
                       {L"nmea/GSV", L"{1.00,0.00,5,0x0}"}};
// Two messages against the three of the user set, so the row count alone tells which content is
// listed. GGA is in both sets with different schedules.
const Content kDef1 = {{L"wyn/PO", L"{0.50,0.00,0,0x0}"}, {L"nmea/GGA", L"{1.00,0.00,2,0x2}"}};

// The commands that change a set.
std::vector<std::wstring> Changes(const std::vector<std::wstring>& sent) {
  // Listing and reading commands are dropped, and what stands before the matching word is cut off,
  // so the tests can compare exact text.
  std::vector<std::wstring> out;
  for (const std::wstring& c : sent) {
    for (const wchar_t* word : {L"remove,", L"create,", L"set,/msg/", L"init,/msg/"}) {
      const std::size_t at = c.find(word);
      if (at != std::wstring::npos) {
        out.push_back(c.substr(at));
        // Stops at the first word found, so one command cannot be reported twice.
        break;
      }
    }
  }
  return out;
}

class MessageSets : public ReceiverWindowTest {
 protected:
  void SetUp() override {
    qwl::testing::TestModule();
    rig.sim.AddMessageSet(L"user", kUser);
    rig.sim.AddMessageSet(L"def1", kDef1);
    rig.sim.AddMessageSet(L"empty", {});
  }
  // Waits, bounded, until the worker has listed the set into rows rows.
  static void WaitListed(CLoggingMessagesDlg& d, int rows) {
    // Both conditions are needed. The row count may already be right while the worker is still
    // running, as when a set of three is rewritten with three messages, and a finished worker
    // alone does not prove what is listed.
    EXPECT_TRUE(qwl::testing::RunUntil(
        [&] { return d.GetBackgroundTaskExitCode() != kStillActive && d.List().GetItemCount() == rows; }))
        << d.List().GetItemCount();
  }
  static void SelectAll(qwl::ListCtrl& list) {
    for (int r = 0; r < list.GetItemCount(); ++r) list.SetItemState(r, qwl::LVIS_SELECTED, qwl::LVIS_SELECTED);
  }
  // The context menu as it opens: what the hook sees; it answers id.
  static qwl::MenuModel Menu(CLoggingMessagesDlg& d, qwl::UINT answer = 0) {
    qwl::MenuModel seen;
    // The hook stands in for a user at the popup: it copies the menu and returns the chosen
    // command, where 0 means that nothing was chosen.
    const auto previous = qwl::SetPopupMenuHook([&](qwl::MenuModel& popup, qwl::Window*, qwl::POINT) -> qwl::UINT {
      seen = *popup.Clone();
      return answer;
    });
    // Coordinates of -1, -1 are what Windows sends when the context menu is asked for from the
    // keyboard, so no mouse position is involved.
    d.SendMessage(qwl::WM_CONTEXTMENU, qwl::ParamFromHandle(d.m_hWnd), qwl::MAKELPARAM(-1, -1));
    // The former hook is put back at once, because this one refers to local variables that end
    // with the function.
    qwl::SetPopupMenuHook(previous);
    return seen;
  }
  // The dialog's step: the listing of rows rows awaited, then the body; OK ends it.
  void Step(ModalScript& script, std::function<void(CLoggingMessagesDlg&)> body, int rows) {
    // The step runs long after this function has returned, so the body and the row count are
    // captured by value. The commands of the first listing are thrown away before the body, which
    // leaves it with its own.
    script.OnDialog("CLoggingMessagesDlg")
        .Do([this, body, rows](qwl::Window& w) {
          auto& d = dynamic_cast<CLoggingMessagesDlg&>(w);
          WaitListed(d, rows);
          rig.Take();
          body(d);
        })
        .End(qwl::IDOK);
  }
  int Open(const wchar_t* set, const std::vector<pellard::ustring>& names) {
    return run_LoggingMessagesDlg(rig.receiver, nullptr, set, names);
  }

  // The order matters to the import commands: ID_IMPORT_FIRST + 1 stands for def1, so the offset
  // is the position in this list with the open set counted as well.
  std::vector<pellard::ustring> sets{L"user", L"def1", L"empty"};
  ferrox::test::DataFolder folder{ferrox::test::ShippedDataDir()};
};

TEST_F(MessageSets, TheSetRewrittenInThePickerHoldsExactlyTheNewOrderAndSchedules) {
  ModalScript script(env.boxes());
  std::vector<std::wstring> sent;
  Step(script, [&](CLoggingMessagesDlg& d) {
    EXPECT_EQ(d.ListedMessages().size(), 3u);
    EXPECT_EQ(d.List().GetItemText(1, 5), L"Receiver time");
    // The picker runs inside this call. Rewriting the set goes on in the worker afterwards, hence
    // the wait before the commands are taken.
    d.SendMessage(qwl::WM_COMMAND, ID_EDIT_MESSAGE);
    WaitListed(d, 3);
    sent = Changes(rig.Take());
  }, 3);
  script.OnDialog("CRcvMessageMulListDlg")
      .Do([](qwl::Window& w) {
        auto& p = dynamic_cast<CRcvMessageMulListDlg&>(w);
        qwl::ListCtrl& list = p.List();
        list.SetItemState(2, qwl::LVIS_SELECTED, qwl::LVIS_SELECTED);
        p.SendMessage(qwl::WM_COMMAND, ID_CUT_MESSAGES);
        // The cut row stays selected until this clears it, and row 0 is then the sole target of
        // the paste.
        list.SetItemState(2, 0, qwl::LVIS_SELECTED);
        list.SetItemState(0, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
        p.SendMessage(qwl::WM_COMMAND, ID_PASTE_MESSAGES);
      })
      .Command(qwl::IDOK)
      .EndsByItself();
  Open(L"user", sets);
  // Pasted with row 0 selected, GSV lands above it, which gives GSV, GGA, RT.
  const Content expected = {kUser[2], kUser[0], kUser[1]};
  EXPECT_EQ(rig.sim.MessageSet(L"user"), expected);
  // The whole set is removed once and then built up in the new order, with create before set for
  // each message. The schedules are sent again even though none of them changed.
  EXPECT_EQ(sent, (std::vector<std::wstring>{L"remove,\"/msg/user/\"", L"create,/msg/user/nmea/GSV",
                                             L"set,/msg/user/nmea/GSV,{1.00,0.00,5,0x0}", L"create,/msg/user/nmea/GGA",
                                             L"set,/msg/user/nmea/GGA,{1.00,0.00,0,0x0}", L"create,/msg/user/wyn/RT",
                                             L"set,/msg/user/wyn/RT,{2.00,0.50,0,0x10}"}));
}

TEST_F(MessageSets, ImportCopiesAnotherSetInItsOrder) {
  ModalScript script(env.boxes());
  Step(script, [&](CLoggingMessagesDlg& d) {
    // The answer goes back through the menu hook, so the import starts as if its item had been
    // picked. The set then shrinks from 3 rows to 2.
    const qwl::MenuModel menu = Menu(d, ID_IMPORT_FIRST + 1);
    EXPECT_TRUE(qwl::testing::RunUntil([&] { return d.List().GetItemCount() == 2 && d.GetBackgroundTaskExitCode() != kStillActive; }));
    EXPECT_EQ(d.List().GetItemText(0, 0), L"wyn/PO");
  }, 3);
  Open(L"user", sets);
  EXPECT_EQ(rig.sim.MessageSet(L"user"), kDef1);
  // The source set must come through the import untouched.
  EXPECT_EQ(rig.sim.MessageSet(L"def1"), kDef1);
}

TEST_F(MessageSets, ABulkChangeOfTheCountSendsOnlyTheMessagesWhoseCountChanged) {
  ModalScript script(env.boxes());
  std::vector<std::wstring> sent;
  Step(script, [&](CLoggingMessagesDlg& d) {
    SelectAll(d.List());
    d.SendMessage(qwl::WM_COMMAND, ID_EDIT_SCHEDULE);
    // The commands are taken right after the call, without waiting for a new listing: messages are
    // changed in place and the set is not rebuilt.
    sent = Changes(rig.Take());
    EXPECT_EQ(d.List().GetItemText(0, 3), L"5");
  }, 3);
  script.OnDialog("CRcvMessagesDlg").Click(3289).SetText(3081, L"5").Command(qwl::IDOK).EndsByItself();
  Open(L"user", sets);
  // The count is the third field, so {2.00,0.50,0,0x10} becomes {2.00,0.50,5,0x10} and the fields
  // that differ between the messages keep their values. GSV had 5 before and gets no command.
  EXPECT_EQ(sent, (std::vector<std::wstring>{L"set,/msg/user/nmea/GGA,{1.00,0.00,5,0x0}",
                                             L"set,/msg/user/wyn/RT,{2.00,0.50,5,0x10}"}));
  const Content expected = {{L"nmea/GGA", L"{1.00,0.00,5,0x0}"}, {L"wyn/RT", L"{2.00,0.50,5,0x10}"}, kUser[2]};
  EXPECT_EQ(rig.sim.MessageSet(L"user"), expected);
}

TEST_F(MessageSets, DeleteAllAnsweredNoSendsNothingAndYesEmptiesTheSet) {
  ModalScript script(env.boxes());
  std::vector<std::wstring> afterNo, afterYes;
  Step(script, [&](CLoggingMessagesDlg& d) {
    d.SendMessage(qwl::WM_COMMAND, ID_DELETE_ALL_MESSAGES);
    // Taken without the filter, since a refused deletion must not send so much as a reading
    // command.
    afterNo = rig.Take();
    d.SendMessage(qwl::WM_COMMAND, ID_DELETE_ALL_MESSAGES);
    WaitListed(d, 0);
    afterYes = Changes(rig.Take());
  }, 3);
  script.OnMessageBox(pellard::IDNO, L"Confirm deletion.");
  script.OnMessageBox(pellard::IDYES, L"Confirm deletion.");
  Open(L"user", sets);
  EXPECT_TRUE(afterNo.empty());
  // Emptying the set takes one removal of its whole path, not one per message.
  EXPECT_EQ(afterYes, (std::vector<std::wstring>{L"remove,\"/msg/user/\""}));
  EXPECT_EQ(rig.sim.MessageSet(L"user"), Content{});
}

TEST_F(MessageSets, AnEmptySetDisablesTheEditCommandsAndAloneItHasNothingToImport) {
  ModalScript script(env.boxes());
  // The open set is the only one known, so the import menu has no other set to offer.
  const std::vector<pellard::ustring> alone{L"empty"};
  Step(script, [&](CLoggingMessagesDlg& d) {
    qwl::MenuModel menu = Menu(d);
    for (const qwl::UINT id : {ID_EDIT_SCHEDULE, ID_EDIT_MESSAGE, ID_DELETE_MESSAGES, ID_DELETE_ALL_MESSAGES}) {
      EXPECT_TRUE(menu.GetMenuState(id, qwl::MF_BYCOMMAND) & qwl::MF_GRAYED) << id;
    }
    // Adding has to stay possible, as it is the way out of an empty set.
    EXPECT_FALSE(menu.GetMenuState(ID_ADD_NEW_MESSAGES, qwl::MF_BYCOMMAND) & qwl::MF_GRAYED);
    const auto* none = menu.GetItem(ID_IMPORT_NONE, qwl::MF_BYCOMMAND);
    // Stops the body here when the item is missing, because the next line reads through the
    // pointer.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text, L"None");
    EXPECT_TRUE(menu.GetMenuState(ID_IMPORT_NONE, qwl::MF_BYCOMMAND) & qwl::MF_GRAYED);
  }, 0);
  Open(L"empty", alone);
}

TEST_F(MessageSets, RestoringDefaultsAsksFirst) {
  rig.sim.AddMessageSet(L"user", kUser);
  ModalScript script(env.boxes());
  std::vector<std::wstring> afterNo, afterYes;
  Step(script, [&](CLoggingMessagesDlg& d) {
    // The set is emptied first so that the restoring can be seen, from 0 rows back to 3.
    d.SendMessage(qwl::WM_COMMAND, ID_DELETE_ALL_MESSAGES);
    WaitListed(d, 0);
    // Removes the deletion's commands, so what follows belongs to the question about the defaults.
    rig.Take();
    d.SendMessage(qwl::WM_COMMAND, ID_RESTORE_DEFAULTS);
    afterNo = rig.Take();
    d.SendMessage(qwl::WM_COMMAND, ID_RESTORE_DEFAULTS);
    WaitListed(d, 3);
    afterYes = Changes(rig.Take());
  }, 3);
  script.OnMessageBox(pellard::IDYES, L"Confirm deletion.");
  script.OnMessageBox(pellard::IDNO, L"defaults");
  script.OnMessageBox(pellard::IDYES, L"defaults");
  Open(L"user", sets);
  EXPECT_TRUE(afterNo.empty());
  // The receiver restores its defaults by itself on one init command. No message is sent from
  // here.
  EXPECT_EQ(afterYes, (std::vector<std::wstring>{L"init,/msg/user/"}));
  EXPECT_EQ(rig.sim.MessageSet(L"user"), kUser);
}

TEST_F(MessageSets, AFailedListingIsShownOnceAndEndsTheDialog) {
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Error, L"/msg/user", L"list", L"RE003"));
  ModalScript script(env.boxes());
  // Step is not used here: it waits for a finished listing and ends the dialog with OK, while this
  // dialog has to close by itself.
  script.OnDialog("CLoggingMessagesDlg").EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"RE003");
  EXPECT_EQ(run_LoggingMessagesDlg(rig.receiver, nullptr, L"user", sets), qwl::IDCANCEL);
  EXPECT_EQ(script.Remaining(), 0u);
  EXPECT_EQ(BoxesWith(L"RE003"), 1);
}

TEST_F(MessageSets, ARewriteThatFailsHalfWayPutsTheOldContentBackAndListsIt) {
  ModalScript script(env.boxes());
  Step(script, [&](CLoggingMessagesDlg& d) {
    // The fault is set after the first listing. It hits the first message of def1, at which point
    // the old content has been removed and nothing new is in place.
    rig.sim.AddFault([] {
      auto f = FaultOn(ferrox::sim::Fault::Kind::Error, L"/msg/user/wyn/PO", L"create", L"RE004");
      // One failure is enough, and later commands must get through for the old content to be put
      // back.
      f.count = 1;
      return f;
    }());
    d.SendMessage(qwl::WM_COMMAND, ID_IMPORT_FIRST + 1);
    // Three rows mean the user set is listed again, since a completed import would have left two.
    WaitListed(d, 3);
    // Awaited on its own, because the rows can be back before the message box has been shown.
    EXPECT_TRUE(qwl::testing::RunUntil([&] { return BoxesWith(L"RE004") == 1; }));
    EXPECT_EQ(d.ListedMessages().size(), 3u) << "what the receiver holds";
  }, 3);
  script.OnMessageBox(qwl::IDOK, L"RE004");
  Open(L"user", sets);
  EXPECT_EQ(rig.sim.MessageSet(L"user"), kUser);
  EXPECT_EQ(BoxesWith(L"RE004"), 1) << "shown once";
}

}  // namespace
}  // namespace tessanlib::testing
