#include "tessanlib/logging/MessageRegistry.h"

#include <optional>
#include <vector>

#include "pellard/exception.h"
#include "pellard/log.h"
#include "pellard/xml.h"
#include "tessanlib/xmltree_data.h"

namespace {

using pellard::xml::Node;
using corvel::zqv::MSG_SCHEDULE;

constexpr std::wstring_view kFile = L"ReceiverMessageRegistry";
constexpr std::wstring_view kMessageRegistrySource = L"MessageRegistry";
constexpr int kLogLevel = 1;
const MSG_SCHEDULE kMessageRegistryDefaultSchedule(1.0f, 0.0f, 0, 0);

void Note(const pellard::ustring& text) {
  pellard::CLogFileServer::Ref().Log(kLogLevel, kMessageRegistrySource, text);
}

// The schedule of a text; nothing when it does not parse.
std::optional<MSG_SCHEDULE> Schedule(const pellard::ustring& text) {
  try {
    return MSG_SCHEDULE(text);
  } catch (const pellard::CStdException&) {
    return std::nullopt;
  }
}

}  // namespace

CMessageRegistry::CMessageRegistry() {
  Load(tessanlib::DataFilePath(kFile));
}

const CMessageRegistry& CMessageRegistry::Instance() {
  static const CMessageRegistry registry;
  return registry;
}

void CMessageRegistry::Load(std::wstring_view path) {
  m_categories.clear();
  pellard::xml::Document document;
  const pellard::xml::LoadResult loaded = document.load(path);
  if (!loaded) {
    if (loaded.status != pellard::xml::LoadStatus::NotFound) {
      Note(pellard::ustring::format(L"%ls: not read (%ls)", pellard::ustring(path).c_str(), loaded.detail.c_str()));
    }
    return;
  }
  const Node root = document.documentElement();
  if (!root || !root.nameIs(kFile, pellard::xml::CaseMode::IgnoreCase)) {
    Note(pellard::ustring::format(L"%ls: not a message registry", pellard::ustring(path).c_str()));
    return;
  }
  for (Node node = root.firstChild(); node; node = node.nextSibling()) {
    // Comments, processing instructions and texts under the root carry no family.
    if (node.type() != pellard::xml::NodeType::Element) continue;
    const pellard::ustring key = node.name();
    Category category;
    category.schedule = kMessageRegistryDefaultSchedule;
    category.description = node.attr(L"XLATE_Description").value_or(pellard::ustring());
    category.option = node.attr(L"Option").value_or(pellard::ustring());
    if (const pellard::ustring text = node.attr(L"Schedule").value_or(pellard::ustring()); !text.empty()) {
      const auto schedule = Schedule(text);
      if (!schedule) {
        Note(pellard::ustring::format(L"%ls: family \"%ls\" left out, its schedule \"%ls\" does not parse",
                                      pellard::ustring(path).c_str(), key.c_str(), text.c_str()));
        continue;
      }
      category.schedule = *schedule;
    }
    for (Node child = node.firstChild(); child; child = child.nextSibling()) {
      if (child.type() != pellard::xml::NodeType::Element || !child.nameIs(L"Message", pellard::xml::CaseMode::Exact)) {
        continue;
      }
      const pellard::ustring notation = child.attr(L"Notation").value_or(pellard::ustring());
      if (notation.empty()) continue;
      Message message;
      message.description = child.attr(L"XLATE_Description").value_or(pellard::ustring());
      message.option = child.attr(L"Option").value_or(category.option);
      message.schedule = category.schedule;
      if (const auto text = child.attr(L"Schedule")) {
        const auto schedule = Schedule(*text);
        if (!schedule) {
          Note(pellard::ustring::format(L"%ls: message \"%ls/%ls\" left out, its schedule \"%ls\" does not parse",
                                        pellard::ustring(path).c_str(), key.c_str(), notation.c_str(), text->c_str()));
          continue;
        }
        message.schedule = *schedule;
      }
      category.messages[notation] = std::move(message);
    }
    m_categories[key] = std::move(category);
  }
}

pellard::ustring CMessageRegistry::GetMessageDescription(const pellard::ustring& category,
                                                         const pellard::ustring& notation) const {
  const auto c = m_categories.find(category);
  if (c == m_categories.end()) return {};
  const auto m = c->second.messages.find(notation);
  return m == c->second.messages.end() ? pellard::ustring() : m->second.description;
}

pellard::ustring CMessageRegistry::GetMessageDescription(const pellard::ustring& path) const {
  std::vector<pellard::ustring> parts;
  if (path.split(L'/', parts, false) != 2) return {};
  return GetMessageDescription(parts[0], parts[1]);
}
