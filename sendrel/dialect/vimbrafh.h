// VIMBRA_FH::CVimbraModem: the frequency-hopping model of the maker's light radio family,
// "Orvanta|VIMBRA_FH", on the handheld's own port or behind a "WQ-7", "Arvex Q7", "Arvex Q5" or
// "PLX6". It reports power and link rate as option numbers, takes port rates up to 115200 baud and
// has no module behind it.
//
// Thread safety: as CModem.
#pragma once

#include "sendrel/dialect/fhradio.h"

namespace corvel::VIMBRA_FH {

class CVimbraModem : public dialect::CFhRadio {
 public:
  CVimbraModem();
  CModem* Clone() const override { return new CVimbraModem(); }
};

}  // namespace corvel::VIMBRA_FH
