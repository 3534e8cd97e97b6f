// The driver variable dialogs as the user works them: what a value must be before OK stores it,
// how choices and defaults are shown, masked secrets, and the length checks of the installed
// variables' editors.
#include <gtest/gtest.h>
#include <qwl/combobox.h>
#include <qwl/edit.h>

#include <string>
#include <vector>

#include "qwl/caption.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "tessanlib/ports/ComCreateVariableDlg.h"
#include "tessanlib/ports/ComEditVariableDlg.h"
#include "tessanlib/ports/ComEditVariableOverviewDlg.h"
#include "tessanlib/ports/ComUpdateDriverResources.h"

namespace {

using namespace tessanlib::driver;
using pellard::Variant;
using qwl::testing::ModalScript;
using tessanlib::CTPLFile;

// Drives the modal variable dialogs with queued actions, then checks the result code and the
// variable each dialog got by pointer. Numeric and Choice build those variables, and Text reads a
// stored value back without converting its type. A ModalScript has to be filled before DoModal,
// because that call returns only once the script has closed the dialog. Where a refusal is
// expected, the script holds an answer to a message box and a Cancel behind the OK, so a value
// that was wrongly accepted shows as a wrong result code.
CTPLFile::VARIABLE Numeric(Variant min, Variant max) {
  CTPLFile::VARIABLE v;
  v.type = CTPLFile::Numeric;
  v.def = Variant(L"5");
  v.min = std::move(min);
  v.max = std::move(max);
  return v;
}

// Entry 1 has an empty display text and entry 2 has one, so a single list covers both ways of
// labelling. The default is key 2, which differs from the key 1 that the restore test starts with.
CTPLFile::VARIABLE Choice(Variant value) {
  CTPLFile::VARIABLE v;
  v.type = CTPLFile::Enum;
  v.value = std::move(value);
  v.def = Variant::Int(2);
  v.enumList[1] = {1, L"9600", L""};
  v.enumList[2] = {2, L"19200", L"Fast"};
  return v;
}

// Returns a marker instead of converting, so a value stored with a numeric type fails the
// comparison with its digits.
std::wstring Text(const Variant& v) {
  if (v.vt() != pellard::VT_BSTR) return L"<not text>";
  return v.bstrVal();
}

// A fresh env is built for each test, but within a test all scripts share its message boxes. Loops
// that expect refusals therefore clear them before each case.
class DriverVariableDialog : public ::testing::Test {
 protected:
  // Runs the dialog with the actions; each refusal the text of one box, answered with OK.
  template <class Dialog>
  int Run(Dialog& dialog, const char* cls, const std::function<void(qwl::testing::DialogStep&)>& act) {
    // The actions are queued before DoModal blocks. No answer to a message box is queued here, so
    // tests that expect a refusal build their own script.
    ModalScript script(env.boxes());
    auto& step = script.OnDialog(cls);
    act(step);
    return static_cast<int>(dialog.DoModal());
  }
  qwl::testing::WindowTestEnv env;
};

// Both ends belong to the range: 1 and 10 are stored, 0 and 11 are refused with a text that names
// the range. An empty text gets the same refusal as a number that is too large to read.
TEST_F(DriverVariableDialog, ANumberIsStoredAsItsTextOnlyWhenItIsAWholeNumberWithinTheRange) {
  struct Case {
    const wchar_t* text;
    bool ranged;
    const wchar_t* refusal;  // null: accepted
  } const cases[] = {
      {L"11", true, L"The value should fall in the range 1 to 10"},
      {L"0", true, L"The value should fall in the range 1 to 10"},
      {L"10", true, nullptr},
      {L"1", true, nullptr},
      {L"99999999999999999999", false, L"whole number"},  // past any integer: not read as a smaller one
      {L"", false, L"whole number"},
      {L"123456", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.text).toUtf8());
    env.boxes().Clear();
    // Two empty variants as bounds leave the number unlimited, which is why 123456 passes. The
    // real bounds are text, like the default.
    CTPLFile::VARIABLE v = c.ranged ? Numeric(Variant(L"1"), Variant(L"10")) : Numeric({}, {});
    CComCreateVariableDlg dialog(nullptr, L"retries", &v);
    ModalScript script(env.boxes());
    auto& step = script.OnDialog("CComCreateVariableDlg")
                     .Do([](qwl::Window& d) { EXPECT_EQ(d.GetDlgItemText(IDC_VAR_VALUE), L"5") << "the default"; })
                     .SetText(IDC_VAR_VALUE, c.text)
                     .CaptionButton(pellard::CCaptionCtrl::kButtonOK);
    // A refusal leaves the dialog open. After the box is answered the script still has to press
    // Cancel, or DoModal would not return.
    if (c.refusal) {
      script.OnMessageBox(qwl::IDOK, c.refusal);
      step.CaptionButton(pellard::CCaptionCtrl::kButtonCancel);
    }
    EXPECT_EQ(dialog.DoModal(), c.refusal ? qwl::IDCANCEL : qwl::IDOK);
    EXPECT_EQ(script.Remaining(), 0u);
    if (c.refusal) {
      // Numeric sets no value, so an empty one proves that neither the default 5 shown in the
      // field nor the refused text was stored.
      EXPECT_TRUE(v.value.isEmpty()) << "nothing stored";
    } else {
      // Also checks the type: 10 has to be stored as the string "10", since Text gives its marker
      // for a number.
      EXPECT_EQ(Text(v.value), c.text);
    }
  }
}

