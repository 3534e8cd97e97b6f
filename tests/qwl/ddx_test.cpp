// Data exchange: the library's real-number format, the platform's integer and text forms, and
// what a failed validation does.
#include <gtest/gtest.h>

#include <pellard/ustring.h>

#include <QLineEdit>
#include <clocale>

#include "quilmet/ResizableDialog.h"
#include "qwl/harness/fixtures.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "support/locale_guard.h"

namespace qwl::testing {
namespace {

// Passes numbers and text between edit controls and members, in both directions, and checks what a
// bad input leaves behind. Opening the dialog loads the members into the edits; OK runs the same
// DoDataExchange to read them back. The controls are handled in the order of its calls, and the
// first failure shows a message box, keeps the dialog open and skips the rest. Tests that expect a
// failure therefore script the box as well and close the dialog themselves with IDCANCEL.
class ExchangeDialog : public quilmet::CResizableDialog {
 public:
  ExchangeDialog() : CResizableDialog(kExchangeDialog, nullptr) {}
  double real = 0.5;
  float single = 0.1f;
  // Switches edit 1001 between the double and the float overload of DDX_Text; set it before
  // DoModal.
  bool useFloat = false;
  int whole = 5;
  pellard::ustring text = L"start";
  void DoDataExchange(DataExchange* pDX) override {
    if (useFloat) {
      DDX_Text(pDX, 1001, single);
    } else {
      DDX_Text(pDX, 1001, real);
    }
    DDX_Text(pDX, 1002, whole);
    // Belongs directly after the exchange of the same control, so that a failure is tied to edit
    // 1002.
    DDV_MinMaxInt(pDX, whole, 0, 99);
    DDX_Text(pDX, 1003, text);
  }
};

class ExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override { TestModule(); }
  WindowTestEnv env;
};

TEST_F(ExchangeTest, ARealRoundTripsThroughItsEdit) {
  // Held for the whole test, so both writing and reading the number run under a locale with a
  // decimal comma.
  ferrox::test::CommaLocale comma;  // the user's locale must not matter
  ExchangeDialog dlg;
  dlg.real = 0.5;
  ModalScript script(env.boxes());
  script.OnDialog("ExchangeDialog")
      .Do([&](Window& w) { EXPECT_EQ(w.GetDlgItemText(1001), pellard::ustring::fcvt(0.5, 8, true)); })
      .SetText(1003, L"typed")
      .Command(IDOK)
      .EndsByItself();
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // 0.5 has an exact binary form, so an exact comparison is sound after the trip through text.
  EXPECT_EQ(dlg.real, 0.5);
  EXPECT_EQ(dlg.text, L"typed");
  EXPECT_TRUE(env.boxes().Boxes().empty());
}

TEST_F(ExchangeTest, BadTextShowsTheMessageKeepsTheValueAndStopsTheExchange) {
  ExchangeDialog dlg;
  ModalScript script(env.boxes());
  // The dialog opens first; its box comes while it runs.
  script.OnDialog("ExchangeDialog")
      .SetText(1001, L"abc")
      .SetText(1002, L"77")
      .Command(IDOK)
      .Do([&](Window& w) {
        EXPECT_EQ(dlg.GetModalResult(), -1) << "the dialog stays open";
        Window* edit = w.GetDlgItem(1001);
        EXPECT_EQ(Window::GetFocus(), edit);
        // The whole rejected text is selected, so typing replaces it.
        EXPECT_EQ(static_cast<QLineEdit*>(edit->GetWidget())->selectedText(), QStringLiteral("abc"));
      })
      .End(IDCANCEL);
  script.OnMessageBox(IDOK, pellard::ustring::xload(kLayerStringModule, AFX_IDP_PARSE_REAL));
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.real, 0.5);
  // 77 would have been a valid entry, but 1001 fails first and edit 1002 is never reached.
  EXPECT_EQ(dlg.whole, 5) << "the controls after the failing one were not read";
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
}

TEST_F(ExchangeTest, RangesAndIntegerFormsFailTheSameWay) {
  struct Case {
    const wchar_t* text;
    UINT message;
  };
  // 150 is an integer above the limit of 99; 12x has a trailing letter; 99999999999 does not fit
  // in 32 bits (at most 2147483647) and so counts as no integer rather than as out of range.
  for (const Case c : {Case{L"150", AFX_IDP_PARSE_INT_RANGE}, Case{L"12x", AFX_IDP_PARSE_INT},
                       Case{L"99999999999", AFX_IDP_PARSE_INT}}) {
    ExchangeDialog dlg;
    // All rounds share the fixture's box record, so it is emptied for each.
    env.boxes().Clear();
    ModalScript script(env.boxes());
    pellard::ustring expected = pellard::ustring::xload(kLayerStringModule, c.message);
    // Fills in the limits that DoDataExchange passes, 0 and 99; a message without these markers
    // stays as it is.
    expected.replace(L"%1", L"0");
    expected.replace(L"%2", L"99");
    script.OnDialog("ExchangeDialog").SetText(1002, c.text).Command(IDOK).End(IDCANCEL);
    script.OnMessageBox(IDOK, expected);
    dlg.DoModal();
    // The member keeps 5 even for 150, which parses well and fails just the range check.
    EXPECT_EQ(dlg.whole, 5) << pellard::ustring(c.text).toUtf8();
  }
  ExchangeDialog ok;
  ModalScript script(env.boxes());
  // Blanks around the number and a minus sign before zero are accepted.
  script.OnDialog("ExchangeDialog").SetText(1002, L" -0 ").Command(IDOK).EndsByItself();
  EXPECT_EQ(ok.DoModal(), IDOK);
  EXPECT_EQ(ok.whole, 0);
}

TEST_F(ExchangeTest, AFloatPassesThroughDoubleAndIsNarrowed) {
  ExchangeDialog dlg;
  dlg.useFloat = true;
  ModalScript script(env.boxes());
  script.OnDialog("ExchangeDialog")
      .Do([&](Window& w) {
        // Loading alone stores the narrowed value back.
        EXPECT_EQ(w.GetDlgItemText(1001), pellard::ustring::fcvt(static_cast<double>(0.1f), 8, true));
      })
      .SetText(1001, L"0.30000001")
      .Command(IDOK)
      .EndsByItself();
  dlg.DoModal();
  // Both sides narrow the same double to float, so they agree exactly although 0.30000001 has no
  // exact float form.
  EXPECT_EQ(dlg.single, static_cast<float>(0.30000001));
}

TEST_F(ExchangeTest, OnlyTheFirst399CharactersAreParsed) {
  ExchangeDialog dlg;
  // One digit and 398 blanks make the 399 characters that are read, giving 2. Were the 5 read too,
  // the text would no longer be a single number.
  pellard::ustring longText = L"2" + pellard::ustring(398, L' ') + L"5";  // the 400th character is cut
  ModalScript script(env.boxes());
  script.OnDialog("ExchangeDialog")
      .Do([&](Window& w) { w.SetDlgItemText(1001, longText); })
      .Command(IDOK)
      .EndsByItself();
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.real, 2.0);
}

}  // namespace
}  // namespace qwl::testing
