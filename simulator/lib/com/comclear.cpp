#include "simulator/lib/com/comslot.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/files/filestore.h"

namespace ferrox::sim::com {

// set,com/<x>/clr,y: the slot's driver goes: its id, its variables and its files.
CommandReply HandleClear(CommandContext& context) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(context.args, first, value, hasValue);
  const auto slot = ParseSlotPath(first);
  CParamNode* folder = slot ? SlotFolder(context.tree, slot->letter) : nullptr;
  if (!folder) return {false, errors::kWrongFirstParameter};
  if (!hasValue) return {false, errors::kValueMissed};
  if (value != L"y") return {false, errors::kValueOutOfRange};
  if (CParamNode* id = folder->Child(L"id")) id->SetValueRaw(L"\"\"");
  context.tree.Remove(std::wstring(L"/par/com/") + slot->letter + L"/var");
  if (context.files) {
    const std::wstring prefix = FilePrefix(slot->letter);
    for (const std::wstring& name : context.files->Names()) {
      if (name.starts_with(prefix)) context.files->Remove(name);
    }
  }
  return {};
}

}  // namespace ferrox::sim::com
