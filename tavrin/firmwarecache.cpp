#include "tavrin/firmwarecache.h"

#include <utility>

namespace corvel {

namespace {

constexpr std::wstring_view kBlanks = L" ";

std::wstring_view Trim(std::wstring_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::wstring_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

bool IsAbsolute(const CFirmwareCache::Components& components) {
  return !components.empty() && components.front().empty();
}

// Drops the children of node that match components[index...]; the folders on the way to a
// dropped entry lose their cached reply, which listed it. With anyDepth the match may start at
// any level below node.
bool EraseMatching(CFirmwareCache::CNode& node, const CFirmwareCache::Components& components,
                   std::size_t index, bool anyDepth) {
  bool dropped = false;
  for (auto it = node.m_Children.begin(); it != node.m_Children.end();) {
    const bool match = components[index] == L"*" || it->m_Name == components[index];
    if (match && index + 1 == components.size()) {
      it = node.m_Children.erase(it);
      dropped = true;
      continue;
    }
    bool below = false;
    if (match) below = EraseMatching(*it, components, index + 1, false);
    if (anyDepth) below = EraseMatching(*it, components, 0, true) || below;
    if (below) {
      it->m_Time.Reset(pellard::CStopWatch::ZERO);
      dropped = true;
    }
    ++it;
  }
  return dropped;
}

}  // namespace

CFirmwareCache::CFirmwareCache() = default;

void CFirmwareCache::ParseParameterName(std::wstring_view path, Components& components, bool& on) {
  components.clear();
  on = false;
  std::wstring_view rest = Trim(path);
  const std::size_t colon = rest.rfind(L':');
  if (colon != std::wstring_view::npos) {
    on = rest.substr(colon + 1) == L"on";
    rest = Trim(rest.substr(0, colon));
  }
  if (rest.empty()) return;
  std::vector<pellard::ustring> pieces;
  pellard::ustring(rest).split(L'/', pieces, false);
  for (pellard::ustring& piece : pieces) components.push_back(std::move(piece.trim()));
}

void CFirmwareCache::ParseParameterName(std::wstring_view path, Components& components) {
  bool on = false;
  ParseParameterName(path, components, on);
}

bool CFirmwareCache::ParseRawRequest(std::wstring_view request, ECommand& command, Components& components,
                                     pellard::ustring& value) {
  command = CMD_NONE;
  components.clear();
  value.clear();
  const std::size_t first = request.find(L',');
  if (first == std::wstring_view::npos) return false;
  const std::wstring_view word = Trim(request.substr(0, first));
  const std::size_t second = request.find(L',', first + 1);
  const std::wstring_view pathText = Trim(request.substr(
      first + 1, second == std::wstring_view::npos ? std::wstring_view::npos : second - first - 1));

  ECommand kind = CMD_NONE;
  if (word == L"list") {
    kind = CMD_LIST;
  } else if (word == L"print") {
    kind = CMD_PRINT;
  } else if (word == L"set") {
    kind = CMD_SET;
  } else {
    return false;
  }

  pellard::ustring path(pathText);
  if (!path.empty() && path.front() != L'/') path.insert(0, kind == CMD_LIST ? L"/log/" : L"/par/");
  bool on = false;
  ParseParameterName(path, components, on);
  if (!IsAbsolute(components)) {
    components.clear();
    return false;
  }
  if (kind == CMD_PRINT && on) kind = CMD_PRINT_TREE;
  if (kind == CMD_SET) {
    if (second == std::wstring_view::npos) {
      components.clear();
      return false;
    }
    value = pellard::ustring(request.substr(second + 1));
  }
  command = kind;
  return true;
}

bool CFirmwareCache::FixFMW3909(ECommand command, const Components& components, pellard::ustring& text) {
  if (command != CMD_LIST) return false;
  const bool dev = components.size() == 2 && components[0].empty() && components[1] == L"dev";
  const bool usb =
      components.size() == 3 && components[0].empty() && components[1] == L"dev" && components[2] == L"usb";
  if (!dev && !usb) return false;
  return text.replace(L"connection}}", L"connection}") > 0;
}

bool CFirmwareCache::Update(std::wstring_view request, std::wstring_view reply) {
  pellard::CLocker lock(this);
  ECommand command = CMD_NONE;
  Components components;
  pellard::ustring value;
  if (!ParseRawRequest(request, command, components, value) || components.empty()) return false;
  pellard::ustring text = command == CMD_SET ? value : pellard::ustring(reply);
  const Components parent(components.begin(), components.end() - 1);
  const pellard::CStopWatch now(pellard::CStopWatch::NOW);

  CNode node(components.back());
  if (node.Update(command, parent, text, now)) return UpdateCache(command, components, node);
  if (FixFMW3909(command, components, text)) {
    CNode fixed(components.back());
    if (fixed.Update(command, parent, text, now)) return UpdateCache(command, components, fixed);
  }
  return false;
}

bool CFirmwareCache::UpdateCache(ECommand command, const Components& components, const CNode& node) {
  if (!IsAbsolute(components)) return false;
  if (command != CMD_LIST && command != CMD_PRINT_TREE) return false;
  const Components rest(components.begin() + 1, components.end());
  CNode& target = m_root.FindOrCreateChild(rest);
  return target.Update(node);
}

bool CFirmwareCache::Find(std::wstring_view request, pellard::ustring& reply) const {
  pellard::CLocker lock(this);
  ECommand command = CMD_NONE;
  Components components;
  pellard::ustring value;
  if (!ParseRawRequest(request, command, components, value)) return false;
  return GetCachedReply(command, components, reply);
}

bool CFirmwareCache::GetCachedReply(ECommand command, const Components& components,
                                    pellard::ustring& reply) const {
  if (!IsAbsolute(components) || command != CMD_LIST) return false;
  const Components rest(components.begin() + 1, components.end());
  const CNode* node = m_root.FindChild(rest);
  if (!node) return false;
  node->Get(reply);
  return true;
}

bool CFirmwareCache::GetDirectChildrenNames(std::wstring_view path,
                                            std::vector<pellard::ustring>& names) const {
  pellard::CLocker lock(this);
  names.clear();
  Components components;
  ParseParameterName(path, components);
  if (!IsAbsolute(components)) return false;
  const Components rest(components.begin() + 1, components.end());
  const CNode* node = m_root.FindChild(rest);
  if (!node) return false;
  node->GetDirectChildrenNames(names);
  return true;
}

std::optional<pellard::ustring> CFirmwareCache::GetRawParameterValue(std::wstring_view path) const {
  pellard::CLocker lock(this);
  Components components;
  ParseParameterName(path, components);
  if (!IsAbsolute(components)) return std::nullopt;
  const Components rest(components.begin() + 1, components.end());
  const CNode* node = m_root.FindChild(rest);
  if (!node) return std::nullopt;
  std::optional<pellard::ustring> value;
  node->GetRawValue(value);
  return value;
}

void CFirmwareCache::Invalidate(std::wstring_view path) {
  pellard::CLocker lock(this);
  if (Trim(path).empty()) {
    m_root.Clear();
    return;
  }
  Components components;
  ParseParameterName(path, components);
  InvalidateComponents(components);
}

bool CFirmwareCache::InvalidateComponents(const Components& components) {
  if (components.empty()) return false;
  if (!IsAbsolute(components)) return EraseMatching(m_root, components, 0, true);
  const Components rest(components.begin() + 1, components.end());
  if (rest.empty() || (rest.size() == 1 && rest.front().empty())) {
    const bool had = !m_root.m_Children.empty();
    m_root.Clear();
    return had;
  }
  return EraseMatching(m_root, rest, 0, false);
}

bool CFirmwareCache::Delete(std::wstring_view request) {
  pellard::CLocker lock(this);
  ECommand command = CMD_NONE;
  Components components;
  pellard::ustring value;
  if (!ParseRawRequest(request, command, components, value)) return false;
  return InvalidateComponents(components);
}

}  // namespace corvel
