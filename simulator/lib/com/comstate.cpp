#include "simulator/lib/com/comslot.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim::com {

// print,com/<x>/cur/state: the state as it stands now (a slot whose stop is due has stopped).
CommandReply HandleState(CommandContext& context) {
  const auto slot = ParseSlotPath(context.args);
  CParamNode* folder = slot ? SlotFolder(context.tree, slot->letter) : nullptr;
  if (folder) SettleState(*folder);
  return HandlePrint(context);
}

}  // namespace ferrox::sim::com
