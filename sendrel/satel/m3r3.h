// SATELLINE_M3_R3::CSATELLINE_M3_R3: the Satel SATELLINE M3-R3 UHF radio module, id
// "Satel|SATELLINE_M3-R3", on the handheld's own port or behind a receiver port of an "ARVEX_Q4"
// or a "PLS3". It speaks the family's SL command set (slprotocol.h): three "+" 100 ms apart between
// guard silences of a second bring it into command mode, "SL%D?" names it, three "-" take it back
// to data mode. One frequency anywhere inside the radio's two ranges ("SL!D?".."SL!Y?"); an
// answer picks the option whose value text or description it is. 1200 to 115200 baud, 8N1.
//
// Thread safety: as CModem; every exchange runs under the operation lock.
#pragma once

#include <memory>
#include <string>

#include "sendrel/modem/modem.h"
#include "sendrel/satel/sllist.h"
#include "sendrel/satel/slparameters.h"

namespace corvel::SATELLINE_M3_R3 {

// The family's generic parameter; the model makes its option rows in the Described mode.
using CUhfParameter = SATELLINE_3AS::CUhfParameter;
// "SL%B=9600,8,N,1", as the family writes the rate.
using CBaudRate = SATELLINE_3AS::CBaudRate;

// The radio's frequency range in MHz: the lower of "SL!D?" and "SL!W?" to the higher of "SL!U?"
// and "SL!Y?"; a silent or non-numeric answer counts as 0.
class CChannels {
 public:
  virtual ~CChannels() = default;
  virtual void ReadFromModem(CModemStream& stream);
  virtual float GetMinimum() const { return m_minimum; }
  virtual float GetMaximum() const { return m_maximum; }

 private:
  float m_minimum = 0;
  float m_maximum = 0;
};

class CSATELLINE_M3_R3 : public CModem {
 public:
  CSATELLINE_M3_R3();

  bool HasSecondaryModem() const override { return false; }
  bool SwitchToPrimary() override { return false; }
  bool SwitchToSecondary() override { return false; }
  // The range and the protocols first, then the list; the frequency after the others, the rate last.
  std::shared_ptr<IPropertySet> ReadParameters() override;
  // Every writable value, the rate last; the host follows it; then the closing save.
  void WriteParameters(const std::shared_ptr<IPropertySet>& parameters) override;
  CModem* Clone() const override { return new CSATELLINE_M3_R3(); }
  void GetPortCapabilities(PORT_CAPABILITIES& capabilities) const override;
  MODEMINFO* FillModemInfo(void* storage) const override;
  int CheckIdentification(const std::string& answer) const override;
  std::shared_ptr<IPropertySet> CreateIdentityProperties(const std::string& answer) const override;
  void SetIdentification(const pellard::ustring& answer) override;
  // Only "EXT", "ARVEX_Q4" and "PLS3", whatever the "any" flag says.
  bool IsSupportedBy(const wchar_t* receiverModel, bool any) const override;

 private:
  SATELLINE_3AS::CSlParameterList m_list{CUhfParameter::Match::Described};
};

}  // namespace corvel::SATELLINE_M3_R3
