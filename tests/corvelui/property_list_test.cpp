// The property list: what a fill shows, which editor a cell gets, what typed text becomes, the
// dependencies between drop-downs and the "..." button, through the properties dialog's list.
#include <qwl/button.h>
#include <qwl/combobox.h>
#include <qwl/edit.h>

#include <pellard/translator.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>
#include <QToolButton>

#include "corvelui/PropertyBlob.h"
#include "corvelui/PropertyComboBox.h"
#include "corvelui/PropertyEdit.h"
#include "property_rig.h"
#include "rcvlib/props/props.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace corvelui::testing {
namespace {

using corvel::CProperty;
using pellard::Variant;

using PropertyListTest = PropertyTest;

TEST_F(PropertyListTest, AFillShowsHeadingsIndentsAndOnlyTheOfferedProperties) {
  // Three of these properties are there to be left out: Service lies at level 1, Gone has its
  // value set to Null below, and the last one has an empty id. Radio has type VT_EMPTY and comes
  // out as a heading.
  const auto set = Set(
      L"Id=Radio,vt=VT_EMPTY;Id=Channel,vt=VT_UI1,Value=3;Id=Name,AP=read-only,vt=VT_BSTR,Value=\"a\r\nb\";"
      L"Id=Service,vt=VT_I4,PL=1,Value=9;Id=Gone,vt=VT_I4,Value=1;Id=\"\",vt=VT_I4,Value=2;");
  ASSERT_TRUE(set->GetItemById(L"Gone")->SetValue(Variant::Null(), pellard::LOCALE_EN_US));
  RunDialog(set, [&](qwl::Window&, CPropertyListCtrl& list) {
    auto rows = [&list] {
      std::vector<std::tuple<pellard::ustring, pellard::ustring, int, bool>> out;
      for (int r = 0; r < list.GetItemCount(); ++r) {
        out.emplace_back(list.GetItemText(r, 0), list.GetItemText(r, 1), list.GetItemImage(r, 0),
                         list.GetItemProperty(r, 1) != nullptr);
      }
      return out;
    };
    using R = std::tuple<pellard::ustring, pellard::ustring, int, bool>;
    // The line break in Name is two characters and each becomes a blank, so the cell shows a and b
    // with two blanks between. The images are 2 for the heading, 0 for Channel and 1 for the
    // read-only Name.
    EXPECT_EQ(rows(),
              (std::vector<R>{
                  {L"Radio", L"", 2, false}, {L"Channel", L"3", 0, true}, {L"Name", L"a  b", 1, true}}));
    EXPECT_EQ(list.GetItemProperty(0, 0), nullptr) << "a heading binds no cell";
    EXPECT_NE(list.GetItemProperty(1, 1), set->GetItemById(L"Channel")) << "the dialog's list edits a copy";
    list.SetPL(1);
    list.CreatePropertyList(set);
    ASSERT_EQ(list.GetItemCount(), 4) << "the viewer's level now offers Service";
    EXPECT_EQ(list.GetItemText(3, 0), L"Service");
    EXPECT_EQ(list.GetExtendedStyle(), 0x61u);
  });
}

// Kind 0 and kind 2 booleans do not come from the text form, which gives every boolean options.
class CKindProperty : public CProperty {
 public:
  CKindProperty(std::wstring_view text, int kind) : CProperty(text), m_kind(kind) {}
  int GetKind() const override { return m_kind; }
  // The dialog's list edits clones, so the clone must be of this class too; the copy constructor
  // carries m_kind along. Without the override the kind set here would be lost on the way to the
  // list.
  std::shared_ptr<corvel::IProperty> Clone() const override { return std::make_shared<CKindProperty>(*this); }

