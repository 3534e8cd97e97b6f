// The on-screen keyboard, driven through a real keyboard edit: the field is tapped, the keyboard
// opens on its text, keys are tapped and the caption bar confirms or cancels.
#include <gtest/gtest.h>

#include <QApplication>

#include <QLineEdit>
#include <functional>
#include <vector>

#include "host.h"
#include "quilmet/SIPDlg.h"
#include "quilmet/SIPKeys.h"
#include "quilmet/SipEdit.h"
#include "qwl/caption.h"
#include "qwl/harness/own_keyboard.h"
#include "qwl/harness/input.h"
#include "qwl/harness/modal_script.h"

namespace quilmet::testing {
namespace {

using namespace quilmet::sip;
using qwl::Window;
using Caption = pellard::CCaptionCtrl;

constexpr int kFieldId = 300;
// The digit ids run in sequence, so 7 is 4002 + 6 = 4008. The letters do not follow the alphabet:
// X lies 12 ids after A, not 23.
constexpr int kKey1 = 4002, kKey7 = 4008, kKey8 = 4009, kKeyA = 4022, kKeyX = 4034, kKeyQuestion = 4053;

// Needs an open keyboard window that holds IDC_SIP_TEXT, because the found pointer is dereferenced
// at once.
qwl::Edit& TextField(Window& keyboard) {
  return *static_cast<qwl::Edit*>(qwl::testing::FindControl(keyboard, IDC_SIP_TEXT));
}
bool Checked(Window& keyboard, int id) {
  return keyboard.IsDlgButtonChecked(id) == qwl::BST_CHECKED;
}
// Reports the end of the selection. With nothing selected, start and end are equal and this is the
// caret position.
int Caret(Window& keyboard) {
  int start = 0, end = 0;
  TextField(keyboard).GetSel(start, end);
  return end;
}

// A host window with one keyboard edit, and the keyboard that a tap on it opens.
class KeyboardTest : public ::testing::Test {
 protected:
  // The edit can be placed again only after its window is destroyed, which is why the tests that
  // loop end each round with DestroyWindow.
  void Place(std::wstring_view text, qwl::DWORD style = 0) {
    host.Place(edit, L"EDIT", style | qwl::ES_AUTOHSCROLL | qwl::WS_TABSTOP | qwl::WS_BORDER, {10, 10, 220, 34},
               kFieldId, text);
  }
  // Taps the field; inKeyboard runs in the open keyboard, which is then ended by the caption
  // button (OK or Cancel).
  void Tap(const std::function<void(Window&)>& inKeyboard, qwl::UINT button = Caption::kButtonOK) {
    // The script must exist before the click, because the keyboard runs modally inside it:
    // MouseClick comes back after the caption button has closed the keyboard. Callers can thus
    // check the field as soon as Tap returns, but must read the keyboard's own controls inside
    // inKeyboard.
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CSIPDlg").Do(inKeyboard).CaptionButton(button);
    qwl::testing::MouseClick(edit.GetWidget());
    EXPECT_EQ(script.Remaining(), 0u) << "the tap opened the keyboard";
  }

