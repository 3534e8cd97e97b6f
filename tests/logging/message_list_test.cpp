// The message list dialog: messages added through the picker replace their namesakes in place or
// go in at the selection in the picker's order; deleting asks first; Cancel keeps the caller's
// list.
#include "message_dialogs_rig.h"
#include "qwl/harness/fixtures.h"
#include "support/data_folder.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/logging/MessageDialogsResources.h"
#include "tessanlib/logging/MessageListDlg.h"
#include "tessanlib/logging/RcvMessageMulListDlg.h"
#include "support/source_dirs.h"

namespace tessanlib::testing {
namespace {

using corvel::zqv::MSG;
using corvel::zqv::MSG_SCHEDULE;
using qwl::testing::ModalScript;
using namespace tessanlib::logging;


// Adds the tree's messages whose text begins with each prefix, in order.
void AddFromTree(CRcvMessageMulListDlg& picker, std::initializer_list<std::wstring_view> prefixes) {
  qwl::TreeCtrl& tree = picker.Tree();
  for (const std::wstring_view prefix : prefixes) {
    // The tree is walked anew for each prefix, so messages are added in the order of the prefixes
    // and not in that of the tree.
    for (qwl::HTREEITEM f = tree.GetRootItem(); f; f = tree.GetNextSiblingItem(f)) {
      for (qwl::HTREEITEM m = tree.GetChildItem(f); m; m = tree.GetNextSiblingItem(m)) {
        // An item's text is its notation, followed by a space and a bracketed description where it
        // has one. A prefix matches the whole path or the path up to a space, so nmea/GGA finds
        // "nmea/GGA (...)" but not a longer notation that merely begins with GGA.
        if (tree.GetItemText(f) + L"/" + tree.GetItemText(m) == prefix ||
            (tree.GetItemText(f) + L"/" + tree.GetItemText(m)).starts_with(std::wstring(prefix) + L" ")) {
          // The add command works on the tree's selected item, so the selection has to come first.
          tree.SelectItem(m);
          picker.SendMessage(qwl::WM_COMMAND, ID_ADD_MESSAGE);
        }
      }
    }
  }
}

class MessageList : public ReceiverWindowTest {
 protected:
  void SetUp() override {
    qwl::testing::TestModule();
    rig.sim.SetValue(L"/msg/nmea/GGA", L"{2.00,0.50,3,0x2}");
    rig.sim.SetValue(L"/msg/nmea/GSV", L"{1.00,0.00,0,0x0}");
  }
  // The descriptions in the list, such as GNSS fix data, come from the shipped data files. As a
  // member, the folder is built before SetUp and before a dialog can look anything up.
  ferrox::test::DataFolder folder{ferrox::test::ShippedDataDir()};
};

TEST_F(MessageList, PickedMessagesReplaceTheirNamesakesOrGoInAtTheSelection) {
  // GGA starts with a period of 5 while the receiver reports 2.00, so a replaced entry can be told
  // from one that was merely kept.
  std::vector<MSG> messages = {MSG(L"wyn/A", MSG_SCHEDULE(1, 0, 0, 0)), MSG(L"nmea/GGA", MSG_SCHEDULE(5, 0, 0, 0)),
                               MSG(L"wyn/C", MSG_SCHEDULE(1, 0, 0, 0))};
  ModalScript script(env.boxes());
  script.OnDialog("CMessageListDlg")
      .Do([&](qwl::Window& w) {
        auto& d = dynamic_cast<CMessageListDlg&>(w);
        EXPECT_EQ(d.List().GetItemText(1, 5), L"GNSS fix data");
        Select(d.List(), {}, 1);
        // SendMessage returns after the nested picker has ended, so the working copy can be
        // checked on the very next line.
        d.SendMessage(qwl::WM_COMMAND, ID_ADD_NEW_MESSAGES);
        EXPECT_EQ(Names(d.WorkingCopy()), (std::vector<std::wstring>{L"wyn/A", L"nmea/GGA", L"wyn/C"}))
            << "a namesake is replaced in place";
        EXPECT_EQ(d.WorkingCopy()[1].schedule, MSG_SCHEDULE(2, 0.5f, 3, 0x2));
        Select(d.List(), {}, 1);
        d.SendMessage(qwl::WM_COMMAND, ID_ADD_NEW_MESSAGES);
        // Put in at row 1, GSV and RT take indices 1 and 2 and push GGA from 1 to 3 and C from 2
        // to 4.
        EXPECT_EQ(Names(d.WorkingCopy()),
                  (std::vector<std::wstring>{L"wyn/A", L"nmea/GSV", L"wyn/RT", L"nmea/GGA", L"wyn/C"}));
        EXPECT_EQ(d.List().GetItemCount(), 5);
      })
      .Command(qwl::IDOK)
      .EndsByItself();
  script.OnDialog("CRcvMessageMulListDlg")
      .Do([](qwl::Window& w) { AddFromTree(dynamic_cast<CRcvMessageMulListDlg&>(w), {L"nmea/GGA"}); })
      .Command(qwl::IDOK)
      .EndsByItself();
  script.OnDialog("CRcvMessageMulListDlg")
      .Do([](qwl::Window& w) { AddFromTree(dynamic_cast<CRcvMessageMulListDlg&>(w), {L"nmea/GSV", L"wyn/RT"}); })
      .Command(qwl::IDOK)
      .EndsByItself();
  EXPECT_EQ(run_MessageListDlg(rig.receiver, nullptr, messages), qwl::IDOK);
  EXPECT_EQ(messages.size(), 5u);
  // A scripted step left over would mean that one of the two picker runs never took place.
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(MessageList, DeletionsAskFirstAndCancelKeepsTheCallersList) {
  std::vector<MSG> messages = {MSG(L"wyn/A", MSG_SCHEDULE(1, 0, 0, 0)), MSG(L"wyn/B", MSG_SCHEDULE(1, 0, 0, 0))};
  const std::vector<MSG> before = messages;
  ModalScript script(env.boxes());
  script.OnDialog("CMessageListDlg")
      .Do([&](qwl::Window& w) {
        auto& d = dynamic_cast<CMessageListDlg&>(w);
        Select(d.List(), {}, 0);
        d.SendMessage(qwl::WM_COMMAND, ID_DELETE_MESSAGES);
        EXPECT_EQ(Names(d.WorkingCopy()), (std::vector<std::wstring>{L"wyn/B"}));
        // The three delete commands meet the three boxes queued below in their order, Yes, No,
        // Yes, so the row count goes 2, 1, 1, 0.
        d.SendMessage(qwl::WM_COMMAND, ID_DELETE_ALL_MESSAGES);
        EXPECT_EQ(d.WorkingCopy().size(), 1u) << "answered No";
        d.SendMessage(qwl::WM_COMMAND, ID_DELETE_ALL_MESSAGES);
        EXPECT_TRUE(d.WorkingCopy().empty());
        EXPECT_EQ(d.List().GetItemCount(), 0);
      })
      .End(qwl::IDCANCEL);
  script.OnMessageBox(pellard::IDYES, L"Confirm deletion.");
  script.OnMessageBox(pellard::IDNO, L"Confirm deletion.");
  script.OnMessageBox(pellard::IDYES, L"Confirm deletion.");
  EXPECT_EQ(run_MessageListDlg(rig.receiver, nullptr, messages), qwl::IDCANCEL);
  EXPECT_EQ(messages, before);
}

}  // namespace
}  // namespace tessanlib::testing
