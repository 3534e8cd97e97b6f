#include "simulator/lib/commands/handlers.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim {

CommandReply SetParameter(CommandContext& context, std::wstring_view pathArgument, std::wstring_view value,
                          bool hasValue) {
  const ResolvedPath target = ResolvePath(pathArgument, RootOf(context.word), context.port);
  if (!context.hasArgs || target.path.empty()) return {false, errors::kWrongFirstParameter};
  if (!hasValue) return {false, errors::kValueMissed};
  CParamNode* node = context.tree.Find(target.path);
  if (!node || node == &context.tree.Root()) return {false, errors::kWrongFirstParameter};
  if (!node->IsLeaf()) return SetFlagsByPosition(*node, value);
  if (node->IsReadOnly()) return {false, errors::kReadOnly};
  // A port pointed at "/cur/term" is pointed at the port the command came in on, as the receiver
  // resolves the alias when the value is set.
  const bool portTarget = node->Name() == L"echo" || node->Name() == L"dup";
  const std::wstring resolved = portTarget && value == L"/cur/term" ? L"/" + context.port : std::wstring(value);
  const auto stored = node->Accept(resolved);
  if (!stored) return {false, errors::kValueOutOfRange};
  node->SetValueRaw(*stored);
  return {};
}

// set,<path>,<value>: changes one parameter.
CommandReply HandleSet(CommandContext& context) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(context.args, first, value, hasValue);
  return SetParameter(context, first, value, hasValue);
}

}  // namespace ferrox::sim
