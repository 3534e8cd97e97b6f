// The resources of the device lists: the templates of the select-device, device-information,
// stored network and Bluetooth device dialogs, their popup menus and strings, and the help keys of
// the select-device dialog per transport.
//
// Thread safety: RegisterDeviceResources is called once, while the library's module is built.
#pragma once

#include <qwl/dialogtemplate.h>
#include <qwl/resources.h>

// Templates.
enum : unsigned {
  IDD_SELECT_DEVICE = 130,
  IDD_DEVICE_INFO = 140,
  IDD_NETWORK_CONNECTION_PORTRAIT = 6029,
  IDD_NETWORK_CONNECTION_WIDE = 6030,
  IDD_NETWORK_DEVICES = 6056,
  IDD_BLUETOOTH_DEVICES = 6057,
  IDD_BLUETOOTH_CONNECTION = 6058,
};

// Caption icons.
enum : unsigned {
  IDI_BLUETOOTH_CONNECTION = 6000,
  IDI_NETWORK_CONNECTION = 6031,
  IDI_DEVICE_LIST = 6051,
};

// Popup menus.
enum : unsigned {
  IDR_SELECT_DEVICE_MENU = 137,
  IDR_NETWORK_DEVICES_MENU = 6055,
  IDR_BLUETOOTH_DEVICES_MENU = 6056,
};

// Commands of the menus.
enum : unsigned {
  ID_SELECT_DEVICE = 1,
  ID_DEVICE_INFO = 32796,
  ID_REFRESH = 32799,
  ID_ADD = 32825,
  ID_EDIT = 32826,
  ID_DELETE = 32827,
};

// Controls.
enum : unsigned {
  IDC_DEVICE_LIST = 1004,
  IDC_FRIENDLY_NAME = 1009,
  IDC_PHYSICAL_NAME = 1010,
  IDC_MAJOR = 1011,
  IDC_MINOR = 1012,
  IDC_SERVICES = 1013,
  IDC_NAMES_GROUP = 1014,
  IDC_FRIENDLY_GROUP = 1015,
  IDC_PHYSICAL_LABEL = 1016,
  IDC_CLASS_GROUP = 1017,
  IDC_MAJOR_LABEL = 1018,
  IDC_MINOR_LABEL = 1019,
  IDC_SERVICES_LABEL = 1020,
  IDC_DEVICE_ICON = 6006,
  IDC_NET_PORT_GROUP = 6018,
  IDC_NET_ADDRESS = 6041,
  IDC_NET_PORT = 6042,
  IDC_NET_PASSWORD = 6043,
  IDC_NET_ADAPTER = 6044,
  IDC_NET_ADDRESS_GROUP = 6049,
  IDC_NET_PASSWORD_GROUP = 6050,
  IDC_NET_ADAPTER_GROUP = 6051,
  IDC_BT_ADDRESS = 6041,
  IDC_BT_ADDRESS_GROUP = 6049,
  IDC_BT_PIN_GROUP = 6061,
  IDC_BT_PIN = 6062,
  IDC_BT_PIN_NOTE = 6063,
  IDC_BT_BROWSE = 6064,
};

// Strings.
enum : unsigned {
  IDS_SEARCHING = 130,
  IDS_FRIENDLY_NAME = 131,
  IDS_PHYSICAL_NAME = 132,
  IDS_RSSI = 201,
  IDS_SIGNAL_QUALITY = 202,
  IDS_STORED_DEVICES_TIP = 203,
  IDS_NET_ADDRESS = 204,
  IDS_CONFIRM_DELETION = 205,
  IDS_PIN = 207,
  IDS_BLUETOOTH_ADDRESS = 208,
  IDS_SELECT_BLUETOOTH_DEVICE = 209,
  IDS_UDP_PORT = 222,
  IDS_UDP_PASSWORD = 223,
  IDS_TCP_PORT = 224,
  IDS_ADDRESS_LABEL = 225,
  IDS_LOCAL_ADAPTER = 226,
};

void RegisterDeviceResources(qwl::ResourceModule& module);
// An empty template in the library's dialog font (Tahoma 8).
qwl::DialogTemplate LibraryDialog(unsigned id, const wchar_t* caption, int cx, int cy);