  // Members are built in this order and destroyed in reverse. The keyboard setting and the
  // environment are in place before a window is made, and edit goes before the host it sits in.
  qwl::testing::OwnKeyboardScope keyboard;
  qwl::testing::WindowTestEnv env;
  ControlHost host;
  CSipEdit edit;
};

TEST_F(KeyboardTest, KeysTypeAndEditAsTheUserExpects) {
  struct Case {
    const char* name;
    std::wstring_view initial;
    std::vector<int> keys;
    std::wstring_view typed;
    int caret;  // after the keys
    bool shift, caps;
  };
  // The keyboard opens with the whole text selected, so the first X turns "abc" into "x", and Bk
  // alone empties the field. End, <- and Bk put the caret at 3, then 2, then remove "b", leaving
  // "ac" with the caret at 1. Shift is released by the character it shifts, hence "_8" for two
  // taps on 8, while Caps stays down. The two cancel out on a letter but not on a digit.
  const Case cases[] = {
      {"the first key replaces the whole text", L"abc", {kKeyX}, L"x", 1, false, false},
      {"Shift types one shifted character", L"", {IDC_SIP_SHIFT, kKey8, kKey8}, L"_8", 2, false, false},
      {"Caps stays down", L"", {IDC_SIP_CAPS, kKeyA, kKeyA}, L"AA", 2, false, true},
      {"Caps and Shift give a plain letter", L"", {IDC_SIP_CAPS, IDC_SIP_SHIFT, kKeyA}, L"a", 1, false, true},
      {"Caps and Shift give a shifted digit", L"", {IDC_SIP_CAPS, IDC_SIP_SHIFT, kKey1}, L"!", 1, false, true},
      {"the space key types a space", L"", {kKeyA, IDC_SIP_SPACE, kKeyA}, L"a a", 3, false, false},
      {"Bk removes the character before the caret", L"abc", {IDC_SIP_END, IDC_SIP_LEFT, IDC_SIP_BACK}, L"ac", 1,
       false, false},
      {"Bk removes the selection", L"abc", {IDC_SIP_BACK}, L"", 0, false, false},
      {"Bk at the start does nothing", L"abc", {IDC_SIP_HOME, IDC_SIP_BACK}, L"abc", 0, false, false},
      {"<- at the start stays", L"abc", {IDC_SIP_HOME, IDC_SIP_LEFT}, L"abc", 0, false, false},
      {"-> at the end stays", L"abc", {IDC_SIP_END, IDC_SIP_RIGHT}, L"abc", 3, false, false},
      {"-> moves one on", L"abc", {IDC_SIP_HOME, IDC_SIP_RIGHT, kKeyX}, L"axbc", 2, false, false},
      {"Clear empties the field", L"abc", {IDC_SIP_CLEAR, kKeyX}, L"x", 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place(c.initial);
    // Filled while the keyboard is open, as its text field is gone once Tap returns.
    pellard::ustring seen;
    Tap([&](Window& kb) {
      EXPECT_TRUE(edit.m_bKeyboardOpen);
      // The keys are clicked as buttons, one after the other, so each sees the Shift, Caps and
      // caret state the one before it left.
      for (const int key : c.keys) static_cast<qwl::Button*>(qwl::testing::FindControl(kb, key))->Click();
      seen = TextField(kb).GetWindowText();
      EXPECT_EQ(Caret(kb), c.caret);
      EXPECT_EQ(Checked(kb, IDC_SIP_SHIFT), c.shift);
      EXPECT_EQ(Checked(kb, IDC_SIP_CAPS), c.caps);
      EXPECT_EQ(Window::GetFocus(), &TextField(kb)) << "the keys leave the focus in the text field";
    });
    EXPECT_EQ(seen, pellard::ustring(c.typed));
    EXPECT_EQ(edit.GetWindowText(), pellard::ustring(c.typed)) << "OK puts the text in";
    EXPECT_FALSE(edit.m_bKeyboardOpen);
    // Starting from -1 shows that GetSel wrote both values, since 0 is a valid result for either.
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, static_cast<int>(c.typed.size())) << "all of it selected";
    // Frees edit for the Place call of the next case.
    edit.DestroyWindow();
  }
}

// Walks through three states in one keyboard: no modifier, Shift, then Shift with Caps. In the
// last one A is back to lower case while 8 keeps its shifted character, so captions match what the
// keys would type.
TEST_F(KeyboardTest, CaptionsFollowShiftAndCaps) {
  Place(L"");
  Tap([&](Window& kb) {
    EXPECT_EQ(kb.GetDlgItemText(kKey7), L"7");
    EXPECT_EQ(kb.GetDlgItemText(kKeyA), L"a");
    EXPECT_EQ(kb.GetDlgItemText(IDC_SIP_SPACE), L"Space");
    static_cast<qwl::Button*>(kb.GetDlgItem(IDC_SIP_SHIFT))->Click();
    // A button caption needs a doubled ampersand to show a single one.
    EXPECT_EQ(kb.GetDlgItemText(kKey7), L"&&") << "an ampersand, not a mnemonic mark";
    EXPECT_EQ(kb.GetDlgItemText(kKeyA), L"A");
    EXPECT_EQ(kb.GetDlgItemText(IDC_SIP_SPACE), L"Space");
    static_cast<qwl::Button*>(kb.GetDlgItem(IDC_SIP_CAPS))->Click();
    EXPECT_EQ(kb.GetDlgItemText(kKeyA), L"a");
    EXPECT_EQ(kb.GetDlgItemText(kKey8), L"_");
    ControlHost::Grab(kb, QStringLiteral("keyboard_portrait_shifted"));
  });
}

TEST_F(KeyboardTest, NumericOnlyLeavesDigitsAndEditingKeys) {
  Place(L"42", qwl::ES_NUMBER);
  Tap([&](Window& kb) {
    for (const int id : {IDC_SIP_CAPS, IDC_SIP_SHIFT, IDC_SIP_SPACE, kKeyQuestion, kKeyA, kKeyX}) {
      EXPECT_FALSE(kb.GetDlgItem(id)->IsWindowEnabled()) << id;
    }
    // Ids 4002 to 4011 are the ten digit keys.
    for (int id = kKey1; id <= 4011; ++id) EXPECT_TRUE(kb.GetDlgItem(id)->IsWindowEnabled()) << id;
    for (const int id : {IDC_SIP_TEXT, IDC_SIP_CLEAR, IDC_SIP_BACK, IDC_SIP_HOME, IDC_SIP_LEFT, IDC_SIP_RIGHT,
                         IDC_SIP_END}) {
      EXPECT_TRUE(kb.GetDlgItem(id)->IsWindowEnabled()) << id;
    }
    // The click on the disabled A must type nothing. The 7 then replaces the selected "42", so the
    // result is "7" and not "a7" or "427".
    static_cast<qwl::Button*>(kb.GetDlgItem(kKeyA))->Click();
    static_cast<qwl::Button*>(kb.GetDlgItem(kKey7))->Click();
  });
  EXPECT_EQ(edit.GetWindowText(), L"7");
}

TEST_F(KeyboardTest, CancelKeepsTheFieldsText) {
  Place(L"abc");
  qwl::testing::ModalScript script(env.boxes());
  // X overwrites the selected text inside the keyboard, so a Cancel that still copied the text
  // back would leave "x" in the field.
  script.OnDialog("CSIPDlg").Click(kKeyX).CaptionButton(Caption::kButtonCancel);
  // Calling RunKeyboard directly gives access to its result, which a tap does not return.
  EXPECT_EQ(edit.RunKeyboard(), qwl::IDCANCEL);
  EXPECT_EQ(edit.GetWindowText(), L"abc");
  // and through a tap
  Tap([&](Window& kb) { static_cast<qwl::Button*>(kb.GetDlgItem(kKeyX))->Click(); }, Caption::kButtonCancel);
  EXPECT_EQ(edit.GetWindowText(), L"abc");
}

TEST_F(KeyboardTest, ReadOnlyFieldOpensNothing) {
  Place(L"abc", qwl::ES_READONLY);
  qwl::testing::ModalScript script(env.boxes());  // no step: any window that opened would fail
  qwl::testing::MouseClick(edit.GetWidget());
  // The direct call is refused as well, not just the tap, and returns 0 when no keyboard was
  // opened.
  EXPECT_EQ(edit.RunKeyboard(), 0);
  EXPECT_TRUE(script.seen.empty());
}

// A read-only field looks read-only from its creation on: the dialog's face behind its text, not
// the white of a field that takes typing.
TEST_F(KeyboardTest, ReadOnlyFieldLooksReadOnly) {
  Place(L"abc", qwl::ES_READONLY);
  const QPalette& shown = edit.GetWidget()->palette();
  EXPECT_EQ(shown.color(QPalette::Base), shown.color(QPalette::Window));
  // Without this second check the test would also pass on a style that paints fields and dialog
  // faces in the same colour.
  EXPECT_NE(shown.color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

// A desktop with its own keyboard (the setting off): a tap only places the caret; what is typed
// goes to the field.
TEST_F(KeyboardTest, WithoutTheOwnKeyboardATapOpensNothing) {
  // Built after the fixture's own scope, so this setting is the one in force when the field is
  // tapped.
  qwl::testing::OwnKeyboardScope desktop(false);
  Place(L"abc");
  qwl::testing::ModalScript script(env.boxes());  // no step: any window that opened would fail
  qwl::testing::MouseClick(edit.GetWidget());
  EXPECT_TRUE(script.seen.empty());
  EXPECT_EQ(edit.GetWindowText(), L"abc");
}

TEST_F(KeyboardTest, PasswordFieldStaysMaskedInTheKeyboard) {
  // The plain field runs through the same steps as a control, showing that the mask comes from
  // ES_PASSWORD and is not applied to every field.
  for (const bool password : {true, false}) {
    SCOPED_TRACE(password ? "password" : "plain");
    Place(L"s3cret", password ? qwl::ES_PASSWORD : 0);
    Tap([&](Window& kb) {
      QLineEdit* field = TextField(kb).lineEdit();
      // Inside the lambda a failed ASSERT ends only the lambda; the script still presses the
      // caption button, so the keyboard closes.
      ASSERT_NE(field, nullptr);
      EXPECT_EQ(field->echoMode(), password ? QLineEdit::Password : QLineEdit::Normal);
      // One comparison serves both rounds: a masked field must not display "s3cret" and a plain
      // one must.
      EXPECT_EQ(field->displayText() == QStringLiteral("s3cret"), !password);
      static_cast<qwl::Button*>(kb.GetDlgItem(kKeyX))->Click();
    });
    EXPECT_EQ(edit.GetWindowText(), L"x");
    edit.DestroyWindow();
  }
}

// The keys follow the grid of their layout when the keyboard's client size changes.
TEST(KeyboardLayout, FractionsFollowTheGrid) {
  struct Case {
    bool wide;
    int id;
    double moveX, moveY, growX, growY;
  };
  // Move and grow are shares of the change in client size. If the portrait keyboard gets 100
  // pixels wider, the space key moves 30 to the right and grows by 40. The denominators are the
  // grid: portrait has 7 rows, with 10 columns for characters and 4 for the Caps and End rows;
  // wide has 5 rows of 12 or 13 columns. The text field takes all the extra width, and Clear keeps
  // its size and moves by the full amount.
  const Case cases[] = {
      {false, IDC_SIP_SPACE, 3 / 10.0, 4 / 7.0, 4 / 10.0, 1 / 7.0},
      {false, kKey1, 0, 0, 1 / 10.0, 1 / 7.0},
      {false, IDC_SIP_CAPS, 0, 5 / 7.0, 1 / 4.0, 1 / 7.0},
      {false, IDC_SIP_END, 3 / 4.0, 6 / 7.0, 1 / 4.0, 1 / 7.0},
      {false, IDC_SIP_TEXT, 0, 0, 1, 0},
      {false, IDC_SIP_CLEAR, 1, 0, 0, 0},
      {true, IDC_SIP_SPACE, 5 / 13.0, 4 / 5.0, 3 / 13.0, 1 / 5.0},
      {true, kKeyQuestion, 0, 1 / 5.0, 1 / 12.0, 1 / 5.0},
      {true, IDC_SIP_CAPS, 0, 2 / 5.0, 2 / 13.0, 1 / 5.0},
      {true, IDC_SIP_BACK, 11 / 13.0, 0, 2 / 13.0, 1 / 5.0},
      {true, IDC_SIP_RIGHT, 11 / 13.0, 4 / 5.0, 2 / 13.0, 1 / 5.0},
      {true, IDC_SIP_TEXT, 0, 0, 1, 0},
      {true, IDC_SIP_CLEAR, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.wide ? "wide " : "portrait ") << c.id);
    // CSIPDlg is given no layout, so the shape of the screen decides which one it uses. The
    // environment has to be set up before dlg is built.
    qwl::testing::WindowTestEnv env(c.wide ? 320 : 240, c.wide ? 240 : 320);
    pellard::ustring text;
    CSIPDlg dlg(nullptr, &text, false);
    pellard::CControlInfo info;
    ASSERT_TRUE(dlg.GetControlInfo(static_cast<unsigned>(c.id), info));
    const qwl::layout::Fractions f = info.GetFractions();
    // Fractions such as 3/10 have no exact binary form, so they are compared as doubles within a
    // few rounding steps.
    EXPECT_DOUBLE_EQ(f.moveX, c.moveX);
    EXPECT_DOUBLE_EQ(f.moveY, c.moveY);
    EXPECT_DOUBLE_EQ(f.growX, c.growX);
    EXPECT_DOUBLE_EQ(f.growY, c.growY);
  }
}

// Both templates: every key in the table has a button, the grid fills the width, and the wide
// keyboard at full screen is a picture a person can use.
TEST(KeyboardLayout, TemplatesHoldEveryKeyInsideTheDialog) {
  for (const KeyboardLayout* layout : {&PortraitLayout(), &WideLayout()}) {
    SCOPED_TRACE(layout->templateId);
    const qwl::DialogTemplate t = KeyboardTemplate(*layout);
    EXPECT_EQ(t.controls.size(), CharKeys().size() + 9) << "48 character keys, the field and 8 other keys";
    // FindControl gives null for an id without a control, so a key added to the table but to only
    // one template fails here.
    for (const CharKey& k : CharKeys()) EXPECT_NE(t.FindControl(k.id), nullptr) << k.id;
    for (const qwl::ControlTemplate& c : t.controls) {
      EXPECT_GE(c.x, 1);
      EXPECT_LE(c.x + c.cx, t.cx);
      EXPECT_LE(c.y + c.cy, t.cy);
    }
    EXPECT_EQ(t.FindControl(IDC_SIP_CLEAR)->x + 38, t.cx - 1) << "Clear ends flush with the keys";
  }
  qwl::testing::OwnKeyboardScope keyboard;
  // The second half opens the real keyboard on a landscape screen, which selects the wide layout.
  qwl::testing::WindowTestEnv env(320, 240);
  ControlHost host;
  CSipEdit edit;
  host.Place(edit, L"EDIT", qwl::WS_BORDER, {10, 10, 200, 30}, kFieldId, L"ntrip.example");
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSIPDlg")
      .Do([&](Window& kb) {
        qwl::RECT space{}, client{};
        kb.GetDlgItem(IDC_SIP_SPACE)->GetWindowRect(&space);
        kb.GetClientRect(&client);
        // The space key covers 3 of 13 columns, less up to 4 pixels for gaps and rounding. For a
        // client 320 wide that is 320 * 3 / 13 = 73, so the key must be wider than 69.
        EXPECT_GT(space.right - space.left, (client.right - client.left) * 3 / 13 - 4)
            << "the space key grew with the screen";
        ControlHost::Grab(kb, QStringLiteral("keyboard_wide"));
      })
      .CaptionButton(Caption::kButtonOK);
  qwl::testing::MouseClick(edit.GetWidget());
  // No key was tapped, so OK must hand back the text unchanged.
  EXPECT_EQ(edit.GetWindowText(), L"ntrip.example");
}

}  // namespace
}  // namespace quilmet::testing
