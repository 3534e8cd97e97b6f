#include "simulator/lib/commands/handlers.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim {

// print,<path>[:on]: a parameter's value, or a folder's values. With ":on" every value comes with
// its name ("elev=10", "{mode=rtk,elev=10}"); without it a folder gives its values alone, as the
// receiver prints them for a cache that knows the names already.
CommandReply HandlePrint(CommandContext& context) {
  std::wstring first, rest;
  bool hasRest = false;
  SplitArguments(context.args, first, rest, hasRest);
  const ResolvedPath target = ResolvePath(first, RootOf(context.word), context.port);
  if (!context.hasArgs || target.path.empty()) return {false, errors::kWrongFirstParameter};
  if (target.path == L"/cur/term") return {true, L"/" + context.port};
  const CParamNode* node = context.tree.Find(target.path);
  if (!node || node == &context.tree.Root()) return {false, errors::kWrongFirstParameter};
  const bool named = target.option == L"on";
  if (node->IsLeaf()) return {true, named ? node->Name() + L"=" + node->Printed() : node->Printed()};
  return {true, PrintTree(*node, named)};
}

}  // namespace ferrox::sim
