#include <string>

#include "simulator/lib/errors.h"
#include "simulator/lib/files/drivemoves.h"
#include "simulator/lib/files/filecommands.h"

namespace ferrox::sim {

// The drives beside the receiver's memory (/par/dev/blk/<x>): "set,dev/blk/<x>/mount,on" is
// answered at once, but the drive (its mount state and status/mode) reads "mounting" until its
// move ends (drivemoves.h); then it reads "used" and its bytes (/sim/blk/<x>/free) add to the
// memory's free space. "off" sets the mount state at once and the drive reads "unmounting" until
// the move ends, then "off"; "export" takes effect at once.

namespace {

constexpr std::wstring_view kMountMount = L"/mount";

}  // namespace

bool IsDriveMount(std::wstring_view args) {
  return NamesDriveLeaf(args, kMountMount);
}

// Any print of the drives' tree (the stick's own subtree apart) sees the moves that have ended.
bool IsDrivePrint(std::wstring_view args) {
  const std::wstring path = FirstParameterPath(args);
  if (path.starts_with(L"/par/dev/blk/ms")) return false;
  return path == L"/par/dev/blk" || path.starts_with(L"/par/dev/blk/");
}

CommandReply HandleDriveMountPrint(CommandContext& context) {
  CompleteMounts(context);
  return HandlePrint(context);
}

CommandReply HandleDriveMount(CommandContext& context) {
  DRIVE_SET set;
  if (CommandReply parsed = ParseDriveSet(context, kMountMount, set); !parsed.ok) return parsed;
  if (set.value == L"on") {
    set.node->SetValueRaw(L"mounting");
    StartDriveMove(context.tree, set.letter, EDriveMove::mount);
    return {};
  }
  if (set.value != L"off" && set.value != L"export") return {false, errors::kValueOutOfRange};
  set.node->SetValueRaw(set.value);
  if (set.value == L"off") {
    StartDriveMove(context.tree, set.letter, EDriveMove::unmount);
  } else {
    CancelDriveMove(context.tree, set.letter);
    SetDriveState(context.tree, set.letter, L"export");
  }
  return {};
}

}  // namespace ferrox::sim
