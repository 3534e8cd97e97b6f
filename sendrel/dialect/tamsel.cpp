#include "sendrel/dialect/tamsel.h"

#include "sendrel/dialect/uhftables.h"

namespace corvel::TAMSEL {

namespace {

constexpr std::wstring_view kTamselEnds[] = {L"OK\r\n"};
constexpr std::wstring_view kTamselReceivers[] = {L"EXT"};

const dialect::UhfModel kTamselModel = {
    L"Orvanta|Tamsel",
    L"Tamsel",
    L"Tamsel",
    {L"Modem Tamsel ", kTamselEnds, true, true, {}, {}},
    L"modem/uhf/",
    L"",
    L"brport",
    L"rtscts",
    true,
    dialect::uhf::kSatelModes,
    kTamselReceivers,
    20,
    true,
    {dialect::uhf::kProtocolsA, dialect::uhf::kModulationsA1},
    nullptr,
    false,
};

}  // namespace

CTamselModem::CTamselModem() : CUhfRadio(kTamselModel) {}

}  // namespace corvel::TAMSEL
