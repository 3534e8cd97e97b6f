#include "sendrel/dialect/tolvanplus.h"

namespace corvel::TolvanPlus {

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
constexpr int kTolvanplusFull = CProperty::ACCESS_FULL;
constexpr int kTolvanplusRo = CProperty::ACCESS_READ_ONLY;

constexpr DialectValue kTolvanplusBaudRates[] = {{4, false, L"9600", nullptr, 2},
                                       {3, false, L"19200", nullptr, 0},
                                       {2, false, L"38400", nullptr, 0},
                                       {1, false, L"57600", nullptr, 0}};
constexpr DialectValue kGsmModes[] = {{0, false, L"Off", nullptr, 0},
                                      {1, false, L"Slave", nullptr, 0},
                                      {2, false, L"Master", nullptr, 0},
                                      {3, false, L"Direct", nullptr, 0}};

constexpr const wchar_t* kMode = L"Mode";
constexpr std::size_t kAdvanced = 15;  // the rows from "Advanced" on need firmware 1.4
constexpr DialectRow kTolvanplusRows[] = {
    {0, L"", L"General", kTolvanplusRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {2, L"brport", fh::kBaud, kTolvanplusFull, VT_UI1, 0, 0, O::Table, kTolvanplusBaudRates, false, 0, 0, false, R::PortRate},
    {1, L"rcts", L"Flow Control", kTolvanplusFull, VT_UI1, 0, 0, O::Table, fh::kFlow, false, 0, 0, false, R::PortFlow},
    {0, L"", L"Radio", kTolvanplusRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"prot", fh::kProtocol, kTolvanplusFull, VT_UI1, 0, 0, O::Table, fh::kProtocols, false, 0, 0, false, R::Value},
    {0, L"loc", L"Location", kTolvanplusFull, VT_UI1, 0, 0, O::Table, fh::kLocations, false, 0, 0, false, R::Value},
    {0, L"type", fh::kOperationMode, kTolvanplusFull, VT_UI1, 0, 0, O::Table, fh::kOperationModes, false, 0, 0, false, R::Value},
    {0, L"power", L"Power, mW", kTolvanplusFull, VT_UI1, 0, 0, O::Table, fh::kPowers, false, 0, 0, false, R::Value},
    {0, L"rlink", fh::kLinkRate, kTolvanplusFull, VT_UI2, 0, 0, O::Table, fh::kLinkRates, false, 0, 0, false, R::Value},
    {0, L"base", L"Channel", kTolvanplusFull, VT_UI1, 0, 0, O::Table, fh::kChannels, false, 0, 0, false, R::Value},
    {0, L"", L"GSM", kTolvanplusRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"gsmmode", kMode, kTolvanplusFull, VT_UI1, 0, 0, O::Table, kGsmModes, false, 0, 0, false, R::Value},
    {0, L"gsmpin", L"PIN", kTolvanplusFull, VT_BSTR, 0, 0, O::None, {}, true, 4, 4, false, R::Value},
    {0, L"gsmdial", L"Dial", kTolvanplusFull, VT_BSTR, 0, 0, O::None, {}, true, 0, 14, false, R::Value},
    {0, L"gsmsndtime", L"Send Time, s", kTolvanplusFull, VT_UI1, 0, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"", L"Advanced", kTolvanplusRo, VT_EMPTY, 0, 0, O::None, {}, false, 0, 0, false, R::Group},
    {0, L"netid", L"Net ID", kTolvanplusFull, VT_UI1, 0, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"repnetid", L"Rep Net ID", kTolvanplusFull, VT_UI1, 0, 0, O::None, {}, false, 0, 0, false, R::Value},
    {0, L"hotlock", L"Hot Lock, s", kTolvanplusFull, VT_UI1, 0, 0, O::Table, fh::kHotLock, false, 0, 0, false, R::Value},
    {0, L"savepower", L"Save Power", kTolvanplusFull, VT_UI1, 0, 0, O::Table, fh::kOffOn, false, 0, 0, false, R::Value},
};
static_assert(kTolvanplusRows[kAdvanced].role == R::Group);

constexpr std::wstring_view kTolvanplusEnds[] = {L"\r\n\nOK\r\n"};
constexpr std::wstring_view kTolvanplusReceivers[] = {L"EXT",  L"WQ2",         L"WQ4",  L"WQ-4", L"WQ4+",     L"WQ-4+",
                                            L"ARVEX", L"LumoX",      L"TERRA_STEER", L"KU41", L"HZ5", L"HRV5",
                                            L"EVENLINE", L"MX-k7", L"MX-k8", L"OBRIX"};

unsigned TolvanplusHostRate(unsigned code) {
  switch (code) {
    case 1: return 57600;
    case 3: return 19200;
    case 4: return 9600;
    default: return 38400;
  }
}

const dialect::FhModel kTolvanplusModel = {
    L"Orvanta|Tolvan+",
    L"Tolvan+",
    L"TolvanPlus",
    {L"TolvanPlus", kTolvanplusEnds, true, false, {}, {}},
    L"modem/fh/",
    kTolvanplusRows,
    0x46800,
    kTolvanplusReceivers,
    true,
    dialect::FhNumbers::Physical,
    L"set,modem/fh/deflt",
    &TolvanplusHostRate,
    kAdvanced,
    1.4,
    false,
};

}  // namespace

CTolvanPlusModem::CTolvanPlusModem() : CFhRadio(kTolvanplusModel), m_switch(*this, Parameter(kMode)) {}

}  // namespace corvel::TolvanPlus
