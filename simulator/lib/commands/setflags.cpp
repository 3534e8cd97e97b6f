#include <vector>

#include "pellard/ustring.h"
#include "simulator/lib/commands/handlers.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim {

CommandReply SetFlagsByPosition(CParamNode& folder, std::wstring_view value) {
  pellard::ustring list(value);
  list.trim();
  if (list.size() < 2 || list.front() != L'{' || list.back() != L'}')
    return {false, errors::kWrongSecondParameter};
  std::vector<pellard::ustring> items;
  const pellard::ustring body = list.substr(1, list.size() - 2);
  if (!body.empty()) body.split(L',', items);
  std::vector<CParamNode*> leaves;
  const bool named = !items.empty() && items.front().find(L'=') != pellard::ustring::npos;
  if (named) {
    // "{193=y,194=n}": the named leaves take their values.
    for (pellard::ustring& item : items) {
      const std::size_t eq = item.find(L'=');
      if (eq == pellard::ustring::npos) return {false, errors::kWrongSecondParameter};
      pellard::ustring name = item.substr(0, eq);
      CParamNode* leaf = folder.Child(name.trim());
      if (!leaf || !leaf->IsLeaf()) return {false, errors::kValueOutOfRange};
      leaves.push_back(leaf);
      item = item.substr(eq + 1);
    }
  } else {
    for (CParamNode& child : folder.Children()) {
      if (!child.IsLeaf()) return {false, errors::kWrongSecondParameter};
      leaves.push_back(&child);
    }
  }
  if (items.size() != leaves.size()) return {false, errors::kValueOutOfRange};
  std::vector<std::wstring> accepted;
  for (std::size_t i = 0; i < leaves.size(); ++i) {
    const auto stored = leaves[i]->Accept(items[i]);
    if (!stored || leaves[i]->IsReadOnly()) return {false, errors::kValueOutOfRange};
    accepted.push_back(*stored);
  }
  for (std::size_t i = 0; i < leaves.size(); ++i) leaves[i]->SetValueRaw(accepted[i]);
  return {};
}

}  // namespace ferrox::sim
