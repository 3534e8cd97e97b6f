#include "pellard/message.h"

#include <memory>
#include <mutex>

namespace pellard {

namespace {
std::mutex g_sinkMutex;
std::shared_ptr<const MessageSink>& Sink() {
  static auto* sink = new std::shared_ptr<const MessageSink>;
  return *sink;
}
}  // namespace

void SetMessageSink(MessageSink sink) {
  auto p = sink ? std::make_shared<const MessageSink>(std::move(sink)) : nullptr;
  std::lock_guard<std::mutex> g(g_sinkMutex);
  Sink() = std::move(p);
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<const MessageSink> sink;
  {
    std::lock_guard<std::mutex> g(g_sinkMutex);
    sink = Sink();
  }
  if (!sink || !window) return false;
  try {
    return (*sink)(window, message, wParam, lParam);
  } catch (...) {
    return false;
  }
}

}  // namespace pellard
