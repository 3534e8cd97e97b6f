// The mate's parameter table: every area's rows joined in one list, found by key. The joined list
// and its proof of unique keys live in params.cpp: evaluated in every includer they cost each of
// them seconds of compile time.
//
// Thread safety: constant data; the look-up is a pure function.
#pragma once

#include <span>
#include <string_view>

#include "rcvlib/mate/params.h"
#include "rcvlib/mate/rows_bluetooth.h"
#include "rcvlib/mate/rows_com.h"
#include "rcvlib/mate/rows_files.h"
#include "rcvlib/mate/rows_identity.h"
#include "rcvlib/mate/rows_info.h"
#include "rcvlib/mate/rows_modem.h"
#include "rcvlib/mate/rows_notif.h"
#include "rcvlib/mate/rows_ports.h"
#include "rcvlib/mate/rows_power.h"
#include "rcvlib/mate/rows_sensors.h"
// satellites sheet, tracking and positioning pages
#include "rcvlib/mate/rows_corrections.h"
#include "rcvlib/mate/rows_positioning.h"
#include "rcvlib/mate/rows_satellites.h"
#include "rcvlib/mate/rows_status.h"
// network sheet
#include "rcvlib/mate/rows_network.h"
// NTRIP sheet
#include "rcvlib/mate/rows_ntrip.h"
// receiver logs
#include "rcvlib/mate/rows_logging.h"
// receiver-side RINEX conversion
#include "rcvlib/mate/rows_rinex.h"

namespace corvel::mate {

// Every row of the table, area by area in the order above.
std::span<const PARAM* const> AllParams();
// The row of the key, or null.
const PARAM* FindParam(std::wstring_view key);

}  // namespace corvel::mate
