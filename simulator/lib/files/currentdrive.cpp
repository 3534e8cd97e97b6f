#include "simulator/lib/files/filecommands.h"

namespace ferrox::sim {

// "set,dev/blk/cur/mode,<auto|b|c|d>": the drive the receiver logs to (cur/act) follows the
// choice; "auto" gives the memory, drive a.

namespace {

constexpr wchar_t kCurrentdriveMode[] = L"/par/dev/blk/cur/mode";

}  // namespace

bool IsCurrentDriveSet(std::wstring_view args) {
  return FirstParameterPath(args) == kCurrentdriveMode;
}

CommandReply HandleCurrentDriveSet(CommandContext& context) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(context.args, first, value, hasValue);
  CommandReply reply = SetParameter(context, first, value, hasValue);
  if (!reply.ok) return reply;
  const CParamNode* mode = context.tree.Find(kCurrentdriveMode);
  const std::wstring chosen = mode ? mode->Value() : value;
  TreeStore(context.tree, L"/par/dev/blk/cur/act", chosen == L"auto" ? L"a" : chosen);
  return reply;
}

}  // namespace ferrox::sim
