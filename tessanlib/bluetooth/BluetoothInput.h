// What the Bluetooth module windows check of a name and a PIN before they write them, and the
// "Show" box beside a masked PIN edit.
//
// Allowed characters: letters and digits of the wide-character classification, the grave accent,
// and for a name "~#%^_-+=[].';" (a blank only where the module takes one), for a PIN
// "~!@#$%^&*()-_=+[]{};:'\|/,.". Both are written quoted and escaped, so none of them changes the
// command.
//
// Thread safety: the checks are pure functions; the window helpers run on the UI thread.
#pragma once

#include <string_view>

#include "qwl/window.h"

namespace tessanlib::bluetooth {

bool IsAllowedBluetoothName(std::wstring_view name, bool blankAllowed);
bool IsAllowedBluetoothPin(std::wstring_view pin);

// The name and the PIN checked in this order; the first that fails is told with its message
// (error icon) and gets the focus. True when both pass.
bool CheckNameAndPin(qwl::Window& window, std::wstring_view name, qwl::UINT nameEdit, std::wstring_view pin,
                     qwl::UINT pinEdit, bool blankAllowed);

// The PIN edit's text masked or in clear, as the box beside it says.
void ShowPinAsBoxSays(qwl::Window& window, qwl::UINT showBox, qwl::UINT pinEdit);

}  // namespace tessanlib::bluetooth
