// CC2541_Silent::CBluetoothSmartModem: a Bluetooth Smart module found only through its serial
// boot loader, id "Orvanta|CC2541_BLE_S". Its identify command is the loader's handshake request
// (five bytes, a zero among them) and it knows itself by the loader's handshake answer with status
// 0 anywhere in what came back. No settings, no functions.
//
// Thread safety: as CModem.
#pragma once

#include <string>

#include "sendrel/modem/modem.h"

namespace corvel::CC2541_Silent {

class CBluetoothSmartModem : public CModem {
 public:
  // The boot loader's handshake request and its answer with status 0.
  static constexpr char kHandshake[] = {'\xFE', '\x00', '\x4D', '\x04', '\x49'};
  static constexpr char kHandshakeAnswer[] = {'\xFE', '\x01', '\x4D', '\x84', '\x00', '\xC8'};

  CBluetoothSmartModem() : CModem(TYPE_RADIO) {}

  bool HasSecondaryModem() const override { return false; }
  CModem* Clone() const override { return new CBluetoothSmartModem(); }
  void GetPortCapabilities(PORT_CAPABILITIES& capabilities) const override;
  MODEMINFO* FillModemInfo(void* storage) const override;
  int CheckIdentification(const std::string& answer) const override;
  std::shared_ptr<IPropertySet> CreateIdentityProperties(const std::string& answer) const override;
  void SetIdentification(const pellard::ustring&) override {}
  bool IsSupportedBy(const wchar_t* receiverModel, bool any) const override;
};

}  // namespace corvel::CC2541_Silent
