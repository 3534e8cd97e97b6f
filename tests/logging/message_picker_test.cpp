// The message picker against the simulated receiver over a pty: the tree of the families the
// receiver lists, adding from it (and what cannot be added), cut and paste, dragging, OK and
// Cancel, checked by the rows and the commands the receiver got.
#include <algorithm>

#include "message_dialogs_rig.h"
#include "qwl/harness/fixtures.h"
#include "rcvlib/mate/mate.h"
#include "support/data_folder.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/logging/MessageDialogsResources.h"
#include "tessanlib/logging/RcvMessageMulListDlg.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

using corvel::zqv::MSG;
using corvel::zqv::MSG_SCHEDULE;
using qwl::testing::ModalScript;
using namespace tessanlib::logging;


class MessagePicker : public ReceiverWindowTest {
 protected:
  void SetUp() override {
    qwl::testing::TestModule();
    // The picker reads a message's schedule from these values when it is added. GGA's differs in
    // every field from the 1, 0, 0, 0 that the tests give their own messages, so a schedule that
    // was not read would show.
    rig.sim.SetValue(L"/msg/wyn/RT", L"{1.00,0.00,0,0x0}");
    rig.sim.SetValue(L"/msg/wyn/PO", L"{0.50,0.00,0,0x10}");
    rig.sim.SetValue(L"/msg/nmea/GGA", L"{2.00,0.50,3,0x2}");
    rig.sim.SetValue(L"/msg/nmea/GSV", L"{1.00,0.00,0,0x0}");
    rig.sim.SetValue(L"/msg/rtcm3/1004", L"{1.00,0.00,0,0x0}");
  }

  // Runs the picker on the messages, hands it to the body, then ends it with the result.
  int Run(std::vector<MSG>& messages, const std::function<void(CRcvMessageMulListDlg&)>& body, int end) {
    // The script is queued before the call that opens the dialog, because that call does not
    // return until the dialog has ended. For the same reason the step may hold the body by
    // reference.
    ModalScript script(env.boxes());
    script.OnDialog("CRcvMessageMulListDlg")
        .Do([&](qwl::Window& w) { body(dynamic_cast<CRcvMessageMulListDlg&>(w)); })
        .End(end);
    return run_RcvMessageMulListDlg(rig.receiver, nullptr, messages);
  }
  static std::vector<std::wstring> Branches(qwl::TreeCtrl& tree) {
    std::vector<std::wstring> out;
    for (qwl::HTREEITEM f = tree.GetRootItem(); f; f = tree.GetNextSiblingItem(f)) {
      std::wstring line = tree.GetItemText(f) + L":";
      for (qwl::HTREEITEM m = tree.GetChildItem(f); m; m = tree.GetNextSiblingItem(m)) line += L" " + tree.GetItemText(m);
      out.push_back(line);
    }
    return out;
  }
  // Gives the family's own item when no prefix is passed, otherwise the family's first message
  // whose text begins with the prefix. The result is null when nothing matches. Because "RT" also
  // fits longer notations, a test that needs one exact item passes more of the text, as in "RT
  // (Receiver time)".
  static qwl::HTREEITEM Item(qwl::TreeCtrl& tree, std::wstring_view family, std::wstring_view prefix = {}) {
    for (qwl::HTREEITEM f = tree.GetRootItem(); f; f = tree.GetNextSiblingItem(f)) {
      if (tree.GetItemText(f) != family) continue;
      if (prefix.empty()) return f;
      for (qwl::HTREEITEM m = tree.GetChildItem(f); m; m = tree.GetNextSiblingItem(m)) {
        if (tree.GetItemText(m).starts_with(prefix)) return m;
      }
    }
    return nullptr;
  }
  // Plays the notification that the tree control would send to its parent, so a double click or a
  // key press can be tested without real input. The key matters for TVN_KEYDOWN and stays 0 for
  // the double click. The structure may live on the stack because SendMessage returns after the
  // handler has run.
  static void Notify(CRcvMessageMulListDlg& d, qwl::UINT code, qwl::WORD key = 0) {
    qwl::NMLVKEYDOWN nm;
    nm.hdr.hwndFrom = d.Tree().m_hWnd;
    nm.hdr.idFrom = IDC_MSG_TREE;
    nm.hdr.code = code;
    nm.wVKey = key;
    d.SendMessage(qwl::WM_NOTIFY, IDC_MSG_TREE, reinterpret_cast<qwl::LPARAM>(&nm));
  }

