// The resources of the detection and modem dialogs: the detecting template (6025), the two pages
// of the manual modem selection (6026 model list, 6027 port settings) and their strings.
//
// Thread safety: RegisterDetectResources is called once, while the library's module is built.
#pragma once

#include <qwl/resources.h>

// Templates.
enum : unsigned {
  IDD_DETECTING = 6025,
  IDD_MODEM_MODEL = 6026,
  IDD_MODEM_PORT_SETTINGS = 6027,
};

// Controls.
enum : unsigned {
  IDC_DETECT_ANIMATION = 6034,
  IDC_DETECT_LINE1 = 6035,
  IDC_DETECT_LINE2 = 6036,
  IDC_DETECT_LINE3 = 6037,
  IDC_DETECT_TITLE = 6038,
  IDC_MODEM_LIST = 6044,
  IDC_MODEM_PORT_SETTINGS = 6045,
};

// Icons: the mobile-phone picture of the device icons.
enum : unsigned {
  IDI_MODEM_ROW = 6008,
};

// Strings.
enum : unsigned {
  IDS_BAUD_RATE = 145,
  IDS_DETECTING_RECEIVER = 149,
  IDS_DETECTING_SECONDARY_RECEIVER = 161,
  IDS_INTERNAL_MODEM = 162,
  IDS_MANUAL_MODEM_SELECTION = 174,
  IDS_MANUFACTURER = 175,
  IDS_MODEL = 176,
  IDS_CHOOSE_MODEM = 178,
  IDS_CONNECTING_MODEM = 186,
  IDS_DETECTING_PRIMARY_MODEM = 193,
  IDS_DETECTING_SECONDARY_MODEM = 194,
  IDS_PORT = 196,
  IDS_TRYING = 198,
};

void RegisterDetectResources(qwl::ResourceModule& module);
