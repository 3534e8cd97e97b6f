#include "simulator/lib/com/comslot.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/files/filestore.h"

namespace ferrox::sim::com {

// set,com/<x>/clr,y: the slot's driver goes: its id, its variables and its files.
CommandReply HandleClear(CommandContext& context) {
  SlotSet set;
  CommandReply error;
  if (!ParseSlotSet(context, set, error)) return error;
  if (set.value != L"y") return {false, errors::kValueOutOfRange};
  if (CParamNode* id = set.folder->Child(L"id")) id->SetValueRaw(id->Accept(L"\"\"").value_or(L""));
  context.tree.Remove(std::wstring(L"/par/com/") + set.slot.letter + L"/var");
  if (context.files) {
    const std::wstring prefix = FilePrefix(set.slot.letter);
    for (const std::wstring& name : context.files->Names()) {
      if (name.starts_with(prefix)) context.files->Remove(name);
    }
  }
  return {};
}

}  // namespace ferrox::sim::com
