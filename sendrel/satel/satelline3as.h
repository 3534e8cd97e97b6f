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

#include "rcvlib/props/dependency.h"
#include "sendrel/modem/modem.h"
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
  // The steps of a read the other SL models reuse: the state check, then the lists the radio
  // reports (the channel list, the version, the protocols it offers) and the parameter list
  // built from them.
  void RequireCommandMode(const char* function);
  virtual void BuildList(CModemStream& stream);

  // What a read learnt from the radio before the list is built.
  struct SlLists {
    std::vector<CModemParameter::ValueEntry> channels;   // the options of the channel row
    std::vector<CModemParameter::ValueEntry> protocols;  // the options of the "Protocol" row
    SoftVersion version;
  };
  // The parameter list of the model's rows (a row without an id is an empty position). The
  // channel and protocol rows are made anew each time, the others once.
  void FillList(const SlLists& lists);
  // The object of a row; the base knows the kinds of slparameters.h.
  virtual std::shared_ptr<CModemParameter> MakeRow(const SlRow& row, const SlLists& lists);
  // Whether the row is in the list this time.
  virtual bool Offers(const SlRow& row, const SlLists& lists) const;
  // The object built for a row (null before the first read or for an empty position).
  std::shared_ptr<CModemParameter> Built(std::size_t row) const;
  std::shared_ptr<CBaudRate> BaudParameter() const { return m_baud; }
  // The limits "Protocol" puts on the other rows (the base: on "Satel FEC").
  void SetProtocolDependencies(const CDependencySet& dependencies) { m_protocolDependencies = dependencies; }

  static constexpr std::uint32_t kSaveDelayMs = 600;

 private:
  std::vector<std::shared_ptr<CModemParameter>> m_built;  // by row, the list's objects
  std::shared_ptr<CBaudRate> m_baud;
  CDependencySet m_protocolDependencies;  // "Protocol" limits "Satel FEC"
};

}  // namespace corvel::SATELLINE_3AS
