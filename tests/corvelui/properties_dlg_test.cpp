// The properties dialog: OK writes the edits onto the caller's set, Cancel leaves it as it was.
#include <qwl/edit.h>

#include <QLineEdit>

#include "qwl/harness/own_keyboard.h"
#include "corvelui/PropertyEdit.h"
#include "property_rig.h"
#include "quilmet/SIPKeys.h"
#include "qwl/caption.h"

namespace corvelui::testing {
namespace {

// PL=1 keeps Secret out of the list, so BaudRate is row 0 and Timeout row 1, the row the tests
// edit. Timeout's range of 0 to 1000 admits the texts they enter, 250, 500 and 750.
constexpr wchar_t kPort[] =
    L"Id=BaudRate,vt=VT_UI4,Value=9600,Options={4800,\"4800\",0}|{9600,\"9600\",0}|{115200,\"115200\",0};"
    L"Id=Secret,vt=VT_I4,PL=1,Value=7;"
    L"Id=Timeout,vt=VT_I4,Value=100,Min=0,Max=1000;";

// Types text into the value cell of a row and presses Enter.
void TypeInto(CPropertyListCtrl& list, int row, const wchar_t* text) {
  PropertyTest::Tap(list, row);
  CPropertyEdit* edit = PropertyTest::Editor<CPropertyEdit>(list, row);
  // ASSERT_NE leaves only this helper on a failure; the calling test goes on.
  ASSERT_NE(edit, nullptr);
  edit->SetWindowText(text);
  qwl::testing::KeyClick(edit->GetWidget(), Qt::Key_Return);
  // Runs what Enter left in the message queue, so the caller can read the cell right away.
  qwl::MessageQueue::DispatchPending();
}

using PropertiesDlgTest = PropertyTest;

TEST_F(PropertiesDlgTest, OkWritesTheEditsAndCancelLeavesTheCallersSetAsItWas) {
  struct Case {
    int end;
    std::int32_t timeout;
  } cases[] = {{qwl::IDOK, 250}, {qwl::IDCANCEL, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    const auto set = Set(kPort);
    // The object is fetched before the dialog runs, so that the comparison afterwards shows
    // whether OK wrote into it or put another in its place.
    const std::shared_ptr<corvel::IProperty> timeout = set->GetItemById(L"Timeout");
    const int result = RunDialog(
        set,
        [&](qwl::Window& w, CPropertyListCtrl& list) {
          EXPECT_EQ(w.GetWindowText(), L"Port Settings");
          ASSERT_EQ(list.GetItemCount(), 2) << "the level-1 property is not offered";
          TypeInto(list, 1, L"250");
          EXPECT_EQ(list.GetItemText(1, 1), L"250");
          EXPECT_EQ(timeout->GetValue(), pellard::Variant(std::int32_t{100}))
              << "the caller's object waits for OK";
        },
        c.end);
    EXPECT_EQ(result, c.end);
    EXPECT_EQ(set->GetItemById(L"Timeout"), timeout) << "the caller's objects stay";
    EXPECT_EQ(timeout->GetValue(), pellard::Variant(c.timeout));
    // Secret was not in the list, so writing the edits back must not drop or reset it.
    EXPECT_EQ(set->GetItemById(L"Secret")->GetValue(), pellard::Variant(std::int32_t{7}));
    EXPECT_EQ(set->GetItemById(L"BaudRate")->GetValue(), pellard::Variant(std::uint32_t{9600}));
  }
}

TEST_F(PropertiesDlgTest, AnEditorStillOpenAtOkCommitsItsText) {
  const auto set = Set(kPort);
  RunDialog(set, [&](qwl::Window&, CPropertyListCtrl& list) {
    Tap(list, 1);
    CPropertyEdit* edit = Editor<CPropertyEdit>(list, 1);
    ASSERT_NE(edit, nullptr);
    // No Enter follows: the text is still in the open edit when OK ends the dialog, so it must be
    // committed before the edits are written to the caller's set.
    edit->SetWindowText(L"500");
  });
  EXPECT_EQ(set->GetItemById(L"Timeout")->GetValue(), pellard::Variant(std::int32_t{500}));
}

TEST_F(PropertiesDlgTest, TheEditStaysWhileItsKeyboardRunsAndTakesItsResult) {
  qwl::testing::OwnKeyboardScope keyboard;
  const auto set = Set(kPort);
  // The script is used directly rather than through RunDialog, because a second dialog, the
  // keyboard, opens in the middle of this dialog's step and needs steps of its own.
  script.OnDialog("CPropertiesDlg")
      .Do([&](qwl::Window& w) {
        CPropertyListCtrl& list = List(w);
        Tap(list, 1);
        CPropertyEdit* edit = Editor<CPropertyEdit>(list, 1);
        ASSERT_NE(edit, nullptr);
        qwl::testing::MouseClick(edit->GetWidget());  // the keyboard runs inside the tap
        ASSERT_EQ(Editor<CPropertyEdit>(list, 1), edit) << "the keyboard took the focus, the edit stayed";
        EXPECT_EQ(edit->GetWindowText(), L"750");
        // 750 is only in the edit so far; Enter commits it to the list, and OK then writes it to
        // the set.
        qwl::testing::KeyClick(edit->GetWidget(), Qt::Key_Return);
      })
      .Command(qwl::IDOK)
      .EndsByItself();
  script.OnDialog("CSIPDlg")
      .Do([](qwl::Window& keyboard) {
        auto* text = static_cast<qwl::Edit*>(qwl::testing::FindControl(keyboard, quilmet::sip::IDC_SIP_TEXT));
        ASSERT_NE(text, nullptr);
        text->SetWindowText(L"750");
      })
      .CaptionButton(pellard::CCaptionCtrl::kButtonOK);
  EXPECT_EQ(run_PropertiesDlg(nullptr, set, L"Port Settings"), qwl::IDOK);
  EXPECT_EQ(set->GetItemById(L"Timeout")->GetValue(), pellard::Variant(std::int32_t{750}));
}

TEST_F(PropertiesDlgTest, AnEmptySetGivesTheTwoColumnsAndOk) {
  // Null stands for no set: the list has its columns but no rows, and OK has nothing to write back
  // and must still end normally.
  const int result = RunDialog(nullptr, [](qwl::Window&, CPropertyListCtrl& list) {
    EXPECT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.GetColumnText(0), L"Property");
    EXPECT_EQ(list.GetColumnText(1), L"Value");
    EXPECT_EQ(list.GetItemCount(), 0);
  });
  EXPECT_EQ(result, qwl::IDOK);
}

}  // namespace
}  // namespace corvelui::testing
