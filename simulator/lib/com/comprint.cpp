#include "simulator/lib/com/comslot.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim::com {

// print,com/<x>/profile, cur/script, cur/report and var:on: what the slot holds, and for a slot
// without a driver (or one just cleared) the empty text and the empty list, as the receiver
// answers them, rather than an error.
CommandReply HandleSlotPrint(CommandContext& context) {
  std::wstring first, rest;
  bool hasRest = false;
  SplitArguments(context.args, first, rest, hasRest);
  const auto slot = ParseSlotPath(first);
  CParamNode* folder = slot ? SlotFolder(context.tree, slot->letter) : nullptr;
  if (!folder || hasRest) return HandlePrint(context);
  if (context.tree.Find(std::wstring(L"/par/com/") + slot->letter + L"/" + slot->rest)) return HandlePrint(context);
  return {true, slot->rest == L"var" ? L"{}" : L"\"\""};
}

}  // namespace ferrox::sim::com