 private:
  int m_kind;
};

TEST_F(PropertyListTest, EachKindOfPropertyGetsItsEditor) {
  // kNone means that a tap opens none of the three editors, as for a read-only property or a kind
  // the list does not know.
  enum EWants { kNone, kBlob, kDropDown, kEdit };
  struct Case {
    const char* name;
    std::shared_ptr<corvel::IProperty> property;
    EWants wants;
  } cases[] = {
      {"bytes", std::make_shared<CProperty>(L"Image", 0, pellard::VT_ARRAY | pellard::VT_UI1, 0, 0), kBlob},
      {"boolean of kind 0", std::make_shared<CKindProperty>(L"Id=On,vt=VT_BOOL,Value=True", 0), kDropDown},
      {"boolean of kind 2", std::make_shared<CKindProperty>(L"Id=On,vt=VT_BOOL,Value=True", 2), kDropDown},
      {"options", std::make_shared<CProperty>(L"Id=Baud,vt=VT_UI4,Value=1,Options={1,a,0}|{2,b,0}"),
       kDropDown},
      {"free number", std::make_shared<CProperty>(L"Id=N,vt=VT_I4,Value=1"), kEdit},
      {"range", std::make_shared<CProperty>(L"Id=N,vt=VT_I4,Value=1,Min=0,Max=9"), kEdit},
      {"read-only", std::make_shared<CProperty>(L"Id=N,AP=read-only,vt=VT_I4,Value=1"), kNone},
      {"unknown kind", std::make_shared<CKindProperty>(L"Id=N,vt=VT_I4,Value=1", 3), kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto set = Set(L"");
    ASSERT_TRUE(set->Add(c.property));
    RunDialog(set, [&](qwl::Window&, CPropertyListCtrl& list) {
      Tap(list, 0);
      // Each of these lines compares both ways, so it fails for a missing editor as well as for
      // one too many.
      EXPECT_EQ(Editor<CPropertyBlob>(list, 0) != nullptr, c.wants == kBlob);
      EXPECT_EQ(Editor<CPropertyComboBox>(list, 0) != nullptr, c.wants == kDropDown);
      EXPECT_EQ(Editor<CPropertyEdit>(list, 0) != nullptr, c.wants == kEdit);
      if (auto* blob = Editor<CPropertyBlob>(list, 0)) {
        EXPECT_EQ(blob->GetWindowText(), L"...");
      }
    });
  }
}

TEST_F(PropertyListTest, OfTwoEditableCellsOfARowOnlyTheLastEditorStays) {
  const auto set = Set(L"Id=Low,vt=VT_I4,Value=1;Id=High,vt=VT_I4,Value=2;");
  RunDialog(set, [&](qwl::Window&, CPropertyListCtrl& list) {
    // Binds row 1's property to the name cell of row 0, which otherwise has none, so that a tap on
    // row 0 finds two editable cells.
    list.SetItemProperty(0, 0, list.GetItemProperty(1, 1));
    Tap(list, 0);
    EXPECT_EQ(Editor<CPropertyEdit>(list, 0, 0), nullptr);
    ASSERT_NE(Editor<CPropertyEdit>(list, 0, 1), nullptr);
    EXPECT_EQ(list.GetControls().size(), 1u);
    EXPECT_EQ(list.GetItemText(0, 0), L"2") << "the closed editor committed its unchanged value";
    EXPECT_EQ(list.DelItemProperty(5, 1), 0);
    // The list has two rows, so row 5 binds nothing, yet column -1 still returns 1 for it. The
    // result is therefore not a count of the bindings removed.
    EXPECT_EQ(list.DelItemProperty(5, -1), 1);
    EXPECT_EQ(list.DelItemProperty(0, 1), 1);
    EXPECT_TRUE(list.GetControls().empty()) << "unbinding closes the cell's editor";
  });
}

TEST_F(PropertyListTest, TypedTextBecomesTheValueOrAnInputErrorAfterTheEditHasGone) {
  // Flags=1 makes a number hexadecimal in the cell, in the typed text and in the range of the
  // message, so FF is taken as 255 and shown as FF again. 256 for a VT_UI1 is refused, not wrapped
  // to 0. For a string, Min and Max bound the length: ten characters exceed 8. A VT_R8 without a
  // range gets the general message.
  struct Case {
    const wchar_t* property;
    const wchar_t* typed;
    const wchar_t* box;  // null: no box
    const wchar_t* shown;
  } cases[] = {
      {L"Id=N,vt=VT_I4,Value=1", L"x", L"The value should fall in the range -2147483648 to 2147483647", L"1"},
      {L"Id=N,vt=VT_I4,Flags=1,Value=1", L"x", L"The value should fall in the range 80000000h to 7FFFFFFFh",
       L"1"},
      {L"Id=N,vt=VT_UI1,Value=1", L"256", L"The value should fall in the range 0 to 255", L"1"},
      {L"Id=R,vt=VT_R8,Value=1.5", L"x", L"Incorrect Value", L"1.5"},
      {L"Id=S,vt=VT_BSTR,Value=\"ab\",Min=1,Max=8", L"0123456789",
       L"The length of the string should fall in the range 1 to 8", L"ab"},
      {L"Id=P,vt=VT_I2,Value=5,Min=0,Max=100", L"150", L"The value should fall in the range 0 to 100", L"5"},
      {L"Id=P,vt=VT_I2,Value=5,Min=0,Max=100", L"50", nullptr, L"50"},
      {L"Id=H,vt=VT_UI2,Flags=1,Value=1", L"FF", nullptr, L"FF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    env.boxes().Clear();
    std::vector<pellard::ustring> boxes;
    if (c.box) boxes.emplace_back(c.box);
    RunDialog(
        Set(c.property),
        [&](qwl::Window&, CPropertyListCtrl& list) {
          Tap(list, 0);
          CPropertyEdit* edit = Editor<CPropertyEdit>(list, 0);
          ASSERT_NE(edit, nullptr);
          edit->SetWindowText(c.typed);
          qwl::testing::KeyClick(edit->GetWidget(), Qt::Key_Return);
          EXPECT_EQ(Editor<CPropertyEdit>(list, 0), nullptr) << "Enter closes the edit";
          EXPECT_TRUE(env.boxes().Boxes().empty()) << "no box while the edit is there";
          // Enter closes the edit and leaves the message box pending; running the queue brings it
          // up. A modal box raised inside the key handler would take the focus from an edit that
          // is just being closed.
          qwl::MessageQueue::DispatchPending();
          EXPECT_EQ(list.GetItemText(0, 1), c.shown);
        },
        qwl::IDCANCEL, boxes);
    ASSERT_EQ(env.boxes().Boxes().size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(env.boxes().Boxes()[0].caption, L"Input Error");
    }
  }
}

TEST_F(PropertyListTest, ASecretIsMaskedInItsCellAndItsEditorAndShownOnlyOnRequest) {
  struct Case {
    const char* name;
    const wchar_t* property;
    const wchar_t* cell;
  } cases[] = {
      {"named by the rule", L"Id=modem/pin,vt=VT_BSTR,Value=\"4711\"", L"********"},
      {"flagged by its driver", L"Id=Code,vt=VT_BSTR,Flags=2,Value=\"4711\"", L"********"},
      {"a secret not set", L"Id=Password,vt=VT_BSTR,Value=\"\"", L""},
      {"no secret", L"Id=Apn,vt=VT_BSTR,Value=\"4711\"", L"4711"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected cell decides: 4711 in clear means no secret. The empty cell counts as a secret,
    // because the id Password makes the property one even before it has a value.
    const bool secret = std::wstring_view(c.cell) != L"4711";
    RunDialog(Set(c.property), [&](qwl::Window& dialog, CPropertyListCtrl& list) {
      // The mask is eight characters for a value of four, so it does not give the length away; an
      // empty secret shows as empty.
      EXPECT_EQ(list.GetItemText(0, 1), c.cell);
      Tap(list, 0);
      CPropertyEdit* edit = Editor<CPropertyEdit>(list, 0);
      ASSERT_NE(edit, nullptr);
      QLineEdit* field = edit->lineEdit();
      EXPECT_EQ(field->echoMode(), secret ? QLineEdit::Password : QLineEdit::Normal);
      EXPECT_EQ(edit->GetShowButton() != nullptr, secret);
      if (!secret) return;
      ASSERT_TRUE(edit->GetShowButton()->isVisible());
      EXPECT_EQ(edit->GetShowButton()->text(), QString("Show"));
      qwl::testing::MouseClick(edit->GetShowButton(), edit->GetShowButton()->rect().center());
      ASSERT_EQ(Editor<CPropertyEdit>(list, 0), edit) << "the button keeps the field open";
      EXPECT_EQ(field->echoMode(), QLineEdit::Normal);
      EXPECT_EQ(edit->GetShowButton()->text(), QString("Hide"));
      EXPECT_FALSE(edit->GetStyle() & qwl::ES_PASSWORD) << "the keyboard shows it in clear too";
      Picture(dialog);
      qwl::testing::MouseClick(edit->GetShowButton(), edit->GetShowButton()->rect().center());
      EXPECT_EQ(field->echoMode(), QLineEdit::Password);
      edit->SetWindowText(L"1234");
      qwl::testing::KeyClick(edit->GetWidget(), Qt::Key_Return);
      qwl::MessageQueue::DispatchPending();
      // The secret that was empty now holds 1234, so its cell must change from empty to the mask;
      // the other keeps the mask it had.
      EXPECT_EQ(list.GetItemText(0, 1), c.cell[0] ? c.cell : L"********") << "the new value is masked as well";
    });
  }
}

// At the window the second click of a double-click arrives as an ordinary press followed by
// MouseButtonDblClick, so a handler that reacts to a press sees two of them.
constexpr std::initializer_list<QEvent::Type> kDoubleClick = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                                              QEvent::MouseButtonPress, QEvent::MouseButtonDblClick,
                                                              QEvent::MouseButtonRelease};

TEST_F(PropertyListTest, ADoubleClickOnASecretInANarrowColumnDoesNotShowIt) {
  RunDialog(Set(L"Id=Code,vt=VT_BSTR,Flags=2,Value=\"4711\""), [&](qwl::Window& dialog, CPropertyListCtrl& list) {
    // In a column this narrow the Show button can lie under the point of the double-click: the
    // first click opens the field there, and the second press then lands on the button.
    list.SetColumnWidth(1, 40);
    qwl::CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(0, 1, qwl::LVIR_LABEL, cell));
    QWidget* viewport = list.view()->viewport();
    // GetSubItemRect gives the cell in the coordinates of the list's widget; the viewport has its
    // own origin, so the centre is mapped before it is used.
    qwl::testing::WindowMouse(viewport, viewport->mapFrom(list.GetWidget(), cell.toQRect().center()), kDoubleClick);
    CPropertyEdit* edit = Editor<CPropertyEdit>(list, 0);
    ASSERT_NE(edit, nullptr) << "the double-click opens the field";
    ASSERT_NE(edit->GetShowButton(), nullptr);
    EXPECT_EQ(edit->lineEdit()->echoMode(), QLineEdit::Password) << "the second press is no request to show";
    EXPECT_EQ(edit->GetShowButton()->text(), QString("Show"));
    Picture(dialog);
    qwl::testing::WindowMouse(edit->GetShowButton(), edit->GetShowButton()->rect().center(), qwl::testing::kWindowTap);
    EXPECT_EQ(edit->lineEdit()->echoMode(), QLineEdit::Normal) << "a click of its own does";
  }, qwl::IDCANCEL);
}

// Files on carrier the rule that restricts the property id: each trigger value of the carrier
// allows the listed values.
struct Link {
  std::uint8_t trigger;
  std::vector<std::uint8_t> allowed;
};
void Restrict(CProperty& carrier, const wchar_t* id, const std::vector<Link>& links) {
  corvel::CDependency d;
  d.SetPropertyId(id);
  for (const Link& l : links) {
    std::vector<Variant> values(l.allowed.begin(), l.allowed.end());
    d.AddLink(corvel::CLink(l.trigger, values));
  }
  // deps is a copy, so the new rule reaches the carrier only through SetDependencies. Starting
  // from the existing rules keeps them when Restrict is called more than once for one carrier.
  corvel::CDependencySet deps = carrier.GetDependencySet();
  deps.Add(d);
  carrier.SetDependencies(deps);
}

// The order of the arguments becomes the order of the rows, which the tests address by number.
std::shared_ptr<corvel::IPropertySet> SetOf(std::initializer_list<std::shared_ptr<CProperty>> properties) {
  auto set = corvel::IPropertySet::CreateInstance();
  for (const auto& p : properties) set->Add(p);
  return set;
}

// Protocol A narrows Mode B, which narrows Rate C: A 0 allows every mode, A 1 modes 2 and 3 (2
// only for the service level); B 2 and 3 allow rate 5 only, B 0 and 1 have no rule and no default.
std::shared_ptr<corvel::IPropertySet> Chain() {
  auto a = std::make_shared<CProperty>(L"Id=A,vt=VT_UI1,Value=0,Options={0,Open,0}|{1,Narrow,0}");
  auto b = std::make_shared<CProperty>(L"Id=B,vt=VT_UI1,Value=0,Options={0,m0,0}|{1,m1,0}|{2,m2,1}|{3,m3,0}");
  auto c = std::make_shared<CProperty>(L"Id=C,vt=VT_UI1,Value=1,Options={1,r1,0}|{5,r5,0}");
  // Only A 1 gets a link, so A 0 restricts nothing. C starts at 1, which is not among the rates
  // allowed for B 2 and 3, so it has to change as soon as B does.
  Restrict(*a, L"B", {{1, {2, 3}}});
  Restrict(*b, L"C", {{2, {5}}, {3, {5}}});
  return SetOf({a, b, c});
}

TEST_F(PropertyListTest, AChoiceReplacesTheValuesItNoLongerAllowsDownTheChain) {
  struct Case {
    unsigned char pl;
    const wchar_t* mode;
    std::uint8_t b;
  } cases[] = {{0, L"m3", 3}, {1, L"m2", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.pl));
    const auto set = Chain();
    RunDialog(set, [&](qwl::Window&, CPropertyListCtrl& list) {
      list.SetPL(c.pl);
      list.CreatePropertyList(set);
      Tap(list, 0);
      auto* combo = Editor<CPropertyComboBox>(list, 0);
      ASSERT_NE(combo, nullptr);
      ASSERT_EQ(combo->GetCount(), 2);
      EXPECT_EQ(combo->GetLBText(combo->GetCurSel()), L"Open");
      // Index 1 is Narrow, so A becomes 1. B's 0 is not in {2, 3} and must go: level 0 may not use
      // m2 and gets 3, level 1 gets 2. Either value allows rate 5 alone, so C goes from 1 to 5.
      Pick(*combo, 1);
      EXPECT_EQ(list.GetItemText(1, 1), c.mode) << "the lowest allowed mode within the level";
      EXPECT_EQ(list.GetItemText(2, 1), L"r5") << "the rate follows the mode";
      Tap(list, 1);
      auto* modes = Editor<CPropertyComboBox>(list, 1);
      ASSERT_NE(modes, nullptr);
      EXPECT_EQ(modes->GetCount(), c.pl == 0 ? 1 : 2) << "only the modes A allows, within the level";
    });
  }
}

TEST_F(PropertyListTest, WithoutARuleForTheValueEveryOptionIsAllowed) {
  const auto set = Chain();
  RunDialog(set, [&](qwl::Window&, CPropertyListCtrl& list) {
    std::vector<option> rates;
    list.GetFilteredOptions(list.GetItemProperty(2, 1), rates);
    EXPECT_EQ(rates.size(), 2u) << "B 0 has no rule and no default";
    std::set<option> modes;
    list.GetFilteredOptions(list.GetItemProperty(1, 1), modes);
    // All four modes come back, m2 of level 1 among them, though the list runs at the level that
    // hides level-1 properties: this filter applies the rules, not the viewer's level.
    ASSERT_EQ(modes.size(), 4u);
    EXPECT_EQ(modes.begin()->text, L"m0");
  });
}

TEST_F(PropertyListTest, WhenEveryAllowedOptionIsAboveTheLevelTheLowestIsChosenAndTheRowIsNotEditable) {
  auto a = std::make_shared<CProperty>(L"Id=A,vt=VT_UI1,Value=0,Options={0,x,0}|{1,y,0}");
  auto b = std::make_shared<CProperty>(L"Id=B,vt=VT_UI1,Value=0,Options={0,b0,0}|{7,b7,2}|{8,b8,2}");
  // The allowed values are listed as 8, 7, so the choice of b7 shows that the lowest value is
  // taken and not the first one listed.
  Restrict(*a, L"B", {{1, {8, 7}}});
  const auto set = SetOf({a, b});
  RunDialog(
      set,
      [&](qwl::Window&, CPropertyListCtrl& list) {
        ASSERT_TRUE(list.GetItemProperty(0, 1)->SetValue(std::uint8_t{1}, pellard::LOCALE_EN_US));
        // SetValue on the property does not go through a drop-down, so the rules have to be
        // applied by hand here. A 1 forbids B 0, and B moves to 7 although the viewer could not
        // pick it.
        list.ApplyFilters(list.GetItemProperty(0, 1));
        EXPECT_EQ(list.GetItemText(1, 1), L"b7");
        Tap(list, 1);
        EXPECT_EQ(Editor<CPropertyComboBox>(list, 1), nullptr)
            << "both allowed options lie above the viewer's level: nothing to pick, no editor";
        EXPECT_FALSE(list.OffersChoice(list.GetItemProperty(1, 1)));
        list.SetPL(2);
        EXPECT_TRUE(list.OffersChoice(list.GetItemProperty(1, 1))) << "the dealer may pick them";
        list.RemoveControls();
        EXPECT_EQ(list.GetItemProperty(1, 1)->GetValue(), Variant(std::uint8_t{7}))
            << "closing it changed nothing";
      },
      qwl::IDCANCEL);
  EXPECT_EQ(set->GetItemById(L"B")->GetValue(), Variant(std::uint8_t{0})) << "Cancel leaves the caller's set";
}

TEST_F(PropertyListTest, RulesThatForceEachOtherInACycleEnd) {
  // A 1 needs B 1, B 1 needs A 0, A 0 needs B 0, B 0 needs A 1: without a bound the choice
  // would run on.
  auto a = std::make_shared<CProperty>(L"Id=A,vt=VT_UI1,Value=0,Options={0,a0,0}|{1,a1,0}");
  auto b = std::make_shared<CProperty>(L"Id=B,vt=VT_UI1,Value=0,Options={0,b0,0}|{1,b1,0}");
  Restrict(*a, L"B", {{0, {0}}, {1, {1}}});
  Restrict(*b, L"A", {{0, {1}}, {1, {0}}});
  const auto set = SetOf({a, b});
  RunDialog(set, [&](qwl::Window&, CPropertyListCtrl& list) {
    Tap(list, 0);
    auto* combo = Editor<CPropertyComboBox>(list, 0);
    ASSERT_NE(combo, nullptr);
    // The drop-down obeys the other property's rule too: B is 0, so a0 is not offered even though
    // A has that value now.
    ASSERT_EQ(combo->GetCount(), 1) << "B 0 allows A 1 only";
    Pick(*combo, 0);
    list.RemoveControls();
    // A becomes 1, which moves B from 0 to 1. B 1 would then force A back to 0 and start the round
    // again; it stops there, with the pair a1 and b1 that B's rule does not allow.
    EXPECT_EQ(list.GetItemText(0, 1), L"a1") << "the user's own choice stays";
    EXPECT_EQ(list.GetItemText(1, 1), L"b1");
  });
}

TEST_F(PropertyListTest, TheButtonLoadsAFilesBytesAndOutlivesItsWindow) {
  ferrox::test::TempDir dir;
  ASSERT_TRUE(ferrox::test::WriteWhole(dir / "cfg.bin", std::string("\x01\x02\x03", 3)));
  ASSERT_TRUE(ferrox::test::WriteWhole(dir / "empty.bin", ""));
  struct Case {
    const char* file;
    const wchar_t* shown;
    bool empty;
  } cases[] = {{"cfg.bin", L"BLOB: 3 Bytes", false}, {"empty.bin", L"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto image = std::make_shared<CProperty>(L"Image", 0, pellard::VT_ARRAY | pellard::VT_UI1, 0, 0,
                                             Variant::Blob({9, 9}));
    image->SetFileFilter(L"Images (*.bin)|*.bin||");
    const auto set = Set(L"");
    set->Add(image);
    RunDialog(set, [&](qwl::Window&, CPropertyListCtrl& list) {
      Tap(list, 0);
      auto* blob = Editor<CPropertyBlob>(list, 0);
      ASSERT_NE(blob, nullptr);
      // The file choice takes the focus: the button's window goes while the tap is handled, and
      // the queue runs (the purge of released editors with it) before the handler goes on.
      env.files().answers.push_back(dir.wide(c.file));
      bool windowGoneDuringChoice = false;
      // onRun is called inside Click, while the file choice is running. It removes the editors and
      // runs the queue, so Click has to go on with the blob object alive but its window gone.
      env.files().onRun = [&] {
        list.RemoveControls();
        qwl::MessageQueue::DispatchPending();
        windowGoneDuringChoice = !blob->IsWindow();
      };
      blob->Click();
      // The callback holds references to locals of this step, so it is dropped before they go out
      // of scope.
      env.files().onRun = nullptr;
      EXPECT_TRUE(windowGoneDuringChoice);
      ASSERT_EQ(env.files().requests.size(), 1u);
      EXPECT_EQ(env.files().requests[0].filter, L"Images (*.bin)|*.bin||");
      EXPECT_EQ(list.GetItemText(0, 1), c.shown);
    });
    const Variant stored = set->GetItemById(L"Image")->GetValue();
    // An empty file replaces the two old bytes by an empty value, and the cell then shows no text
    // instead of a count of 0.
    EXPECT_EQ(stored.isEmpty(), c.empty);
    if (!c.empty) {
      EXPECT_EQ(stored, Variant::Blob({1, 2, 3}));
    }
    // env serves both passes; without this the second one would find two requests instead of one.
    env.files().requests.clear();
  }
}

TEST_F(PropertyListTest, AFileAboveTheBoundIsRefusedAndTheValueStays) {
  ferrox::test::TempDir dir;
  {
    std::FILE* f = std::fopen(dir.native("big.bin").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Seeking to kMaxFileBytes and writing one byte gives a file of kMaxFileBytes + 1 bytes, the
    // smallest that must be refused, without writing out its whole content.
    ASSERT_EQ(std::fseek(f, static_cast<long>(CPropertyBlob::kMaxFileBytes), SEEK_SET), 0);
    std::fputc(0, f);  // one byte past the bound; the rest is a hole
    std::fclose(f);
  }
  auto image =
      std::make_shared<CProperty>(L"Image", 0, pellard::VT_ARRAY | pellard::VT_UI1, 0, 0, Variant::Blob({9}));
  const auto set = Set(L"");
  set->Add(image);
  env.files().answers.push_back(dir.wide("big.bin"));
  RunDialog(set,
            [&](qwl::Window&, CPropertyListCtrl& list) {
              Tap(list, 0);
              auto* blob = Editor<CPropertyBlob>(list, 0);
              ASSERT_NE(blob, nullptr);
              blob->Click();
              EXPECT_EQ(list.GetItemText(0, 1), L"BLOB: 1 Bytes");
              EXPECT_EQ(env.files().requests.at(0).filter, L"All Files (*.*)|*.*||");
            },
            qwl::IDOK, {L"larger than 16 MiB"});
  EXPECT_EQ(set->GetItemById(L"Image")->GetValue(), Variant::Blob({9}));
}

TEST_F(PropertyListTest, UpdatePropertySetSkipsReadOnlyPropertiesAndTellsOfRefusals) {
  const auto set = Set(L"Id=N,vt=VT_I4,Value=1;Id=R,AP=read-only,vt=VT_I4,Value=2;");
  RunDialog(
      set,
      [&](qwl::Window&, CPropertyListCtrl& list) {
        // These changes go to the list's own copies: N becomes 5, and R is opened for writing just
        // long enough to take 6. That way R differs from the target's 2, and a write would be
        // seen.
        list.GetItemProperty(0, 1)->SetValue(std::int32_t{5}, pellard::LOCALE_EN_US);
        list.GetItemProperty(1, 1)->SetAccess(0);
        list.GetItemProperty(1, 1)->SetValue(std::int32_t{6}, pellard::LOCALE_EN_US);
        list.GetItemProperty(1, 1)->SetAccess(1);
        EXPECT_FALSE(list.UpdatePropertySet(nullptr));
        // The target's N stops at 3, so it refuses 5. Its R is not read-only, so only the access
        // of the list's own property can keep 6 from being written there.
        const auto target = Set(L"Id=N,vt=VT_I4,Value=1,Min=0,Max=3;Id=R,vt=VT_I4,Value=2;");
        EXPECT_FALSE(list.UpdatePropertySet(target)) << "the target refused 5";
        EXPECT_EQ(target->GetItemById(L"R")->GetValue(), Variant(std::int32_t{2}))
            << "read-only is not written";
        const auto open = Set(L"Id=N,vt=VT_I4,Value=1;");
        // This set has no R at all. R is read-only in the list and skipped, so its absence does
        // not count as a refusal and the result is true.
        EXPECT_TRUE(list.UpdatePropertySet(open));
        EXPECT_EQ(open->GetItemById(L"N")->GetValue(), Variant(std::int32_t{5}));
      },
      qwl::IDCANCEL);
}

}  // namespace
}  // namespace corvelui::testing
