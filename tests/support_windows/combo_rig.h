// A real drop-down list for the tests of the helpers that fill combo boxes: the entries' texts,
// their item data and the selection, as a page would show them.
//
// Thread safety: UI thread.
#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "qwl/combobox.h"
#include "qwl/dialogtemplate.h"
#include "qwl/harness/services.h"
#include "qwl/window.h"

namespace ferrox::test {

class ComboRig {
 public:
  ComboRig() {
    const qwl::ControlTemplate t =
        qwl::tmpl::Control({}, 100, L"COMBOBOX", qwl::tmpl::kChild | qwl::CBS_DROPDOWNLIST, 0, 0, 1, 1);
    combo.Attach(qwl::CreateStandardControlWidget(t, parent.get()), 100, t.style);
  }
  ~ComboRig() {
    if (combo.IsWindow()) combo.DestroyWindow();
  }
  std::vector<std::wstring> Texts() const {
    std::vector<std::wstring> texts;
    for (int i = 0; i < combo.GetCount(); ++i) texts.push_back(combo.GetLBText(i));
    return texts;
  }
  std::vector<std::uintptr_t> Data() const {
    std::vector<std::uintptr_t> data;
    for (int i = 0; i < combo.GetCount(); ++i) data.push_back(combo.GetItemData(i));
    return data;
  }
  std::wstring Selected() const { return combo.GetCurSel() < 0 ? L"<none>" : combo.GetLBText(combo.GetCurSel()); }

  qwl::testing::WindowTestEnv env;
  std::unique_ptr<QWidget> parent = std::make_unique<QWidget>();
  qwl::ComboBox combo;
};

}  // namespace ferrox::test
