#include "simulator/lib/commands/handlers.h"
#include "simulator/lib/errors.h"

#include "pellard/ustring.h"

namespace ferrox::sim {

// init,<target>: the non-volatile memory ("/dev/nvm/a", a factory reset) or the settings
// ("/setup/") put back; here both return the whole tree to the data file's values.
CommandReply HandleInit(CommandContext& context) {
  pellard::ustring target(context.args);
  target.trim();
  if (!context.hasArgs || (target != L"/dev/nvm/a" && target != L"/setup/")) {
    return {false, errors::kWrongFirstParameter};
  }
  if (context.initial) context.tree = *context.initial;
  return {};
}

}  // namespace ferrox::sim
