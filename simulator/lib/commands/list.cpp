/*
 * Resolves the path against the command word's root and answers with the names ListTree gathers,
 * refusing an empty or unknown path.
 */
#include "simulator/lib/commands/handlers.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim {

// list,<path>: the names below a folder; a parameter has none.
CommandReply HandleList(CommandContext& context) {
  std::wstring first, rest;
  bool hasRest = false;
  SplitArguments(context.args, first, rest, hasRest);
  const ResolvedPath target = ResolvePath(first, RootOf(context.word), context.port);
  if (!context.hasArgs || target.path.empty()) return {false, errors::kWrongFirstParameter};
  const CParamNode* node = context.tree.Find(target.path);
  if (!node) return {false, errors::kWrongFirstParameter};
  // Succeeds with empty text, which keeps a parameter distinct from an unknown path.
  if (node->IsLeaf()) return {true, L""};
  return {true, ListTree(*node)};
}

}  // namespace ferrox::sim