  ferrox::test::DataFolder folder{ferrox::test::ShippedDataDir()};
};

TEST_F(MessagePicker, TheTreeHoldsTheFamiliesTheReceiverListsWithTheirDescriptions) {
  // The receiver answers the listing of this one family with an error. The picker has to leave the
  // family out and still show the others.
  rig.sim.AddFault(FaultOn(ferrox::sim::Fault::Kind::Error, L"/msg/rtcm3", L"list", L"RE003"));
  std::vector<MSG> none;
  Run(none, [&](CRcvMessageMulListDlg& d) {
    std::vector<std::wstring> families;
    for (qwl::HTREEITEM f = d.Tree().GetRootItem(); f; f = d.Tree().GetNextSiblingItem(f)) {
      families.push_back(d.Tree().GetItemText(f));
      // Family items carry zero as their item data.
      EXPECT_EQ(d.Tree().GetItemData(f), 0u);
    }
    // Families stand in an order of their own, with wyn before nmea and cmr last, whereas the
    // messages inside a family are sorted by text, as checked below.
    EXPECT_EQ(families, (std::vector<std::wstring>{L"wyn", L"nmea", L"rtcm", L"cmr"}))
        << "rtcm3 refused, binex and misc unknown";
    std::vector<std::wstring> nmea;
    for (qwl::HTREEITEM m = d.Tree().GetChildItem(Item(d.Tree(), L"nmea")); m; m = d.Tree().GetNextSiblingItem(m)) {
      nmea.push_back(d.Tree().GetItemText(m));
    }
    EXPECT_TRUE(std::is_sorted(nmea.begin(), nmea.end()));
    EXPECT_NE(std::find(nmea.begin(), nmea.end(), L"GSV (Satellites in view)"), nmea.end());
    EXPECT_NE(Item(d.Tree(), L"wyn", L"RT (Receiver time)"), nullptr);
    EXPECT_FALSE(d.GetCaptionCtrl().IsButtonEnabled(pellard::CCaptionCtrl::kButtonOK)) << "an empty list";
    EXPECT_EQ(d.List().GetItemCount(), 0);
  }, qwl::IDCANCEL);
}

