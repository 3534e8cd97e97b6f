#include "simulator/lib/errors.h"
#include "simulator/lib/files/drivemoves.h"
#include "simulator/lib/files/filecommands.h"

namespace ferrox::sim {

// "set,dev/blk/<x>/check/start,on" checks a drive in use: it reads "checking" until the move
// ends, then "used" with the time (check/last) and the result (check/result) of the check. "off"
// stops a check in progress, which leaves no result. A drive in any other state refuses "on".

namespace {

constexpr std::wstring_view kDrivecheckStart = L"/check/start";

}  // namespace

bool IsDriveCheck(std::wstring_view args) {
  return NamesDriveLeaf(args, kDrivecheckStart);
}

CommandReply HandleDriveCheck(CommandContext& context) {
  DRIVE_SET set;
  if (CommandReply parsed = ParseDriveSet(context, kDrivecheckStart, set); !parsed.ok) return parsed;
  if (set.value != L"on" && set.value != L"off") return {false, errors::kValueOutOfRange};
  const std::wstring state = DriveState(context.tree, set.letter);
  if (set.value == L"on") {
    if (state != L"used") return {false, errors::kValueOutOfRange};
    set.node->SetValueRaw(L"on");
    StartDriveMove(context.tree, set.letter, EDriveMove::check);
    return {};
  }
  set.node->SetValueRaw(L"off");
  if (state == L"checking") {
    CancelDriveMove(context.tree, set.letter);
    SetDriveState(context.tree, set.letter, L"used");
  }
  return {};
}

}  // namespace ferrox::sim
