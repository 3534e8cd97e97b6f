#include "pellard/keepawake.h"

#include <memory>
#include <mutex>

namespace pellard {

namespace {
std::mutex g_hookMutex;
std::shared_ptr<const std::function<void()>> g_hook;
}  // namespace

void KeepAwake() noexcept {
  std::shared_ptr<const std::function<void()>> hook;
  {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    hook = g_hook;
  }
  if (!hook) return;
  try {
    (*hook)();
  } catch (...) {
    // Its result is never used, so neither is a failure.
  }
}

void SetKeepAwakeHook(std::function<void()> hook) {
  auto p = hook ? std::make_shared<const std::function<void()>>(std::move(hook)) : nullptr;
  std::lock_guard<std::mutex> lock(g_hookMutex);
  g_hook = std::move(p);
}

}  // namespace pellard
