// Small helpers of the kernel library's dialogs: a window text replaced only when it changes
// beyond letter case (so a tooltip or a progress text refreshed every second does not flicker),
// and the library's one shared font set.
//
// Thread safety: SetWindowTextIfChanged on the UI thread; GetGUIFonts from any thread.
#pragma once

#include <qwl/draw.h>
#include <qwl/window.h>

#include <string_view>

// Sets the text unless the window shows the same text, letter case ignored.
void SetWindowTextIfChanged(qwl::Window* window, std::wstring_view text);
// The window layer's shared fonts (made once, under its lock).
const pellard::CGUIFonts& GetGUIFonts();
