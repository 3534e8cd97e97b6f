#include "pellard/ustring.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/files/drivemoves.h"
#include "simulator/lib/files/filecommands.h"

namespace ferrox::sim {

// "init,/dev/blk/<x>" formats a drive: it reads "formatting" until the move ends, then "used",
// empty.

namespace {

// The drive letter the target names, 0 when it names none of the receiver's drives.
wchar_t DriveinitTarget(const CParamTree& tree, std::wstring_view args) {
  pellard::ustring target(args);
  target.trim();
  constexpr std::wstring_view kPrefix = L"/dev/blk/";
  const std::wstring text = target;
  if (!text.starts_with(kPrefix) || text.size() != kPrefix.size() + 1) return 0;
  return DriveLetterOf(tree, L"/par" + text, L"");
}

}  // namespace

bool IsDriveInit(std::wstring_view args) {
  pellard::ustring target(args);
  target.trim();
  return std::wstring(target).starts_with(L"/dev/blk/");
}

CommandReply HandleDriveInit(CommandContext& context) {
  const wchar_t letter = DriveinitTarget(context.tree, context.args);
  if (!letter) return {false, errors::kWrongFirstParameter};
  CompleteMounts(context);
  StartDriveMove(context.tree, letter, EDriveMove::format);
  return {};
}

}  // namespace ferrox::sim
