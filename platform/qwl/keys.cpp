/*
 * Translates between Qt keys and virtual-key codes, answers whether a modifier key is down, and
 * moves text to and from the clipboard. Both translations compute letters, digits and function
 * keys from their ranges and share one table for the rest. GetKeyState asks whichever KeyState
 * service is installed, so a fixed state can replace the real keyboard. The clipboard functions
 * and the Qt key state check for an application object first and report failure, empty text or
 * "not down" without one.
 */
#include "qwl/keys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <map>

namespace qwl {

namespace {
// Ordered by Qt key code, which matters to the reverse lookup: where two Qt keys share a virtual
// key, the lower code is found first. VK_TAB thus gives Key_Tab rather than Key_Backtab, and
// VK_RETURN gives Key_Return rather than Key_Enter.
const std::map<int, UINT>& KeyTable() {
  static const std::map<int, UINT> t = {
      {Qt::Key_Backspace, pellard::VK_BACK},
      {Qt::Key_Tab, pellard::VK_TAB},
      {Qt::Key_Backtab, pellard::VK_TAB},
      {Qt::Key_Return, pellard::VK_RETURN},
      {Qt::Key_Enter, pellard::VK_RETURN},
      {Qt::Key_Shift, pellard::VK_SHIFT},
      {Qt::Key_Control, pellard::VK_CONTROL},
      {Qt::Key_Alt, pellard::VK_MENU},
      {Qt::Key_Pause, pellard::VK_PAUSE},
      {Qt::Key_CapsLock, pellard::VK_CAPITAL},
      {Qt::Key_Escape, pellard::VK_ESCAPE},
      {Qt::Key_Space, pellard::VK_SPACE},
      {Qt::Key_PageUp, pellard::VK_PRIOR},
      {Qt::Key_PageDown, pellard::VK_NEXT},
      {Qt::Key_End, pellard::VK_END},
      {Qt::Key_Home, pellard::VK_HOME},
      {Qt::Key_Left, pellard::VK_LEFT},
      {Qt::Key_Up, pellard::VK_UP},
      {Qt::Key_Right, pellard::VK_RIGHT},
      {Qt::Key_Down, pellard::VK_DOWN},
      {Qt::Key_Insert, pellard::VK_INSERT},
      {Qt::Key_Delete, pellard::VK_DELETE},
      {Qt::Key_Menu, pellard::VK_APPS},
      {Qt::Key_Asterisk, pellard::VK_MULTIPLY},
      {Qt::Key_Plus, pellard::VK_ADD},
      {Qt::Key_Minus, 0xBD},
      {Qt::Key_Period, 0xBE},
      {Qt::Key_Comma, 0xBC},
      {Qt::Key_Slash, 0xBF},
  };
  return t;
}
}  // namespace

UINT VirtualKeyFromQt(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<UINT>('0' + (key - Qt::Key_0));
  // The function keys are consecutive on both sides, so the offset carries over: Key_F5 is VK_F1 +
  // 4.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return pellard::VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  const auto& t = KeyTable();
  auto it = t.find(key);
  return it == t.end() ? 0 : it->second;
}

int QtKeyFromVirtualKey(UINT vk) {
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + static_cast<int>(vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + static_cast<int>(vk - '0');
  if (vk >= pellard::VK_F1 && vk <= pellard::VK_F24)
    return Qt::Key_F1 + static_cast<int>(vk - pellard::VK_F1);
  // The left and right codes are not in the table, which knows just the plain VK_SHIFT and
  // VK_CONTROL, so they are folded into the one Qt key here.
  if (vk == pellard::VK_RSHIFT || vk == pellard::VK_LSHIFT) return Qt::Key_Shift;
  if (vk == pellard::VK_RCONTROL || vk == pellard::VK_LCONTROL) return Qt::Key_Control;
  for (const auto& [qt, v] : KeyTable()) {
    if (v == vk) return qt;
  }
  return 0;
}

namespace {
class QtKeyState final : public KeyState {
 public:
  bool IsDown(UINT vk) const override {
    if (!QGuiApplication::instance()) return false;
    // Asks the window system for the present state; keyboardModifiers() would give the state as of
    // the last event Qt handled.
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    switch (vk) {
      case pellard::VK_SHIFT:
      case pellard::VK_LSHIFT:
      case pellard::VK_RSHIFT:
        return m & Qt::ShiftModifier;
      case pellard::VK_CONTROL:
      case pellard::VK_LCONTROL:
      case pellard::VK_RCONTROL:
        return m & Qt::ControlModifier;
      case pellard::VK_MENU:
      case pellard::VK_LMENU:
      case pellard::VK_RMENU:
        return m & Qt::AltModifier;
      // Qt reports modifiers only, so every other key counts as up.
      default:
        return false;
    }
  }
};
}  // namespace

std::shared_ptr<KeyState> KeyState::CreateDefault() {
  return std::make_shared<QtKeyState>();
}

bool FixedKeyState::IsDown(UINT vk) const {
  std::lock_guard lock(m_mutex);
  return m_down.count(vk) != 0;
}
void FixedKeyState::Press(UINT vk) {
  std::lock_guard lock(m_mutex);
  // A set does not count presses: after two Press calls for a key, one Release lets it go.
  m_down.insert(vk);
}
void FixedKeyState::Release(UINT vk) {
  std::lock_guard lock(m_mutex);
  m_down.erase(vk);
}
void FixedKeyState::ReleaseAll() {
  std::lock_guard lock(m_mutex);
  m_down.clear();
}

short GetKeyState(UINT vk) {
  // As a short, 0x8000 is negative, so callers may test either the high bit or "< 0". The low bit,
  // the toggle state on Windows, is never set.
  return KeyStateService::Get()->IsDown(vk) ? static_cast<short>(0x8000) : static_cast<short>(0);
}

// Separators go before every row and cell but the first: {{"a", "b"}, {"c"}} gives "a", TAB, "b",
// CR LF, "c". Cell text is copied unchanged, so a TAB or line end inside a cell reads as a
// separator when pasted.
pellard::ustring JoinClipboardTable(const std::vector<std::vector<pellard::ustring>>& rows) {
  pellard::ustring out;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r) out += L"\r\n";
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (c) out += L'\t';
      out += rows[r][c];
    }
  }
  return out;
}

bool SetClipboardText(std::wstring_view text) {
  QClipboard* c = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
  if (!c) return false;
  // The length is passed along because a string_view need not end in a null character.
  c->setText(QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size())));
  return true;
}

// An empty result can mean an empty clipboard, one without text, or no application yet.
pellard::ustring GetClipboardText() {
  QClipboard* c = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
  return c ? pellard::ustring(c->text().toStdWString()) : pellard::ustring();
}

}  // namespace qwl
