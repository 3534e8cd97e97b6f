/*
 * Stores a driver variable's name or value under a COM slot. The handler lets ParseSlotSet take
 * the command apart, has IsVariableLeaf vet the path below the slot, checks the quotes, and only
 * then asks for the leaf to write.
 */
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
  // One to three characters may stand for the number, so "var//name" and "var/0001/name" both
  // fail; the limit also keeps the sum below from overflowing.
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
  SlotSet set;
  CommandReply error;
  if (!ParseSlotSet(context, set, error)) return error;
  if (!IsVariableLeaf(set.slot.rest)) return {false, errors::kWrongFirstParameter};
  const std::wstring& value = set.value;
  // The length test keeps a lone quote from counting as both the opening and the closing one. The
  // quotes stay part of the value.
  if (value.size() < 2 || value.front() != L'"' || value.back() != L'"') return {false, errors::kValueOutOfRange};
  CParamNode& leaf = Leaf(context.tree, std::wstring(L"/par/com/") + set.slot.letter + L"/" + set.slot.rest);
  const auto stored = leaf.Accept(value);
  if (!stored) return {false, errors::kValueOutOfRange};
  leaf.SetValueRaw(*stored);
  return {};
}

}  // namespace ferrox::sim::com
