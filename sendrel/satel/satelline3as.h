// SATELLINE_3AS::CSATELLINE_3AS: the Satel SATELLINE-3AS UHF radio, id "Satel|SATELLINE-3AS", on
// the handheld's own port or behind a receiver port. It speaks the SL command set (slprotocol.h):
// "SL+++" after a second of silence brings it into command mode, "SL%D?" names it, "SL++O" takes
// it back to data mode. Its port can be routed to a hosted (cellular) module ("SL@G=1") and back
// ("+++SL@G=0"). 1200 to 38400 baud, 8N1, RTS/CTS; tried behind a receiver without RTS/CTS too.
//
// Thread safety: as CModem; every exchange runs under the operation lock.
#pragma once

#include <memory>
#include <string>

#include "sendrel/modem/modem.h"

namespace corvel::SATELLINE_3AS {

class CSATELLINE_3AS : public CModem {
 public:
  static constexpr std::uint32_t kRouteMs = 7000;

  CSATELLINE_3AS();

  bool HasSecondaryModem() const override { return true; }
  bool SwitchToPrimary() override;
  bool SwitchToSecondary() override;
  CModem* Clone() const override { return new CSATELLINE_3AS(); }
  void GetPortCapabilities(PORT_CAPABILITIES& capabilities) const override;
  MODEMINFO* FillModemInfo(void* storage) const override;
  int CheckIdentification(const std::string& answer) const override;
  std::shared_ptr<IPropertySet> CreateIdentityProperties(const std::string& answer) const override;
  void SetIdentification(const pellard::ustring& answer) override;
  bool IsSupportedBy(const wchar_t* receiverModel, bool any) const override;

 protected:
  // The SL radios' record with the model's own id and names.
  static MODEMINFO* FillSlInfo(void* storage, const wchar_t* id, const wchar_t* model);
  // The name the identify answer holds.
  virtual std::wstring_view IdentityMark() const { return L"SATELLINE-3AS"; }
};

}  // namespace corvel::SATELLINE_3AS
