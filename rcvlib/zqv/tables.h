// The receiver's value tables: its ports and devices, communication slots, internal modems and
// the value texts of several parameters, each a constant CValueTable (see valuetable.h).
//
// Thread safety: the tables are immutable once built; every function here is safe from any thread.
#pragma once

#include <string_view>

#include "pellard/ustring.h"
#include "rcvlib/zqv/valuetable.h"

namespace corvel::zqv {

// The receiver's ports and devices as numbers; the rows of PortTable give their paths. Values
// outside the named ones are legal wherever the table has a row for them.
enum EDev : int {
  DEV_NULL = 0,  // "dev/null"
  CUR_TERM = 1,  // "cur/term": the port the mate's commands arrive on
  DEV_THIS = 2,  // "This": a route destination without a path
  DEV_SER_A = 100,
  DEV_SER_B = 101,
  DEV_SER_C = 102,
  DEV_SER_D = 103,
  DEV_USB_A = 200,
  DEV_UDP_A = 250,
  DEV_TCP_A = 300,
  DEV_TCP_Z = 325,
  DEV_TCPC_A = 350,
  DEV_ICOMM_FIRST = 400,
  DEV_ICOMM_LAST = 458,
  DEV_MVP_A = 500,
  DEV_BTSP_A = 600,
  DEV_BTC_A = 700,
  DEV_BTSVC_A = 800,
  DEV_BTH_A = 900,
  DEV_BLE_A = 950,
  DEV_NTRIP_A = 1000,
  DEV_NTRIP_1 = 1050,
  DEV_MODEM_A = 1100,
  CUR_FILE_A = 1200,
  CUR_FILE_Z = 1225,
};

// Ports and devices; paths compare with leading '/' ignored.
extern const CValueTableHandle PortTable;
// Communication slots 0-3: "com/a" to "com/d", names "A" to "D" (leading '/' ignored).
extern const CValueTableHandle ComSlotTable;
// Internal modems 0-3: "modem/a" to "modem/d" (leading '/' ignored).
extern const CValueTableHandle ModemTable;
// The other tables compare their texts ignoring letter case.
extern const CValueTableHandle RinexVersionTable;    // 0 "off", 1 "2.10" ... 9 "3.05"
extern const CValueTableHandle FtpPushLoggingTable;  // 0 "n", 1 "y", 2 "multi"
extern const CValueTableHandle OffOnExportTable;     // 0 "off", 1 "on", 2 "export"
extern const CValueTableHandle DriveStateTable;      // 0 "off" ... 6 "checking"
extern const CValueTableHandle DriveLetterTable;     // 0 "auto", 1 "b", 2 "c", 3 "d"
extern const CValueTableHandle DriveBlockTable;      // as DriveLetterTable, with display names
extern const CValueTableHandle CorrectionSourceTable;
extern const CValueTableHandle DynamicsTable;
extern const CValueTableHandle ProcessingModeTable;
extern const CValueTableHandle IpVersionTable;
extern const CValueTableHandle MultipathTable;

// The port's path ("dev/ser/a"); empty for a value without a row.
pellard::ustring DevToPath(EDev port);
// The port's display name, its path when the row has no name, empty without a row.
pellard::ustring DevToName(EDev port);
inline pellard::ustring PortIdToText(EDev port) {
  return DevToName(port);
}
// The port whose path this is (a leading '/' ignored); DEV_NULL when the table has no such path.
EDev MakeDevFromPath(std::wstring_view path);
// The value when the port table has it, else DEV_NULL.
EDev MakeDev(int value);

}  // namespace corvel::zqv
