// Posting window messages from any thread.
//
// The core has no windows. The window layer installs a MessageSink at start-up; PostMessage hands
// the message to it. A post never blocks: the sink queues the message for the window's thread and
// returns. A post to a window that no longer exists (or with no sink installed) is dropped and
// gives false. Window handles are opaque values that the window layer never reuses for another
// window, so a late post cannot reach the wrong one.
//
// Thread safety: PostMessage may be called from any thread at any time, also while the sink is
// replaced; the sink itself must be thread-safe and non-blocking.
#pragma once

#include <cstdint>
#include <functional>

namespace pellard {

struct HWND__;
using HWND = HWND__*;
using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;

// Returns false when the window is gone (the message is dropped).
using MessageSink = std::function<bool(HWND window, UINT message, WPARAM wParam, LPARAM lParam)>;
// onceSink: the sink of PostMessageOnce (none: PostMessageOnce posts through `sink`).
void SetMessageSink(MessageSink sink, MessageSink onceSink = {});

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Posts unless the same message (window, message and both parameters) posted this way still waits
// to be handled: for a notice that only says "look again", one waiting is as good as many. Gives
// true then, as for a post.
bool PostMessageOnce(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace pellard
