// The simulated receiver's commands on its logs (the file ports "/cur/file/<x>"), beside the file
// memory's own:
//   create,:<x>                 the log's next file, named from its prefix ("cmd/create/pre/<x>")
//                               and a running number, becomes the file the port writes
//   set,/cur/file/<x>,"<name>"  the port writes the named file (made when missing, appended to
//                               when present)
//   dm,/cur/file/<x>            the port's messages off, and its file closed
//   list,"<file>"               answered with the file's name when the memory has the file
//   print,log/rot/count         the rotations so far, running while rotation is on (rotation.cpp)
//   set,log/rot/force,on        one rotation more, at once
//   event,"<text>"              the text as a line in every file a log writes now
// A file grows as fileports.cpp says while the port writes it.
//
// Thread safety: handlers run under the simulated receiver's lock.
#pragma once

#include <span>

#include "simulator/lib/commandtable.h"

namespace ferrox::sim {

CommandReply HandleLogCreate(CommandContext& context);
CommandReply HandleFilePortSet(CommandContext& context);
CommandReply HandleFilePortStop(CommandContext& context);
CommandReply HandleFileExists(CommandContext& context);
bool IsRotationCount(std::wstring_view args);
CommandReply HandleRotationCount(CommandContext& context);
bool IsRotationForce(std::wstring_view args);
CommandReply HandleRotationForce(CommandContext& context);
CommandReply HandleEvent(CommandContext& context);

// The port starts writing the file (below /log/ when relative): its name in the tree, the file in
// the memory, its growth counted from now.
void OpenPortFile(CommandContext& context, wchar_t letter, const std::wstring& name);

}  // namespace ferrox::sim
