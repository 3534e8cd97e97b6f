// lirven::CLirvenModem: the ArWest AW435 UHF radio module sold as Orvanta "Lirven", id
// "ArWest|AW435", on the handheld's own port only ("EXT", whatever the caller asks). It speaks
// the AW401's dialect with its own power levels (500 mW to 32 W) and without a cellular path.
//
// Thread safety: as CModem; every exchange runs under the operation lock.
#pragma once

#include "sendrel/arwest/arwestmodel.h"

namespace corvel::lirven {

class CLirvenModem : public arwest::CArWestRadio {
 public:
  CLirvenModem();
  CModem* Clone() const override { return new CLirvenModem(); }
};

}  // namespace corvel::lirven
