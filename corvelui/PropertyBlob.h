// CPropertyBlob: the in-place "..." button of the property list, which loads a value of raw bytes
// from a file.
//
// A tap opens the file choice (the property's extension and filter, "All Files" without one); the
// chosen file's bytes become the value (an empty file gives VT_EMPTY) and the cell shows the
// property's text for it. Files larger than kMaxFileBytes are refused with a message and the
// value stays. The file choice takes the focus, so the button's window goes while the tap is
// handled; the handler keeps the button object alive through the list and talks to the list only
// while the list's window lives.
//
// Errors: file errors and refusals are shown with the exception's report (source "PropertyBlob").
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/button.h>

#include <cstdint>

#include "corvelui/PropertyEditor.h"

class CPropertyBlob : public CPropertyEditor<qwl::Button> {
 public:
  static constexpr std::uint64_t kMaxFileBytes = 16u * 1024u * 1024u;

  CPropertyBlob(CPropertyListCtrl* list, int key, std::shared_ptr<corvel::IProperty> property);
  ~CPropertyBlob() override;

 protected:
  void OnClicked();

  QWL_DECLARE_MESSAGE_MAP()
};
