#include "simulator/lib/commands/handlers.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim {

// set,<path>,<value>: changes one parameter.
CommandReply HandleSet(CommandContext& context) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(context.args, first, value, hasValue);
  const ResolvedPath target = ResolvePath(first, RootOf(context.word), context.port);
  if (!context.hasArgs || target.path.empty()) return {false, errors::kWrongFirstParameter};
  if (!hasValue) return {false, errors::kValueMissed};
  CParamNode* node = context.tree.Find(target.path);
  if (!node || node == &context.tree.Root()) return {false, errors::kWrongFirstParameter};
  if (!node->IsLeaf()) return {false, errors::kWrongSecondParameter};
  if (node->IsReadOnly()) return {false, errors::kReadOnly};
  const auto stored = node->Accept(value);
  if (!stored) return {false, errors::kValueOutOfRange};
  node->SetValueRaw(*stored);
  return {};
}

}  // namespace ferrox::sim
