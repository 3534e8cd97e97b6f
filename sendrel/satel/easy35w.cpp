#include "sendrel/satel/easy35w.h"

#include "sendrel/satel/sllist.h"

namespace corvel::EASy_35W {

namespace {

using namespace SATELLINE_3AS;
using pellard::VT_BSTR;
using pellard::VT_EMPTY;
using pellard::VT_I1;
using pellard::VT_I2;
using pellard::VT_R4;
using pellard::VT_UI1;
using pellard::VT_UI2;
using pellard::VT_UI4;
constexpr int kEasy35wFull = CProperty::ACCESS_FULL;
constexpr int kEasy35wRo = CProperty::ACCESS_READ_ONLY;

constexpr SlValue kEasy35wBaudRates[] = {{1200, nullptr, L"1200", nullptr, 2},   {2400, nullptr, L"2400", nullptr, 2},
                                  {4800, nullptr, L"4800", nullptr, 2},   {9600, nullptr, L"9600", nullptr, 0},
                                  {19200, nullptr, L"19200", nullptr, 0}, {38400, nullptr, L"38400", nullptr, 0}};
// The value in mW, shown in W.
constexpr SlValue kEasy35wPowers[] = {{10000, nullptr, L"10", nullptr, 0},
                               {20000, nullptr, L"20", nullptr, 0},
                               {25000, nullptr, L"25", nullptr, 0},
                               {35000, nullptr, L"35", nullptr, 0}};
constexpr SlValue kEasy35wRepeater[] = {{0, L"O", L"No", nullptr, 0}, {0, L"R", L"Yes", nullptr, 0}};

using K = SlKind;
using G = SlGate;
constexpr SlRow kEasy35wOwnRows[] = {
    {L"Baud Rate, baud", L"SL%B", L"\r", VT_UI4, kEasy35wFull, 0, 0, 10, K::BaudRate, kEasy35wBaudRates, false, 0, 0, G::Always},
    {L"Radio", L"", L"", VT_EMPTY, kEasy35wRo, 0, 0, 0, K::Group, {}, false, 0, 0, G::Always},
    {L"RX Frequency, MHz", L"SL&FR", L"MHz", VT_R4, kEasy35wFull, 0, 0, 0, K::Channels, {}, false, 0, 0, G::Always},
    {L"TX Frequency, MHz", L"SL&FT", L"MHz", VT_R4, kEasy35wFull, 0, 0, 0, K::Channels, {}, false, 0, 0, G::Always},
    {L"Protocol", L"SL@S", L"\r", VT_UI1, kEasy35wFull, 0, 0, 0, K::Protocols, kSlProtocols, false, 0, 0, G::Always},
    // Read-only: a change would be dropped, since the radio's form of the setting is not known.
    {L"Spacing, kHz", L"SL&W", L"\r", VT_UI2, kEasy35wRo, 0, 0, 0, K::Prefix, kSlSpacings, false, 0, 0, G::Always},
    {L"Satel FEC", L"SL%F", L"\r", VT_UI1, kEasy35wFull, 0, 0, 0, K::Plain, kSlFec, false, 0, 0, G::Always},
};
constexpr SlRow kEasy35wPowerRows[] = {
    {L"Power, W", L"SL@P", L"mW", VT_UI2, kEasy35wFull, 0, 0, 0, K::Plain, kEasy35wPowers, false, 0, 0, G::Always},
    {L"Repeater", L"SL@M", L"\r", VT_BSTR, kEasy35wFull, 0, 0, 0, K::Plain, kEasy35wRepeater, false, 0, 0, G::Always},
};
constexpr SlRow kEasy35wNetIdRows[] = {
    {L"Net ID", L"SL!I", L"\r", VT_BSTR, kEasy35wFull, 0, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
};
constexpr auto kEasy35wRows = JoinRows(kSlIdentityRows, kEasy35wOwnRows, sl_rows::kCallSignAndThreshold, kEasy35wPowerRows,
                                   sl_rows::kAddresses, kEasy35wNetIdRows, sl_rows::kFcsTimes);

}  // namespace

CModem::MODEMINFO* CEASy35Modem::FillModemInfo(void* storage) const {
  MODEMINFO* info = FillSlInfo(storage, L"Satel|EASy-35W", L"EASy Pro 35");
  info->identifyCommand = "SL%V?";
  info->escapeSequence = kEasyEscape;
  info->guardTimeAfter = 1000;
  return info;
}

void CEASy35Modem::SetIdentification(const pellard::ustring&) { SetIdentificationText(L"EASy-35W"); }

std::span<const SlRow> CEASy35Modem::Rows() const { return kEasy35wRows; }

SlLists CEASy35Modem::ReadLists(CModemStream& stream) {
  SlLists lists;
  ReadVersion(stream, lists.version);
  RequireHeard(*this, stream);
  lists.channels = ReadChannels(stream);
  lists.protocols = ReadProtocols(stream);
  return lists;
}

// The SATELLINE-3AS's hosts but the last ("EVENLINE").
std::span<const std::wstring_view> CEASy35Modem::Hosts() const {
  return std::span<const std::wstring_view>(kHosts).first(std::size(kHosts) - 1);
}

}  // namespace corvel::EASy_35W
