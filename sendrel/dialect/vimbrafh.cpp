#include "sendrel/dialect/vimbrafh.h"

namespace corvel::VIMBRA_FH {

namespace {

using dialect::DialectRow;
using dialect::DialectValue;
using O = dialect::DialectOptions;
using R = dialect::DialectRole;
using pellard::VT_EMPTY;
using pellard::VT_UI1;
using pellard::VT_UI2;
namespace fh = dialect::fh;
constexpr int kFull = CProperty::ACCESS_FULL;
constexpr int kRo = CProperty::ACCESS_READ_ONLY;

constexpr DialectValue kBaudRates[] = {{5, false, L"4800", nullptr, 2},  {4, false, L"9600", nullptr, 2},
                                       {3, false, L"19200", nullptr, 0}, {2, false, L"38400", nullptr, 0},
                                       {1, false, L"57600", nullptr, 0}, {0, false, L"115200", nullptr, 0}};

constexpr DialectRow kRows[] = {
    {0, L"", L"General", kRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {2, L"brport", fh::kBaud, kFull, VT_UI1, 0, 0, O::Table, kBaudRates, false, 0, 0, false, R::PortRate},
    {1, L"rtscts", L"Flow Control", kFull, VT_UI1, 0, 0, O::Table, fh::kFlow, false, 0, 0, false, R::PortFlow},
    {0, L"", L"Radio", kRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"prot", fh::kProtocol, kFull, VT_UI1, 0, 0, O::Table, fh::kProtocols, false, 0, 0, false, R::Value},
    {0, L"loc", L"Location", kFull, VT_UI1, 0, 0, O::Table, fh::kLocations, false, 0, 0, false, R::Value},
    {0, L"type", fh::kOperationMode, kFull, VT_UI1, 0, 0, O::Table, fh::kOperationModes, false, 0, 0, false, R::Value},
    {0, L"power", L"Power, mW", kFull, VT_UI1, 0, 0, O::Table, fh::kPowers, false, 0, 0, false, R::Value},
    {0, L"rlink", fh::kLinkRate, kFull, VT_UI2, 0, 0, O::Table, fh::kLinkRates, false, 0, 0, false, R::Value},
    {0, L"base", L"Channel", kFull, VT_UI1, 0, 0, O::Table, fh::kChannels, false, 0, 0, false, R::Value},
    {0, L"", L"Advanced", kRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"netid", L"Net ID", kFull, VT_UI1, 0, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"repnetid", L"Rep Net ID", kFull, VT_UI1, 0, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"hotlock", L"Hot Lock, s", kFull, VT_UI1, 0, 0, O::Table, fh::kHotLock, false, 0, 0, false, R::Value},
    {0, L"savepower", L"Save Power", kFull, VT_UI1, 0, 0, O::Table, fh::kOffOn, false, 0, 0, false, R::Value},
};

constexpr std::wstring_view kEnds[] = {L"\r\n\nOK\r\n", L"\r\nOK\r\n"};
constexpr std::wstring_view kReceivers[] = {L"EXT", L"WQ-7", L"Arvex Q7", L"Arvex Q5", L"PLX6"};

unsigned HostRate(unsigned code) {
  switch (code) {
    case 1: return 57600;
    case 2: return 38400;
    case 3: return 19200;
    case 4: return 9600;
    case 5: return 4800;
    default: return 115200;
  }
}

const dialect::FhModel kModel = {
    L"Orvanta|VIMBRA_FH",
    L"Vimbra FH",
    L"VimbraFH",
    {L"Modem Vimbra FH ", kEnds, true, false, {}, {}},
    L"modem/fh/",
    kRows,
    0x66A00,
    kReceivers,
    false,
    dialect::FhNumbers::Codes,
    L"set,modem/fh/default",
    &HostRate,
    0,
    0,
    false,
};

}  // namespace

CVimbraModem::CVimbraModem() : CFhRadio(kModel) {}

}  // namespace corvel::VIMBRA_FH