// selected and pick are positions in the list, stored is the key of an entry: key 1 is at position
// 0, key 2 at position 1. The string "2" selects position 1 as well, so the match does not depend
// on the variant's type. With the value 7 nothing is selected, and picking position 0 then stores
// 1.
TEST_F(DriverVariableDialog, AChoiceListsDisplayTextsElseValueTextsAndSelectsTheCurrentEntryOnly) {
  struct Case {
    Variant value;
    int selected;     // -1: none
    int pick;         // -1: OK without a choice
    int stored;
  } const cases[] = {
      {Variant::Int(1), 0, -1, 1},
      {Variant(L"2"), 1, -1, 2},
      {Variant::Int(7), -1, -1, 7},  // no entry matches: nothing selected, OK keeps the value
      {Variant::Int(7), -1, 0, 1},
  };
  for (const Case& c : cases) {
    CTPLFile::VARIABLE v = Choice(c.value);
    CComCreateVariableDlg dialog(nullptr, L"rate", &v);
    Run(dialog, "CComCreateVariableDlg", [&](qwl::testing::DialogStep& step) {
      step.Do([&](qwl::Window& d) {
        auto* combo = dynamic_cast<qwl::ComboBox*>(d.GetDlgItem(IDC_VAR_CHOICE));
        // A failed ASSERT returns from this lambda only; the steps queued after it still run and
        // close the dialog.
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetCount(), 2);
        EXPECT_EQ(combo->GetLBText(0), L"9600") << "no display text: the value text";
        EXPECT_EQ(combo->GetLBText(1), L"Fast");
        EXPECT_EQ(combo->GetCurSel(), c.selected);
        // The edit field exists for a choice too, but stays hidden while the combo box is in use.
        EXPECT_FALSE(d.GetDlgItem(IDC_VAR_VALUE)->IsWindowVisible());
      });
      if (c.pick >= 0) step.PickCombo(IDC_VAR_CHOICE, c.pick);
      step.CaptionButton(pellard::CCaptionCtrl::kButtonOK);
    });
    Variant stored = v.value;
    // OK without a pick may leave the value in its first type, such as the string "2". Converting
    // a copy to an integer lets all cases be compared with one number.
    ASSERT_TRUE(pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_I4, stored, 0));
    EXPECT_EQ(stored.lVal(), c.stored);
  }
}

// The restore button writes to the variable when it is clicked, so the Cancel after it does not
// bring back "typed". The same is shown for a choice that goes from key 1 to key 2.
TEST_F(DriverVariableDialog, RestoreDefaultWritesTheDefaultAtOnceAndCancelKeepsIt) {
  CTPLFile::VARIABLE text;
  text.value = Variant(L"typed");
  text.def = Variant(L"internet");
  CComCreateVariableDlg textDialog(nullptr, L"apn", &text);
  EXPECT_EQ(Run(textDialog, "CComCreateVariableDlg",
                [](qwl::testing::DialogStep& step) {
                  step.Click(IDC_VAR_RESTORE)
                      .Do([](qwl::Window& d) { EXPECT_EQ(d.GetDlgItemText(IDC_VAR_VALUE), L"internet"); })
                      .CaptionButton(pellard::CCaptionCtrl::kButtonCancel);
                }),
            qwl::IDCANCEL);
  EXPECT_EQ(Text(text.value), L"internet");

  CTPLFile::VARIABLE choice = Choice(Variant::Int(1));
  CComCreateVariableDlg choiceDialog(nullptr, L"rate", &choice);
  Run(choiceDialog, "CComCreateVariableDlg", [](qwl::testing::DialogStep& step) {
    step.Click(IDC_VAR_RESTORE)
        .Do([](qwl::Window& d) {
          // The default is key 2, the second entry, hence position 1. The dialog opened with key 1
          // at position 0.
          EXPECT_EQ(dynamic_cast<qwl::ComboBox*>(d.GetDlgItem(IDC_VAR_CHOICE))->GetCurSel(), 1);
        })
        .CaptionButton(pellard::CCaptionCtrl::kButtonCancel);
  });
  // Checks only the type: a restored choice is an integer variant and not the text of its entry.
  EXPECT_EQ(choice.value.vt(), pellard::VT_INT);
}

