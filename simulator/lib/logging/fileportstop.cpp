#include <string>

#include "simulator/lib/files/filecommands.h"
#include "simulator/lib/logging/logcommands.h"
#include "simulator/lib/ports/porthandlers.h"

namespace ferrox::sim {

CommandReply HandleFilePortStop(CommandContext& context) {
  CommandReply reply = HandleDisableMessages(context);
  if (!reply.ok) return reply;
  const std::wstring port = ResolvePortArgument(context, context.args);
  TreeStore(context.tree, L"/" + port, L"");
  return reply;
}

}  // namespace ferrox::sim
