// Standard controls in a dialog: what they notify, how they sort and search, their check-state
// rules, the up-down buddy, nested list notifications, and the context menu of the window bases.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <clocale>

#include "quilmet/ResizableDialog.h"
#include "qwl/controls.h"
#include "qwl/ddx.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/input.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "qwl/listctrl.h"
#include "qwl/menu.h"
#include "qwl/treectrl.h"

namespace qwl::testing {
namespace {

// Runs a dialog of standard controls and checks which notifications reach its handlers.
// ControlsDialog maps the notifications to small handlers that count calls or store the sender,
// and the tests read these from the dialog object on their own stack. A test queues its steps in a
// ModalScript first and then calls DoModal, which blocks while the steps run inside the modal
// loop. Expectations therefore sit in the Do callbacks, or after DoModal for what outlives the
// window. Controls are fetched by id and cast to their wrapper class, so id and cast must agree
// with the dialog template.
class ControlsDialog : public quilmet::CResizableDialog {
 public:
  ControlsDialog() : CResizableDialog(kControlsDialog, nullptr) {
    SetContextMenu(&TestModule(), quilmet::MAKEINTRESOURCE(kContextMenu));
  }
  int comboChanges = 0, listChanges = 0, checkClicks = 0, deltas = 0, itemChanges = 0, commands = 0;
  // Window handles rather than a count, so a test can tell which object sent the notification as
  // well as how often it came.
  std::vector<HWND> treeSenders;
  void OnTreeSelChanged(NMHDR* hdr, LRESULT*) { treeSenders.push_back(hdr->hwndFrom); }
  std::vector<HWND> listClickSenders;
  void OnListClick(NMHDR* hdr, LRESULT*) { listClickSenders.push_back(hdr->hwndFrom); }
  bool refuseDelta = false;
  // -2 keeps the radio group out of the data exchange; another value is loaded into the group and
  // written back on OK.
  int radio = -2;
  void OnComboChange() { ++comboChanges; }
  void OnListChange() { ++listChanges; }
  void OnCheckClick() { ++checkClicks; }
  // The answer travels through *result: 1 refuses the step before the buddy changes, 0 lets it
  // happen. The call is counted either way.
  void OnDelta(NMHDR*, LRESULT* result) {
    ++deltas;
    *result = refuseDelta ? 1 : 0;
  }
  // Checking a selected row checks every selected row (each change notifies again, nested).
  void OnItemChanged(NMHDR* hdr, LRESULT*) {
    // Counted before the filters below, so selection changes and nested calls add to it too.
    ++itemChanges;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    auto* list = static_cast<ListCtrl*>(GetDlgItem(2009));
    // The check mark lives in the state-image bits, so the XOR is nonzero when the box changed and
    // zero when just the selection did. Without this test, selecting a row would already spread
    // its check state.
    if (!(nm->uChanged & LVIF_STATE) || !((nm->uOldState ^ nm->uNewState) & LVIS_STATEIMAGEMASK)) return;
    // A row outside the selection changes alone.
    if (!list->GetItemState(nm->iItem, LVIS_SELECTED)) return;
    const BOOL check = list->GetCheck(nm->iItem);
    for (int r = list->GetNextItem(-1, LVNI_SELECTED); r >= 0; r = list->GetNextItem(r, LVNI_SELECTED)) {
      // The comparison is what ends the recursion. With rows 0, 2 and 3 selected and 2 just
      // checked, the outer call sets 0; the nested call for 0 sets 3; the nested call for 3 finds
      // nothing left to do. Back in the outer loop, row 3 already matches, so three notifications
      // come in total.
      if (list->GetCheck(r) != check) list->SetCheck(r, check);
    }
  }
  void OnCheckCommand() { ++commands; }
  // Runs when the menu state is computed; the context menu test sees its effect as MF_CHECKED on
  // the first entry.
  void OnUpdateCheck(CCmdUI* ui) { ui->SetCheck(1); }
  void DoDataExchange(DataExchange* pDX) override {
    if (radio != -2) DDX_Radio(pDX, 2004, radio);
  }
  QWL_DECLARE_MESSAGE_MAP()
};

QWL_BEGIN_MESSAGE_MAP(ControlsDialog, quilmet::CResizableDialog)
m.Control(CBN_SELCHANGE, 2001, &ControlsDialog::OnComboChange);
m.Control(LBN_SELCHANGE, 2002, &ControlsDialog::OnListChange);
m.Control(BN_CLICKED, 2003, &ControlsDialog::OnCheckClick);
m.Notify(UDN_DELTAPOS, 2007, &ControlsDialog::OnDelta);
m.Notify(LVN_ITEMCHANGED, 2009, &ControlsDialog::OnItemChanged);
m.Notify(TVN_SELCHANGED, 2010, &ControlsDialog::OnTreeSelChanged);
m.Notify(NM_CLICK, 2009, &ControlsDialog::OnListClick);
m.Command(7101, &ControlsDialog::OnCheckCommand);
m.UpdateCommand(7101, &ControlsDialog::OnUpdateCheck);
QWL_END_MESSAGE_MAP()

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { TestModule(); }
  // gtest builds a new fixture for every test and constructs this member before SetUp runs.
  WindowTestEnv env;
};

TEST_F(ControlsTest, ComboAndListBoxesSortSearchAndNotifyUsersOnly) {
  ControlsDialog dlg;
  ModalScript script(env.boxes());
  script.OnDialog("ControlsDialog")
      .Do([&](Window& w) {
        auto* combo = static_cast<ComboBox*>(w.GetDlgItem(2001));
        EXPECT_EQ(combo->GetLBText(0), L"Alpha") << "the sorted combo box orders its DLGINIT items";
        EXPECT_EQ(combo->FindStringExact(-1, L"CHARLIE"), 1) << "exact search ignores letter case";
        // Unlike the exact search above, this one accepts a prefix; -1 starts it at the top of the
        // list.
        EXPECT_EQ(combo->FindString(-1, L"de"), 2);
        // The value needs more than 16 bits: cut to its low word it would come back as 2.
        EXPECT_EQ(combo->SetItemData(2, 5 * 65536 + 2), 0);
        EXPECT_EQ(combo->GetItemData(2), 5u * 65536 + 2);
        combo->SetCurSel(1);
        EXPECT_EQ(dlg.comboChanges, 0) << "the program's changes notify nothing";
        auto* list = static_cast<ListBox*>(w.GetDlgItem(2002));
        for (const wchar_t* t : {L"a", L"b", L"c", L"d"}) list->AddString(t);
        // Selecting through the Qt widget instead of the wrapper counts as the user's doing, so
        // these changes do notify, once for each row.
        auto* lw = static_cast<QListWidget*>(list->GetWidget());
        // Row 3 is selected before row 1, so a result in order of selection would be {3, 1} and
        // fail below.
        lw->item(3)->setSelected(true);
        lw->item(1)->setSelected(true);
        EXPECT_EQ(list->GetSelItems(), (std::vector<int>{1, 3})) << "in display order";
        EXPECT_EQ(dlg.listChanges, 2);
      })
      .PickCombo(2001, 2)
      .Do([&](Window& w) {
        EXPECT_EQ(dlg.comboChanges, 1);
        EXPECT_EQ(static_cast<ComboBox*>(w.GetDlgItem(2001))->GetCurSel(), 2);
      })
      .End(IDOK);
  dlg.DoModal();
}

// Escape on an open drop-down list closes the list, as a person expects; the dialog stays. Enter
// there picks the item, not the dialog's default button.
TEST_F(ControlsTest, KeysOnAnOpenDropDownAreTheDropDownsNotTheDialogs) {
  ControlsDialog dlg;
  ModalScript script(env.boxes());
  script.OnDialog("ControlsDialog")
      .Do([&](Window& w) {
        auto* combo = qobject_cast<QComboBox*>(w.GetDlgItem(2001)->GetWidget());
        ASSERT_NE(combo, nullptr);
        // The list is opened anew for each key, because the key before has closed it.
        for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
          combo->showPopup();
          QWidget* popup = QApplication::activePopupWidget();
          ASSERT_NE(popup, nullptr);
          // Keys belong to the widget with the focus inside the popup; focusWidget() is null when
          // there is none, and then the popup itself takes the key.
          KeyClick(popup->focusWidget() ? popup->focusWidget() : popup, key);
          // -1 is the result while the dialog is still running. A key that leaked through would
          // have set the result of Cancel or of the default button.
          EXPECT_EQ(static_cast<Dialog&>(w).GetModalResult(), -1) << "the dialog stays";
          EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the key closed the drop-down";
        }
      })
      .End(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(ControlsTest, CheckBoxesFollowTheirStyleAndRadioGroupsAreExclusive) {
  ControlsDialog dlg;
  // Opts in to DDX_Radio. Index 2 counts from the first button of the group, so 2004 + 2 = 2006 is
  // checked on opening.
  dlg.radio = 2;
  ModalScript script(env.boxes());
  script.OnDialog("ControlsDialog")
      .Click(2003)
      .Do([&](Window& w) {
        EXPECT_EQ(w.IsDlgButtonChecked(2003), static_cast<UINT>(BST_UNCHECKED))
            << "a plain check box leaves it to its owner";
        EXPECT_EQ(dlg.checkClicks, 1);
        // The button type is a number inside the style, not a set of flags, so the whole type
        // field is cleared before the new type goes in. From here on the button changes its own
        // state.
        w.GetDlgItem(2003)->ModifyStyle(BS_TYPEMASK, BS_AUTO3STATE);
        std::vector<UINT> states;
        // The box starts unchecked, so three clicks make one full cycle and end where they began.
        for (int i = 0; i < 3; ++i) {
          static_cast<Button*>(w.GetDlgItem(2003))->Click();
          states.push_back(w.IsDlgButtonChecked(2003));
        }
        EXPECT_EQ(states, (std::vector<UINT>{BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}));
        EXPECT_EQ(w.GetCheckedRadioButton(2004, 2006), 2006) << "DDX_Radio loaded index 2";
      })
      .Click(2004)
      .Do([&](Window& w) {
        EXPECT_EQ(w.GetCheckedRadioButton(2004, 2006), 2004);
        // GetCheckedRadioButton reports a single id, so the old choice is asked for separately to
        // show that it was cleared.
        EXPECT_EQ(w.IsDlgButtonChecked(2006), static_cast<UINT>(BST_UNCHECKED));
      })
      .Command(IDOK)
      .EndsByItself();
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // OK ran the exchange in the saving direction: the click on 2004 turned the loaded 2 into 0.
  EXPECT_EQ(dlg.radio, 0);
}

TEST_F(ControlsTest, TheUpDownControlAsksBeforeItStepsItsBuddy) {
  ControlsDialog dlg;
  ModalScript script(env.boxes());
  script.OnDialog("ControlsDialog")
      .Do([&](Window& w) {
        auto* spin = static_cast<SpinButtonCtrl*>(w.GetDlgItem(2007));
        EXPECT_EQ(spin->GetBuddy(), w.GetDlgItem(2008));
        spin->SetRange32(1, 1440);
        spin->SetPos32(1440);
        // The position is already 1440, so this step moves nothing, yet it still asks the dialog
        // first and is one of the three deltas counted below.
        spin->Step(+1);
        EXPECT_EQ(w.GetDlgItemText(2008), L"1440") << "held at the upper limit";
        spin->Step(-1);
        EXPECT_EQ(w.GetDlgItemText(2008), L"1439");
        dlg.refuseDelta = true;
        spin->Step(-1);
        EXPECT_EQ(w.GetDlgItemText(2008), L"1439") << "UDN_DELTAPOS refused the step";
        EXPECT_EQ(dlg.deltas, 3);
      })
      .End(IDOK);
  dlg.DoModal();
}

TEST_F(ControlsTest, CheckingASelectedRowPropagatesThroughNestedNotifications) {
  ControlsDialog dlg;
  ModalScript script(env.boxes());
  script.OnDialog("ControlsDialog")
      .Do([&](Window& w) {
        auto* list = static_cast<ListCtrl*>(w.GetDlgItem(2009));
        // The check boxes must exist before SetCheck and GetCheck have anything to work on.
        list->SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        list->InsertColumn(0, L"Name", LVCFMT_LEFT, 80);
        for (int i = 0; i < 4; ++i) list->InsertItem(i, pellard::ustring::format(L"row %d", i));
        // Row 1 stays unselected as the control case: it must come out unchecked.
        list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        list->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        list->SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
        // Inserting and selecting rows may have notified as well; the count starts at the check
        // itself.
        dlg.itemChanges = 0;
        // The checked row lies between the other selected ones, so the change has to spread both
        // upwards and downwards.
        list->SetCheck(2, TRUE);
        EXPECT_TRUE(list->GetCheck(0));
        EXPECT_FALSE(list->GetCheck(1));
        EXPECT_TRUE(list->GetCheck(2));
        EXPECT_TRUE(list->GetCheck(3));
        EXPECT_EQ(dlg.itemChanges, 3) << "one notification per row that changed";
        EXPECT_EQ(list->GetSelectedCount(), 3u);
      })
      .End(IDOK);
  dlg.DoModal();
}

TEST_F(ControlsTest, ATreeTakenOverAfterCreationNotifiesAsItsNewObject) {
  ControlsDialog dlg;
  // Declared outside the script because it holds the control's window until the modal run is over.
  TreeCtrl member;
  ModalScript script(env.boxes());
  script.OnDialog("ControlsDialog")
      .Do([&](Window& w) {
        auto* standIn = static_cast<TreeCtrl*>(w.GetDlgItem(2010));
        standIn->InsertItem(L"first");
        // The item handle belongs to the tree, not to the wrapper, and stays usable after the
        // takeover. The standIn pointer does not.
        const HTREEITEM second = standIn->InsertItem(L"second");
        // The stand-in object goes; its signals must not.
        ASSERT_TRUE(member.SubclassDlgItem(2010, &w));
        dlg.treeSenders.clear();
        member.SelectItem(second);
        // Two entries would mean that the old object's connection was still alive beside the new
        // one.
        ASSERT_EQ(dlg.treeSenders.size(), 1u);
        EXPECT_EQ(dlg.treeSenders[0], member.m_hWnd);
        EXPECT_EQ(member.GetSelectedItem(), second);
      })
      .End(IDOK);
  dlg.DoModal();
}

TEST_F(ControlsTest, AListTakenOverAfterCreationNotifiesOnceAsItsNewObject) {
  ControlsDialog dlg;
  ListCtrl member;
  ModalScript script(env.boxes());
  script.OnDialog("ControlsDialog")
      .Do([&](Window& w) {
        // The stand-in object goes; the signals it connected must go with it.
        ASSERT_TRUE(member.SubclassDlgItem(2009, &w));
        member.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
        member.InsertItem(0, L"first");
        CRect cell;
        ASSERT_TRUE(member.GetSubItemRect(0, 0, LVIR_LABEL, cell));
        QWidget* viewport = member.view()->viewport();
        // Qt item views receive mouse events on their viewport, while the cell rectangle is in the
        // coordinates of the list widget, so the point is mapped first.
        MouseClick(viewport, viewport->mapFrom(member.GetWidget(), cell.toQRect().center()));
        ASSERT_EQ(dlg.listClickSenders.size(), 1u);
        EXPECT_EQ(dlg.listClickSenders[0], member.m_hWnd);
      })
      .End(IDOK);
  dlg.DoModal();
}

TEST_F(ControlsTest, EachImageListKindHasItsOwnSlot) {
  ControlsDialog dlg;
  ModalScript script(env.boxes());
  script.OnDialog("ControlsDialog")
      .Do([&](Window& w) {
        auto* list = static_cast<ListCtrl*>(w.GetDlgItem(2009));
        // Locals of this callback. The list control keeps plain pointers to them, which is why the
        // slots are emptied before the callback returns.
        ImageList normal, small, state;
        normal.Create(32, 32, 0, 1, 1);
        small.Create(16, 16, 0, 1, 1);
        state.Create(16, 16, 0, 1, 1);
        list->SetImageList(&normal, LVSIL_NORMAL);
        list->SetImageList(&small, LVSIL_SMALL);
        // SetImageList returns the list that was in the slot before, here none.
        EXPECT_EQ(list->SetImageList(&state, LVSIL_STATE), nullptr);
        EXPECT_EQ(list->GetImageList(LVSIL_NORMAL), &normal);
        EXPECT_EQ(list->GetImageList(LVSIL_SMALL), &small)
            << "the state list must not take the small one's place";
        EXPECT_EQ(list->GetImageList(LVSIL_STATE), &state);
        // A kind outside the three known ones is neither stored nor found again.
        EXPECT_EQ(list->SetImageList(&state, 7), nullptr);
        EXPECT_EQ(list->GetImageList(7), nullptr);
        list->SetImageList(nullptr, LVSIL_STATE);
        list->SetImageList(nullptr, LVSIL_SMALL);
        list->SetImageList(nullptr, LVSIL_NORMAL);
      })
      .End(IDOK);
  dlg.DoModal();
}

TEST_F(ControlsTest, TheContextMenuOpensBesideTheCornerAndItsItemsFollowTheHandlers) {
  ControlsDialog dlg;
  std::vector<UINT> states;
  POINT at{};
  // Stands in for the popup: it notes position and entry states and returns the command to act as
  // chosen. It refers to locals of this test, so it must be removed before they go out of scope.
  SetPopupMenuHook([&](MenuModel& popup, Window*, POINT pt) -> UINT {
    at = pt;
    for (int i = 0; i < popup.GetMenuItemCount(); ++i)
      states.push_back(popup.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION));
    return 7101;
  });
  ModalScript script(env.boxes());
  script.OnDialog("ControlsDialog")
      .Do([&](Window& w) {
        // A position of (-1, -1) says that the request came from the keyboard, so the menu is
        // placed by the window's corner instead of the pointer.
        w.SendMessage(WM_CONTEXTMENU, ParamFromHandle(w.m_hWnd), MAKELPARAM(-1, -1));  // the menu key
        POINT origin{0, 0};
        w.ClientToScreen(&origin);
        EXPECT_EQ(at, (POINT{origin.x + 5, origin.y + 5}));
        // Waits for the command handler before the script goes on to close the dialog.
        RunUntil([&] { return dlg.commands == 1; });
      })
      .End(IDOK);
  dlg.DoModal();
  SetPopupMenuHook(nullptr);
  // The window bases show their context menu owner-drawn; separators keep the platform's look.
  EXPECT_EQ(states, (std::vector<UINT>{MF_CHECKED | MF_OWNERDRAW, MF_SEPARATOR, MF_GRAYED | MF_OWNERDRAW}));
  EXPECT_EQ(dlg.commands, 1) << "the chosen command reached the window";
}

// A null locale only asks for the current one. On Unix, Qt's application object adopts the user's
// locale when it starts, which could turn the decimal point of the C functions into a comma.
TEST(Startup, NumbersStayLocaleFreeAfterTheApplicationStarts) {
  // The test main starts the application as the program does.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

}  // namespace
}  // namespace qwl::testing
