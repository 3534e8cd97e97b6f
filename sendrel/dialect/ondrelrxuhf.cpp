#include "sendrel/dialect/ondrelrxuhf.h"

#include "sendrel/dialect/uhftables.h"

namespace corvel::ONDREL_RX_UHF {

namespace {

constexpr std::wstring_view kOndrelrxuhfEnds[] = {L"OK\r\n"};
constexpr std::wstring_view kOndrelrxuhfReceivers[] = {L"EXT", L"WQ-7", L"Arvex Q7", L"Arvex Q5", L"PLX6"};

const dialect::UhfModel kOndrelrxuhfModel = {
    L"Orvanta|ODC_RX_UHF",
    L"Ondrel Rx UHF",
    L"OndrelRxUHF",
    {L"Modem Ondrel Rx", kOndrelrxuhfEnds, true, true, L"FH", {}},
    L"modem/",
    L"uhf/",
    L"dev/rateport",
    L"dev/defertscts",
    false,
    dialect::uhf::kReceiverSatelModes,
    kOndrelrxuhfReceivers,
    20,
    false,
    {dialect::uhf::kReceiverProtocols, dialect::uhf::kModulationsA1},
    nullptr,
    true,
};

}  // namespace

COndrelRxModem::COndrelRxModem() : CUhfRadio(kOndrelrxuhfModel) {}

}  // namespace corvel::ONDREL_RX_UHF
