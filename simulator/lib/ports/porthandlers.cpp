#include "simulator/lib/ports/porthandlers.h"

#include <functional>
#include <array>
#include <utility>
#include <vector>

#include "pellard/exception.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/schedule.h"
#include "rcvlib/zqv/text.h"
#include "simulator/lib/commandtable.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/messagesets/messagesets.h"

namespace ferrox::sim {

namespace {

constexpr std::wstring_view kTerminal = L"cur/term";

std::wstring PorthandlersTrim(std::wstring_view text) {
  pellard::ustring t(text);
  t.trim();
  return t;
}

bool PorthandlersEndsWith(std::wstring_view text, std::wstring_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The message list of a port's output parameter, in order.
using Outputs = std::vector<std::pair<std::wstring, std::wstring>>;

Outputs ReadOutputs(const CParamNode* node) {
  Outputs outputs;
  if (!node || !node->IsLeaf()) return outputs;
  pellard::ustring list = node->Value();
  std::vector<pellard::ustring> items;
  corvel::zqv::StripBraces(list);
  if (!corvel::zqv::SplitList(list, items, L',')) return outputs;
  for (const pellard::ustring& item : items) {
    std::vector<pellard::ustring> parts;
    if (corvel::zqv::SplitList(item, parts, L'=') && parts.size() == 2)
      outputs.emplace_back(parts[0], parts[1]);
  }
  return outputs;
}

std::wstring WriteOutputs(const Outputs& outputs) {
  std::wstring text = L"{";
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (i) text += L',';
    text += outputs[i].first + L'=' + outputs[i].second;
  }
  return text + L'}';
}

CParamNode& OutputNode(CParamTree& tree, const std::wstring& port) {
  CParamNode& node = tree.Make(L"/par/out/" + port);
  if (!node.IsLeaf()) node.MakeLeaf(CParamNode::Type::Any, L"{}");
  return node;
}

// The schedule the message gets: the given parts over its default one, in the receiver's form;
// empty when a part is not a number.
std::wstring MergeSchedule(std::wstring_view defaults, std::wstring_view given) {
  std::vector<pellard::ustring> base;
  std::vector<pellard::ustring> parts;
  pellard::ustring d(defaults);
  pellard::ustring g(given);
  corvel::zqv::StripBraces(d);
  if (!corvel::zqv::StripBraces(g).first) return {};
  if (!corvel::zqv::SplitList(d, base, L',', true) || !corvel::zqv::SplitList(g, parts, L',', true))
    return {};
  if (parts.size() > 4) return {};
  base.resize(4);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i].empty()) base[i] = parts[i];
  }
  try {
    const corvel::zqv::MSG_SCHEDULE schedule(base[0] + L',' + base[1] + L',' + base[2] + L',' + base[3]);
    return L"{" + schedule.ToString() + L"}";
  } catch (const pellard::CStdException&) {
    return {};
  }
}

}  // namespace

std::wstring ResolvePortArgument(const CommandContext& context, std::wstring_view argument) {
  std::wstring port = PorthandlersTrim(argument);
  while (!port.empty() && port.front() == L'/') port.erase(0, 1);
  if (port == kTerminal) return context.port;
  if (port.empty() || port.find(L'/') == std::wstring::npos) return {};
  const CParamNode* node = context.tree.Find(L"/par/" + port);
  return node && !node->IsLeaf() ? port : std::wstring();
}