// The first two dialogs are given the variable's name and mask "pin" and "ftppasswd" but not
// "apn". The overview dialog gets no name, so its last argument has to tell it.
TEST_F(DriverVariableDialog, ASecretIsEditedMaskedInEveryEditor) {
  // Reads the style from the live edit control, so it has to run in a script step while the dialog
  // is open.
  const auto masked = [](qwl::Window& d) {
    return (d.GetDlgItem(IDC_VAR_VALUE)->GetStyle() & qwl::ES_PASSWORD) != 0;
  };
  for (const wchar_t* name : {L"pin", L"ftppasswd", L"apn"}) {
    SCOPED_TRACE(pellard::ustring(name).toUtf8());
    const bool secret = std::wstring(name) != L"apn";
    CTPLFile::VARIABLE v;
    v.value = Variant(L"1234");
    CComCreateVariableDlg create(nullptr, name, &v);
    Run(create, "CComCreateVariableDlg", [&](qwl::testing::DialogStep& step) {
      step.Do([&](qwl::Window& d) { EXPECT_EQ(masked(d), secret); }).CaptionButton(pellard::CCaptionCtrl::kButtonCancel);
    });
    pellard::ustring varName = name;
    // Shared by the next two dialogs. Both are cancelled, so the second one starts from the same
    // text.
    pellard::ustring value = L"1234";
    CComEditVariableDlg edit(nullptr, 3, L"SIM", &varName, &value);
    Run(edit, "CComEditVariableDlg", [&](qwl::testing::DialogStep& step) {
      step.Do([&](qwl::Window& d) { EXPECT_EQ(masked(d), secret); }).CaptionButton(pellard::CCaptionCtrl::kButtonCancel);
    });
    CComEditVariableOverviewDlg overview(nullptr, L"SIM", &value, secret);
    Run(overview, "CComEditVariableOverviewDlg", [&](qwl::testing::DialogStep& step) {
      step.Do([&](qwl::Window& d) { EXPECT_EQ(masked(d), secret); }).CaptionButton(pellard::CCaptionCtrl::kButtonCancel);
    });
  }
}

// Lengths of exactly 16 and 64 are accepted. One text that is too long keeps both old ones: with a
// name of 17 characters, the valid value "v" is not stored either.
TEST_F(DriverVariableDialog, InstalledVariablesTakeANameOfSixteenAndAValueOfSixtyFourCharactersAtMost) {
  struct Case {
    std::wstring name;
    std::wstring value;
    bool accepted;
  } const cases[] = {
      {std::wstring(16, L'n'), std::wstring(64, L'v'), true},
      {std::wstring(17, L'n'), L"v", false},
      {L"n", std::wstring(65, L'v'), false},
  };
  for (const Case& c : cases) {
    env.boxes().Clear();
    pellard::ustring name = L"old";
    pellard::ustring value = L"old";
    // 300 does not fit in eight bits; 300 - 256 = 44 is what the number field has to show.
    CComEditVariableDlg dialog(nullptr, 300, L"Dial string", &name, &value);
    ModalScript script(env.boxes());
    auto& step = script.OnDialog("CComEditVariableDlg")
                     .Do([](qwl::Window& d) {
                       EXPECT_EQ(d.GetDlgItemText(IDC_VAR_ID), L"44") << "the number as an 8-bit value";
                       EXPECT_EQ(d.GetDlgItemText(IDC_VAR_NAME), L"old");
                       EXPECT_EQ(d.GetDlgItemText(IDC_VAR_DESCRIPTION), L"Dial string");
                     })
                     .SetText(IDC_VAR_NAME, c.name)
                     .SetText(IDC_VAR_VALUE, c.value)
                     .CaptionButton(pellard::CCaptionCtrl::kButtonOK);
    // The wording of the refusal is not checked here, only that one box appears and the dialog
    // stays open for the Cancel.
    if (!c.accepted) {
      script.OnMessageBox(qwl::IDOK);
      step.CaptionButton(pellard::CCaptionCtrl::kButtonCancel);
    }
    EXPECT_EQ(dialog.DoModal(), c.accepted ? qwl::IDOK : qwl::IDCANCEL);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(name, c.accepted ? c.name : L"old");
    EXPECT_EQ(value, c.accepted ? c.value : L"old");

    pellard::ustring overviewValue = L"old";
    CComEditVariableOverviewDlg overview(nullptr, L"Dial string", &overviewValue);
    ModalScript overviewScript(env.boxes());
    // This editor has no name field, so only the value's length counts. In the case with the name
    // of 17 characters the first dialog refuses, while this one accepts "v".
    const bool fits = c.value.size() <= 64;
    auto& overviewStep = overviewScript.OnDialog("CComEditVariableOverviewDlg").SetText(IDC_VAR_VALUE, c.value).CaptionButton(pellard::CCaptionCtrl::kButtonOK);
    if (!fits) {
      overviewScript.OnMessageBox(qwl::IDOK);
      overviewStep.CaptionButton(pellard::CCaptionCtrl::kButtonCancel);
    }
    EXPECT_EQ(overview.DoModal(), fits ? qwl::IDOK : qwl::IDCANCEL);
    EXPECT_EQ(overviewValue, fits ? c.value : L"old");
  }
}

}  // namespace
