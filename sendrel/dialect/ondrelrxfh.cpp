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
constexpr int kFull = CProperty::ACCESS_FULL;
constexpr int kRo = CProperty::ACCESS_READ_ONLY;

constexpr DialectValue kBaudRates[] = {
    {7, false, L"1200", nullptr, 2},  {6, false, L"2400", nullptr, 2},  {5, false, L"4800", nullptr, 2},
    {4, false, L"9600", nullptr, 2},  {8, false, L"14400", nullptr, 2}, {3, false, L"19200", nullptr, 0},
    {2, false, L"38400", nullptr, 0}, {1, false, L"57600", nullptr, 0}, {0, false, L"115200", nullptr, 0}};
constexpr DialectValue kOperationModes[] = {{0, false, L"OFF", nullptr, 0}, {1, false, L"Receiver", nullptr, 0}};

constexpr DialectRow kRows[] = {
    {0, L"", L"General", kRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {2, L"dev/rateport", fh::kBaud, kFull, VT_UI1, 0, 0, O::Table, kBaudRates, false, 0, 0, false, R::PortRate},
    {1, L"dev/defertscts", L"Flow Control", kFull, VT_UI1, 0, 0, O::Table, fh::kFlow, false, 0, 0, false, R::PortFlow},
    {0, L"", L"Radio", kRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"fh/prot", fh::kProtocol, kFull, VT_UI1, 0, 0, O::Table, fh::kProtocols, false, 0, 0, false, R::Value},
    {0, L"fh/loc", L"Location", kFull, VT_UI1, 0, 0, O::Table, fh::kLocations, false, 0, 0, false, R::Value},
    {0, L"fh/type", fh::kOperationMode, kFull, VT_UI1, 0, 0, O::Table, kOperationModes, false, 0, 0, false, R::Value},
    {0, L"fh/rlink", fh::kLinkRate, kFull, VT_UI2, 0, 0, O::Table, fh::kLinkRates, false, 0, 0, false, R::Value},
    {0, L"fh/base", L"Channel", kFull, VT_UI1, 0, 0, O::Table, fh::kChannels, false, 0, 0, false, R::Value},
    {0, L"fh/gethwver", L"H/W Version", kRo, VT_BSTR, 0, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"", L"Advanced", kRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"fh/netid", L"Net ID", kFull, VT_UI1, 0, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"fh/repnetid", L"Rep Net ID", kFull, VT_UI1, 0, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"fh/hotlock", L"Hot Lock, s", kFull, VT_UI1, 0, 0, O::Table, fh::kHotLock, false, 0, 0, false, R::Value},
    {0, L"fh/savepower", L"Save Power", kFull, VT_UI1, 0, 0, O::Table, fh::kOffOn, false, 0, 0, false, R::Value},
};

constexpr std::wstring_view kEnds[] = {L"\r\n\nOK\r\n", L"\r\nOK\r\n"};
constexpr std::wstring_view kReceivers[] = {L"EXT", L"WQ-7", L"Arvex Q7", L"Arvex Q5", L"PLX6"};

const dialect::FhModel kModel = {
    L"Orvanta|ODC_RX_FH",
    L"Ondrel Rx FH",
    L"OndrelRxFH",
    {L"Modem Ondrel ", kEnds, true, false, {}, L"FH"},
    L"modem/",
    kRows,
    0x67B40,
    kReceivers,
    false,
    dialect::FhNumbers::Codes,
    L"set,modem/fh/default",
    nullptr,
    0,
    0,
    true,
};

}  // namespace

COndrelModem::COndrelModem() : CFhRadio(kModel) {}

}  // namespace corvel::ONDREL_RX_FH
