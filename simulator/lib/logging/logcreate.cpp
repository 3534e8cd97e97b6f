#include <string>

#include "rcvlib/zqv/text.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/files/filecommands.h"
#include "simulator/lib/files/filestore.h"
#include "simulator/lib/logging/logcommands.h"

namespace ferrox::sim {

void OpenPortFile(CommandContext& context, wchar_t letter, const std::wstring& name) {
  TreeStore(context.tree, std::wstring(L"/cur/file/") + letter, name);
  const std::wstring path = corvel::zqv::MakeAbsolutePath(name, L"/log/");
  if (context.files && !context.files->Size(path)) context.files->Write(path, {});
  // The growth starts again at the next look.
  TreeStore(context.tree, std::wstring(L"/sim/file/") + letter + L"/since", L"-1");
}

CommandReply HandleLogCreate(CommandContext& context) {
  const std::wstring& args = context.args;
  if (args.size() != 2 || args[0] != L':') return {false, errors::kWrongFirstParameter};
  const wchar_t letter = args[1];
  const CParamNode* port = context.tree.Find(std::wstring(L"/cur/file/") + letter);
  if (!port || !port->IsLeaf()) return {false, errors::kWrongFirstParameter};
  const CParamNode* prefix = context.tree.Find(std::wstring(L"/par/cmd/create/pre/") + letter);
  const std::wstring counter = std::wstring(L"/sim/file/") + letter + L"/created";
  const long long number = TreeNumber(context.tree, counter, 0) + 1;
  TreeStore(context.tree, counter, std::to_wstring(number));
  std::wstring name = prefix && prefix->IsLeaf() ? prefix->Value() : std::wstring();
  if (name.size() >= 2 && name.front() == L'"') name = corvel::zqv::UnquoteValue(name);
  name += std::to_wstring(number) + L".zqv";
  OpenPortFile(context, letter, name);
  return {true, {}};
}

}  // namespace ferrox::sim