CommandReply HandleEnableMessage(CommandContext& context) {
  std::wstring first, rest;
  bool hasRest = false;
  SplitArguments(context.args, first, rest, hasRest);
  const std::wstring port = ResolvePortArgument(context, first);
  if (!context.hasArgs || port.empty()) return {false, errors::kWrongFirstParameter};
  if (!hasRest) return {false, errors::kValueMissed};

  const std::size_t colon = rest.find(L':');
  std::wstring name = PorthandlersTrim(std::wstring_view(rest).substr(0, colon));
  const std::wstring given =
      colon == std::wstring::npos ? L"{}" : PorthandlersTrim(std::wstring_view(rest).substr(colon + 1));
  if (name.compare(0, 5, L"/msg/") == 0) name.erase(0, 5);
  // A message set of the store: its messages with their schedules.
  const std::vector<CMessageSetStore::Message>* set =
      context.messageSets && name.find(L'/') == std::wstring::npos ? context.messageSets->Find(name) : nullptr;
  const CParamNode* message = set || name.empty() ? nullptr : context.tree.Find(L"/msg/" + name);
  if (!set && !message) return {false, errors::kWrongSecondParameter};
  std::vector<std::pair<std::wstring, std::wstring>> enabled;
  if (set) {
    for (const auto& [messageName, schedule] : *set) enabled.emplace_back(messageName, MergeSchedule(schedule, given));
  } else if (message->IsLeaf()) {
    enabled.emplace_back(name, MergeSchedule(message->Value(), given));
  } else {
    // A family's folder: each of its messages, named by its path below /msg as a single message
    // is ("wyn/RT").
    const std::function<void(const CParamNode&, const std::wstring&)> collect = [&](const CParamNode& folder,
                                                                                   const std::wstring& path) {
      for (const CParamNode& child : folder.Children()) {
        const std::wstring childPath = path + L"/" + child.Name();
        if (child.IsLeaf()) {
          enabled.emplace_back(childPath, MergeSchedule(child.Value(), given));
        } else {
          collect(child, childPath);
        }
      }
    };
    collect(*message, name);
  }
  if (enabled.empty()) return {false, errors::kWrongSecondParameter};
  for (const auto& one : enabled) {
    if (one.second.empty()) return {false, errors::kValueOutOfRange};
  }

  CParamNode& node = OutputNode(context.tree, port);
  Outputs outputs = ReadOutputs(&node);
  for (const auto& [messageName, schedule] : enabled) {
    bool replaced = false;
    for (auto& output : outputs) {
      if (output.first == messageName) {
        output.second = schedule;
        replaced = true;
      }
    }
    if (!replaced) outputs.emplace_back(messageName, schedule);
  }
  node.SetValueRaw(WriteOutputs(outputs));
  return {};
}

CommandReply HandleDisableMessages(CommandContext& context) {
  std::wstring first, rest;
  bool hasRest = false;
  SplitArguments(context.args, first, rest, hasRest);
  const std::wstring port =
      context.hasArgs && !PorthandlersTrim(first).empty() ? ResolvePortArgument(context, first) : context.port;
  if (port.empty()) return {false, errors::kWrongFirstParameter};
  OutputNode(context.tree, port).SetValueRaw(L"{}");
  return {};
}

CommandReply HandlePortSet(CommandContext& context) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(context.args, first, value, hasValue);
  const std::wstring target = PorthandlersTrim(value);
  const std::wstring port = target == L"/dev/null" ? L"dev/null" : ResolvePortArgument(context, target);
  if (port.empty()) return {false, errors::kValueOutOfRange};
  return SetParameter(context, first, L"/" + port, true);
}

namespace {

// set,<port>/echo,<target> and set,<port>/dup,<target>
bool IsTargetSet(std::wstring_view args) {
  const std::size_t comma = args.find(L',');
  if (comma == std::wstring_view::npos) return false;
  const std::wstring path = PorthandlersTrim(args.substr(0, comma));
  return PorthandlersEndsWith(path, L"/echo") || PorthandlersEndsWith(path, L"/dup");
}

constexpr std::array<DispatchRow, 3> kPorthandlersRows = {{
    {L"em", L"", &HandleEnableMessage},
    {L"dm", L"", &HandleDisableMessages},
    {L"set", L"", &HandlePortSet, &IsTargetSet},
}};

}  // namespace

std::span<const DispatchRow> PortRows() {
  return kPorthandlersRows;
}

}  // namespace ferrox::sim
