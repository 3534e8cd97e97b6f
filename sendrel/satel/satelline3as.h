// SATELLINE_3AS::CSATELLINE_3AS: the Satel SATELLINE-3AS UHF radio, id "Satel|SATELLINE-3AS", on
// the handheld's own port or behind a receiver port. It speaks the SL command set (slprotocol.h):
// "SL+++" after a second of silence brings it into command mode, "SL%D?" names it, "SL++O" takes
// it back to data mode. Its port can be routed to a hosted (cellular) module ("SL@G=1") and back
// ("+++SL@G=0"). 1200 to 38400 baud, 8N1, RTS/CTS; tried behind a receiver without RTS/CTS too.
//
// Thread safety: as CModem; every exchange runs under the operation lock.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "rcvlib/props/dependency.h"
#include "sendrel/modem/modem.h"
#include "sendrel/satel/sllist.h"
#include "sendrel/satel/slparameters.h"

namespace corvel::SATELLINE_3AS {

class CSATELLINE_3AS : public CModem {
 public:
  static constexpr std::uint32_t kRouteMs = 7000;

  CSATELLINE_3AS();

  bool HasSecondaryModem() const override { return true; }
  bool SwitchToPrimary() override;
  bool SwitchToSecondary() override;
  // The list fitted to the radio's firmware and its channel and protocol lists, then read.
  std::shared_ptr<IPropertySet> ReadParameters() override;
  // Every writable value, the port rate last; the host follows a rate the radio took; then the
  // closing save at the new rate.
  void WriteParameters(const std::shared_ptr<IPropertySet>& parameters) override;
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
  // The model's parameter rows in list order.
  virtual std::span<const SlRow> Rows() const;
  // What the read asks before the list: the channel list, the version, the protocols offered.
  virtual SlLists ReadLists(CModemStream& stream);
  // The receiver models it sits behind without the "any" flag.
  virtual std::span<const std::wstring_view> Hosts() const;
  static constexpr std::wstring_view kHosts[] = {L"EXT",  L"WQ2",   L"WQ4",         L"WQ-4", L"WQ4+",
                                                 L"WQ-4+", L"ARVEX", L"LumoX",       L"TERRA_STEER", L"KU41",
                                                 L"HZ5",  L"HRV5",  L"EVENLINE"};
  // The steps of a read the other SL models reuse: the state check, the lists, the parameters
  // (a model may add to what the list building does).
  void RequireCommandMode(const char* function);
  virtual void BuildList(CModemStream& stream);
  // The model's list, for the choices a model makes in it and the objects it built.
  SATELLINE_3AS::CSlParameterList& List() { return m_list; }

 private:
  CSlParameterList m_list;
};

}  // namespace corvel::SATELLINE_3AS
