#include "simulator/lib/errors.h"
#include "simulator/lib/files/drivemoves.h"
#include "simulator/lib/files/filecommands.h"

namespace ferrox::sim {

// "set,dev/blk/<x>/check/start,on" checks a drive in use: it reads "checking" until the move
// ends, then "used" with the time (check/last) and the result (check/result) of the check. "off"
// stops a check in progress, which leaves no result. A drive in any other state refuses "on".

namespace {

constexpr std::wstring_view kStart = L"/check/start";

}  // namespace

bool IsDriveCheck(std::wstring_view args) {
  const std::wstring path = FirstParameterPath(args);
  return path.starts_with(L"/par/dev/blk/") && path.size() == 14 + kStart.size() && path.ends_with(kStart);
}

CommandReply HandleDriveCheck(CommandContext& context) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(context.args, first, value, hasValue);
  const std::wstring path = FirstParameterPath(context.args);
  CParamNode* node = context.tree.Find(path);
  const wchar_t letter = DriveLetterOf(context.tree, path, kStart);
  if (!node || !node->IsLeaf() || !letter) return {false, errors::kWrongFirstParameter};
  if (!hasValue) return {false, errors::kValueMissed};
  if (value != L"on" && value != L"off") return {false, errors::kValueOutOfRange};
  CompleteMounts(context);
  const std::wstring state = DriveState(context.tree, letter);
  if (value == L"on") {
    if (state != L"used") return {false, errors::kValueOutOfRange};
    node->SetValueRaw(L"on");
    StartDriveMove(context.tree, letter, EDriveMove::check);
    return {};
  }
  node->SetValueRaw(L"off");
  if (state == L"checking") {
    CancelDriveMove(context.tree, letter);
    SetDriveState(context.tree, letter, L"used");
  }
  return {};
}

}  // namespace ferrox::sim
