#include <pellard/exception.h>

#include "tessanlib/ports/driver/TPLFile.h"

namespace tessanlib {

namespace {

constexpr std::wstring_view kOpen = L"[$$";
constexpr std::wstring_view kTPLFileExpansionClose = L"$$]";
constexpr std::uint32_t kInternalError = 1359;

}  // namespace

void CTPLFile::CollectVariableNames(std::wstring_view text, std::set<pellard::ustring>& out) {
  out.clear();
  std::size_t pos = 0;
  for (;;) {
    const std::size_t open = text.find(kOpen, pos);
    if (open == std::wstring_view::npos) {
      return;
    }
    const std::size_t close = text.find(kTPLFileExpansionClose, open);
    if (close == std::wstring_view::npos) {
      return;
    }
    out.emplace(text.substr(open + kOpen.size(), close - open - kOpen.size()));
    pos = open + 1;
  }
}

// Left to right, each inserted value expanded before it is inserted: the same text as restarting
// from the front after every replacement, in one pass. Every nested step goes one variable deeper;
// more steps than there are variables can only be a variable reaching itself again.
void CTPLFile::ExpandInto(std::wstring_view text, pellard::ustring& out, std::size_t depth) const {
  std::size_t pos = 0;
  for (;;) {
    const std::size_t open = text.find(kOpen, pos);
    const std::size_t close = open == std::wstring_view::npos ? open : text.find(kTPLFileExpansionClose, open);
    if (close == std::wstring_view::npos) {
      out.append(text.substr(pos));
      return;
    }
    out.append(text.substr(pos, open - pos));
    const pellard::ustring name(text.substr(open + kOpen.size(), close - open - kOpen.size()));
    const auto it = m_variables.find(name);
    if (it == m_variables.end()) {
      throw pellard::CWinException(PELLARD_HERE, L"ComUpdateDriverAux", kInternalError,
                                   pellard::ustring::format(L"The driver refers to \"%ls\", which is not one of its variables.",
                                                            name.c_str()));
    }
    const VARIABLE& variable = it->second;
    if (variable.uvar != kNoReceiverVariable) {
      out += pellard::ustring::format(L"$%d", static_cast<int>(variable.uvar));
    } else {
      if (depth >= m_variables.size()) {
        throw pellard::CWinException(
            PELLARD_HERE, L"ComUpdateDriverAux", kInternalError,
            pellard::ustring::format(L"The value of the driver variable \"%ls\" refers back to itself.", name.c_str()));
      }
      ExpandInto(variable.GetValueText(false), out, depth + 1);
    }
    pos = close + kTPLFileExpansionClose.size();
  }
}

void CTPLFile::ExpandVariables(pellard::ustring& text) const {
  pellard::ustring out;
  out.reserve(text.size());
  ExpandInto(text, out, 0);
  text = std::move(out);
}

}  // namespace tessanlib
