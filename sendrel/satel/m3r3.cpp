#include "sendrel/satel/m3r3.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "pellard/winconst.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/satel/slcommands.h"
#include "sendrel/satel/slprotocol.h"

namespace corvel::SATELLINE_M3_R3 {

namespace {

using namespace SATELLINE_3AS;
using pellard::VT_BSTR;
using pellard::VT_EMPTY;
using pellard::VT_R4;
using pellard::VT_UI1;
using pellard::VT_UI2;
using pellard::VT_UI4;
constexpr int kM3r3Full = CProperty::ACCESS_FULL;
constexpr int kM3r3Ro = CProperty::ACCESS_READ_ONLY;

constexpr SlValue kM3r3BaudRates[] = {{1200, nullptr, L"1200", nullptr, 2},    {2400, nullptr, L"2400", nullptr, 2},
                                  {4800, nullptr, L"4800", nullptr, 2},    {9600, nullptr, L"9600", nullptr, 0},
                                  {19200, nullptr, L"19200", nullptr, 0},  {38400, nullptr, L"38400", nullptr, 0},
                                  {57600, nullptr, L"57600", nullptr, 0},  {115200, nullptr, L"115200", nullptr, 0}};
// Read as the description ("12.5 kHz") or the value ("1250"), written as the value.
constexpr SlValue kM3r3Spacings[] = {{1250, nullptr, L"12.5", L"12.5 kHz", 0}, {2500, nullptr, L"25.0", L"25.0 kHz", 0}};

using K = SlKind;
using G = SlGate;
constexpr SlRow kM3r3OwnRows[] = {
    {L"Baud Rate, baud", L"SL%B", L"\r", VT_UI4, kM3r3Full, 0, 0, 10, K::BaudRate, kM3r3BaudRates, false, 0, 0, G::Always},
    {L"Radio", L"", L"", VT_EMPTY, kM3r3Ro, 0, 0, 0, K::Group, {}, false, 0, 0, G::Always},
    {L"Frequency, MHz", L"SL&F", L"MHz", VT_R4, kM3r3Full, 0, 0, 1, K::Range, {}, false, 0, 0, G::Always},
    {L"Protocol", L"SL@S", L"\r", VT_UI1, kM3r3Full, 0, 0, 0, K::Protocols, kSlProtocols, false, 0, 0, G::Always},
    {L"Spacing, kHz", L"SL&W", L"\r", VT_UI2, kM3r3Full, 0, 0, 0, K::Plain, kM3r3Spacings, false, 0, 0, G::Always},
    {L"Satel FEC", L"SL%F", L"\r", VT_UI1, kM3r3Full, 0, 0, 0, K::Plain, kSlFec, false, 0, 0, G::Always},
    {L"Addresses", L"SL#A", L"\r", VT_BSTR, kM3r3Full, 0, 3, 0, K::Addresses, {}, false, 0, 0, G::Always},
    {L"RX Addressing", L"SL#W", L"\r", VT_UI1, kM3r3Full, 0, 0, 0, K::Plain, kSlAddressing, false, 0, 0, G::Always},
    {L"RX1 Address, hex", L"", L"", VT_UI2, kM3r3Full, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"RX2 Address, hex", L"", L"", VT_UI2, kM3r3Full, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
    {L"TX1 Address, hex", L"", L"", VT_UI2, kM3r3Full, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Unlisted},
    {L"TX2 Address, hex", L"", L"", VT_UI2, kM3r3Full, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Unlisted},
};
constexpr auto kM3r3Rows = JoinRows(kSlIdentityRows, kM3r3OwnRows);

// The number the answer begins with; 0 for silence or a text that is no finite number.
float Limit(CModemStream& stream, const wchar_t* query) {
  const pellard::ustring answer = Query(stream, query, L"\r");
  const float mhz = std::wcstof(answer.c_str(), nullptr);
  return std::isfinite(mhz) ? mhz : 0.0f;
}

}  // namespace

void CChannels::ReadFromModem(CModemStream& stream) {
  const float low1 = Limit(stream, L"SL!D?");
  const float high1 = Limit(stream, L"SL!U?");
  const float low2 = Limit(stream, L"SL!W?");
  const float high2 = Limit(stream, L"SL!Y?");
  m_minimum = std::min(low1, low2);
  m_maximum = std::max(high1, high2);
}

CSATELLINE_M3_R3::CSATELLINE_M3_R3() : CModem(TYPE_RADIO) { AddEscapeFunction(std::make_shared<CFactoryReset>()); }

std::shared_ptr<IPropertySet> CSATELLINE_M3_R3::ReadParameters() {
  pellard::CLocker lock(GetOperationLock());
  RequireCommandMode(*this, __func__);
  BeginOperation();
  {
    CModemStream stream(GetPort(), &GetCancelEvent());
    CChannels range;
    range.ReadFromModem(stream);
    RequireHeard(*this, stream);
    SlLists lists;
    lists.lowMHz = range.GetMinimum();
    lists.highMHz = range.GetMaximum();
    lists.protocols = ReadProtocols(stream);
    m_list.Build(*this, kM3r3Rows, lists);
  }
  return CModem::ReadParameters();
}

void CSATELLINE_M3_R3::WriteParameters(const std::shared_ptr<IPropertySet>& parameters) {
  WriteAndSave(*this, parameters, m_list.Baud());
}

void CSATELLINE_M3_R3::GetPortCapabilities(PORT_CAPABILITIES& c) const {
  SlPortCapabilities(c, pellard::BAUD_1200 | pellard::BAUD_2400 | pellard::BAUD_4800 | pellard::BAUD_9600 |
                            pellard::BAUD_19200 | pellard::BAUD_38400 | pellard::BAUD_57600 | pellard::BAUD_115200);
}

CModem::MODEMINFO* CSATELLINE_M3_R3::FillModemInfo(void* storage) const {
  MODEMINFO* info = SlModemInfo(storage, L"Satel|SATELLINE_M3-R3", L"SATELLINE M3-R3");
  // Each TAB is a pause of 100 ms.
  info->escapeSequence = "+\t+\t+";
  info->exitCommand = "-\t-\t-\t";
  info->guardTimeAfter = 1000;
  return info;
}

int CSATELLINE_M3_R3::CheckIdentification(const std::string& answer) const { return IdentifiedBy(answer, L"M3-R3"); }

std::shared_ptr<IPropertySet> CSATELLINE_M3_R3::CreateIdentityProperties(const std::string& answer) const {
  if (CheckIdentification(answer) != 0) return nullptr;
  return IdentitySet(*this);
}

void CSATELLINE_M3_R3::SetIdentification(const pellard::ustring& answer) { SetIdentificationText(answer); }

bool CSATELLINE_M3_R3::IsSupportedBy(const wchar_t* receiverModel, bool) const {
  static constexpr std::wstring_view kHosts[] = {L"EXT", L"ARVEX_Q4", L"PLS3"};
  return NamesOneOf(receiverModel, kHosts);
}

}  // namespace corvel::SATELLINE_M3_R3
