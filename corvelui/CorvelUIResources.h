// The library's resources: every icon of the library (device pictures 6000-6010, 6026 and 6061;
// the caption icons 6012 terminal, 6031 network connection and 6051 connection; 6027-6029 the
// property list's marks, 6030 the menu button, 6048-6050 property access and heading), the connect
// dialog's templates 6017 (portrait) and 6021 (wide), and the string table.
//
// Thread safety: called once, while the module is built.
#pragma once

#include <qwl/resources.h>

// Control and resource ids of the connect dialog.
enum : unsigned {
  IDD_CONNECT_PORTRAIT = 6017,
  IDD_CONNECT_WIDE = 6021,
  IDI_CONNECT = 6051,
  IDC_ADDRESS = 6022,
  IDC_BROWSE = 6023,
  IDC_ADDRESS_GROUP = 6027,
  IDC_CONNECT_USING = 6028,
  IDC_RECEIVER_PORT = 6029,
  IDC_RECEIVER_PORT_GROUP = 6032,
  IDC_TRANSPORT = 6033,
  IDC_SECONDARY_RECEIVER = 6042,
  IDC_CONNECT = 32771,
};

// Strings of the table.
enum : unsigned {
  IDS_NONE = 139,
  IDS_PORT_NAME = 140,
  IDS_DEVICE_NAME = 141,
  IDS_SERIAL_PORT = 158,
  IDS_BLUETOOTH = 159,
  IDS_BLUETOOTH_LE = 210,
  IDS_NETWORK_TCP = 220,
  IDS_NETWORK_UDP = 221,
};

void RegisterCorvelUIResources(qwl::ResourceModule& module);
