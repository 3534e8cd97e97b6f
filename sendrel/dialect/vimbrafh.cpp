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
constexpr int kVimbrafhFull = CProperty::ACCESS_FULL;
constexpr int kVimbrafhRo = CProperty::ACCESS_READ_ONLY;

constexpr DialectValue kVimbrafhBaudRates[] = {{5, false, L"4800", nullptr, 2},  {4, false, L"9600", nullptr, 2},
                                       {3, false, L"19200", nullptr, 0}, {2, false, L"38400", nullptr, 0},
                                       {1, false, L"57600", nullptr, 0}, {0, false, L"115200", nullptr, 0}};

constexpr DialectRow kVimbrafhRows[] = {
    {0, L"", L"General", kVimbrafhRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {2, L"brport", fh::kBaud, kVimbrafhFull, VT_UI1, 0, 0, O::Table, kVimbrafhBaudRates, false, 0, 0, false, R::PortRate},
    {1, L"rtscts", L"Flow Control", kVimbrafhFull, VT_UI1, 0, 0, O::Table, fh::kFlow, false, 0, 0, false, R::PortFlow},
    {0, L"", L"Radio", kVimbrafhRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"prot", fh::kProtocol, kVimbrafhFull, VT_UI1, 0, 0, O::Table, fh::kProtocols, false, 0, 0, false, R::Value},
    {0, L"loc", L"Location", kVimbrafhFull, VT_UI1, 0, 0, O::Table, fh::kLocations, false, 0, 0, false, R::Value},
    {0, L"type", fh::kOperationMode, kVimbrafhFull, VT_UI1, 0, 0, O::Table, fh::kOperationModes, false, 0, 0, false, R::Value},
    {0, L"power", L"Power, mW", kVimbrafhFull, VT_UI1, 0, 0, O::Table, fh::kPowers, false, 0, 0, false, R::Value},
    {0, L"rlink", fh::kLinkRate, kVimbrafhFull, VT_UI2, 0, 0, O::Table, fh::kLinkRates, false, 0, 0, false, R::Value},
    {0, L"base", L"Channel", kVimbrafhFull, VT_UI1, 0, 0, O::Table, fh::kChannels, false, 0, 0, false, R::Value},
    {0, L"", L"Advanced", kVimbrafhRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"netid", L"Net ID", kVimbrafhFull, VT_UI1, 0, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"repnetid", L"Rep Net ID", kVimbrafhFull, VT_UI1, 0, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"hotlock", L"Hot Lock, s", kVimbrafhFull, VT_UI1, 0, 0, O::Table, fh::kHotLock, false, 0, 0, false, R::Value},
    {0, L"savepower", L"Save Power", kVimbrafhFull, VT_UI1, 0, 0, O::Table, fh::kOffOn, false, 0, 0, false, R::Value},
};

constexpr std::wstring_view kVimbrafhEnds[] = {L"\r\n\nOK\r\n", L"\r\nOK\r\n"};
constexpr std::wstring_view kVimbrafhReceivers[] = {L"EXT", L"WQ-7", L"Arvex Q7", L"Arvex Q5", L"PLX6"};

unsigned VimbrafhHostRate(unsigned code) {
  switch (code) {
    case 1: return 57600;
    case 2: return 38400;
    case 3: return 19200;
    case 4: return 9600;
    case 5: return 4800;
    default: return 115200;
  }
}

const dialect::FhModel kVimbrafhModel = {
    L"Orvanta|VIMBRA_FH",
    L"Vimbra FH",
    L"VimbraFH",
    {L"Modem Vimbra FH ", kVimbrafhEnds, true, false, {}, {}},
    L"modem/fh/",
    kVimbrafhRows,
    0x66A00,
    kVimbrafhReceivers,
    false,
    dialect::FhNumbers::Codes,
    L"set,modem/fh/default",
    &VimbrafhHostRate,
    0,
    0,
    false,
};

}  // namespace

CVimbraModem::CVimbraModem() : CFhRadio(kVimbrafhModel) {}

}  // namespace corvel::VIMBRA_FH
