#include <cwchar>
#include <string>

#include "pellard/clock.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/files/filecommands.h"
#include "simulator/lib/files/filestore.h"

namespace ferrox::sim {

// The drives beside the receiver's memory (/par/dev/blk/<x>): "set,dev/blk/<x>/mount,on" is
// answered at once, but the drive reads "mounting" until /sim/blk/<x>/delay ms (0 when absent)
// have passed on the current clock; then it reads "used" and its bytes (/sim/blk/<x>/free) add to
// the memory's free space. "off" and "export" take effect at once.

namespace {

constexpr std::wstring_view kDrives = L"/par/dev/blk/";
constexpr std::wstring_view kMount = L"/mount";

std::wstring SimPath(wchar_t letter, const wchar_t* name) {
  return std::wstring(L"/sim/blk/") + letter + L"/" + name;
}

// The drive letter of a mount-state path, 0 for any other path.
wchar_t DriveOf(const std::wstring& path) {
  if (!path.starts_with(kDrives) || path.size() != kDrives.size() + 1 + kMount.size()) return 0;
  if (std::wstring_view(path).substr(kDrives.size() + 1) != kMount) return 0;
  return path[kDrives.size()];
}

}  // namespace

bool IsDriveMount(std::wstring_view args) {
  return DriveOf(FirstParameterPath(args)) != 0;
}

void CompleteMounts(CommandContext& context) {
  CParamNode* drives = context.tree.Find(kDrives.substr(0, kDrives.size() - 1));
  if (!drives) return;
  const std::uint64_t now = pellard::NowMs();
  for (CParamNode& drive : drives->Children()) {
    CParamNode* mount = drive.Child(L"mount");
    if (drive.Name().size() != 1 || !mount || mount->Value() != L"mounting") continue;
    const wchar_t letter = drive.Name()[0];
    if (static_cast<std::uint64_t>(TreeNumber(context.tree, SimPath(letter, L"due"))) > now) continue;
    mount->SetValueRaw(L"used");
    if (context.files) context.files->AddCapacity(static_cast<std::uint64_t>(TreeNumber(context.tree, SimPath(letter, L"free"))));
  }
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
  if (!node || !node->IsLeaf()) return {false, errors::kWrongFirstParameter};
  if (!hasValue) return {false, errors::kValueMissed};
  if (value == L"on") {
    const wchar_t letter = DriveOf(path);
    const long long delay = TreeNumber(context.tree, SimPath(letter, L"delay"));
    TreeStore(context.tree, SimPath(letter, L"due"), std::to_wstring(pellard::NowMs() + static_cast<std::uint64_t>(delay)));
    node->SetValueRaw(L"mounting");
    return {};
  }
  if (value != L"off" && value != L"export") return {false, errors::kValueOutOfRange};
  node->SetValueRaw(value);
  return {};
}

}  // namespace ferrox::sim
