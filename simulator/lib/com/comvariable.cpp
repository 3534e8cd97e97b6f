#include <cwctype>

#include "simulator/lib/com/comslot.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim::com {

namespace {

// "var/<n>/name" or "var/<n>/value" with n a receiver variable number (0 to 254).
bool IsVariableLeaf(std::wstring_view rest) {
  constexpr std::wstring_view kVar = L"var/";
  if (rest.substr(0, kVar.size()) != kVar) return false;
  rest.remove_prefix(kVar.size());
  const std::size_t slash = rest.find(L'/');
  if (slash == 0 || slash == std::wstring_view::npos || slash > 3) return false;
  unsigned number = 0;
  for (wchar_t c : rest.substr(0, slash)) {
    if (!std::iswdigit(static_cast<wint_t>(c))) return false;
    number = number * 10 + static_cast<unsigned>(c - L'0');
  }
  const std::wstring_view leaf = rest.substr(slash + 1);
  return number < 255 && (leaf == L"name" || leaf == L"value");
}

}  // namespace

// set,com/<x>/var/<n>/name|value,"text": a driver variable, made when it is new.
CommandReply HandleVariable(CommandContext& context) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(context.args, first, value, hasValue);
  const auto slot = ParseSlotPath(first);
  if (!slot || !SlotFolder(context.tree, slot->letter) || !IsVariableLeaf(slot->rest)) {
    return {false, errors::kWrongFirstParameter};
  }
  if (!hasValue) return {false, errors::kValueMissed};
  if (value.size() < 2 || value.front() != L'"' || value.back() != L'"') return {false, errors::kValueOutOfRange};
  Leaf(context.tree, std::wstring(L"/par/com/") + slot->letter + L"/" + slot->rest).SetValueRaw(value);
  return {};
}

}  // namespace ferrox::sim::com
