// The SL commands of the Satel survey radios (EASy Pro 35 SURV, Quessa, M3-TR4, TR4+) as rows of
// the simulated Satel radio's command table: the stored channel list (lines such as
// "CH 3, 445.12500 MHz, 1 W").
//   "SL$C?"   the count;                 "SL$C=n"  keeps the first n ("ERROR" for more);
//   "SL$L?n"  line n ("ERROR" past the end);
//   "SL$L=I00,N1,FT445.125000,FR445.125000,W12.5,P500" or "SL$L=I00,N1,F445.125000,W12.5,P500"
//             stores channel N1 at index 00 (with TX and RX listed when they differ); a profile
//             can refuse the first form ("refuseTxRx") or one channel number in both forms
//             ("refuseChannel");
//   "SL$F=n", "SL$D=n"  the current and the default channel, a number of the list;
//   "SL$F?", "SL$D?"    that channel, "ERROR" once the list no longer holds it.
// Everything else the profile's values answer ("SL$M=1", "SLBCN?", "SL@P?").
//
// Thread safety: called under the radio's lock.
#pragma once

#include <string>

#include "simulator/lib/modems/simsatelradio.h"

namespace ferrox::sim {

// The reply to the line when a row of the table takes it; false when none does.
bool SurveyCommand(const std::string& line, CSimSatelRadio::SlState& state, std::string& reply);

}  // namespace ferrox::sim
