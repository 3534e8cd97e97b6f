// The program's resources: its menus, accelerators, icons, strings and dialog templates in the
// program's own resource module, and the table of the application modes that the menus, the
// commands, the status bar and the help keys all read.
//
// Thread safety: the tables are constant; EnsureFerroxResources may run on any thread (once).
#pragma once

#include <qwl/frame.h>
#include <qwl/resources.h>
#include <qwl/wintypes.h>

#include <span>
#include <string_view>

#include "tessanlib/TessanGlobalSettings.h"

namespace ferrox {

inline constexpr std::string_view kProgramModule = "Ferrox";

// Menus, accelerators and the main icon.
inline constexpr qwl::UINT IDR_MAINFRAME = 128;
inline constexpr qwl::UINT IDM_MENUBAR_OTHER = 150;
inline constexpr qwl::UINT IDM_MENUBAR_LUMO = 152;
inline constexpr qwl::UINT IDM_MENUBAR_CORRIN = 154;

// The action menus of the modes (only their first pop-up is used).
inline constexpr qwl::UINT IDM_ACTIONS_TERMINAL = 147;
inline constexpr qwl::UINT IDM_ACTIONS_RECEIVER = 148;
inline constexpr qwl::UINT IDM_ACTIONS_MODEM = 149;
inline constexpr qwl::UINT IDM_ACTIONS_FIRMWARE = 155;
inline constexpr qwl::UINT IDM_ACTIONS_FREQUENCY = 164;

// Dialogs: the about box and the device-action view with its list.
inline constexpr qwl::UINT IDD_ABOUTBOX = 201;
inline constexpr qwl::UINT IDD_FORMVIEW = 200;
inline constexpr int IDC_ACTION_LIST = 1034;
inline constexpr int IDC_ABOUT_ICON = 1036;
inline constexpr int IDC_ABOUT_TEXT = 1035;

// Commands.
inline constexpr qwl::UINT ID_CONNECT = 32771;
inline constexpr qwl::UINT ID_DISCONNECT = 32772;
inline constexpr qwl::UINT ID_SETUP = 32843;
inline constexpr qwl::UINT ID_LUMO_TOOLS = 32854;
inline constexpr qwl::UINT ID_BACKPACK_TOOLS = 32893;
inline constexpr qwl::UINT ID_EXIT = 32894;
inline constexpr qwl::UINT ID_HELP = 32904;
inline constexpr qwl::UINT ID_DEVICE_MANAGER = 32962;
inline constexpr qwl::UINT ID_MODE_FIRST = 32819;
inline constexpr qwl::UINT ID_MODE_LAST = 32823;
inline constexpr qwl::UINT ID_APP_ABOUT = 57664;
inline constexpr qwl::UINT ID_APP_EXIT = 57665;
inline constexpr qwl::UINT ID_HELP_FRAMEWORK = 57670;
inline constexpr qwl::UINT ID_VIEW_STATUS_BAR = 59393;

// Strings.
inline constexpr qwl::UINT IDS_EDITION = 139;
inline constexpr qwl::UINT IDS_CONFIRM_EXIT = 144;
inline constexpr qwl::UINT IDS_RECEIVER_PORT = 202;
inline constexpr qwl::UINT IDS_CLOSING = 193;
inline constexpr qwl::UINT IDS_INITIALIZING = 194;
inline constexpr qwl::UINT IDS_OS_LOADING = 204;
inline constexpr qwl::UINT IDS_RECEIVER_LOST = 140;
inline constexpr qwl::UINT IDS_MODEM_LOST = 145;
inline constexpr qwl::UINT IDS_NO_HELP = 146;
inline constexpr qwl::UINT IDS_SHORT_TITLE = 57344;

// The icon beside the receiver's OS wait.
inline constexpr qwl::UINT IDI_OS_LOADING = 220;

// Icons of the status bar.
inline constexpr qwl::UINT IDI_PORT_BLUETOOTH = 180;
inline constexpr qwl::UINT IDI_PORT_SERIAL = 190;
inline constexpr qwl::UINT IDI_PORT_USB = 193;
inline constexpr qwl::UINT IDI_PORT_TCP = 210;
// The connection icons of the shared icon library.
inline constexpr qwl::UINT IDI_CONNECTED = 106;
inline constexpr qwl::UINT IDI_NOT_CONNECTED = 107;

using EApplicationMode = CTessanGlobalSettings::EApplicationMode;

struct ModeRow {
  EApplicationMode mode;
  const wchar_t* menuText;  // in the "Application Mode" pop-up
  qwl::UINT key;            // virtual key of its accelerator
  qwl::UINT icon;           // status bar
  qwl::UINT text;           // status bar string
  const wchar_t* helpKey;   // empty: no topic
  const wchar_t* connectContext;  // the connect dialog's context; null: the mode has no dialog
  qwl::UINT actionMenu;
  qwl::UINT lostText;  // the loss the watchdog reports; 0: none
};

// Mode value v is row v; its command is ID_MODE_FIRST + v.
std::span<const ModeRow> Modes();
// The row of a mode; the row of ReceiverManaging for a value outside the table.
const ModeRow& ModeOf(int mode);
inline qwl::UINT CommandOf(EApplicationMode mode) {
  return ID_MODE_FIRST + static_cast<qwl::UINT>(mode);
}

// The accelerator table 128.
std::span<const qwl::Accelerator> MainAccelerators();

// Adds the program's resources to its module (once); the module.
const qwl::ResourceModule* EnsureFerroxResources();

}  // namespace ferrox
