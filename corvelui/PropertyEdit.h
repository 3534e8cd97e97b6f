// CPropertyEdit: the in-place edit field of the property list, for free values and values limited
// by a minimum and maximum. A tap opens the on-screen keyboard on the text.
//
// It shows the property's value text selected; Enter or leaving the field commits the text once:
// the text is converted to the property's type (hexadecimal for properties flagged so) and given
// to the property. Text that does not convert, or a value the property refuses although it has a
// range, leaves the property as it was and reports the allowed range (or "Incorrect Value" when no
// range is known) through the list's error box "Input Error", shown after the field has gone. A
// refused value without a range is dropped silently.
//
// A secret property's text is masked in the field; a "Show" button at the field's right end,
// which never takes the focus, shows it in clear while the field is open ("Hide" masks it again).
// The field and the on-screen keyboard follow the button.
//
// Thread safety: UI thread only.
#pragma once

#include <optional>

class QToolButton;

#include "corvelui/PropertyEditor.h"
#include "quilmet/SipEdit.h"

class CPropertyEdit : public CPropertyEditor<quilmet::CSipEdit> {
 public:
  CPropertyEdit(CPropertyListCtrl* list, int key, std::shared_ptr<corvel::IProperty> property);
  ~CPropertyEdit() override;

  qwl::BOOL PreTranslateMessage(qwl::MSG* msg) override;

  // What committing text to the property gives: nothing (taken, or refused silently) or the
  // message of the error box.
  static std::optional<pellard::ustring> CommitText(corvel::IProperty& property, std::wstring_view text);

  // The secret's show button, null for other properties.
  QToolButton* GetShowButton() const { return m_show; }

 protected:
  qwl::DWORD PreCreateStyle(qwl::DWORD style) override;
  void OnCreated() override;
  void Commit() override;
  // The on-screen keyboard takes the focus while it runs; the field stays for its result.
  bool KeepsWindowOnFocusLoss() const override { return m_bKeyboardOpen; }

 private:
  void ShowSecret(bool shown);

  bool m_bCommitted = false;
  QToolButton* m_show = nullptr;  // owned by the field's widget
};
