#include "simulator/lib/messagesets/messagesets.h"

#include <algorithm>

#include "pellard/ustring.h"
#include "simulator/lib/commands/handlers.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim {

CMessageSetStore::CMessageSetStore(const std::map<std::wstring, std::vector<Message>>& sets) {
  for (const auto& [name, content] : sets) AddSet(name, content);
}

std::vector<std::wstring> CMessageSetStore::Names() const {
  std::vector<std::wstring> names;
  for (const auto& entry : m_sets) names.push_back(entry.first);
  return names;
}

void CMessageSetStore::AddSet(const std::wstring& name, std::vector<Message> content) {
  m_sets[name] = Set{content, content};
}

std::optional<std::vector<CMessageSetStore::Message>> CMessageSetStore::Content(std::wstring_view name) const {
  const auto it = m_sets.find(std::wstring(name));
  if (it == m_sets.end()) return std::nullopt;
  return it->second.now;
}

std::vector<CMessageSetStore::Message>* CMessageSetStore::Find(std::wstring_view name) {
  const auto it = m_sets.find(std::wstring(name));
  return it == m_sets.end() ? nullptr : &it->second.now;
}

void CMessageSetStore::Restore(std::wstring_view name) {
  const auto it = m_sets.find(std::wstring(name));
  if (it != m_sets.end()) it->second.now = it->second.defaults;
}

