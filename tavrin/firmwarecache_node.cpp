#include <utility>

#include "rcvlib/zqv/text.h"
#include "tavrin/firmwarecache.h"

namespace corvel {

namespace {

// Real receiver trees are a handful of levels deep; a reply nested deeper than this is refused
// rather than parsed with unbounded recursion.
constexpr unsigned kMaxDepth = 64;

CFirmwareCache::Components MakeExclusions() {
  CFirmwareCache::Components components;
  CFirmwareCache::ParseParameterName(L"/par/antdb/ids/id", components);
  return components;
}

}  // namespace

const CFirmwareCache::CNode::EXCLUSIONS CFirmwareCache::CNode::m_Exclusions = MakeExclusions();

CFirmwareCache::CNode::CNode(pellard::ustring name) : m_Name(std::move(name)) {}

void CFirmwareCache::CNode::Clear() {
  m_Value.reset();
  m_Children.clear();
  m_Time.Reset(pellard::CStopWatch::ZERO);
}

bool CFirmwareCache::CNode::Copy(const CNode& other) {
  if (m_Name != other.m_Name) return false;
  if (this == &other) return true;
  m_Value = other.m_Value;
  m_Time = other.m_Time;
  m_Children = other.m_Children;
  return true;
}

const CFirmwareCache::CNode* CFirmwareCache::CNode::FindChildAt(const Components& components,
                                                                std::size_t index) const {
  const CNode* node = this;
  for (; index < components.size(); ++index) {
    const CNode* next = nullptr;
    for (const CNode& child : node->m_Children) {
      if (child.m_Name == components[index]) {
        next = &child;
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
  }
  return node->m_Time.IsZero() ? nullptr : node;
}

const CFirmwareCache::CNode* CFirmwareCache::CNode::FindChild(const Components& components) const {
  return FindChildAt(components, 0);
}

CFirmwareCache::CNode& CFirmwareCache::CNode::FindOrCreateChild(
    const Components& components, const std::optional<pellard::CStopWatch>& time) {
  CNode* node = this;
  for (const pellard::ustring& name : components) {
    if (time) node->m_Time = *time;
    CNode* next = nullptr;
    for (CNode& child : node->m_Children) {
      if (child.m_Name == name) {
        next = &child;
        break;
      }
    }
    if (!next) next = &node->m_Children.emplace_back(name);
    node = next;
  }
  if (time) node->m_Time = *time;
  return *node;
}

bool CFirmwareCache::CNode::IsChild(const CNode& parent) const {
  for (const CNode& child : parent.m_Children) {
    if (&child == this) return true;
  }
  return false;
}

bool CFirmwareCache::CNode::UpdateValue(ECommand command, const pellard::ustring& text,
                                        const pellard::CStopWatch& time) {
  if (command != CMD_LIST && command != CMD_PRINT_TREE) return false;
  std::vector<pellard::ustring> parts;
  if (!zqv::SplitList(text, parts, L'=', false)) return false;
  m_Time = time;
  m_Value = parts.size() >= 2 ? parts[1] : pellard::ustring();
  return true;
}

bool CFirmwareCache::CNode::Update(const CNode& other) {
  return Copy(other);
}

bool CFirmwareCache::CNode::Update(ECommand command, const Components& parent, const pellard::ustring& text,
                                   const pellard::CStopWatch& time) {
  return UpdateAt(command, parent, text, time, 0);
}

bool CFirmwareCache::CNode::UpdateAt(ECommand command, const Components& parent, const pellard::ustring& text,
                                     const pellard::CStopWatch& time, unsigned depth) {
  if (depth > kMaxDepth) return false;
  pellard::ustring inner = text;
  pellard::ustring prefix;
  const auto [valid, wrapped] = zqv::StripBrackets(inner, prefix, L'{', L'}');
  if (!valid) return false;
  if (!wrapped) return UpdateValue(command, text, time);

  std::vector<pellard::ustring> items;
  if (!zqv::SplitList(inner, items, L',', false)) return false;
  Components fullPath = parent;
  fullPath.push_back(m_Name);
  if (command == CMD_PRINT || command == CMD_SET) return true;

  std::vector<std::vector<pellard::ustring>> parts(items.size());
  std::size_t single = 0;
  std::size_t named = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!zqv::SplitList(items[i], parts[i], L'=', true)) return false;
    if (parts[i].size() == 1) ++single;
    if (parts[i].size() > 1) ++named;
  }
  if (command == CMD_PRINT_TREE) {
    if (single > 0 && named > 0) return false;  // plain items mixed with name=value items
    if (single > 0) return UpdateValue(CMD_PRINT_TREE, text, time);  // a leaf whose value is a list
  }

  for (std::size_t i = 0; i < items.size(); ++i) {
    if (parts[i].empty()) continue;
    Components components;
    CFirmwareCache::ParseParameterName(parts[i][0], components);
    if (components.size() == 2 && fullPath == m_Exclusions) components = Components{parts[i][0]};
    if (fullPath.size() + components.size() > kMaxDepth) return false;
    CNode& child = FindOrCreateChild(components, time);
    if (!child.UpdateAt(command, fullPath, items[i], time, depth + 1)) return false;
  }
  return true;
}

void CFirmwareCache::CNode::Get(pellard::ustring& out) const {
  out.clear();
  if (m_Children.empty()) return;
  out.push_back(L'{');
  bool first = true;
  for (const CNode& child : m_Children) {
    if (!first) out.push_back(L',');
    first = false;
    out += child.m_Name;
    if (!child.m_Children.empty()) {
      pellard::ustring below;
      child.Get(below);
      out.push_back(L'=');
      out += below;
    }
  }
  out.push_back(L'}');
}

void CFirmwareCache::CNode::GetRawValue(std::optional<pellard::ustring>& out) const {
  out = m_Value;
}

void CFirmwareCache::CNode::GetDirectChildrenNames(std::vector<pellard::ustring>& out) const {
  out.clear();
  for (const CNode& child : m_Children) out.push_back(child.m_Name);
}

}  // namespace corvel