TEST_F(MessagePicker, AddingReadsTheScheduleOnceAndFamiliesCannotBeAdded) {
  std::vector<MSG> messages = {MSG(L"wyn/RT", MSG_SCHEDULE(1, 0, 0, 0))};
  ModalScript script(env.boxes());
  script.OnDialog("CRcvMessageMulListDlg").Do([&](qwl::Window& w) {
    auto& d = dynamic_cast<CRcvMessageMulListDlg&>(w);
    qwl::TreeCtrl& tree = d.Tree();
    // The caller's single message is already a row, so OK is available from the start, unlike with
    // an empty list.
    EXPECT_TRUE(d.GetCaptionCtrl().IsButtonEnabled(pellard::CCaptionCtrl::kButtonOK));
    // Throws away the commands sent while the dialog opened, so the count at the end covers the
    // adding alone.
    rig.Take();
    // With a family selected, the command, the double click and the space bar are each tried, and
    // none of them may add a row.
    tree.SelectItem(Item(tree, L"nmea"));
    d.SendMessage(qwl::WM_COMMAND, ID_ADD_MESSAGE);
    Notify(d, qwl::NM_DBLCLK);
    Notify(d, qwl::TVN_KEYDOWN, qwl::VK_SPACE);
    EXPECT_EQ(d.List().GetItemCount(), 1) << "a family is no message";
    tree.SelectItem(Item(tree, L"nmea", L"GGA"));
    // GGA is added by the command and then again by a double click. The second attempt has to find
    // it listed and leave the row count alone.
    d.SendMessage(qwl::WM_COMMAND, ID_ADD_MESSAGE);
    Notify(d, qwl::NM_DBLCLK);
    // RT came in with the caller's messages and not through the tree, and it still counts as
    // listed. One row plus GGA makes 2.
    tree.SelectItem(Item(tree, L"wyn", L"RT"));
    Notify(d, qwl::TVN_KEYDOWN, qwl::VK_SPACE);
    EXPECT_EQ(d.List().GetItemCount(), 2) << "listed messages are not added twice";
    EXPECT_EQ(d.List().GetItemText(1, 1), L"2.00");
    EXPECT_EQ(d.List().GetItemText(1, 4), L"0x2");
    EXPECT_EQ(d.List().GetItemText(1, 5), L"GNSS fix data");
    const auto sent = rig.Take();
    // Two attempts to add GGA lead to one print command, so the schedule is not asked for again
    // when the message is already listed.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::wstring& c) { return c.find(L"print,/msg/nmea/GGA") != std::wstring::npos; }), 1);
  }).Command(qwl::IDOK).EndsByItself();
  EXPECT_EQ(run_RcvMessageMulListDlg(rig.receiver, nullptr, messages), qwl::IDOK);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], MSG(L"nmea/GGA", MSG_SCHEDULE(2, 0.5f, 3, 0x2)));
}

TEST_F(MessagePicker, CutRowsPasteAfterTheFocusedRowAndADropBelowTheLastRowMovesThemToTheEnd) {
  std::vector<MSG> messages;
  for (const wchar_t* n : {L"wyn/A", L"wyn/B", L"wyn/C", L"wyn/D"}) messages.emplace_back(n, MSG_SCHEDULE(1, 0, 0, 0));
  const std::vector<MSG> before = messages;
  Run(messages, [&](CRcvMessageMulListDlg& d) {
    qwl::ListCtrl& list = d.List();
    Select(list, {0, 1});
    d.SendMessage(qwl::WM_COMMAND, ID_CUT_MESSAGES);
    // Cut rows stay in the list until they are pasted, so row 3 is still D here. Pasting after it
    // turns A B C D into C D A B.
    Select(list, {}, 3);
    d.SendMessage(qwl::WM_COMMAND, ID_PASTE_MESSAGES);
    EXPECT_EQ(Names(d.ListedMessages()), (std::vector<std::wstring>{L"wyn/C", L"wyn/D", L"wyn/A", L"wyn/B"}));

    Select(list, {0, 1});  // C and D
    // The drag needs real coordinates: the top of row 0 to press on and the bottom of row 3 to
    // drop below.
    qwl::RECT first{}, last{};
    ASSERT_TRUE(list.GetSubItemRect(0, 0, qwl::LVIR_BOUNDS, first));
    ASSERT_TRUE(list.GetSubItemRect(3, 0, qwl::LVIR_BOUNDS, last));
    // The press falls on row 0, which is part of the selection, so the drag carries both selected
    // rows, C and D.
    list.SendMessage(qwl::WM_LBUTTONDOWN, qwl::MK_LBUTTON, qwl::MAKELPARAM(first.left + 5, first.top + 2));
    // Ten pixels below the last row there is no row to drop on, and the drop then counts as the
    // end of the list. C D A B becomes A B C D.
    list.SendMessage(qwl::WM_MOUSEMOVE, qwl::MK_LBUTTON, qwl::MAKELPARAM(first.left + 5, last.bottom + 10));
    list.SendMessage(qwl::WM_LBUTTONUP, 0, qwl::MAKELPARAM(first.left + 5, last.bottom + 10));
    EXPECT_EQ(Names(d.ListedMessages()), (std::vector<std::wstring>{L"wyn/A", L"wyn/B", L"wyn/C", L"wyn/D"}));
    Select(list, {0});
    d.SendMessage(qwl::WM_COMMAND, ID_CUT_MESSAGES);
    // Row 2 is C, counted with the cut A still in row 0. Had A left the list at the cut, row 2
    // would be D and the result would be B C D A.
    Select(list, {}, 2);
    d.SendMessage(qwl::WM_COMMAND, ID_PASTE_MESSAGES);
    EXPECT_EQ(Names(d.ListedMessages()), (std::vector<std::wstring>{L"wyn/B", L"wyn/C", L"wyn/A", L"wyn/D"}));
  }, qwl::IDCANCEL);
  EXPECT_EQ(messages, before) << "Cancel";
}

