#include <string>

#include "simulator/lib/errors.h"
#include "simulator/lib/files/filecommands.h"
#include "simulator/lib/logging/logcommands.h"

namespace ferrox::sim {

CommandReply HandleFilePortSet(CommandContext& context) {
  constexpr std::wstring_view kPorts = L"/cur/file/";
  const std::wstring_view args = context.args;
  if (args.size() < kPorts.size() + 2 || args[kPorts.size() + 1] != L',') return {false, errors::kWrongFirstParameter};
  const wchar_t letter = args[kPorts.size()];
  const CParamNode* port = context.tree.Find(std::wstring(kPorts) + letter);
  if (!port || !port->IsLeaf()) return {false, errors::kWrongFirstParameter};
  const auto name = ParseQuotedName(args.substr(kPorts.size() + 2));
  if (!name || !name->rest.empty() || name->name.empty()) return {false, errors::kWrongSecondParameter};
  OpenPortFile(context, letter, name->name);
  return {true, {}};
}

}  // namespace ferrox::sim
