// The receiver's automatic file rotation: "log/rot/count" counts the rotations. While rotation is
// on ("log/rot/mode") one more is counted for every whole period ("log/rot/sc/period", seconds) of
// the current clock since the count was last looked at with rotation on; "set,log/rot/force,on"
// counts one at once.
#include <string>

#include "pellard/clock.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/files/filecommands.h"
#include "simulator/lib/logging/logcommands.h"

namespace ferrox::sim {

namespace {

constexpr wchar_t kCount[] = L"/par/log/rot/count";
constexpr wchar_t kRotationSince[] = L"/sim/rot/since";

std::wstring ResolvedFirst(const CommandContext& context) {
  std::wstring first, rest;
  bool hasRest = false;
  SplitArguments(context.args, first, rest, hasRest);
  return ResolvePath(first, L"/par/", context.port).path;
}

// Counts the periods that ended since the last look.
void CatchUp(CommandContext& context) {
  const long long now = static_cast<long long>(pellard::NowMs());
  const CParamNode* mode = context.tree.Find(L"/par/log/rot/mode");
  const long long periodMs = TreeNumber(context.tree, L"/par/log/rot/sc/period", 0) * 1000;
  const long long since = TreeNumber(context.tree, kRotationSince, -1);
  if (!mode || mode->Value() != L"on" || periodMs <= 0 || since < 0 || since > now) {
    TreeStore(context.tree, kRotationSince, std::to_wstring(now));
    return;
  }
  const long long periods = (now - since) / periodMs;
  if (periods == 0) return;
  TreeStore(context.tree, kCount, std::to_wstring(TreeNumber(context.tree, kCount, 0) + periods));
  TreeStore(context.tree, kRotationSince, std::to_wstring(since + periods * periodMs));
}

}  // namespace

bool IsRotationCount(std::wstring_view args) {
  return args.starts_with(L"log/rot/count") || args.starts_with(L"/par/log/rot/count");
}

bool IsRotationForce(std::wstring_view args) {
  return args.starts_with(L"log/rot/force,") || args.starts_with(L"/par/log/rot/force,");
}

CommandReply HandleRotationCount(CommandContext& context) {
  if (ResolvedFirst(context) != kCount || !context.tree.Find(kCount)) return {false, errors::kWrongFirstParameter};
  CatchUp(context);
  return {true, context.tree.Find(kCount)->Value()};
}

CommandReply HandleRotationForce(CommandContext& context) {
  if (!context.tree.Find(kCount)) return {false, errors::kWrongFirstParameter};
  std::wstring first, rest;
  bool hasRest = false;
  SplitArguments(context.args, first, rest, hasRest);
  if (rest != L"on") return {false, errors::kWrongSecondParameter};
  CatchUp(context);
  TreeStore(context.tree, kCount, std::to_wstring(TreeNumber(context.tree, kCount, 0) + 1));
  return {true, {}};
}

}  // namespace ferrox::sim
