// The list box (LISTBOX): single, multiple and extended selection on QListWidget, sorted with
// LBS_SORT; LBS_NOTIFY boxes report LBN_SELCHANGE and LBN_DBLCLK.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/control.h>

namespace qwl {

class ListBox : public Control {
 public:
  int AddString(std::wstring_view text);
  int InsertString(int index, std::wstring_view text);
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetSel(int index) const;
  int SetSel(int index, BOOL select = TRUE);
  int GetSelCount() const;
  // The selected indices in display order.
  std::vector<int> GetSelItems() const;
  int GetText(int index, pellard::ustring& text) const;
  int SetItemData(int index, std::uintptr_t data);
  std::uintptr_t GetItemData(int index) const;
  int FindStringExact(int start, std::wstring_view text) const;
  int SetTopIndex(int index);
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace qwl
