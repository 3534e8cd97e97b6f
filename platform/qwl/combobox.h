// The combo box (COMBOBOX): drop-down lists and editable drop-downs on QComboBox, sorted with
// CBS_SORT; the user's choice reports CBN_SELCHANGE and CBN_SELENDOK.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/control.h>

class QComboBox;

namespace qwl {

class ComboBox : public Control {
 public:
  int AddString(std::wstring_view text);
  int InsertString(int index, std::wstring_view text);
  int DeleteString(int index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetLBText(int index, pellard::ustring& text) const;
  pellard::ustring GetLBText(int index) const;
  int GetLBTextLen(int index) const;
  // The first item after start (-1: from the top) that begins with text / equals text, letter
  // case ignored; CB_ERR when none.
  int FindString(int start, std::wstring_view text) const;
  int FindStringExact(int start, std::wstring_view text) const;
  int SelectString(int start, std::wstring_view text);
  int SetItemData(int index, std::uintptr_t data);
  std::uintptr_t GetItemData(int index) const;
  int SetDroppedWidth(int width);
  void ShowDropDown(BOOL show = TRUE);
  BOOL LimitText(int chars);
  void SetEditSel(int start, int end);
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  QComboBox* combo() const;

 protected:
  pellard::ustring GetTextInternal() const override;
  void SetTextInternal(std::wstring_view text) override;
};

}  // namespace qwl