TEST_F(MessagePicker, DeletingAsksAndOkWritesTheRowsInOrder) {
  std::vector<MSG> messages;
  for (const wchar_t* n : {L"wyn/A", L"wyn/B", L"wyn/C"}) messages.emplace_back(n, MSG_SCHEDULE(1, 0, 0, 0));
  ModalScript script(env.boxes());
  script.OnDialog("CRcvMessageMulListDlg")
      .Do([&](qwl::Window& w) {
        auto& d = dynamic_cast<CRcvMessageMulListDlg&>(w);
        Select(d.List(), {1});
        d.SendMessage(qwl::WM_COMMAND, ID_DELETE_MESSAGES);  // answered No
        EXPECT_EQ(d.List().GetItemCount(), 3);
        // Row 1 is not selected again: the refused deletion has left the selection in place, so
        // the same command now removes B.
        d.SendMessage(qwl::WM_COMMAND, ID_DELETE_MESSAGES);  // Yes
        EXPECT_EQ(Names(d.ListedMessages()), (std::vector<std::wstring>{L"wyn/A", L"wyn/C"}));
      })
      .Command(qwl::IDOK)
      .EndsByItself();
  // The boxes are answered in the order in which they are queued, No for the first deletion and
  // Yes for the second.
  script.OnMessageBox(pellard::IDNO, L"Confirm deletion.");
  script.OnMessageBox(pellard::IDYES, L"Confirm deletion.");
  EXPECT_EQ(run_RcvMessageMulListDlg(rig.receiver, nullptr, messages), qwl::IDOK);
  EXPECT_EQ(Names(messages), (std::vector<std::wstring>{L"wyn/A", L"wyn/C"}));
}

TEST_F(MessagePicker, WithTheListEmptiedNeitherOkNorEnterEndsThePicker) {
  std::vector<MSG> messages{MSG(L"wyn/A", MSG_SCHEDULE(1, 0, 0, 0))};
  ModalScript script(env.boxes());
  script.OnDialog("CRcvMessageMulListDlg")
      .Do([&](qwl::Window& w) {
        auto& d = dynamic_cast<CRcvMessageMulListDlg&>(w);
        Select(d.List(), {0});
        // The Yes for this deletion is queued further down, before the dialog opens. Nothing else
        // in this test may raise a box.
        d.SendMessage(qwl::WM_COMMAND, ID_DELETE_MESSAGES);
        ASSERT_EQ(d.List().GetItemCount(), 0);
        EXPECT_FALSE(d.GetCaptionCtrl().IsButtonEnabled(pellard::CCaptionCtrl::kButtonOK));
      })
      .Key(IDC_MSG_LIST, qwl::VK_RETURN)
      .Command(qwl::IDOK)
      .Do([](qwl::Window& w) { EXPECT_TRUE(w.IsWindowVisible()) << "still open"; })
      .End(qwl::IDCANCEL);
  script.OnMessageBox(pellard::IDYES, L"Confirm deletion.");
  // IDCANCEL shows that neither Enter in the list nor the OK command ended the dialog, since OK
  // would have returned IDOK.
  EXPECT_EQ(run_RcvMessageMulListDlg(rig.receiver, nullptr, messages), qwl::IDCANCEL);
  EXPECT_EQ(Names(messages), std::vector<std::wstring>{L"wyn/A"}) << "the caller's set is unchanged";
}

}  // namespace
}  // namespace tessanlib::testing
