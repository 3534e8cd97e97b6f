// Keys: the platform's virtual-key codes for Qt keys, the key-state service and the clipboard.
//
// Qt cannot tell the left from the right Shift or Ctrl key, so the right-hand codes report the
// state of either key. The KeyState service answers GetKeyState; tests install a FixedKeyState.
// The clipboard carries Unicode text; cells of a table go joined by TAB and rows by CR LF.
//
// Thread safety: KeyState implementations are read on the UI thread (FixedKeyState from any
// thread). Clipboard functions are for the UI thread.
#pragma once

#include <qwl/services.h>
#include <qwl/wintypes.h>

#include <pellard/ustring.h>

#include <Qt>
#include <cstdint>
#include <mutex>
#include <set>
#include <vector>

namespace qwl {

// The virtual-key code of a Qt key (0 when it has none).
UINT VirtualKeyFromQt(int qtKey);
// The Qt key of a virtual-key code (0 when it has none); letters and digits map to themselves.
int QtKeyFromVirtualKey(UINT vk);

class KeyState {
 public:
  virtual ~KeyState() = default;
  // True while the key is held down.
  virtual bool IsDown(UINT vk) const = 0;
  static std::shared_ptr<KeyState> CreateDefault();
};

// Keys held as the test says.
class FixedKeyState final : public KeyState {
 public:
  bool IsDown(UINT vk) const override;
  void Press(UINT vk);
  void Release(UINT vk);
  void ReleaseAll();

 private:
  mutable std::mutex m_mutex;
  std::set<UINT> m_down;
};

using KeyStateService = Service<KeyState>;

// The platform's form: the high bit (0x8000) is set while the key is down.
short GetKeyState(UINT vk);

// Joins rows of cells for the clipboard: cells by TAB, rows by CR LF (no line end after the last).
pellard::ustring JoinClipboardTable(const std::vector<std::vector<pellard::ustring>>& rows);
// Puts text on the clipboard; false when there is no clipboard.
bool SetClipboardText(std::wstring_view text);
pellard::ustring GetClipboardText();

}  // namespace qwl
