// The import preview and Commit: what each kind of imported value shows and what Commit keeps.
#include <qwl/listctrl.h>

#include <pellard/exception.h>

#include "property_rig.h"
#include "rcvlib/props/property.h"

namespace corvelui::testing {
namespace {

using pellard::Variant;

using ImportPropertiesDlgTest = PropertyTest;

// Runs the import dialog; `look` sees its list, then the dialog ends through the command `end`
// (and shows an error box containing `box`, when given).
int RunImport(qwl::testing::ModalScript& script, std::shared_ptr<corvel::IPropertySet>& target,
              std::shared_ptr<corvel::IPropertySet> imported, bool acceptEmpty,
              std::function<void(qwl::ListCtrl&)> look, qwl::UINT end, const wchar_t* box = nullptr) {
  // Scripts the dialog, and the error box if one is expected, before the blocking call at the end.
  // The caller's checks run on the list as first shown, before the ending command, so they see the
  // preview and not the result of Commit.
  script.OnDialog("CImportPropertiesDlg")
      .Do([look](qwl::Window& w) {
        EXPECT_EQ(w.GetWindowText(), L"Import");
        auto* list = dynamic_cast<qwl::ListCtrl*>(qwl::testing::FindControl(w, IDC_PROPERTY_LIST));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetColumnCount(), 3) << "Id, Old Value and New Value, no status";
        look(*list);
        PropertyTest::Picture(w);
      })
      .Command(end)
      .EndsByItself();
  if (box) script.OnMessageBox(qwl::IDOK, box);
  return run_ImportPropertiesDlg(nullptr, target, imported, acceptEmpty);
}

// Each row pairs the previewed text with the value stored after OK, so the two cannot drift apart.
// With options 1 and 2, an imported 5 matches neither and the preview keeps "One"; an imported 2
// previews "Two" and is stored in the target's own type, although it arrived as VT_I4. A read-only
// property keeps its 5, and one without a counterpart has an empty new text and keeps its 4.
TEST_F(ImportPropertiesDlgTest, ThePreviewShowsWhatCommitStores) {
  struct Case {
    const char* name;
    const wchar_t* target;
    const wchar_t* imported;  // null: an imported VT_NULL value
    bool acceptEmpty;
    // The expected picture of the row: 0 for a writable property and 1 for a read-only one. The
    // test of the headings below expects 2.
    int image;
    const wchar_t* oldText;
    const wchar_t* newText;
    Variant stored;
  } cases[] = {
      {"a value matching no option", L"Id=p,vt=VT_UI1,Value=1,Options={1,One,0}|{2,Two,0}",
       L"Id=p,vt=VT_UI1,Value=5", true, 0, L"One", L"One", std::uint8_t{1}},
      {"an option's value", L"Id=p,vt=VT_UI1,Value=1,Options={1,One,0}|{2,Two,0}", L"Id=p,vt=VT_I4,Value=2",
       true, 0, L"One", L"Two", std::uint8_t{2}},
      {"null refused", L"Id=p,vt=VT_I4,Value=4", nullptr, false, 0, L"4", L"4", std::int32_t{4}},
      {"null accepted", L"Id=p,vt=VT_I4,Value=4", nullptr, true, 0, L"4", L"<NULL>", Variant::Null()},
      {"read-only and different", L"Id=p,AP=read-only,vt=VT_I4,Value=5", L"Id=p,vt=VT_I4,Value=6", true, 1,
       L"5", L"5", std::int32_t{5}},
      {"read-only and equal", L"Id=p,AP=read-only,vt=VT_I4,Value=5", L"Id=p,vt=VT_BSTR,Value=\"5\"", true, 1,
       L"5", L"5", std::int32_t{5}},
      {"no counterpart", L"Id=p,vt=VT_I4,Value=4", L"Id=q,vt=VT_I4,Value=9", true, 0, L"4", L"",
       std::int32_t{4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<corvel::IPropertySet> target = Set(c.target);
    // For the null cases a property with an ordinary value is built first and then overwritten
    // with a null Variant, as the table has no text for it.
    std::shared_ptr<corvel::IPropertySet> imported = Set(c.imported ? c.imported : L"Id=p,vt=VT_I4,Value=1");
    if (!c.imported) {
      ASSERT_TRUE(imported->GetItemById(L"p")->SetValue(Variant::Null(), pellard::LOCALE_EN_US));
    }
    // Held from before the import, so that the identity check afterwards can tell a changed object
    // from a replaced one.
    const std::shared_ptr<corvel::IProperty> p = target->GetItemById(L"p");
    const int result = RunImport(
        script, target, imported, c.acceptEmpty,
        [&](qwl::ListCtrl& list) {
          ASSERT_EQ(list.GetItemCount(), 1);
          EXPECT_EQ(list.GetItemText(0, 0), L"p");
          EXPECT_EQ(list.GetItemImage(0, 0), c.image);
          EXPECT_EQ(list.GetItemText(0, 1), c.oldText);
          EXPECT_EQ(list.GetItemText(0, 2), c.newText);
        },
        qwl::IDOK);
    EXPECT_EQ(result, qwl::IDOK);
    EXPECT_EQ(target->GetItemById(L"p"), p) << "Commit changes the target's own objects";
    EXPECT_EQ(p->GetValue(), c.stored);
  }
}

// An empty value type in the target marks Radio as a heading. The import carries a value of 1 for
// it, yet neither value column shows anything. Channel previews 7, and Cancel must leave its 3
// alone, so the preview may not write to the target.
TEST_F(ImportPropertiesDlgTest, HeadingsAreListedWithoutValuesAndDiscardChangesNothing) {
  std::shared_ptr<corvel::IPropertySet> target = Set(L"Id=Radio,vt=VT_EMPTY;Id=Channel,vt=VT_UI1,Value=3;");
  const int result = RunImport(
      script, target, Set(L"Id=Radio,vt=VT_I4,Value=1;Id=Channel,vt=VT_UI1,Value=7;"), true,
      [](qwl::ListCtrl& list) {
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetItemImage(0, 0), 2);
        EXPECT_EQ(list.GetItemText(0, 1), L"");
        EXPECT_EQ(list.GetItemText(0, 2), L"");
        EXPECT_EQ(list.GetItemText(1, 2), L"7");
      },
      qwl::IDCANCEL);
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(target->GetItemById(L"Channel")->GetValue(), Variant(std::uint8_t{3}));
  EXPECT_TRUE(target->GetItemById(L"Radio")->GetValue().isEmpty());
}

// A property whose writes fail with an error of the model while armed; its copies do not fail.
class CFailingProperty : public corvel::CProperty {
 public:
  using CProperty::CProperty;
  // Fails only when the value would change. Writing the current value passes even while armed, so
  // putting the old 2 back after the failure does not throw a second time.
  bool SetValue(const Variant& value, pellard::LCID lcid) override {
    if (armed && !(value == GetValue()))
      throw pellard::CWinException(PELLARD_HERE, L"Test", 1359, L"write failed");
    return CProperty::SetValue(value, lcid);
  }
  std::shared_ptr<corvel::IProperty> Clone() const override {
    // The copy is a plain CProperty and drops the override, so a preview working on clones accepts
    // the new value and the failure waits for the write to the original.
    return std::make_shared<corvel::CProperty>(*this);
  }
  bool armed = false;
};

// The failing property sits between two good ones: a can be written before the error and c comes
// after it. Ending with 1, 2 and 3 therefore needs a to be put back from 10 and c to be left or
// put back as well. The result 3 keeps this ending apart from OK and Cancel.
TEST_F(ImportPropertiesDlgTest, AnErrorDuringCommitPutsBackWhatWasWrittenAndEndsWithThree) {
  std::shared_ptr<corvel::IPropertySet> target = Set(L"Id=a,vt=VT_I4,Value=1;");
  auto failing = std::make_shared<CFailingProperty>(L"Id=b,vt=VT_I4,Value=2");
  ASSERT_TRUE(target->Add(failing));
  ASSERT_TRUE(target->Add(std::make_shared<corvel::CProperty>(L"Id=c,vt=VT_I4,Value=3")));
  // Armed only after the set is complete, so that building it cannot fail.
  failing->armed = true;
  const int result = RunImport(
      script, target, Set(L"Id=a,vt=VT_I4,Value=10;Id=b,vt=VT_I4,Value=20;Id=c,vt=VT_I4,Value=30;"), true,
      [](qwl::ListCtrl& list) { EXPECT_EQ(list.GetItemText(1, 2), L"20"); }, qwl::IDOK, L"write failed");
  EXPECT_EQ(result, 3);
  for (auto [id, value] : {std::pair{L"a", 1}, {L"b", 2}, {L"c", 3}}) {
    EXPECT_EQ(target->GetItemById(id)->GetValue(), Variant(std::int32_t{value})) << "nothing half imported";
  }
  EXPECT_EQ(script.Remaining(), 0u);
}

}  // namespace
}  // namespace corvelui::testing
