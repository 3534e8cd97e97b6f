// The simulated receiver's file commands, over its file memory (CFileStore):
//   get,"<file>":{T,B},<offset>    the reply, then the file from the offset by block transfer
//                                  (T: time limit in seconds, B: block size)
//   put,"<file>":{T,B},<offset>    the reply, then the file from the offset is taken in
//   remove,"<file>"
//   print,"<file>"                 "{size,time}" of a file under /log/ or /blk/
//   print,"<file>&size"            the size of any file
//   print,dev/blk/a/free|files|max_files   free bytes, file count, file limit
//   set,dev/blk/<x>/mount,on|off|export    a drive mounted after its delay (mount.cpp)
//   set,dev/blk/<x>/check/start,on|off     a drive's check (drivecheck.cpp)
//   init,/dev/blk/<x>                       a drive formatted (driveinit.cpp)
//   remove,"/log/"                          every file of the memory (removeall.cpp)
//   set,dev/blk/cur/mode,<choice>           the current drive (currentdrive.cpp)
//   list,<folder below /log>       the memory's files there and the tree's folders
//   print,<folder>&[name,size,time][:{qu}]   the folder's files (listing.cpp)
//   print,/cur/file/<x>[&full|&size][:{qu}]  a file port's file, growing (fileports.cpp)
// The area's rows in the dispatcher take these forms only; every other command is another's. A missing file is a wrong first parameter. Names
// arrive quoted and escaped. The block transfer runs on the link's thread after the reply, with
// the fault armed in the store (once); a cut link is the link's Drop.
//
// Thread safety: handlers run under the simulated receiver's lock; the transfers after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "simulator/lib/commands/handlers.h"

namespace ferrox::sim {

CommandReply HandleGet(CommandContext& context);
CommandReply HandlePut(CommandContext& context);
CommandReply HandleRemove(CommandContext& context);
CommandReply HandleFilePrint(CommandContext& context);
// The drives beside the memory (mount.cpp): the mount command, whether a command names a drive's
// mount state or prints the drives' tree, and that print after the moves whose time has come
// (drivemoves.h) have ended.
CommandReply HandleDriveMount(CommandContext& context);
bool IsDriveMount(std::wstring_view args);
bool IsDrivePrint(std::wstring_view args);
CommandReply HandleDriveMountPrint(CommandContext& context);
// A drive's check, its format, emptying the memory, and the choice of the current drive.
bool IsDriveCheck(std::wstring_view args);
CommandReply HandleDriveCheck(CommandContext& context);
bool IsDriveInit(std::wstring_view args);
CommandReply HandleDriveInit(CommandContext& context);
bool IsRemoveAll(std::wstring_view args);
CommandReply HandleRemoveAll(CommandContext& context);
bool IsCurrentDriveSet(std::wstring_view args);
CommandReply HandleCurrentDriveSet(CommandContext& context);

// The listing of a folder's files and the file ports' files.
bool IsListing(std::wstring_view args);
CommandReply HandleListing(CommandContext& context);
bool IsFilePortPrint(std::wstring_view args);
CommandReply HandleFilePortPrint(CommandContext& context);

// The simulator's own bookkeeping values in the tree (below /sim): a number (fallback when the
// value is missing), and a value stored as given.
long long TreeNumber(const CParamTree& tree, const std::wstring& path, long long fallback = 0);
void TreeStore(CParamTree& tree, const std::wstring& path, const std::wstring& value);

// A quoted, escaped name at the start of text: the name, and the rest after the closing quote.
struct QuotedName {
  std::wstring name;
  std::wstring rest;
};
std::optional<QuotedName> ParseQuotedName(std::wstring_view text);

}  // namespace ferrox::sim
