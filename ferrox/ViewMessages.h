// The window messages of the program's own windows, above WM_APP.
#pragma once

#include <qwl/wintypes.h>

// To the device-action view: open the terminal on the port, the port raised event 9 (the link is
// gone), the watchdog found the connection lost.
inline constexpr qwl::UINT WM_OPEN_TERMINAL = qwl::WM_APP + 3;
inline constexpr qwl::UINT WM_PORT_ERROR = qwl::WM_APP + 4;
inline constexpr qwl::UINT WM_CONNECTION_LOST = qwl::WM_APP + 5;
// To the frame.
inline constexpr qwl::UINT WM_FRAME_FULLSCREEN = qwl::WM_APP + 6;
inline constexpr qwl::UINT WM_FRAME_CONTEXT_HELP = qwl::WM_APP + 1000;
