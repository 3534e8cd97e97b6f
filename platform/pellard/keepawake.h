// The platform call that long transfers make once per pass or chunk, and the pointer checks of
// the message listeners.
//
// The keep-awake call does nothing until a backend installs a hook (one that inhibits suspend,
// for instance); callers ignore whatever it does. A hook must be quick and must not throw.
//
// Thread safety: KeepAwake may be called from any thread; SetKeepAwakeHook may race with it.
#pragma once

#include <cstddef>
#include <functional>

namespace pellard {

void KeepAwake() noexcept;
// Installs the hook (an empty function restores the no-op).
void SetKeepAwakeHook(std::function<void()> hook);

// The readability and writability checks of raw message bodies. There is no way to probe memory
// here, so only what can be known is checked: a null pointer with a non-zero size is bad, and an
// empty range is always good.
constexpr bool IsBadReadPtr(const void* p, std::size_t size) {
  return size != 0 && p == nullptr;
}
constexpr bool IsBadWritePtr(const void* p, std::size_t size) {
  return size != 0 && p == nullptr;
}

}  // namespace pellard
