// The tab control (SysTabControl32) on QTabBar: a tap asks TCN_SELCHANGING, which may refuse it,
// then reports TCN_SELCHANGE.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/control.h>

namespace qwl {

class TabCtrl : public Control {
 public:
  int InsertItem(int index, std::wstring_view text);
  BOOL DeleteItem(int index);
  BOOL DeleteAllItems();
  int GetItemCount() const;
  pellard::ustring GetItemText(int index) const;
  BOOL SetItemText(int index, std::wstring_view text);
  int GetCurSel() const;
  int SetCurSel(int index);
};

}  // namespace qwl
