#include "sendrel/dialect/tamsel.h"

#include "sendrel/dialect/uhftables.h"

namespace corvel::TAMSEL {

namespace {

constexpr std::wstring_view kEnds[] = {L"OK\r\n"};
constexpr std::wstring_view kReceivers[] = {L"EXT"};

const dialect::UhfModel kModel = {
    L"Orvanta|Tamsel",
    L"Tamsel",
    L"Tamsel",
    {L"Modem Tamsel ", kEnds, true, true, {}, {}},
    L"modem/uhf/",
    L"",
    L"brport",
    L"rtscts",
    true,
    dialect::uhf::kSatelModes,
    kReceivers,
    20,
    true,
    {dialect::uhf::kProtocolsA, dialect::uhf::kModulationsA1},
    nullptr,
};

}  // namespace

CTamselModem::CTamselModem() : CUhfRadio(kModel) {}

}  // namespace corvel::TAMSEL
