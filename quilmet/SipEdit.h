// The keyboard edits: text fields that open the library's on-screen keyboard when tapped.
//
// CSipEdit: a tap on a writable field first gets the platform's own handling (caret, focus),
// then runs the keyboard (RunSIPDlg) on the field's text, numeric-only when the field has
// ES_NUMBER and masked when it has ES_PASSWORD; OK puts the result in, all of it selected and the
// field focused; any other result leaves the field as it was. m_bKeyboardOpen is true exactly
// while the keyboard runs for the field (editors that close on losing the focus read it).
//
// CSipComboBox: a combo box whose edit part is a CSipEdit (attached when the combo box has one).
//
// CStorageCB: a CSipComboBox whose list is a history of used texts, most recent first, at most
// m_nMaxItems entries, kept in the settings below the program's key under m_strValueSetName:
// "ItemCount" (DWORD) and "Value#0", "Value#1", ... from the most recent down. It loads when its
// window is created or attached and saves when it is destroyed; the owner calls AddStringUnique
// when a text is used. Saving writes the count and the values before it removes the values of a
// longer history, so an interrupted save leaves a history behind, never none. VK_DOWN steps to
// the next older entry without dropping the list. Registry failures are silent.
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/combobox.h>
#include <qwl/edit.h>

#include <pellard/ustring.h>

#include "quilmet/ResizableWnd.h"

namespace quilmet {

class CSipEdit : public CMFCBase<qwl::Edit> {
 public:
  CSipEdit() = default;
  ~CSipEdit() override = default;

  bool m_bKeyboardOpen = false;

  // What a tap on the field does after the platform's handling: the keyboard's modal result, or
  // 0 when the field is read-only and nothing opened.
  qwl::INT_PTR RunKeyboard();

  QWL_DECLARE_MESSAGE_MAP()

 private:
  void OnLButtonDown(UINT flags, qwl::CPoint pt);
};

class CSipComboBox : public CMFCBase<qwl::ComboBox> {
 public:
  CSipComboBox() = default;
  ~CSipComboBox() override = default;

  CSipEdit m_edit;

  void PreSubclassWindow() override;
};

class CStorageCB : public CSipComboBox {
 public:
  CStorageCB(std::wstring_view valueSetName, int maxItems);
  ~CStorageCB() override = default;

  pellard::ustring m_strValueSetName;
  int m_nMaxItems;

  // Puts text (null: the window text) at the top, removing an entry equal to it regardless of
  // letter case and the entries beyond the maximum; an empty text changes nothing.
  void AddStringUnique(const wchar_t* text = nullptr);

  void PreSubclassWindow() override;
  BOOL PreTranslateMessage(qwl::MSG* msg) override;

  QWL_DECLARE_MESSAGE_MAP()

 protected:
  bool LoadContent();
  bool SaveContent();
  LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
  void OnDestroy();
};

}  // namespace quilmet
