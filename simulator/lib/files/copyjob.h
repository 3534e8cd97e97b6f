// The simulated receiver's copy onto its USB stick: "copy,"<source>","<target>"" starts a job that
// writes the memory's file under the target (below /ms/) one 512-byte block every 100 ms of the
// current clock; "print,stat/ms/copy:on" tells "{insize=..,outsize=..,status=..}" (status 40
// while it runs, 0 once the file is on the stick); "copy,cancel,on" ends the job without a file.
// The last job's figures stay until the next job starts, as a receiver keeps them. Without
// dev/blk/ms/fs/mount "on" a job ends at once with status 34.
//
// Faults as data, below /sim/ms/copy: "errors" holds "name=status;name=status" (a job for that
// file name reports the status instead of finishing, for as long as the entry stays). A copy the
// receiver refuses is a fault of the fault table on the word "copy".
//
// Thread safety: handlers run under the simulated receiver's lock.
#pragma once

#include <string_view>

#include "simulator/lib/commands/handlers.h"

namespace ferrox::sim {

bool IsCopyStatus(std::wstring_view args);
CommandReply HandleCopy(CommandContext& context);
CommandReply HandleCopyStatus(CommandContext& context);

}  // namespace ferrox::sim
