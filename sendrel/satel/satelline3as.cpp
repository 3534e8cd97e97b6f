#include "sendrel/satel/satelline3as.h"

#include "pellard/exception.h"
#include "pellard/wait.h"
#include "pellard/winconst.h"
#include "rcvlib/props/dependency.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/satel/slcommands.h"
#include "sendrel/satel/sllist.h"
#include "sendrel/satel/slprotocol.h"

namespace corvel::SATELLINE_3AS {

namespace {

// Writes the routing command and waits for "OK" or "ERROR"; the text matched (empty on silence).
pellard::ustring Route(CModem& modem, std::wstring_view command) {
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  stream.Write(command);
  pellard::ustring reply;
  pellard::ustring matched;
  if (stream.ReadUntilAny(reply, matched, {L"OK", L"ERROR"}, CSATELLINE_3AS::kRouteMs, false) < 0) return {};
  return matched;
}

using pellard::VT_BSTR;
using pellard::VT_EMPTY;
using pellard::VT_I1;
using pellard::VT_I2;
using pellard::VT_R4;
using pellard::VT_UI1;
using pellard::VT_UI2;
using pellard::VT_UI4;
constexpr int kSatelline3asFull = CProperty::ACCESS_FULL;
constexpr int kSatelline3asRo = CProperty::ACCESS_READ_ONLY;

constexpr SlValue kSatelline3asBaudRates[] = {{1200, nullptr, L"1200", nullptr, 2},   {2400, nullptr, L"2400", nullptr, 2},
                                  {4800, nullptr, L"4800", nullptr, 2},   {9600, nullptr, L"9600", nullptr, 2},
                                  {19200, nullptr, L"19200", nullptr, 0}, {38400, nullptr, L"38400", nullptr, 0}};
constexpr SlValue kSatelline3asPowers[] = {{10, nullptr, L"10", nullptr, 2},    {20, nullptr, L"20", nullptr, 2},
                               {50, nullptr, L"50", nullptr, 2},    {100, nullptr, L"100", nullptr, 0},
                               {200, nullptr, L"200", nullptr, 0},  {500, nullptr, L"500", nullptr, 0},
                               {1000, nullptr, L"1000", nullptr, 0}};
constexpr SlValue kSatelline3asRepeater[] = {{0, L"O", L"Off", nullptr, 0}, {0, L"R", L"On", nullptr, 0}};

using K = SlKind;
using G = SlGate;
constexpr SlRow kSatelline3asOwnRows[] = {
    {L"Baud Rate, baud", L"SL%B", L"\r", VT_UI4, kSatelline3asFull, 0, 0, 10, K::BaudRate, kSatelline3asBaudRates, false, 0, 0, G::Always},
    {L"Radio", L"", L"", VT_EMPTY, kSatelline3asRo, 0, 0, 0, K::Group, {}, false, 0, 0, G::Always},
    {L"Frequency, MHz", L"SL&F", L"MHz", VT_R4, kSatelline3asFull, 0, 0, 0, K::Channels, {}, false, 0, 0, G::Always},
    {L"Protocol", L"SL@S", L"\r", VT_UI1, kSatelline3asFull, 0, 0, 0, K::Protocols, kSlProtocols, false, 0, 0, G::Above338},
    {L"Spacing, kHz", L"SL&W", L"\r", VT_UI2, kSatelline3asRo, 0, 0, 0, K::Prefix, kSlSpacings, false, 0, 0, G::Above338},
    {L"Satel FEC", L"SL%F", L"\r", VT_UI1, kSatelline3asFull, 0, 0, 0, K::Plain, kSlFec, false, 0, 0, G::Above338},
};
constexpr SlRow kSatelline3asPowerRows[] = {
    {L"Power, mW", L"SL@P", L"mW", VT_UI2, kSatelline3asFull, 0, 0, 0, K::Plain, kSatelline3asPowers, false, 0, 0, G::Always},
    {L"Repeater", L"SL@M", L"\r", VT_BSTR, kSatelline3asFull, 0, 0, 0, K::Plain, kSatelline3asRepeater, false, 0, 0, G::Always},
};
constexpr SlRow kSatelline3asNetIdRows[] = {
    {L"Net ID, hex", L"SL!I", L"\r", VT_UI2, kSatelline3asFull, 1, 0, 0, K::Plain, {}, false, 0, 0, G::Always},
};
constexpr auto kSatelline3asRows = JoinRows(kSlIdentityRows, kSatelline3asOwnRows, sl_rows::kCallSignAndThreshold, kSatelline3asPowerRows,
                                   sl_rows::kAddresses, kSatelline3asNetIdRows, sl_rows::kFcsTimes);

}  // namespace

CSATELLINE_3AS::CSATELLINE_3AS() : CModem(TYPE_RADIO) {
  AddEscapeFunction(std::make_shared<CAddChannel>());
  AddEscapeFunction(std::make_shared<CDeleteAllChannels>());
  AddEscapeFunction(std::make_shared<CFactoryReset>());
}

std::span<const SlRow> CSATELLINE_3AS::Rows() const { return kSatelline3asRows; }

void CSATELLINE_3AS::RequireCommandMode(const char* function) { SATELLINE_3AS::RequireCommandMode(*this, function); }

SlLists CSATELLINE_3AS::ReadLists(CModemStream& stream) {
  SlLists lists;
  lists.channels = ReadChannels(stream);
  RequireHeard(*this, stream);
  ReadVersion(stream, lists.version);
  lists.protocols = ReadProtocols(stream);
  return lists;
}

void CSATELLINE_3AS::BuildList(CModemStream& stream) { m_list.Build(*this, Rows(), ReadLists(stream)); }

std::shared_ptr<IPropertySet> CSATELLINE_3AS::ReadParameters() {
  pellard::CLocker lock(GetOperationLock());
  RequireCommandMode(__func__);
  BeginOperation();
  {
    CModemStream stream(GetPort(), &GetCancelEvent());
    BuildList(stream);
  }
  return CModem::ReadParameters();
}

void CSATELLINE_3AS::WriteParameters(const std::shared_ptr<IPropertySet>& parameters) {
  WriteAndSave(*this, parameters, m_list.Baud());
}

bool CSATELLINE_3AS::SwitchToPrimary() {
  pellard::CLocker lock(GetOperationLock());
  const int state = GetState();
  if (state == STATE_COMMAND) return true;
  if (state != STATE_SECONDARY) return false;
  if (!IsAnswer(Route(*this, L"+++SL@G=0"), L"OK")) return false;
  SetState(STATE_COMMAND);
  return true;
}

bool CSATELLINE_3AS::SwitchToSecondary() {
  pellard::CLocker lock(GetOperationLock());
  const int state = GetState();
  if (state == STATE_SECONDARY) return true;
  if (state != STATE_COMMAND) return false;
  // The radio's "OK" may already go to the module: only "ERROR" is a refusal.
  if (IsAnswer(Route(*this, L"SL@G=1"), L"ERROR")) return false;
  SetState(STATE_SECONDARY);
  return true;
}

void CSATELLINE_3AS::GetPortCapabilities(PORT_CAPABILITIES& c) const {
  SlPortCapabilities(c, pellard::BAUD_1200 | pellard::BAUD_2400 | pellard::BAUD_4800 | pellard::BAUD_9600 |
                            pellard::BAUD_19200 | pellard::BAUD_38400);
}

CModem::MODEMINFO* CSATELLINE_3AS::FillSlInfo(void* storage, const wchar_t* id, const wchar_t* model) {
  return SlModemInfo(storage, id, model);
}

CModem::MODEMINFO* CSATELLINE_3AS::FillModemInfo(void* storage) const {
  return FillSlInfo(storage, L"Satel|SATELLINE-3AS", L"SATELLINE-3AS");
}

int CSATELLINE_3AS::CheckIdentification(const std::string& answer) const {
  return IdentifiedBy(answer, IdentityMark());
}

std::shared_ptr<IPropertySet> CSATELLINE_3AS::CreateIdentityProperties(const std::string& answer) const {
  if (CheckIdentification(answer) != 0) return nullptr;
  return IdentitySet(*this);
}

void CSATELLINE_3AS::SetIdentification(const pellard::ustring& answer) { SetIdentificationText(answer); }

std::span<const std::wstring_view> CSATELLINE_3AS::Hosts() const { return kHosts; }

bool CSATELLINE_3AS::IsSupportedBy(const wchar_t* receiverModel, bool any) const {
  return any || NamesOneOf(receiverModel, Hosts());
}

}  // namespace corvel::SATELLINE_3AS
