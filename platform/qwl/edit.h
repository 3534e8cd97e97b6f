// The edit control (EDIT): single-line edits on QLineEdit, multi-line ones (ES_MULTILINE) on
// QPlainTextEdit with CR LF line ends; every text change reports EN_UPDATE and EN_CHANGE.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/control.h>

class QLineEdit;
class QPlainTextEdit;

namespace qwl {

class Edit : public Control {
 public:
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void GetSel(int& start, int& end) const;
  // Replaces the selection; the platform's undo is not kept.
  void ReplaceSel(std::wstring_view text, BOOL canUndo = FALSE);
  void LimitText(int chars = 0);
  int GetLimitText() const;
  BOOL SetReadOnly(BOOL readOnly = TRUE);
  bool IsReadOnly() const;
  int GetLineCount() const;
  void ScrollCaret();
  // Tab stops in dialog units (multi-line edits).
  BOOL SetTabStops(int dialogUnits);
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  QLineEdit* lineEdit() const;
  QPlainTextEdit* textEdit() const;

 protected:
  pellard::ustring GetTextInternal() const override;
  void SetTextInternal(std::wstring_view text) override;
  void OnStyleChanged(DWORD oldStyle) override;
};

}  // namespace qwl
