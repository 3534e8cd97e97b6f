#include "rcvlib/zqv/tables.h"

namespace corvel::zqv {

namespace {

// Each table is one constant array, one row a line; Build indexes it on first use.
template <const auto& Rows, PathOrder Order>
const CValueTable& TablesBuild() {
  static const CValueTable table(Rows, Order);
  return table;
}

// clang-format off
// Display names that stay empty show the path (ICOMM, USB, TCP ...).
constexpr ValueRow kPortRows[] = {
    {0, L"dev/null", L"Null"},
    {1, L"cur/term", L"Current"},
    {2, L"", L"This"},
    {100, L"dev/ser/a", L"Serial A"},
    {101, L"dev/ser/b", L"Serial B"},
    {102, L"dev/ser/c", L"Serial C"},
    {103, L"dev/ser/d", L"Serial D"},
    {200, L"dev/usb/a", L""},
    {250, L"dev/udp/a", L""},
    {300, L"dev/tcp/a", L""},
    {301, L"dev/tcp/b", L""},
    {302, L"dev/tcp/c", L""},
    {303, L"dev/tcp/d", L""},
    {304, L"dev/tcp/e", L""},
    {305, L"dev/tcp/f", L""},
    {306, L"dev/tcp/g", L""},
    {307, L"dev/tcp/h", L""},
    {308, L"dev/tcp/i", L""},
    {309, L"dev/tcp/j", L""},
    {310, L"dev/tcp/k", L""},
    {311, L"dev/tcp/l", L""},
    {312, L"dev/tcp/m", L""},
    {313, L"dev/tcp/n", L""},
    {314, L"dev/tcp/o", L""},
    {315, L"dev/tcp/p", L""},
    {316, L"dev/tcp/q", L""},
    {317, L"dev/tcp/r", L""},
    {318, L"dev/tcp/s", L""},
    {319, L"dev/tcp/t", L""},
    {320, L"dev/tcp/u", L""},
    {321, L"dev/tcp/v", L""},
    {322, L"dev/tcp/w", L""},
    {323, L"dev/tcp/x", L""},
    {324, L"dev/tcp/y", L""},
    {325, L"dev/tcp/z", L""},
    {350, L"dev/tcpc/a", L""},
    {400, L"dev/icomm_loc/a", L""},
    {401, L"dev/icomm_loc/b", L""},
    {402, L"dev/icomm_loc/c", L""},
    {403, L"dev/icomm_loc/d", L""},
    {404, L"dev/icomm_loc/e", L""},
    {405, L"dev/icomm_loc/f", L""},
    {406, L"dev/icomm_loc/g", L""},
    {407, L"dev/icomm_loc/h", L""},
    {408, L"dev/icomm_loc/i", L""},
    {409, L"dev/icomm_loc/j", L""},
    {410, L"dev/icomm_loc/k", L""},
    {411, L"dev/icomm_loc/l", L""},
    {412, L"dev/icomm_loc/m", L""},
    {413, L"dev/icomm_loc/n", L""},
    {414, L"dev/icomm_loc/o", L""},
    {415, L"dev/icomm_loc/p", L""},
    {416, L"dev/icomm_loc/q", L""},
    {417, L"dev/icomm_loc/r", L""},
    {418, L"dev/icomm_loc/s", L""},
    {419, L"dev/icomm_loc/t", L""},
    {420, L"dev/icomm_loc/u", L""},
    {421, L"dev/icomm_loc/v", L""},
    {422, L"dev/icomm_loc/w", L""},
    {423, L"dev/icomm_loc/x", L""},
    {424, L"dev/icomm_loc/y", L""},
    {425, L"dev/icomm_loc/z", L""},
    {426, L"dev/icomm_ext/a", L""},
    {427, L"dev/icomm_ext/b", L""},
    {428, L"dev/icomm_ext/c", L""},
    {429, L"dev/icomm_ext/d", L""},
    {430, L"dev/icomm_ext/e", L""},
    {431, L"dev/icomm_ext/f", L""},
    {432, L"dev/icomm_ext/g", L""},
    {433, L"dev/icomm_ext/h", L""},
    {434, L"dev/icomm_ext/i", L""},
    {435, L"dev/icomm_ext/j", L""},
    {436, L"dev/icomm_ext/k", L""},
    {437, L"dev/icomm_ext/l", L""},
    {438, L"dev/icomm_ext/m", L""},
    {439, L"dev/icomm_ext/n", L""},
    {440, L"dev/icomm_ext/o", L""},
    {441, L"dev/icomm_ext/p", L""},
    {442, L"dev/icomm_ext/q", L""},
    {443, L"dev/icomm_ext/r", L""},
    {444, L"dev/icomm_ext/s", L""},
    {445, L"dev/icomm_ext/t", L""},
    {446, L"dev/icomm_ext/u", L""},
    {447, L"dev/icomm_ext/v", L""},
    {448, L"dev/icomm_ext/w", L""},
    {449, L"dev/icomm_ext/x", L""},
    {450, L"dev/icomm_ext/y", L""},
    {451, L"dev/icomm_ext/z", L""},
    {500, L"dev/mvp/a", L""},
    {501, L"dev/mvp/b", L""},
    {502, L"dev/mvp/c", L""},
    {503, L"dev/mvp/d", L""},
    {504, L"dev/mvp/e", L""},
    {505, L"dev/mvp/f", L""},
    {506, L"dev/mvp/g", L""},
    {507, L"dev/mvp/h", L""},
    {600, L"dev/btsp/a", L""},
    {700, L"dev/btc/a", L""},
    {800, L"dev/btsvc/a", L""},
    {801, L"dev/btsvc/b", L""},
    {802, L"dev/btsvc/c", L""},
    {803, L"dev/btsvc/d", L""},
    {804, L"dev/btsvc/e", L""},
    {900, L"dev/bth/a", L""},
    {950, L"dev/ble/a", L""},
    {1000, L"dev/ntrip/a", L"Ntrip A"},
    {1001, L"dev/ntrip/b", L"Ntrip B"},
    {1002, L"dev/ntrip/c", L"Ntrip C"},
    {1050, L"dev/ntrip/1", L"Ntrip 1"},
    {1051, L"dev/ntrip/2", L"Ntrip 2"},
    {1052, L"dev/ntrip/3", L"Ntrip 3"},
    {1053, L"dev/ntrip/4", L"Ntrip 4"},
    {1054, L"dev/ntrip/5", L"Ntrip 5"},
    {1055, L"dev/ntrip/6", L"Ntrip 6"},
    {1056, L"dev/ntrip/7", L"Ntrip 7"},
    {1057, L"dev/ntrip/8", L"Ntrip 8"},
    {1058, L"dev/ntrip/9", L"Ntrip 9"},
    {1100, L"dev/modem/a", L"Modem A"},
    {1200, L"cur/file/a", L"File A"},
    {1201, L"cur/file/b", L"File B"},
    {1202, L"cur/file/c", L"File C"},
    {1203, L"cur/file/d", L"File D"},
    {1204, L"cur/file/e", L"File E"},
    {1205, L"cur/file/f", L"File F"},
    {1206, L"cur/file/g", L"File G"},
    {1207, L"cur/file/h", L"File H"},
    {1208, L"cur/file/i", L"File I"},
    {1209, L"cur/file/j", L"File J"},
    {1210, L"cur/file/k", L"File K"},
    {1211, L"cur/file/l", L"File L"},
    {1212, L"cur/file/m", L"File M"},
    {1213, L"cur/file/n", L"File N"},
    {1214, L"cur/file/o", L"File O"},
    {1215, L"cur/file/p", L"File P"},
    {1216, L"cur/file/q", L"File Q"},
    {1217, L"cur/file/r", L"File R"},
    {1218, L"cur/file/s", L"File S"},
    {1219, L"cur/file/t", L"File T"},
    {1220, L"cur/file/u", L"File U"},
    {1221, L"cur/file/v", L"File V"},
    {1222, L"cur/file/w", L"File W"},
    {1223, L"cur/file/x", L"File X"},
    {1224, L"cur/file/y", L"File Y"},
    {1225, L"cur/file/z", L"File Z"},
};

constexpr ValueRow kComSlotRows[] = {
    {0, L"com/a", L"A"},
    {1, L"com/b", L"B"},
    {2, L"com/c", L"C"},
    {3, L"com/d", L"D"},
};

constexpr ValueRow kModemRows[] = {
    {0, L"modem/a", L""},
    {1, L"modem/b", L""},
    {2, L"modem/c", L""},
    {3, L"modem/d", L""},
};

constexpr ValueRow kRinexVersionRows[] = {
    {0, L"off", L""},
    {1, L"2.10", L""},
    {2, L"2.11", L""},
    {3, L"2.12", L""},
    {4, L"3.00", L""},
    {5, L"3.01", L""},
    {6, L"3.02", L""},
    {7, L"3.03", L""},
    {8, L"3.04", L""},
    {9, L"3.05", L""},
};

constexpr ValueRow kFtpPushLoggingRows[] = {
    {0, L"n", L""},
    {1, L"y", L""},
    {2, L"multi", L""},
};

constexpr ValueRow kOffOnExportRows[] = {
    {0, L"off", L""},
    {1, L"on", L""},
    {2, L"export", L""},
};

constexpr ValueRow kDriveStateRows[] = {
    {0, L"off", L""},
    {1, L"used", L""},
    {2, L"mounting", L""},
    {3, L"unmounting", L""},
    {4, L"export", L""},
    {5, L"formatting", L""},
    {6, L"checking", L""},
};

constexpr ValueRow kDriveLetterRows[] = {
    {0, L"auto", L""},
    {1, L"b", L""},
    {2, L"c", L""},
    {3, L"d", L""},
};

constexpr ValueRow kDriveBlockRows[] = {
    {0, L"auto", L"Current"},
    {1, L"b", L"/blk/b"},
    {2, L"c", L"/blk/c"},
    {3, L"d", L"/blk/d"},
};

constexpr ValueRow kCorrectionSourceRows[] = {
    {0, L"terra", L"Calyra Live via L-Band"},
    {1, L"meridon", L"Calyra Live via NTRIP"},
    {2, L"clas", L"QZSS CLAS"},
    {3, L"madoca", L"QZSS MADOCA"},
};

constexpr ValueRow kDynamicsRows[] = {
    {0, L"auto", L"Auto"},
    {2, L"kinematic", L"Kinematic"},
    {1, L"static", L"Static"},
};

constexpr ValueRow kProcessingModeRows[] = {
    {0, L"off", L"Off"},
    {1, L"auto", L"Auto"},
    {2, L"if", L"Iono-Free"},
    {3, L"wl", L"Wide-Lane"},
    {4, L"vhd", L"VHD"},
    {5, L"brg", L"Bridge"},
    {6, L"rare", L"Rare"},
};

constexpr ValueRow kIpVersionRows[] = {
    {0, L"none", L"None"},
    {1, L"IPv4", L"IPv4"},
    {2, L"IPv6", L"IPv6"},
    {3, L"both", L"IPv4 + IPv6"},
};

constexpr ValueRow kMultipathRows[] = {
    {0, L"normal", L"Code multipath reduction disabled"},
    {1, L"mpnew", L"Code multipath reduction enabled"},
    {2, L"mpglo", L"Code multipath reduction enabled for GLONASS"},
};
// clang-format on

}  // namespace

constinit const CValueTableHandle PortTable{&TablesBuild<kPortRows, PathOrder::PortPath>};
constinit const CValueTableHandle ComSlotTable{&TablesBuild<kComSlotRows, PathOrder::PortPath>};
constinit const CValueTableHandle ModemTable{&TablesBuild<kModemRows, PathOrder::PortPath>};
constinit const CValueTableHandle RinexVersionTable{&TablesBuild<kRinexVersionRows, PathOrder::NoCase>};
constinit const CValueTableHandle FtpPushLoggingTable{&TablesBuild<kFtpPushLoggingRows, PathOrder::NoCase>};
constinit const CValueTableHandle OffOnExportTable{&TablesBuild<kOffOnExportRows, PathOrder::NoCase>};
constinit const CValueTableHandle DriveStateTable{&TablesBuild<kDriveStateRows, PathOrder::NoCase>};
constinit const CValueTableHandle DriveLetterTable{&TablesBuild<kDriveLetterRows, PathOrder::NoCase>};
constinit const CValueTableHandle DriveBlockTable{&TablesBuild<kDriveBlockRows, PathOrder::NoCase>};
constinit const CValueTableHandle CorrectionSourceTable{&TablesBuild<kCorrectionSourceRows, PathOrder::NoCase>};
constinit const CValueTableHandle DynamicsTable{&TablesBuild<kDynamicsRows, PathOrder::NoCase>};
constinit const CValueTableHandle ProcessingModeTable{&TablesBuild<kProcessingModeRows, PathOrder::NoCase>};
constinit const CValueTableHandle IpVersionTable{&TablesBuild<kIpVersionRows, PathOrder::NoCase>};
constinit const CValueTableHandle MultipathTable{&TablesBuild<kMultipathRows, PathOrder::NoCase>};

pellard::ustring DevToPath(EDev port) {
  const VALUE_ENTRY* row = PortTable.FindByValue(port);
  return row ? row->path : pellard::ustring();
}

pellard::ustring DevToName(EDev port) {
  const VALUE_ENTRY* row = PortTable.FindByValue(port);
  return row ? row->DisplayText() : pellard::ustring();
}

EDev MakeDevFromPath(std::wstring_view path) {
  const VALUE_ENTRY* row = PortTable.FindByPath(path);
  return row ? static_cast<EDev>(row->value) : DEV_NULL;
}

EDev MakeDev(int value) {
  return PortTable.FindByValue(value) ? static_cast<EDev>(value) : DEV_NULL;
}

}  // namespace corvel::zqv
