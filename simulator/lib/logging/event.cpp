// event,"<text>": the text (unescaped) ends up as a line in every file a log is writing now.
#include <string>

#include "simulator/lib/errors.h"
#include "simulator/lib/files/filecommands.h"
#include "simulator/lib/files/filestore.h"
#include "simulator/lib/logging/logcommands.h"
#include "rcvlib/zqv/text.h"

namespace ferrox::sim {

CommandReply HandleEvent(CommandContext& context) {
  const auto text = ParseQuotedName(context.args);
  if (!text || !text->rest.empty() || text->name.empty()) return {false, errors::kWrongFirstParameter};
  const CParamNode* ports = context.tree.Find(L"/cur/file");
  if (!ports || ports->IsLeaf() || !context.files) return {true, {}};
  const std::string line = pellard::ustring(text->name).toUtf8() + "\r\n";
  for (const auto& port : ports->Children()) {
    if (!port.IsLeaf() || port.Value().empty()) continue;
    const std::wstring path = corvel::zqv::MakeAbsolutePath(port.Value(), L"/log/");
    std::vector<std::uint8_t> bytes = context.files->Read(path).value_or(std::vector<std::uint8_t>{});
    bytes.insert(bytes.end(), line.begin(), line.end());
    context.files->Write(path, std::move(bytes), context.files->TimeText(path));
  }
  return {true, {}};
}

}  // namespace ferrox::sim
