// The communication slot windows' resources in the kernel library's module: the slot sheet's
// modem and driver pages, the driver files dialog and the receiver modems dialog (templates,
// menu, images and texts).
//
// Thread safety: the ids are constants; EnsureComPortResources may run on any thread (once).
#pragma once

#include <qwl/wintypes.h>

#include <pellard/ustring.h>

namespace tessanlib::comport {

// Templates: the pages in portrait and landscape, the files dialog, the modems dialog.
inline constexpr qwl::UINT IDD_COM_PORT_MODEM = 3372, IDD_COM_PORT_MODEM_WIDE = 3373;
inline constexpr qwl::UINT IDD_COM_PORT_DRIVER = 3374, IDD_COM_PORT_DRIVER_WIDE = 3375;
inline constexpr qwl::UINT IDD_COM_FILES = 3376;
inline constexpr qwl::UINT IDD_MODEMS = 3420;

// The modem page.
inline constexpr int IDC_CP_PORT = 3799;
inline constexpr int IDC_CP_RADIO = 3499;
inline constexpr int IDC_CP_CELL = 3500;
inline constexpr int IDC_CP_DETECT = 3001;

// The driver page; each button has its note beside it.
inline constexpr int IDC_CP_DRIVER_NAME = 3081;
inline constexpr int IDC_CP_DRIVER_VERSION = 3079;
inline constexpr int IDC_CP_DRIVER_DESCRIPTION = 3078;
inline constexpr int IDC_CP_DETAILS = 3001;
inline constexpr int IDC_CP_UPDATE = 3030;
inline constexpr int IDC_CP_UNINSTALL = 3031;
inline constexpr int IDC_CP_DETAILS_NOTE = 3295;
inline constexpr int IDC_CP_UPDATE_NOTE = 3296;
inline constexpr int IDC_CP_UNINSTALL_NOTE = 3297;

// The files dialog's list and the modems dialog's tree.
inline constexpr int IDC_CP_FILES = 3215;
inline constexpr int IDC_MODEMS_TREE = 3358;

// The modems dialog's menu.
inline constexpr qwl::UINT IDR_MODEMS_MENU = 3384;
inline constexpr qwl::UINT ID_MODEMS_SCAN = 32895;
inline constexpr qwl::UINT ID_MODEMS_PROPERTIES = 32881;
inline constexpr qwl::UINT ID_MODEMS_UPDATE_DRIVER = 32897;

// Images: a modem (also the caption icon of the sheet and the dialog), a port, no modem, and a
// driver's profile and script file.
inline constexpr qwl::UINT IDI_CP_MODEM = 3446;
inline constexpr qwl::UINT IDI_CP_PORT = 3463;
inline constexpr qwl::UINT IDI_CP_NONE = 3458;
inline constexpr qwl::UINT IDI_CP_PROFILE = 39111;
inline constexpr qwl::UINT IDI_CP_SCRIPT = 39112;

// Texts.
enum EComPortString : qwl::UINT {
  IDS_CP_NAME = 3001,
  IDS_CP_CLOSE = 3153,
  IDS_CP_NONE = 3222,
  IDS_CP_OLD_FIRMWARE = 3283,
  IDS_CP_SIZE = 3332,
  IDS_CP_NOT_SUPPORTED = 3342,
  IDS_CP_SWITCHING_TO_SECONDARY = 3384,
  IDS_CP_DISCONNECTING_PRIMARY = 3385,
  IDS_CP_CONNECTING_PRIMARY = 3388,
  IDS_CP_PROPERTIES = 3407,
  IDS_CP_TYPE = 3408,
  IDS_CP_PROFILE = 3409,
  IDS_CP_SCRIPT = 3410,
  IDS_CP_CONFIRM_UNINSTALL = 3411,
  IDS_CP_SWITCHING_TO_PRIMARY = 3471,
  IDS_CP_NEW_MODEM = 3473,
  IDS_CP_MODEM_CHANGED = 3474,
  IDS_CP_SETTINGS = 3519,
  IDS_CP_CONTINUE_SEARCH = 3524,
  IDS_CP_SLOT = 3917,
};

void EnsureComPortResources();
// The template id, once the resources are there (for the windows' base constructors).
inline qwl::UINT ComPortTemplate(qwl::UINT id) {
  EnsureComPortResources();
  return id;
}
pellard::ustring ComPortText(qwl::UINT id);

}  // namespace tessanlib::comport
