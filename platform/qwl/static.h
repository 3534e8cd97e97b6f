// The static control (STATIC): texts with mnemonic marks, icons, etched lines and owner-drawn
// surfaces; SS_NOTIFY statics report taps (STN_CLICKED, STN_DBLCLK).
//
// Thread safety: UI thread only.
#pragma once

#include <qwl/control.h>

namespace qwl {

class Static : public Control {
 public:
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;

 protected:
  pellard::ustring GetTextInternal() const override;
  void SetTextInternal(std::wstring_view text) override;

 private:
  QIcon m_icon;
};

}  // namespace qwl
