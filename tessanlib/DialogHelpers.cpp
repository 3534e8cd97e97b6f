#include "tessanlib/DialogHelpers.h"

#include <pellard/ustring.h>

void SetWindowTextIfChanged(qwl::Window* window, std::wstring_view text) {
  if (!window) return;
  if (pellard::CompareNoCase(window->GetWindowText(), text) == 0) return;
  window->SetWindowText(text);
}

const pellard::CGUIFonts& GetGUIFonts() {
  return pellard::GetGUIFonts();
}
