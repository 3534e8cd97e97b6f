#include <set>

#include "simulator/lib/com/comslot.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/files/filestore.h"

namespace ferrox::sim::com {

// print,com/<x>/profiles and print,com/<x>/scripts: the names of the slot's files of that kind.
CommandReply HandleFileList(CommandContext& context) {
  const auto slot = ParseSlotPath(context.args);
  if (!slot || !SlotFolder(context.tree, slot->letter)) return {false, errors::kWrongFirstParameter};
  const std::wstring kind = slot->rest == L"profiles" ? L"profile/" : L"script/";
  const std::wstring prefix = FilePrefix(slot->letter) + kind;
  std::wstring text = L"{";
  if (context.files) {
    for (const std::wstring& name : context.files->Names()) {
      if (!name.starts_with(prefix) || name.find(L'/', prefix.size()) != std::wstring::npos) continue;
      if (text.size() > 1) text += L',';
      text += name.substr(prefix.size());
    }
  }
  return {true, text + L"}"};
}

}  // namespace ferrox::sim::com
