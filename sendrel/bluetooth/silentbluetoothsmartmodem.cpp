/*
 * Recognises the module by a binary handshake instead of text commands. The identify command and
 * the expected answer are byte arrays that hold zeros, so they are handled with explicit lengths
 * throughout. Since the answer carries no names, the identity is filled from the model's own fixed
 * data.
 */
#include "sendrel/bluetooth/silentbluetoothsmartmodem.h"

#include <string_view>

#include "pellard/winconst.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"
#include "sendrel/bluetooth/bluetoothsmartmodem.h"

namespace corvel::CC2541_Silent {

void CBluetoothSmartModem::GetPortCapabilities(PORT_CAPABILITIES& c) const {
  c.rtsCts = 0;
  c.baudRates = pellard::BAUD_115200;
  c.dataBits = pellard::DATABITS_8;
  c.stopParity = pellard::STOPBITS_10 | pellard::PARITY_NONE;
}

CModem::MODEMINFO* CBluetoothSmartModem::FillModemInfo(void* storage) const {
  auto* info = new (storage) MODEMINFO();
  info->id = L"Orvanta|CC2541_BLE_S";
  info->manufacturer = L"Orvanta";
  info->model = L"CC2541 BLE Silent";
  // The length is given because the second byte is zero: taken as a C string, the request would
  // end after one byte.
  info->identifyCommand.assign(kHandshake, sizeof(kHandshake));
  // 199 bytes 0x13, then one 0x10.
  info->escapeSequence.assign(199, '\x13');
  info->escapeSequence += '\x10';
  info->exitCommand = "ATO\r\n";
  info->guardTimeBefore = 100;
  info->guardTimeAfter = 100;
  return info;
}

int CBluetoothSmartModem::CheckIdentification(const std::string& answer) const {
  // With its full size the mark includes the zero status byte and the byte after it. As a C string
  // it would end after four bytes and match an answer with another status too.
  const std::string_view mark(kHandshakeAnswer, sizeof(kHandshakeAnswer));
  return answer.find(mark) != std::string::npos ? 0 : 1;
}

std::shared_ptr<IPropertySet> CBluetoothSmartModem::CreateIdentityProperties(const std::string& answer) const {
  if (CheckIdentification(answer) != 0) return nullptr;
  auto set = std::make_shared<CPropertySet>();
  const std::pair<const wchar_t*, pellard::ustring> items[] = {
      {L"UID", GetId()}, {L"Manufacturer", GetManufacturer()}, {L"Model", GetModel()}};
  for (const auto& [id, value] : items) {
    set->Add(std::make_shared<CProperty>(id, CProperty::ACCESS_READ_ONLY, pellard::VT_BSTR, 0, 0, pellard::Variant(value)));
  }
  return set;
}

// Shares the host list with the application model, so both are offered for the same receivers.
bool CBluetoothSmartModem::IsSupportedBy(const wchar_t* receiverModel, bool) const {
  return CC2541::CBluetoothSmartModem::IsBleHost(receiverModel);
}

}  // namespace corvel::CC2541_Silent
