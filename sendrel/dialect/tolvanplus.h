// TolvanPlus::CTolvanPlusModem: the maker's frequency-hopping radio with a cellular module behind
// it, "Orvanta|Tolvan+", on the handheld's own port or behind the receivers that carry it (any
// receiver with an extension board). It reports power as 1 or 250 mW and link rates in baud; its
// "Advanced" settings exist from firmware 1.4 on. The module is reached through the radio's GSM
// mode (CGsmSwitch); the module's drivers accept the radio as their primary.
//
// Thread safety: as CModem.
#pragma once

#include "sendrel/dialect/fhradio.h"
#include "sendrel/dialect/gsmswitch.h"

namespace corvel::TolvanPlus {

class CTolvanPlusModem : public dialect::CFhRadio {
 public:
  CTolvanPlusModem();
  CModem* Clone() const override { return new CTolvanPlusModem(); }
  bool HasSecondaryModem() const override { return true; }
  bool SwitchToSecondary() override { return m_switch.ToSecondary(); }
  bool SwitchToPrimary() override { return m_switch.ToPrimary(); }

 private:
  dialect::CGsmSwitch m_switch;
};

}  // namespace corvel::TolvanPlus
