// The simulated receiver's firmware commands:
//   set,reset,yes        the reply, then the receiver restarts into its boot stage on the link
//                        (configured through CBootStage)
//   fldi,"<file>"        installs a firmware file from its memory
//   fld,<id>,"<file>"    the same for the receiver whose id ("rcv/id") is given
// The file must exist in the receiver's memory; naming the log folder itself is refused as a
// wrong first parameter, as a receiver with firmware loading does.
//
// Thread safety: handlers run under the simulated receiver's lock.
#pragma once

#include "simulator/lib/commands/handlers.h"

namespace ferrox::sim {

CommandReply HandleResetSet(CommandContext& context);
CommandReply HandleLoadFirmware(CommandContext& context);
CommandReply HandleLoadFirmwareAs(CommandContext& context);

}  // namespace ferrox::sim
