// Which kind of Bluetooth module the connected receiver carries, and so which dialog manages it:
// an extension board, one of the receiver's Bluetooth parameter trees, or a classic module on one
// of its serial ports. Keeps no state between calls.
//
// Thread safety: any thread that may talk to the receiver; a call pumps nothing itself.
#pragma once

#include <memory>

#include "corvel/IReceiver.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/tables.h"

namespace BluetoothDetection {

enum EDevType : int {
  DT_NONE = 0,            // nothing the program can manage; a non-empty text says why
  DT_EXT_BOARD = 1,       // the "/ext/" subtree of an extension board
  DT_PARAMETER_TREE = 2,  // one of the receiver's Bluetooth parameter trees
  DT_SERIAL_MODULE = 3,   // a classic module behind one of the receiver's serial ports
};

// text is cleared on entry and set only for DT_NONE on a receiver with a model not known to carry
// a module; port is written only for DT_SERIAL_MODULE. Errors of the receiver other than those
// that mean "absent" leave as exceptions.
EDevType GetTypeOfDevice(std::shared_ptr<corvel::IReceiver> receiver, corvel::zqv::EDev& port,
                         pellard::ustring& text);

}  // namespace BluetoothDetection
