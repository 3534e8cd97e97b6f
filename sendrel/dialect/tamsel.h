// TAMSEL::CTamselModem: the maker's Tamsel UHF radio, "Orvanta|Tamsel", on the handheld's own
// port only ("EXT"). Its port keys carry no digit ("brport", "rtscts"); its protocol and
// modulation choices are fixed.
//
// Thread safety: as CModem.
#pragma once

#include "sendrel/dialect/uhfradio.h"

namespace corvel::TAMSEL {

class CTamselModem : public dialect::CUhfRadio {
 public:
  CTamselModem();
  CModem* Clone() const override { return new CTamselModem(); }
};

}  // namespace corvel::TAMSEL
