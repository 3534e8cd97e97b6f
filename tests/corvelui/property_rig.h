// What the property editor tests share: the window environment, property sets built from their
// text form, the list of the properties dialog, a tap on a row and the editors it opens.
//
// Thread safety: UI thread only.
#pragma once

#include <gtest/gtest.h>

#include <qwl/combobox.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "corvel/IPropertySet.h"
#include "corvelui/Launchers.h"
#include "corvelui/PropertyListCtrl.h"
#include "corvelui/PropertyResources.h"
#include "qwl/harness/input.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "support/variant_print.h"

namespace corvelui::testing {

class PropertyTest : public ::testing::Test {
 public:
  static std::shared_ptr<corvel::IPropertySet> Set(std::wstring_view text) {
    return corvel::IPropertySet::CreateInstance(text);
  }

  static CPropertyListCtrl& List(qwl::Window& dialog) {
    auto* list = dynamic_cast<CPropertyListCtrl*>(qwl::testing::FindControl(dialog, IDC_PROPERTY_LIST));
    EXPECT_NE(list, nullptr);
    return *list;
  }

  // The user's tap on a row: it selects the row and, with one-tap activation, opens its editors.
  static void Tap(CPropertyListCtrl& list, int row, int column = 0) {
    qwl::CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(row, column, qwl::LVIR_LABEL, cell));
    QWidget* viewport = list.view()->viewport();
    const QPoint centre = viewport->mapFrom(list.GetWidget(), cell.toQRect().center());
    qwl::testing::MouseClick(viewport, centre);
  }

  // With QWL_SCREENSHOT_DIR set, a picture of the window as the action left it, named after the
  // test.
  static void Picture(qwl::Window& w) {
    const char* dir = std::getenv("QWL_SCREENSHOT_DIR");
    if (!dir) return;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    qwl::testing::SaveScreenshot(w.GetWidget(), QString("%1/%2.png").arg(dir, test->name()));
  }

  // The user's choice of entry index in a drop-down.
  static void Pick(qwl::ComboBox& combo, int index) {
    combo.combo()->setCurrentIndex(index);
    Q_EMIT combo.combo()->activated(index);
  }

  // The live editor of a cell, as its class (null when there is none or it is another).
  template <class T>
  static T* Editor(CPropertyListCtrl& list, int row, int column = 1) {
    const auto found = list.GetControls().find(CPropertyListCtrl::MakeKey(row, column));
    if (found == list.GetControls().end() || !found->second->IsWindow()) return nullptr;
    return dynamic_cast<T*>(found->second.get());
  }

 protected:
  // Runs the properties dialog on set; inside, `action` gets the dialog and its list; the dialog
  // then ends through the command `end` (IDOK runs the dialog's OK). `boxes` are the texts of the
  // error boxes the action brings up, in order. Returns the launcher's result.
  int RunDialog(std::shared_ptr<corvel::IPropertySet> set,
                std::function<void(qwl::Window&, CPropertyListCtrl&)> action, int end = qwl::IDOK,
                std::vector<pellard::ustring> boxes = {}) {
    script.OnDialog("CPropertiesDlg")
        .Do([action](qwl::Window& w) {
          qwl::MessageQueue::DispatchPending();
          action(w, List(w));
          Picture(w);
        })
        .Command(static_cast<qwl::UINT>(end))
        .EndsByItself();
    for (const pellard::ustring& text : boxes) script.OnMessageBox(qwl::IDOK, text);
    return run_PropertiesDlg(nullptr, std::move(set), L"Port Settings");
  }

  qwl::testing::WindowTestEnv env;
  qwl::testing::ModalScript script{env.boxes()};
};

}  // namespace corvelui::testing
