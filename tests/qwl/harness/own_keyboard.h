// The program's own on-screen keyboard chosen (the "EnableKeyboard" setting on) for one test:
// text fields open it when tapped, as on the handheld; the setting before is put back after.
#pragma once

#include <atomic>

#include "qwl/screen.h"

namespace qwl::testing {

class OwnKeyboardScope {
 public:
  explicit OwnKeyboardScope(bool on = true) : m_before(pellard::g_bUseCustomVirtualKeyboard.exchange(on)) {}
  ~OwnKeyboardScope() { pellard::g_bUseCustomVirtualKeyboard = m_before; }
  OwnKeyboardScope(const OwnKeyboardScope&) = delete;
  OwnKeyboardScope& operator=(const OwnKeyboardScope&) = delete;

 private:
  bool m_before;
};

}  // namespace qwl::testing
