// The Telit UMTS modules of the K77RX cellular unit, the UE866-EU and the UE866-N3G: named by
// "ATI4", on the handheld's own port or behind the Soren2 and TolvanPlus radios. Their ids carry
// the unit's vendor word and name; the manufacturer shown is "Telit".
//
// Thread safety: as CModem.
#pragma once

#include "sendrel/cellular/cellmodem.h"

namespace corvel {

namespace telit_ue866_eu {

class CTelit_UE866_EU : public CCellModule<CGSMModem> {
 public:
  CTelit_UE866_EU();
  CModem* Clone() const override { return new CTelit_UE866_EU(); }

 protected:
  explicit CTelit_UE866_EU(const CellModuleRow& row) : CCellModule(row) {}
};

}  // namespace telit_ue866_eu

namespace telit_ue866_n3g {

class CTelit_UE866_N3G final : public telit_ue866_eu::CTelit_UE866_EU {
 public:
  CTelit_UE866_N3G();
  CModem* Clone() const override { return new CTelit_UE866_N3G(); }
};

}  // namespace telit_ue866_n3g

}  // namespace corvel
