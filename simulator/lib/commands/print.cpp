#include "simulator/lib/commands/handlers.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim {

// print,<path>[:on]: a parameter's value, or a folder with every value below it.
CommandReply HandlePrint(CommandContext& context) {
  std::wstring first, rest;
  bool hasRest = false;
  SplitArguments(context.args, first, rest, hasRest);
  const ResolvedPath target = ResolvePath(first, RootOf(context.word), context.port);
  if (!context.hasArgs || target.path.empty()) return {false, errors::kWrongFirstParameter};
  if (target.path == L"/cur/term") return {true, L"/" + context.port};
  const CParamNode* node = context.tree.Find(target.path);
  if (!node || node == &context.tree.Root()) return {false, errors::kWrongFirstParameter};
  if (node->IsLeaf()) return {true, node->Printed()};
  return {true, PrintTree(*node)};
}

}  // namespace ferrox::sim
