// The actions of the device-action view: one row per command of the action menus, with its text,
// its icon, the test that decides whether it is offered, and how it is activated. The menus of
// the modes (FerroxResources) are built from these rows' commands and texts.
//
// Thread safety: constant data.
#pragma once

#include <qwl/wintypes.h>

#include <span>

#include "ferrox/ActionAvailability.h"
#include "tessanlib/Launchers.h"

namespace ferrox {

// How an entry is activated.
enum class Activation : unsigned char {
  None,           // it only provides an image
  Popup,          // opens its sub-list
  Back,           // back to the parent list
  Terminal,       // the terminal on the open port
  Receiver,       // a launcher on the receiver (onReceiver)
  Parent,         // a launcher with only the parent (onParent)
  SimManagement,  // the SIM dialog of the receiver's model
  Firmware,       // the firmware wizard, with the connection locked
  BluetoothLE,    // the Bluetooth LE sheet, which may ask for the terminal
  ModemSettings,  // the modem's sheet, which may ask for the terminal
};

struct ActionRow {
  int command;           // -1 any pop-up, -2 the folder image of mode 4
  const wchar_t* text;   // the menu item's text; null for the image-only rows
  qwl::UINT icon;
  bool sharedIcon;       // from the shared icon library instead of the program's own
  AvailabilityTest test;  // null: always offered
  Activation activation;
  int (*onReceiver)(ReceiverPtr, qwl::Window*) = nullptr;
  int (*onParent)(qwl::Window*) = nullptr;
};

inline constexpr int kPopupCommand = -1;
inline constexpr int kFolderImage = -2;
inline constexpr int ID_ACTION_BACK = 32855;
inline constexpr int ID_ACTION_TERMINAL = 32810;

// Every row, in table order (the pop-up and folder rows first: their images are 0 and 1).
std::span<const ActionRow> ActionRows();
// The row of a command; null when it has none.
const ActionRow* FindAction(int command);

}  // namespace ferrox
