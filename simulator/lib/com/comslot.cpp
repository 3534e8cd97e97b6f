#include "simulator/lib/com/comslot.h"

#include "pellard/clock.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim::com {

std::optional<SlotPath> ParseSlotPath(std::wstring_view argument) {
  const std::wstring path = ResolvePath(argument, L"/par/", L"").path;
  constexpr std::wstring_view kPrefix = L"/par/com/";
  if (path.size() < kPrefix.size() + 1 || path.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
  const wchar_t letter = path[kPrefix.size()];
  if (letter < L'a' || letter > L'd') return std::nullopt;
  const std::size_t after = kPrefix.size() + 1;
  if (path.size() == after) return SlotPath{letter, {}};
  if (path[after] != L'/') return std::nullopt;
  return SlotPath{letter, path.substr(after + 1)};
}

CParamNode* SlotFolder(CParamTree& tree, wchar_t letter) {
  CParamNode* node = tree.Find(std::wstring(L"/par/com/") + letter);
  return node && !node->IsLeaf() ? node : nullptr;
}

bool ParseSlotSet(CommandContext& context, SlotSet& out, CommandReply& error) {
  std::wstring first;
  bool hasValue = false;
  SplitArguments(context.args, first, out.value, hasValue);
  const auto slot = ParseSlotPath(first);
  out.folder = slot ? SlotFolder(context.tree, slot->letter) : nullptr;
  if (!out.folder) {
    error = {false, errors::kWrongFirstParameter};
    return false;
  }
  out.slot = *slot;
  if (!hasValue) {
    error = {false, errors::kValueMissed};
    return false;
  }
  return true;
}

std::wstring FilePrefix(wchar_t letter) {
  return std::wstring(L"/com/") + letter + L"/";
}

CParamNode& Leaf(CParamTree& tree, const std::wstring& path) {
  CParamNode& node = tree.Make(path);
  if (!node.IsLeaf()) node.MakeLeaf(CParamNode::Type::Any, {});
  return node;
}

void SettleState(CParamNode& slot) {
  CParamNode* cur = slot.Child(L"cur");
  CParamNode* state = cur ? cur->Child(L"state") : nullptr;
  CParamNode* due = slot.Child(L"stopdue");
  if (!state || !due || due->Value().empty()) return;
  if (pellard::GetClock()->NowMs() < std::stoull(due->Value())) return;
  state->SetValueRaw(L"stopped");
  due->SetValueRaw({});
}

}  // namespace ferrox::sim::com
