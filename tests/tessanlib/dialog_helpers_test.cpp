// The dialog helpers: combo boxes filled from item tables and read back, a window text set only
// when it changes beyond letter case, and the cache scope over a real receiver, nested as a page
// inside its sheet.
#include <pellard/translator.h>

#include "qwl/combobox.h"
#include "qwl/dialog.h"
#include "qwl/harness/fixtures.h"
#include "support_windows/receiver_window_rig.h"
#include "tessanlib/ComboItem.h"
#include "tessanlib/DialogHelpers.h"
#include "tessanlib/ReceiverFlagScope.h"
#include "tessanlib/TessanLibStrings.h"

namespace tessanlib::testing {
namespace {

using qwl::testing::ModalScript;

constexpr int kCombo = 2001;
constexpr int kEdit = 2008;
constexpr int kDefault = 99;

// Runs body on the controls fixture's window.
template <class Body>
void OnControls(qwl::testing::WindowTestEnv& env, Body body) {
  qwl::testing::TestModule();
  qwl::Dialog dialog(qwl::testing::kControlsDialog);
  ModalScript script(env.boxes());
  script.OnTemplate(qwl::testing::kControlsDialog).Do(body).End(qwl::IDOK);
  dialog.DoModal();
}

TEST(DialogHelpers, CombosFillSelectAndReadAsTheirTablesSay) {
  const CComboItem items[] = {
      {1, L"One", false}, {2, L"Two", false}, {2, L"Also two", false}, {-4, L"Minus four", false}};
  struct Case {
    const char* name;
    unsigned count;
    int current;
    int selected;  // the index selected after the fill
    int read;      // GetComboSelectedItemData
  } cases[] = {
      {"no items", 0, 1, qwl::CB_ERR, kDefault},
      {"a value no item carries", 4, 5, qwl::CB_ERR, kDefault},
      // The box sorts: "Also two", "Minus four", "One", "Two".
      {"a value carried twice: the last of the table", 4, 2, 0, 2},
      {"a negative value comes back whole", 4, -4, 1, -4},
  };
  qwl::testing::WindowTestEnv env;
  OnControls(env, [&](qwl::Window& w) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(w.GetDlgItem(kCombo));
    ASSERT_NE(combo, nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      combo->AddString(L"left over");
      FillComboFromItems(*combo, items, c.count, c.current);
      EXPECT_EQ(combo->GetCount(), static_cast<int>(c.count)) << "emptied first";
      EXPECT_EQ(combo->GetCurSel(), c.selected);
      EXPECT_EQ(GetComboSelectedItemData(*combo, kDefault), c.read);
    }
    FillComboFromItems(*combo, items, 4, 1);
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_TRUE(SelectComboItemByData(*combo, 2));
    EXPECT_EQ(combo->GetCurSel(), 0) << "the entry of lower index carrying the value";
    EXPECT_FALSE(SelectComboItemByData(*combo, 7));
    EXPECT_EQ(combo->GetCurSel(), 0) << "unchanged when no entry carries it";
  });
}

TEST(DialogHelpers, ItemTextsComeFromTheStringTableOrTheTranslator) {
  EXPECT_EQ(CComboItem(1, nullptr, IDS_SHORT_APPLICATION_NAME).text, L"Delvar");
  pellard::CTranslatorInstance::Ref().setCatalogue({{L"One", L"Eins"}});
  EXPECT_EQ(CComboItem(1, L"One", true).text, L"Eins");
  EXPECT_EQ(CComboItem(1, L"One", false).text, L"One");
  pellard::CTranslatorInstance::Ref().clear();
}

TEST(DialogHelpers, AWindowTextChangesOnlyBeyondLetterCase) {
  struct Case {
    const wchar_t* shown;
    const wchar_t* text;
    const wchar_t* after;
  } cases[] = {
      {L"Base 1", L"Base 1", L"Base 1"},
      {L"Base 1", L"BASE 1", L"Base 1"},
      {L"Base 1", L"Base 2", L"Base 2"},
      {L"", L"x", L"x"},
  };
  qwl::testing::WindowTestEnv env;
  OnControls(env, [&](qwl::Window& w) {
    qwl::Window* edit = w.GetDlgItem(kEdit);
    ASSERT_NE(edit, nullptr);
    for (const Case& c : cases) {
      edit->SetWindowText(c.shown);
      SetWindowTextIfChanged(edit, c.text);
      EXPECT_EQ(edit->GetWindowText(), c.after) << pellard::ustring(c.text).toUtf8();
    }
  });
}

TEST(DialogHelpers, TheCacheScopeLeavesTheCacheAsItFoundItAlsoWhenNested) {
  ferrox::test::PtyRig rig;
  rig.receiver->EnableCache(false);
  {
    CReceiverFlagScope sheet(rig.receiver);
    EXPECT_TRUE(rig.receiver->IsCacheEnabled());
    {
      CReceiverFlagScope page(rig.receiver);
      EXPECT_TRUE(rig.receiver->IsCacheEnabled());
    }
    EXPECT_TRUE(rig.receiver->IsCacheEnabled()) << "the page's scope keeps the sheet's cache on";
  }
  EXPECT_FALSE(rig.receiver->IsCacheEnabled());
  CReceiverFlagScope none(nullptr);  // holds nothing, calls nothing
}

}  // namespace
}  // namespace tessanlib::testing
