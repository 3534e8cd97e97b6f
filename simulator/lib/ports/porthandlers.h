// The simulated receiver's ports: the commands that control message output per port ("em",
// "dm"), and the print and set handlers with what a receiver does for ports on top of the plain
// parameter tree.
//
// A port's message output is the parameter "/par/out/<port>" (for example /par/out/dev/ser/a),
// held as the receiver prints it: "{wyn/RT={1.00,0.00,0,0x0},wyn/SI={0.20,0.00,0,0x0}}", in the
// order the messages were enabled. A message the receiver knows is a parameter "/msg/<name>"
// whose value is its default schedule; an "em" of any other name is refused.
//   em,/<port>,<name>[:{period,phase,count,flags}]   enables (or re-schedules) one message; the
//                                                    parts left empty keep the default schedule
//   dm[,/<port>]                                     switches every message of the port off
// "/cur/term" (also "cur/term") stands for the port the command came in on, in "em" and "dm",
// in "print,out/cur/term", and as the target value of a port's "echo" and "dup".
//
// Thread safety: handlers run under the simulated receiver's lock.
#pragma once

#include <string>
#include <string_view>

#include "simulator/lib/commands/handlers.h"

namespace ferrox::sim {

CommandReply HandleEnableMessage(CommandContext& context);
CommandReply HandleDisableMessages(CommandContext& context);
// HandlePrint, with "out/cur/term" taken as the output list of the command's port.
CommandReply HandlePortPrint(CommandContext& context);
// HandleSet, with "/cur/term" as an echo or dup target taken as the command's port, and an echo
// or dup target that names no port refused.
CommandReply HandlePortSet(CommandContext& context);

// The port a port argument names ("/dev/ser/a", "cur/term" ...), without its leading "/"; empty
// when the tree has no such port.
std::wstring ResolvePortArgument(const CommandContext& context, std::wstring_view argument);

}  // namespace ferrox::sim
