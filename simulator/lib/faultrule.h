// The one written form of the simulated receiver's faults, for the program's --fault option and
// the scenario's fault list:
//
//   KIND[:ARG][@PATH] [at SECONDS]
//
//   silence[@PATH]         commands on the path (every path without one) get no answer
//   error:TEXT[@PATH]      they get the error TEXT ("{2,,TEXT}" unless TEXT is braced)
//   garbage[@PATH]         they get bytes that answer nothing
//   drop[@PATH]            a command on the path drops its link; without a path every link
//                          drops once, at the fault's time
//   delay:MS[@PATH]        commands on the path are answered MS milliseconds late
//   badsum:N               every Nth frame of the epoch output has a wrong checksum
//   dtp:KIND[:BLOCK[:COUNT]]   the next block transfer gets the fault (KIND one of badcrc,
//                          lostack, noise, abort, silence, nakstorm, droplink, lostready; BLOCK
//                          counted from 0, default 0; COUNT default 1)
//
// SECONDS (a trailing "s" allowed) is receiver time since the start; without it the fault holds
// from the start. Examples: "drop at 3", "silence@/par/pos", "error:wrong 1st parameter@/par/rcv",
// "badsum:5", "dtp:lostack:3".
//
// Thread safety: pure functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "simulator/lib/files/dtppeer.h"

namespace ferrox::sim {

struct FaultRule {
  enum class Kind { Silence, Error, Garbage, Drop, Delay, BadSum, Dtp };
  Kind kind = Kind::Silence;
  std::wstring path;       // absolute; empty when none was given
  std::wstring errorText;  // Error: the reply text, braced
  unsigned every = 0;      // BadSum
  unsigned delayMs = 0;    // Delay
  DtpFault dtp;            // Dtp
  std::optional<double> atSeconds;
};

// The fault the text describes; nullopt with a one-line reason in `error`.
std::optional<FaultRule> ParseFaultRule(std::string_view text, std::string& error);

}  // namespace ferrox::sim
