#include "tessanlib/messagesets.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "rcvlib/mate/mate.h"
#include "tessanlib/xmltree_data.h"

namespace {

using pellard::xml::Node;

// C's decimal integer reading: leading blanks, a sign, digits; anything else ends it. Out of the
// int range saturates.
int DecimalInt(const pellard::ustring& text) {
  const long long v = std::wcstoll(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// C's wcstoul with base 0: 0x hexadecimal, a leading 0 octal, else decimal.
corvel::zqv::MSG_FLAGS FlagWord(const pellard::ustring& text) {
  const unsigned long long v = std::wcstoull(text.c_str(), nullptr, 0);
  return static_cast<corvel::zqv::MSG_FLAGS>(std::min<unsigned long long>(v, 0xFFFFFFFFull));
}

}  // namespace

CPredefinedMessageSets::CPredefinedMessageSets() {
  tessanlib::ReadDataFile(L"PredefinedMessageSets", L"PredefinedMessageSets", [this](const Node& root) {
    tessanlib::ForEachElement(root, L"Set", [this](const Node& setNode) {
      MessageSet set;
      set.name = setNode.attrOr(L"Name");
      if (set.name.empty()) return;
      set.obsolete = setNode.attr(L"Obsolete").has_value();
      tessanlib::ForEachElement(setNode, L"Message", [&set](const Node& node) {
        const pellard::ustring name = node.attrOr(L"Name");
        if (name.empty()) return;
        const pellard::ustring group = node.attrOr(L"MandatoryGroup");
        if (!group.empty()) set.mandatoryGroups[DecimalInt(group)].insert(name);
        const corvel::zqv::MSG_SCHEDULE schedule(static_cast<float>(pellard::wtof(node.attrOr(L"Period"))),
                                                 static_cast<float>(pellard::wtof(node.attrOr(L"Phase"))),
                                                 DecimalInt(node.attrOr(L"Count")),
                                                 FlagWord(node.attrOr(L"Flags")));
        set.messages.emplace_back(name, schedule);
      });
      const bool repeated = std::any_of(m_sets.begin(), m_sets.end(),
                                        [&set](const MessageSet& s) { return s.name == set.name; });
      if (!repeated) m_sets.push_back(std::move(set));
    });
  });
}

CPredefinedMessageSets* CPredefinedMessageSets::Instance() {
  static CPredefinedMessageSets catalog;
  return &catalog;
}

void CPredefinedMessageSets::CreateInstance() {
  Instance();
}

void CPredefinedMessageSets::GetSetNames(std::vector<std::pair<pellard::ustring, bool>>& out) const {
  out.clear();
  for (const MessageSet& set : m_sets) out.emplace_back(set.name, set.obsolete);
}

bool CPredefinedMessageSets::FindSetMessages(const wchar_t* name, std::vector<corvel::zqv::MSG>& out) const {
  const std::wstring_view wanted(name ? name : L"");
  for (const MessageSet& set : m_sets) {
    if (set.name == wanted) {
      out = set.messages;
      return true;
    }
  }
  return false;
}

bool CPredefinedMessageSets::GetSetMessages(int index, std::vector<corvel::zqv::MSG>& out) const {
  if (static_cast<unsigned>(index) >= m_sets.size()) return false;
  out = m_sets[static_cast<unsigned>(index)].messages;
  return true;
}

bool CPredefinedMessageSets::GetSetMessages(int index, double defaultPeriod,
                                            std::vector<corvel::zqv::MSG>& out) const {
  if (!GetSetMessages(index, out)) return false;
  for (corvel::zqv::MSG& message : out) {
    if (message.schedule.period == 0) message.schedule.period = static_cast<float>(defaultPeriod);
  }
  return true;
}

std::vector<CPredefinedMessageSets::MessageSet> CPredefinedMessageSets::GetApplicableSets(
    corvel::CZqvReceiverMate& mate) const {
  std::vector<MessageSet> result;
  for (const MessageSet& set : m_sets) {
    const bool groupsMet =
        std::all_of(set.mandatoryGroups.begin(), set.mandatoryGroups.end(), [&mate](const auto& group) {
          return std::any_of(group.second.begin(), group.second.end(),
                             [&mate](const pellard::ustring& name) { return mate.HasMessageSet(name); });
        });
    if (!groupsMet) continue;
    MessageSet reduced = set;
    std::erase_if(reduced.messages,
                  [&mate](const corvel::zqv::MSG& m) { return !mate.HasMessageSet(m.name); });
    result.push_back(std::move(reduced));
  }
  return result;
}
