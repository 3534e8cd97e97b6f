#include "sendrel/dialect/ondrelrxfh.h"

namespace corvel::ONDREL_RX_FH {

namespace {

using dialect::DialectRow;
using dialect::DialectValue;
using O = dialect::DialectOptions;
using R = dialect::DialectRole;
using pellard::VT_BSTR;
using pellard::VT_EMPTY;
using pellard::VT_UI1;
using pellard::VT_UI2;
namespace fh = dialect::fh;
constexpr int kOndrelrxfhFull = CProperty::ACCESS_FULL;
constexpr int kOndrelrxfhRo = CProperty::ACCESS_READ_ONLY;

constexpr DialectValue kOndrelrxfhBaudRates[] = {
    {7, false, L"1200", nullptr, 2},  {6, false, L"2400", nullptr, 2},  {5, false, L"4800", nullptr, 2},
    {4, false, L"9600", nullptr, 2},  {8, false, L"14400", nullptr, 2}, {3, false, L"19200", nullptr, 0},
    {2, false, L"38400", nullptr, 0}, {1, false, L"57600", nullptr, 0}, {0, false, L"115200", nullptr, 0}};
constexpr DialectValue kOndrelrxfhOperationModes[] = {{0, false, L"OFF", nullptr, 0}, {1, false, L"Receiver", nullptr, 0}};

constexpr DialectRow kOndrelrxfhRows[] = {
    {0, L"", L"General", kOndrelrxfhRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {2, L"dev/rateport", fh::kBaud, kOndrelrxfhFull, VT_UI1, 0, 0, O::Table, kOndrelrxfhBaudRates, false, 0, 0, false, R::PortRate},
    {1, L"dev/defertscts", L"Flow Control", kOndrelrxfhFull, VT_UI1, 0, 0, O::Table, fh::kFlow, false, 0, 0, false, R::PortFlow},
    {0, L"", L"Radio", kOndrelrxfhRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"fh/prot", fh::kProtocol, kOndrelrxfhFull, VT_UI1, 0, 0, O::Table, fh::kProtocols, false, 0, 0, false, R::Value},
    {0, L"fh/loc", L"Location", kOndrelrxfhFull, VT_UI1, 0, 0, O::Table, fh::kLocations, false, 0, 0, false, R::Value},
    {0, L"fh/type", fh::kOperationMode, kOndrelrxfhFull, VT_UI1, 0, 0, O::Table, kOndrelrxfhOperationModes, false, 0, 0, false, R::Value},
    {0, L"fh/rlink", fh::kLinkRate, kOndrelrxfhFull, VT_UI2, 0, 0, O::Table, fh::kLinkRates, false, 0, 0, false, R::Value},
    {0, L"fh/base", L"Channel", kOndrelrxfhFull, VT_UI1, 0, 0, O::Table, fh::kChannels, false, 0, 0, false, R::Value},
    {0, L"fh/gethwver", L"H/W Version", kOndrelrxfhRo, VT_BSTR, 0, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"", L"Advanced", kOndrelrxfhRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"fh/netid", L"Net ID", kOndrelrxfhFull, VT_UI1, 0, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"fh/repnetid", L"Rep Net ID", kOndrelrxfhFull, VT_UI1, 0, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"fh/hotlock", L"Hot Lock, s", kOndrelrxfhFull, VT_UI1, 0, 0, O::Table, fh::kHotLock, false, 0, 0, false, R::Value},
    {0, L"fh/savepower", L"Save Power", kOndrelrxfhFull, VT_UI1, 0, 0, O::Table, fh::kOffOn, false, 0, 0, false, R::Value},
};

constexpr std::wstring_view kOndrelrxfhEnds[] = {L"\r\n\nOK\r\n", L"\r\nOK\r\n"};
constexpr std::wstring_view kOndrelrxfhReceivers[] = {L"EXT", L"WQ-7", L"Arvex Q7", L"Arvex Q5", L"PLX6"};

const dialect::FhModel kOndrelrxfhModel = {
    L"Orvanta|ODC_RX_FH",
    L"Ondrel Rx FH",
    L"OndrelRxFH",
    {L"Modem Ondrel ", kOndrelrxfhEnds, true, false, {}, L"FH"},
    L"modem/",
    kOndrelrxfhRows,
    0x67B40,
    kOndrelrxfhReceivers,
    false,
    dialect::FhNumbers::Codes,
    L"set,modem/fh/default",
    nullptr,
    0,
    0,
    true,
};

}  // namespace

COndrelModem::COndrelModem() : CFhRadio(kOndrelrxfhModel) {}

}  // namespace corvel::ONDREL_RX_FH
