/*
 * Defines the two TR4 radio models as data laid over the survey driver: constant rows and value
 * tables, and constructors that put them into the positions the base class keeps for derived
 * models. Reading and writing stay in the base, which works from those rows and gets the model's
 * protocols through the virtual GetProtocolTable. The TR4+ derives from the M3-TR4, so the
 * M3-TR4's rows are set first and its own then fill or replace them. The tables have static
 * storage, so a span over them outlives the modem objects.
 */
#include "sendrel/satel/tr4.h"

#include "pellard/winconst.h"
#include "sendrel/satel/sllist.h"

namespace corvel {

namespace {

using EASy_35W_SURV::SlRow;
using EASy_35W_SURV::SlValue;
using K = SATELLINE_3AS::SlKind;
using G = SATELLINE_3AS::SlGate;
constexpr int kTr4Full = CProperty::ACCESS_FULL;

// The top rate, 115200, does not fit in 16 bits, hence VT_UI4 in kTr4Baud. Keep the list in step
// with GetPortCapabilities, which adds 57600 and 115200 to the port's rates.
constexpr SlValue kTr4BaudRates[] = {{1200, nullptr, L"1200", nullptr, 2},    {2400, nullptr, L"2400", nullptr, 2},
                                  {4800, nullptr, L"4800", nullptr, 2},    {9600, nullptr, L"9600", nullptr, 0},
                                  {19200, nullptr, L"19200", nullptr, 0},  {38400, nullptr, L"38400", nullptr, 0},
                                  {57600, nullptr, L"57600", nullptr, 0},  {115200, nullptr, L"115200", nullptr, 0}};
constexpr SlValue kTr4Powers[] = {{100, nullptr, L"100", nullptr, 0},
                               {200, nullptr, L"200", nullptr, 0},
                               {500, nullptr, L"500", nullptr, 0},
                               {1000, nullptr, L"1000", nullptr, 0}};
constexpr SlValue kCrc[] = {{0, nullptr, L"Off", nullptr, 0},
                            {1, nullptr, L"CRC8 Partial", nullptr, 0},
                            {2, nullptr, L"CRC8 Full", nullptr, 0},
                            {3, nullptr, L"CRC16 Full", nullptr, 0}};
constexpr SlValue kPriority[] = {{1, nullptr, L"TX Priority", nullptr, 2}, {2, nullptr, L"RX Priority", nullptr, 2}};

constexpr SlRow kTr4Baud{L"Baud Rate, baud", L"SL%B", L"\r", pellard::VT_UI4, kTr4Full, 0, 0, 10, K::BaudRate,
                      kTr4BaudRates, false, 0, 0, G::Always};
// Shares its name, command and position B with kPlusPower; only the value table differs, so a
// model shows one or the other.
constexpr SlRow kTr4Power{L"Power, mW", L"SL@P", L"mW", pellard::VT_UI2, kTr4Full, 0, 0, 0, K::OutputPower,
                       kTr4Powers, false, 0, 0, G::Always};
constexpr SlRow kCrcChecking{L"CRC Checking", L"SL%E", L"\r", pellard::VT_UI1, kTr4Full, 0, 2, 0, K::Plain,
                             kCrc, false, 0, 0, G::Always};
constexpr SlRow kTxRxPriority{L"TX/RX Priority", L"SL&P", L"\r", pellard::VT_UI2, kTr4Full, 0, 2, 0, K::Plain,
                              kPriority, false, 0, 0, G::Always};

// Unlike kTr4Powers this table holds a 0, the one power left when "Operation Mode" is "RX only";
// without the entry that mode would have no power to select.
constexpr SlValue kPlusPowers[] = {{0, nullptr, L"0", nullptr, 0},     {10, nullptr, L"10", nullptr, 2},
                               {20, nullptr, L"20", nullptr, 2},   {50, nullptr, L"50", nullptr, 2},
                               {100, nullptr, L"100", nullptr, 0}, {200, nullptr, L"200", nullptr, 0},
                               {500, nullptr, L"500", nullptr, 0}, {1000, nullptr, L"1000", nullptr, 0}};
constexpr SlValue kTr4OperationModes[] = {{0, nullptr, L"RX/TX", nullptr, 0}, {1, nullptr, L"RX only", nullptr, 0}};
// The order here is the order offered, not that of the codes: a radio that enables 3 and 0 shows
// "Satel 3AS" (second entry) before "TrimTalk (P)" (sixteenth).
constexpr SlValue kTr4Protocols[] = {
    {6, nullptr, L"Satel 2ASxE", nullptr, 2},
    {0, nullptr, L"Satel 3AS", nullptr, 0},
    {20, nullptr, L"Satel 8FSK, FEC OFF", nullptr, 0},
    {21, nullptr, L"Satel 8FSK, FEC ON", nullptr, 0},
    {22, nullptr, L"Satel 16FSK, FEC ON", nullptr, 0},
    {1, nullptr, L"PDL 4FSK, FEC ON, Scrambling ON", nullptr, 0},
    {23, nullptr, L"PDL 4FSK, FEC OFF, Scrambling ON", nullptr, 0},
    {26, nullptr, L"PDL 4FSK, FEC OFF, Scrambling OFF", nullptr, 0},
    {28, nullptr, L"PDL 4FSK, FEC ON, Scrambling OFF", nullptr, 0},
    {2, nullptr, L"PDL GMSK, FEC ON, Scrambling ON", nullptr, 0},
    {24, nullptr, L"PDL GMSK, FEC OFF, Scrambling ON", nullptr, 0},
    {27, nullptr, L"PDL GMSK, FEC OFF, Scrambling OFF", nullptr, 0},
    {29, nullptr, L"PDL GMSK, FEC ON, Scrambling OFF", nullptr, 0},
    {5, nullptr, L"PacCrest FST, FEC ON, Scrambling ON", nullptr, 0},
    {25, nullptr, L"PacCrest FST, FEC OFF, Scrambling ON", nullptr, 0},
    {3, nullptr, L"TrimTalk (P)", nullptr, 0},
    {4, nullptr, L"TrimTalk (T)", nullptr, 0},
    {8, nullptr, L"SOUTH", nullptr, 0},
    {14, nullptr, L"RTCM SC135", nullptr, 0},
};
// Stops the build when an entry is lost or added unnoticed; a new protocol needs this number
// raised too.
static_assert(std::size(kTr4Protocols) == 19);

constexpr SlRow kOperationMode{L"Operation Mode", L"SL%N", L"\r", pellard::VT_UI1, kTr4Full, 0, 0, 0, K::Plain,
                               kTr4OperationModes, false, 0, 0, G::Always};
constexpr SlRow kPlusPower{L"Power, mW", L"SL@P", L"mW", pellard::VT_UI2, kTr4Full, 0, 0, 0, K::OutputPower,
                       kPlusPowers, false, 0, 0, G::Always};

}  // namespace

}  // namespace corvel

