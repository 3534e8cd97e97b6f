/*
 * Checks a Bluetooth name and PIN character by character and switches a PIN edit between masked
 * and clear. CheckNameAndPin runs the two checks in turn and hands a failure to Refuse, whose
 * false becomes its own result. Lengths are not looked at here.
 */
#include "tessanlib/bluetooth/BluetoothInput.h"

#include <cwctype>

#include <qwl/msgbox.h>

#include <pellard/winconst.h>

#include "tessanlib/TessanLibApp.h"
#include "tessanlib/bluetooth/BluetoothResources.h"

namespace tessanlib::bluetooth {

namespace {

bool AllIn(std::wstring_view text, std::wstring_view extra) {
  // An empty text never enters the loop and passes, so an empty name or PIN is accepted.
  for (const wchar_t c : text) {
    if (std::iswalpha(static_cast<std::wint_t>(c)) || std::iswdigit(static_cast<std::wint_t>(c))) continue;
    if (c == L'`' || extra.find(c) != std::wstring_view::npos) continue;
    return false;
  }
  return true;
}

bool Refuse(qwl::Window& window, qwl::UINT message, qwl::UINT edit) {
  // The focus moves after the message box has closed, so the user lands in the edit to correct.
  qwl::AfxMessageBox(g_TessanLibApp.XLoadString(message), pellard::MB_ICONERROR);
  if (qwl::Window* control = window.GetDlgItem(int(edit))) control->SetFocus();
  return false;
}

}  // namespace

bool IsAllowedBluetoothName(std::wstring_view name, bool blankAllowed) {
  return AllIn(name, blankAllowed ? std::wstring_view(L"~#%^_-+=[].'; ") : std::wstring_view(L"~#%^_-+=[].';"));
}

bool IsAllowedBluetoothPin(std::wstring_view pin) {
  return AllIn(pin, L"~!@#$%^&*()-_=+[]{};:'\\|/,.");
}

bool CheckNameAndPin(qwl::Window& window, std::wstring_view name, qwl::UINT nameEdit, std::wstring_view pin,
                     qwl::UINT pinEdit, bool blankAllowed) {
  if (!IsAllowedBluetoothName(name, blankAllowed)) return Refuse(window, IDS_BAD_NAME, nameEdit);
  if (!IsAllowedBluetoothPin(pin)) return Refuse(window, IDS_BAD_PIN, pinEdit);
  return true;
}

void ShowPinAsBoxSays(qwl::Window& window, qwl::UINT showBox, qwl::UINT pinEdit) {
  qwl::Window* edit = window.GetDlgItem(int(pinEdit));
  if (!edit) return;
  if (window.IsDlgButtonChecked(int(showBox))) {
    // ModifyStyle takes the bits to remove first and the bits to add second.
    edit->ModifyStyle(qwl::ES_PASSWORD, 0);
  } else {
    edit->ModifyStyle(0, qwl::ES_PASSWORD);
  }
}

}  // namespace tessanlib::bluetooth
