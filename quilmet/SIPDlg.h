// quilmet::CSIPDlg: the library's own on-screen keyboard, internal to the library.
//
// A modal dialog with a one-line text field (4046), "Clear" and a grid of keys (SIPKeys.h) that
// edits a copy of a keyboard edit's text. It opens with the whole text selected, so the first key
// replaces it. Shift applies to one character, Caps until it is tapped again; the key captions
// follow both. In numeric-only mode only the digits and the editing keys stay enabled; for a
// password field the text field is masked too. OK and Cancel (the caption bar's buttons) both
// copy the text into the caller's string and end with 1 and 2; the caller uses it only after OK.
// The keys never take the focus from the text field, so its selection and caret stay where the
// keys put them.
//
// RunSIPDlg is the only way in: it runs the dialog under the library's resources and returns the
// modal result.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/button.h>
#include <qwl/edit.h>

#include "quilmet/ResizableDialog.h"

namespace quilmet {

class CSIPDlg : public CResizableDialog {
 public:
  CSIPDlg(qwl::Window* parent, pellard::ustring* text, bool numericOnly, bool password = false);

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(qwl::DataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // The character key id types with the present Caps and Shift (0 for a key that types none).
  wchar_t CharacterOf(int id) const;

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void RefreshCaptions();
  void Close(int result);
  // The caret move of an editing key; false for an id that is none.
  bool EditingKey(int id);

  pellard::ustring* m_pText;
  bool m_bNumericOnly;
  bool m_bPassword;
  CMFCBase<qwl::Edit> m_edit;
  qwl::Button m_caps;
  qwl::Button m_shift;
};

// Runs the keyboard on text (in and out) over parent; numericOnly leaves the digit and editing
// keys only, password masks the text field. Returns the modal result (1 when the user confirmed).
qwl::INT_PTR RunSIPDlg(qwl::Window* parent, pellard::ustring& text, bool numericOnly, bool password = false);

}  // namespace quilmet
