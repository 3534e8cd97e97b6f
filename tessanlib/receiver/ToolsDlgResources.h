// The Tools dialog's resources in the kernel library's module: its two templates, its caption
// icon, its strings, and the table of its seven buttons that the templates, the layout and the
// handlers all read.
//
// Thread safety: the table is constant; EnsureToolsDlgResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

#include <span>

namespace corvel {
class CZqvReceiverMate;
}

namespace tessanlib {

inline constexpr qwl::UINT IDD_TOOLS = 3094;       // portrait, 155 x 180
inline constexpr qwl::UINT IDD_TOOLS_WIDE = 3403;  // landscape, 210 x 130
inline constexpr qwl::UINT IDI_TOOLS = 3102;

inline constexpr qwl::UINT IDC_FACTORY_RESET = 3002;
inline constexpr qwl::UINT IDC_RESET_RECEIVER = 3003;
inline constexpr qwl::UINT IDC_RESET_PARAMETERS = 3004;
inline constexpr qwl::UINT IDC_RESET_RTK = 3324;
inline constexpr qwl::UINT IDC_POWER_OFF = 3325;
inline constexpr qwl::UINT IDC_SLEEP = 3326;
inline constexpr qwl::UINT IDC_RESET_KELDA = 3327;

inline constexpr qwl::UINT IDS_CONFIRM_RESET = 3126;
inline constexpr qwl::UINT IDS_CONFIRM_FACTORY_RESET = 3389;
inline constexpr qwl::UINT IDS_CONFIRM_RESET_PARAMETERS = 3701;
inline constexpr qwl::UINT IDS_CONFIRM_DISCONNECT = 3567;
inline constexpr qwl::UINT IDS_RTK_RESET_DONE = 3457;
inline constexpr qwl::UINT IDS_COMMAND_NOT_SUPPORTED = 3606;
inline constexpr qwl::UINT IDS_KELDA_RESET_DONE = 3649;
inline constexpr qwl::UINT IDS_PROGRAM_NAME = 57344;

struct ToolButton {
  qwl::UINT id;
  const wchar_t* text;
  int portraitX, portraitY;
  int wideX, wideY;
  int wideColumn;       // 0 left, 1 right
  qwl::UINT question;   // the confirmation; 0: the command runs at once and the dialog stays
  qwl::UINT done;       // the information after an unconfirmed command
  void (*run)(corvel::CZqvReceiverMate& mate);
};

std::span<const ToolButton> ToolButtons();
const ToolButton* FindToolButton(qwl::UINT id);

// Adds the templates, the icon and the strings to the library's module (once).
void EnsureToolsDlgResources();

}  // namespace tessanlib
