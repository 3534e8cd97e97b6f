// The Sodrin2's commands: "FactoryReset", "SetBand", "AddChannel", "DelChannel", "SetChannelFCS"
// and "GetChannelFCS", each one strict dialect exchange under the modem's operation lock. A
// command without its arguments is 87 with nothing sent. "SetBand" restarts the modem: after the
// set line it tries up to five escapes (guard, "++++", guard, "OK" within 1000 ms) and reports a
// reboot either way. "AddChannel" offers the frequency grid of the modem's current band; the
// index it sends counts from the band's start in steps.
//
// Thread safety: as CModemEscapeFunction.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sendrel/modem/modemescapefunction.h"
#include "sendrel/modem/modemparameter.h"

namespace corvel::Sodrin2 {

// The frequency grid of a band (another band number: band 0's), built by repeated double
// addition from the start while below the end, so the end frequency is the last entry.
std::vector<CModemParameter::ValueEntry> FrequencyGrid(int band);

// Registers the six commands on the modem, each a row of one table.
void AddCommands(CModem& modem);

// "SetBand": the escapes it tries after the restart, and how long each waits for its "OK".
inline constexpr int kSetBandTries = 5;
inline constexpr std::uint32_t kSetBandAnswerMs = 1000;

}  // namespace corvel::Sodrin2
