// VIMBRA_UHF::CVimbraModem: the maker's light UHF radio, "Orvanta|VIMBRA_UHF", on the handheld's
// own port or behind a "WQ-7", "Arvex Q7", "Arvex Q5" or "PLX6". Its protocol and modulation
// choices follow the firmware and board versions that detection recorded: firmware 3 or later
// offers protocol table B (no ZQV, RTCM SC135 added) and no DQPSK; older firmware table A, with
// DQPSK an expert's choice on board revision 3 or later.
//
// Thread safety: as CModem.
#pragma once

#include "sendrel/dialect/uhfradio.h"

namespace corvel::VIMBRA_UHF {

class CVimbraModem : public dialect::CUhfRadio {
 public:
  CVimbraModem();
  CModem* Clone() const override { return new CVimbraModem(); }
};

// The tables for the versions as the identity properties hold them ("V3.1", "2.0"; empty: 2.0).
dialect::UhfTables PickTables(const pellard::ustring& firmware, const pellard::ustring& hardware);

}  // namespace corvel::VIMBRA_UHF
