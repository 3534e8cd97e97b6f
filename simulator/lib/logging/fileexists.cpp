#include <string>

#include "simulator/lib/errors.h"
#include "simulator/lib/files/filecommands.h"
#include "simulator/lib/files/filestore.h"
#include "simulator/lib/logging/logcommands.h"

namespace ferrox::sim {

CommandReply HandleFileExists(CommandContext& context) {
  const auto name = ParseQuotedName(context.args);
  if (!name || !name->rest.empty() || !context.files || !context.files->Size(name->name)) {
    return {false, errors::kWrongFirstParameter};
  }
  return {true, L"{" + name->name.substr(name->name.rfind(L'/') + 1) + L"}"};
}

}  // namespace ferrox::sim
