// The simulated receiver's ports: the commands that control message output per port ("em",
// "dm"), and the setting of a port's echo and dup targets (the area's rows in the dispatcher).
//
// A port's message output is the parameter "/par/out/<port>" (for example /par/out/dev/ser/a),
// held as the receiver prints it: "{wyn/RT={1.00,0.00,0,0x0},wyn/SI={0.20,0.00,0,0x0}}", in the
// order the messages were enabled. A message the receiver knows is a parameter "/msg/<name>"
// whose value is its default schedule; a message set is a folder "/msg/<set>" whose parameters are
// its messages with their schedules, and an "em" of the set enables each of them (a period given
// after the set's name, "/msg/def:0.5", applies to all). An "em" of any other name is refused.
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
// set of a port's echo or dup target: "/cur/term" is taken as the command's port, and a target
// that names no port is refused.
CommandReply HandlePortSet(CommandContext& context);

// The port a port argument names ("/dev/ser/a", "cur/term" ...), without its leading "/"; empty
// when the tree has no such port.
std::wstring ResolvePortArgument(const CommandContext& context, std::wstring_view argument);

}  // namespace ferrox::sim