namespace corvel::SATELLINE_M3_TR4 {

// Passing true shows "Call Sign" whatever the firmware version. Position A stays as the base left
// it, so this model has no "Operation Mode". Clone() runs this constructor as well, so a clone
// gets the same rows.
CSATELLINE_M3_TR4::CSATELLINE_M3_TR4() : CEASy35SURVModem(true) {
  SetRow(Slot::BaudRate, kTr4Baud);
  SetRow(Slot::B, kTr4Power);
  SetRow(Slot::C, kCrcChecking);
  SetRow(Slot::D, kTxRxPriority);
}

void CSATELLINE_M3_TR4::GetPortCapabilities(PORT_CAPABILITIES& c) const {
  CEASy35SURVModem::GetPortCapabilities(c);
  // Adds to the base's rates with OR, so those stay in the mask.
  c.baudRates |= pellard::BAUD_57600 | pellard::BAUD_115200;
}

CModem::MODEMINFO* CSATELLINE_M3_TR4::FillModemInfo(void* storage) const {
  return FillSurveyInfo(storage, L"Satel|SATELLINE_M3-TR4", L"Satel", L"SATELLINE-M3-TR4", "SL%D?", kTr4Escape, kTr4Exit);
}

void CSATELLINE_M3_TR4::SetIdentification(const pellard::ustring& answer) {
  // Trims a copy, so the caller's answer stays as it came. The TR4+ inherits this method.
  pellard::ustring text = answer;
  SetIdentificationText(text.trim());
}

bool CSATELLINE_M3_TR4::IsSupportedBy(const wchar_t* receiverModel, bool) const {
  // Only the host's name decides; the second argument is ignored. The TR4+ uses the same list.
  static constexpr std::wstring_view kTr4Hosts[] = {L"EXT", L"Arvex Q5", L"PLX6"};
  return SATELLINE_3AS::NamesOneOf(receiverModel, kTr4Hosts);
}

}  // namespace corvel::SATELLINE_M3_TR4

namespace corvel::SATEL_TR4PLUS {

// Baud rate, "CRC Checking" and "TX/RX Priority" are already in place from the base constructor;
// position B is overwritten with the table that includes 0.
CSatelTR4Plus::CSatelTR4Plus() {
  SetRow(Slot::A, kOperationMode);
  SetRow(Slot::B, kPlusPower);
}

CModem::MODEMINFO* CSatelTR4Plus::FillModemInfo(void* storage) const {
  return FillSurveyInfo(storage, L"Satel|SATEL_TR4+", L"Satel", L"SATEL-TR4+", "SL%D?", kTr4Escape, kTr4Exit);
}

std::span<const EASy_35W_SURV::SlValue> CSatelTR4Plus::GetProtocolTable() const { return kTr4Protocols; }

}  // namespace corvel::SATEL_TR4PLUS
