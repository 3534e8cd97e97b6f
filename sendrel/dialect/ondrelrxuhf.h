// ONDREL_RX_UHF::COndrelRxModem: the maker's receive-only UHF radio, "Orvanta|ODC_RX_UHF", on the
// handheld's own port or behind a "WQ-7", "Arvex Q7", "Arvex Q5" or "PLX6". Its keys carry their
// group ("uhf/chrx", "dev/rateport") after "modem/"; it offers the five receiver protocols, no
// call sign, and the host never follows a new port rate (the radio takes it at its next restart,
// so the link is the user's to reconnect). An identify answer whose "Mode:" says "FH" is the
// frequency-hopping Ondrel's, not this radio's.
//
// Thread safety: as CModem.
#pragma once

#include "sendrel/dialect/uhfradio.h"

namespace corvel::ONDREL_RX_UHF {

class COndrelRxModem : public dialect::CUhfRadio {
 public:
  COndrelRxModem();
  CModem* Clone() const override { return new COndrelRxModem(); }
};

}  // namespace corvel::ONDREL_RX_UHF
