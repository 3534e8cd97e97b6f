#include "simulator/lib/com/comslot.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim::com {

// set,com/<x>/profile,"name": the profile the slot runs next. A running slot keeps its profile
// and refuses the change; stopped, the name is stored as given.
CommandReply HandleProfile(CommandContext& context) {
  SlotSet set;
  CommandReply error;
  if (!ParseSlotSet(context, set, error)) return error;
  SettleState(*set.folder);
  const CParamNode* cur = set.folder->Child(L"cur");
  const CParamNode* state = cur ? cur->Child(L"state") : nullptr;
  if (state && state->Value() == L"running") return {false, errors::kReadOnly};
  CParamNode& profile = Leaf(context.tree, std::wstring(L"/par/com/") + set.slot.letter + L"/profile");
  const auto stored = profile.Accept(set.value);
  if (!stored) return {false, errors::kValueOutOfRange};
  profile.SetValueRaw(*stored);
  return {};
}

}  // namespace ferrox::sim::com