namespace {

constexpr std::wstring_view kRoot = L"/msg/";
constexpr std::wstring_view kNewSchedule = L"{1.00,0.00,0,0x0}";

// A path below a set: the set's name and the rest after its "/" (empty for the set itself).
struct SetPath {
  std::vector<CMessageSetStore::Message>* set = nullptr;
  std::wstring set_name;
  std::wstring message;
  bool slash = false;  // the path went on after the set's name
};

std::optional<SetPath> Resolve(CommandContext& context, std::wstring path) {
  if (!context.messageSets || path.compare(0, kRoot.size(), kRoot) != 0) return std::nullopt;
  path.erase(0, kRoot.size());
  SetPath out;
  const std::size_t slash = path.find(L'/');
  out.set_name = path.substr(0, slash);
  out.slash = slash != std::wstring::npos;
  if (out.slash) out.message = path.substr(slash + 1);
  out.set = context.messageSets->Find(out.set_name);
  if (!out.set) return std::nullopt;
  return out;
}

std::optional<SetPath> FirstArgument(CommandContext& context, std::wstring& rest, bool& hasRest) {
  std::wstring first;
  SplitArguments(context.args, first, rest, hasRest);
  if (first.size() >= 2 && first.front() == L'"' && first.back() == L'"') first = first.substr(1, first.size() - 2);
  return Resolve(context, ResolvePath(first, RootOf(context.word), context.port).path);
}

CMessageSetStore::Message* FindMessage(SetPath& p) {
  const auto it = std::find_if(p.set->begin(), p.set->end(), [&](const auto& m) { return m.first == p.message; });
  return it == p.set->end() ? nullptr : &*it;
}

// "list,/msg": the tree's message families, then the store's sets, each with its messages.
CommandReply ListSets(CommandContext& context) {
  CommandReply families = HandleList(context);
  if (!families.ok || !context.messageSets) return families;
  std::wstring text = families.text.size() >= 2 ? families.text.substr(1, families.text.size() - 2) : L"";
  for (const std::wstring& name : context.messageSets->Names()) {
    if (context.tree.Find(std::wstring(kRoot) + name)) continue;  // a family of that name is listed already
    // Each set with its messages, as the tree lists a folder with its children.
    std::wstring messages;
    for (const auto& [message, schedule] : *context.messageSets->Find(name)) {
      messages += (messages.empty() ? L"" : L",") + message;
    }
    text += (text.empty() ? L"" : L",") + name + (messages.empty() ? L"" : L"={" + messages + L"}");
  }
  return {true, L"{" + text + L"}"};
}

bool IsMsgRoot(std::wstring_view args) {
  pellard::ustring a(args);
  a.trim();
  return a == L"/msg" || a == L"/msg/";
}

CommandReply HandleSetList(CommandContext& context) {
  std::wstring rest;
  bool hasRest = false;
  auto p = FirstArgument(context, rest, hasRest);
  if (!p) return HandleList(context);
  if (!p->message.empty()) return {false, errors::kWrongFirstParameter};
  std::wstring text = L"{";
  for (const auto& [name, schedule] : *p->set) text += (text.size() > 1 ? L"," : L"") + name;
  return {true, text + L"}"};
}

CommandReply HandleSetPrint(CommandContext& context) {
  std::wstring rest;
  bool hasRest = false;
  auto p = FirstArgument(context, rest, hasRest);
  if (!p) return HandlePrint(context);
  if (p->slash && (p->message.empty() || p->message == L":on")) {
    // The whole set, as a port's output reads: "{family/name={schedule},...}".
    std::wstring text = L"{";
    for (const auto& [name, schedule] : *p->set) text += (text.size() > 1 ? L"," : L"") + name + L"=" + schedule;
    return {true, text + L"}"};
  }
  const auto* m = FindMessage(*p);
  if (!m) return {false, errors::kWrongFirstParameter};
  return {true, m->second};
}

CommandReply HandleSetSchedule(CommandContext& context) {
  std::wstring rest;
  bool hasRest = false;
  auto p = FirstArgument(context, rest, hasRest);
  if (!p) return HandleSet(context);
  auto* m = FindMessage(*p);
  if (!m) return {false, errors::kWrongFirstParameter};
  if (!hasRest || rest.size() < 2 || rest.front() != L'{' || rest.back() != L'}') {
    return {false, errors::kWrongSecondParameter};
  }
  m->second = rest;
  return {true, {}};
}

CommandReply HandleSetCreate(CommandContext& context) {
  std::wstring rest;
  bool hasRest = false;
  auto p = FirstArgument(context, rest, hasRest);
  if (!p || p->message.find(L'/') == std::wstring::npos || FindMessage(*p)) return {false, errors::kWrongFirstParameter};
  p->set->emplace_back(p->message, std::wstring(kNewSchedule));
  return {true, {}};
}

CommandReply HandleSetRemove(CommandContext& context) {
  std::wstring rest;
  bool hasRest = false;
  auto p = FirstArgument(context, rest, hasRest);
  if (!p || !p->slash) return {false, errors::kWrongFirstParameter};
  if (p->message.empty()) {
    p->set->clear();
    return {true, {}};
  }
  const auto it = std::find_if(p->set->begin(), p->set->end(), [&](const auto& m) { return m.first == p->message; });
  if (it == p->set->end()) return {false, errors::kWrongFirstParameter};
  p->set->erase(it);
  return {true, {}};
}

CommandReply HandleSetInit(CommandContext& context) {
  std::wstring rest;
  bool hasRest = false;
  auto p = FirstArgument(context, rest, hasRest);
  if (!p) return HandleInit(context);
  if (!p->message.empty()) return {false, errors::kWrongFirstParameter};
  context.messageSets->Restore(p->set_name);
  return {true, {}};
}

constexpr DispatchRow kRows[] = {
    {L"list", L"", &ListSets, &IsMsgRoot},
    {L"list", kRoot, &HandleSetList},
    {L"print", kRoot, &HandleSetPrint},
    {L"set", kRoot, &HandleSetSchedule},
    {L"create", kRoot, &HandleSetCreate},
    {L"remove", L"\"/msg/", &HandleSetRemove},
    {L"remove", kRoot, &HandleSetRemove},
    {L"init", kRoot, &HandleSetInit},
};

}  // namespace

std::span<const DispatchRow> MessageSetRows() {
  return kRows;
}

}  // namespace ferrox::sim
