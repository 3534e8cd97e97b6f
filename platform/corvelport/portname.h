// How a serial port name becomes a device path.
//
//   "\\.\COM3", "COM3", "COM3:"  the COM table entry for COM3 (see below)
//   "\\.\/dev/pts/4"            the path after the prefix, as it stands
//   "/dev/ttyUSB0", a /dev/serial/by-id/... link, "/dev/pts/4"  as given
//   "ttyUSB0"                   "/dev/ttyUSB0"
// Anything else (a relative path, "..", an empty name) raises CWinException 87: a name typed by a
// user or passed on a command line is never used unchecked. Whether the path is a character
// device is checked when the port opens.
//
// The COM table maps "COMn" to a device path. It is read once from the environment variable
// FERROX_COM_PORTS ("COM1=/dev/ttyUSB0;COM2=/dev/ttyS1"), and SetComPortTable replaces it. A COMn
// missing from the table maps to /dev/ttyS(n-1).
//
// Thread safety: both functions may be called from any thread.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "pellard/ustring.h"

namespace corvel {

std::string ResolveSerialDevicePath(std::wstring_view name);
// Keys are matched case-insensitively ("com3" finds "COM3").
void SetComPortTable(std::map<pellard::ustring, std::string> table);

}  // namespace corvel
