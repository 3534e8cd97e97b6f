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

constexpr std::wstring_view kMount = L"/mount";

}  // namespace

bool IsDriveMount(std::wstring_view args) {
  const std::wstring path = FirstParameterPath(args);
  return path.starts_with(L"/par/dev/blk/") && path.size() == 14 + kMount.size() && path.ends_with(kMount);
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
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(context.args, first, value, hasValue);
  const std::wstring path = FirstParameterPath(context.args);
  CParamNode* node = context.tree.Find(path);
  const wchar_t letter = DriveLetterOf(context.tree, path, kMount);
  if (!node || !node->IsLeaf() || !letter) return {false, errors::kWrongFirstParameter};
  if (!hasValue) return {false, errors::kValueMissed};
  CompleteMounts(context);
  if (value == L"on") {
    node->SetValueRaw(L"mounting");
    StartDriveMove(context.tree, letter, EDriveMove::mount);
    return {};
  }
  if (value != L"off" && value != L"export") return {false, errors::kValueOutOfRange};
  node->SetValueRaw(value);
  if (value == L"off") {
    StartDriveMove(context.tree, letter, EDriveMove::unmount);
  } else {
    CancelDriveMove(context.tree, letter);
    SetDriveState(context.tree, letter, L"export");
  }
  return {};
}

}  // namespace ferrox::sim
