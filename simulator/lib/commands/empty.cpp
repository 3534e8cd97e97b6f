#include "simulator/lib/commands/handlers.h"

namespace ferrox::sim {

// The empty command: a link check that always answers with an empty reply.
CommandReply HandleEmpty(CommandContext&) {
  return {};
}

}  // namespace ferrox::sim
