#include "simulator/lib/files/filecommands.h"
#include "simulator/lib/files/filestore.h"

namespace ferrox::sim {

// remove,"/log/": every file of the receiver's memory goes at once.

bool IsRemoveAll(std::wstring_view args) {
  const auto name = ParseQuotedName(args);
  return name && name->name == L"/log/" && name->rest.empty();
}

CommandReply HandleRemoveAll(CommandContext& context) {
  if (context.files) {
    for (const std::wstring& name : context.files->Names()) {
      if (name.starts_with(L"/log/")) context.files->Remove(name);
    }
  }
  return {};
}

}  // namespace ferrox::sim
