// The states a drive of the simulated receiver passes through (/par/dev/blk/<x>/status/mode):
// a command starts a move ("mounting", "unmounting", "checking", "formatting") that ends after
// /sim/blk/<x>/delay ms (0 when absent) on the current clock, at the first command that reads a
// drive after that; its end sets the state it leads to and does what the move leaves behind.
//
// Thread safety: under the simulated receiver's lock, as the handlers.
#pragma once

#include <string>
#include <string_view>

#include "simulator/lib/commands/handlers.h"

namespace ferrox::sim {

enum class EDriveMove { mount, unmount, check, format };

// The drive's letter when path is /par/dev/blk/<x><rest> of a drive that exists, else 0.
wchar_t DriveLetterOf(const CParamTree& tree, const std::wstring& path, std::wstring_view rest);
// The drive's status/mode text (empty without one), and a new one.
std::wstring DriveState(const CParamTree& tree, wchar_t letter);
void SetDriveState(CParamTree& tree, wchar_t letter, std::wstring_view state);
// Whether a command's first argument is a drive's leaf /par/dev/blk/<x><rest>.
bool NamesDriveLeaf(std::wstring_view args, std::wstring_view rest);
// A set of a drive's leaf: the leaf, the drive and the value; ok false with the receiver's error
// when the leaf or the value is missing.
struct DRIVE_SET {
  CParamNode* node = nullptr;
  wchar_t letter = 0;
  std::wstring value;
};
CommandReply ParseDriveSet(CommandContext& context, std::wstring_view rest, DRIVE_SET& set);
// Starts a move of the drive; one in progress is dropped.
void StartDriveMove(CParamTree& tree, wchar_t letter, EDriveMove move);
// Drops the drive's move in progress, if any, without its end.
void CancelDriveMove(CParamTree& tree, wchar_t letter);
// Ends every move whose time has come.
void CompleteMounts(CommandContext& context);

}  // namespace ferrox::sim
