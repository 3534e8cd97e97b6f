// CC2541::CBluetoothSmartModem: the Bluetooth Smart module running its application, id
// "Orvanta|CC2541_BLE". It answers "ATI" with its identity lines and "\r\nOK\r\n", has four
// settings (Address read-only, Name up to 20 characters, PIN of exactly 6, Power on/off) and the
// function "BOOT". It runs at 115200 8N1 with RTS/CTS only and sits on the handheld's own port or
// in a "PLC6" or "Arvex Q3" (the receiver model compared ignoring case).
//
// Thread safety: as CModem.
#pragma once

#include <memory>
#include <string>

#include "sendrel/modem/modem.h"

namespace corvel::CC2541 {

class CBluetoothSmartParameter;

class CBluetoothSmartModem : public CModem {
 public:
  CBluetoothSmartModem();

  bool HasSecondaryModem() const override { return false; }
  CModem* Clone() const override { return new CBluetoothSmartModem(); }
  void GetPortCapabilities(PORT_CAPABILITIES& capabilities) const override;
  MODEMINFO* FillModemInfo(void* storage) const override;
  int CheckIdentification(const std::string& answer) const override;
  std::shared_ptr<IPropertySet> CreateIdentityProperties(const std::string& answer) const override;
  void SetIdentification(const pellard::ustring& answer) override;
  bool IsSupportedBy(const wchar_t* receiverModel, bool any) const override;

  // The receiver models a Bluetooth Smart module can sit in ("EXT": the handheld's own port).
  static bool IsBleHost(const wchar_t* receiverModel);

 private:
  std::shared_ptr<CBluetoothSmartParameter> m_address;
  std::shared_ptr<CBluetoothSmartParameter> m_name;
  std::shared_ptr<CBluetoothSmartParameter> m_pin;
  std::shared_ptr<CBluetoothSmartParameter> m_power;
};

}  // namespace corvel::CC2541
