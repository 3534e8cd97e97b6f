/*
 * Keeps two process-wide message callbacks and routes posted messages to one of them.
 * SetMessageSink swaps both as a pair under the mutex, while the two post functions differ just in
 * which member they pass to Deliver.
 */
#include "pellard/message.h"

#include <memory>
#include <mutex>

namespace pellard {

namespace {
std::mutex g_sinkMutex;
struct Sinks {
  std::shared_ptr<const MessageSink> post;
  std::shared_ptr<const MessageSink> once;
};
Sinks& TheSinks() {
  static auto* sinks = new Sinks;
  return *sinks;
}

// Hands the message to the sink the member names.
bool Deliver(std::shared_ptr<const MessageSink> Sinks::*which, HWND window, UINT message, WPARAM wParam,
             LPARAM lParam) {
  std::shared_ptr<const MessageSink> sink;
  {
    // The lock covers just the copy. The sink runs unlocked, so it may post again or replace the
    // sinks, and the copy keeps it alive meanwhile.
    std::lock_guard<std::mutex> g(g_sinkMutex);
    sink = TheSinks().*which;
  }
  if (!sink || !window) return false;
  try {
    return (*sink)(window, message, wParam, lParam);
  } catch (...) {
    return false;
  }
}

}  // namespace

void SetMessageSink(MessageSink sink, MessageSink onceSink) {
  Sinks sinks;
  if (sink) sinks.post = std::make_shared<const MessageSink>(std::move(sink));
  // Without a separate once sink, both members share one callback object.
  sinks.once = onceSink ? std::make_shared<const MessageSink>(std::move(onceSink)) : sinks.post;
  std::lock_guard<std::mutex> g(g_sinkMutex);
  TheSinks() = std::move(sinks);
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Deliver(&Sinks::post, window, message, wParam, lParam);
}

bool PostMessageOnce(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Deliver(&Sinks::once, window, message, wParam, lParam);
}

}  // namespace pellard
