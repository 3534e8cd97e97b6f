// RunModuleTask: a talk with a module (opening its session, reading or writing its settings) run
// off the UI thread, so the window never freezes while the module takes its time: the work runs
// on a worker while a tip with the text stays up over the parent. The tip's Cancel ends the
// module's wait at once (the session's cancel event); the call then waits for the work to finish
// its way out (the session closes and restores the ports) and raises 1223. An exception of the
// work is raised again on the calling thread.
//
// Thread safety: the UI thread; the work runs on its own thread and must touch no window.
#pragma once

#include <functional>
#include <string_view>

#include "tessanlib/bluetooth/ModuleBridge.h"

namespace qwl {
class Window;
}

namespace tessanlib::bluetooth {

// The longest the way out of a cancelled task may take (the receiver's commands that restore
// its ports, each with its own time-out).
inline constexpr std::uint32_t kCancelBoundMs = 120000;

// The user learns which two receiver ports may still be linked when the bridge's last session
// found the link to the receiver gone (a warning box); nothing otherwise.
void TellIfLinkLost(CModuleBridge& bridge);

void RunModuleTask(qwl::Window* parent, std::wstring_view text, CModuleBridge& bridge,
                   const std::function<void()>& work);

}  // namespace tessanlib::bluetooth
