#include "sendrel/satel/satelline3as.h"

#include "pellard/winconst.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/modem/modemstream.h"
#include "sendrel/satel/slprotocol.h"

namespace corvel::SATELLINE_3AS {

namespace {

std::shared_ptr<CProperty> Text(const wchar_t* id, const pellard::ustring& value) {
  return std::make_shared<CProperty>(id, CProperty::ACCESS_READ_ONLY, pellard::VT_BSTR, 0, 0, pellard::Variant(value));
}

// Writes the routing command and waits for "OK" or "ERROR"; the text matched (empty on silence).
pellard::ustring Route(CModem& modem, std::wstring_view command) {
  CModemStream stream(modem.GetPort(), &modem.GetCancelEvent());
  stream.Write(command);
  pellard::ustring reply;
  pellard::ustring matched;
  if (stream.ReadUntilAny(reply, matched, {L"OK", L"ERROR"}, CSATELLINE_3AS::kRouteMs, false) < 0) return {};
  return matched;
}

}  // namespace

CSATELLINE_3AS::CSATELLINE_3AS() : CModem(TYPE_RADIO) {}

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
  c.first = 2;
  c.baudRates = pellard::BAUD_1200 | pellard::BAUD_2400 | pellard::BAUD_4800 | pellard::BAUD_9600 |
                pellard::BAUD_19200 | pellard::BAUD_38400;
  c.dataBits = pellard::DATABITS_8;
  c.stopParity = pellard::STOPBITS_10 | pellard::PARITY_NONE;
  c.rtsCts = 0;
}

CModem::MODEMINFO* CSATELLINE_3AS::FillSlInfo(void* storage, const wchar_t* id, const wchar_t* model) {
  auto* info = new (storage) MODEMINFO();
  info->id = id;
  info->manufacturer = L"Satel";
  info->model = model;
  info->identifyCommand = "SL%D?";
  info->escapeSequence = "SL+++{OK,ERROR;*,;;1000}SL@G=0{;OK,ERROR;;7000}";
  info->exitCommand = "SL++O";
  info->guardTimeBefore = 1000;
  info->guardTimeAfter = 0;
  info->sameRateSecondary = false;
  return info;
}

CModem::MODEMINFO* CSATELLINE_3AS::FillModemInfo(void* storage) const {
  return FillSlInfo(storage, L"Satel|SATELLINE-3AS", L"SATELLINE-3AS");
}

int CSATELLINE_3AS::CheckIdentification(const std::string& answer) const {
  return pellard::ustring::fromUtf8(answer).find(IdentityMark()) != std::wstring::npos ? 0 : 1;
}

std::shared_ptr<IPropertySet> CSATELLINE_3AS::CreateIdentityProperties(const std::string& answer) const {
  if (CheckIdentification(answer) != 0) return nullptr;
  auto set = std::make_shared<CPropertySet>();
  set->Add(Text(L"UID", GetId()));
  set->Add(Text(L"Manufacturer", GetManufacturer()));
  set->Add(Text(L"Model", GetModel()));
  return set;
}

void CSATELLINE_3AS::SetIdentification(const pellard::ustring& answer) { SetIdentificationText(answer); }

bool CSATELLINE_3AS::IsSupportedBy(const wchar_t* receiverModel, bool any) const {
  if (any) return true;
  if (!receiverModel) return false;
  for (std::wstring_view host : {L"EXT", L"WQ2", L"WQ4", L"WQ-4", L"WQ4+", L"WQ-4+", L"ARVEX", L"LumoX",
                                 L"TERRA_STEER", L"KU41", L"HZ5", L"HRV5", L"EVENLINE"}) {
    if (pellard::CompareNoCase(receiverModel, host) == 0) return true;
  }
  return false;
}

}  // namespace corvel::SATELLINE_3AS
