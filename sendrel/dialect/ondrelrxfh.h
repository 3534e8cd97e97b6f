// ONDREL_RX_FH::COndrelModem: the maker's receive-only frequency-hopping radio,
// "Orvanta|ODC_RX_FH", on the handheld's own port or behind a "WQ-7", "Arvex Q7", "Arvex Q5" or
// "PLX6". Its identify answer says "Mode: FH" (the same radio in UHF mode is the Ondrel RX UHF);
// every key carries its group ("dev/rateport", "fh/prot"). It takes a new port rate only at its
// next restart, so the host never follows one.
//
// Thread safety: as CModem.
#pragma once

#include "sendrel/dialect/fhradio.h"

namespace corvel::ONDREL_RX_FH {

class COndrelModem : public dialect::CFhRadio {
 public:
  COndrelModem();
  CModem* Clone() const override { return new COndrelModem(); }
};

}  // namespace corvel::ONDREL_RX_FH
