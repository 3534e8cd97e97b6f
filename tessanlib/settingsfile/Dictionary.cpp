/*
 * Reads the settings dictionary from an XML document into a tree of Objects and Variables, and
 * looks elements up in that tree by path. Load empties the root and hands the document element to
 * ParseElements, which passes on "Object" and "Variable" elements; ParseObject calls ParseElements
 * again for what lies below it. The key-to-value map passed down this recursion carries the
 * repetition values, and a repeated instance extends its own copy, so siblings do not see each
 * other's values. Find walks the finished tree by exact names, and CopySubtree clones what Find
 * returns.
 */
#include "tessanlib/settingsfile/Dictionary.h"

#include <map>
#include <vector>

#include "pellard/exception.h"
#include "pellard/log.h"
#include "pellard/xml.h"
#include "tessanlib/settingsfile/Helpers.h"
#include "tessanlib/settingsfile/Variable.h"

namespace MIVO2JSON {

namespace {

using Substitutions = std::map<std::string, std::string>;
using pellard::xml::CaseMode;
using pellard::xml::Node;
using pellard::xml::NodeType;

// One key of a "For" and the texts it stands for: values[k] belongs to instance k.
struct Repetition {
  std::string key;
  std::vector<std::string> values;
};

std::string Attr(const Node& node, std::wstring_view name) { return node.attrOr(name).toUtf8(); }

std::string Substituted(std::string text, const Substitutions& map) {
  // Keys are applied one after another in map order, so a later key is also replaced inside a
  // value that an earlier key put in.
  for (const auto& [key, value] : map) text = ReplaceAll(text, key, value);
  return text;
}

// A whole decimal number.
bool IsNumber(const std::string& text, std::int64_t& out) {
  std::int32_t n = 0;
  // The empty text is refused here because ParseInteger takes it as 0. Numbers come back clamped
  // to 32 bits, so the difference of two of them fits the 64-bit step count in ParseFor.
  if (text.empty() || !ParseInteger(text, 10, n)) return false;
  out = n;
  return true;
}

// One item "key:start" (further) or "key:from,to" (first), as a start value and its kind.
struct Start {
  bool numeric = false;
  std::int64_t number = 0;
  unsigned char character = 0;
};

// A number is tried first, so a single digit counts as a number: "9" goes on to 10 and 11, while
// "a" goes on through the character codes to b and c.
bool ReadStart(const std::string& text, Start& out) {
  if (IsNumber(text, out.number)) {
    out.numeric = true;
    return true;
  }
  if (text.size() == 1) {
    out.numeric = false;
    out.character = static_cast<unsigned char>(text[0]);
    return true;
  }
  return false;
}

// Both ends are included and the sign of steps gives the direction: start 4 with steps -3 gives 4,
// 3, 2, 1, and steps 0 gives the start alone.
std::vector<std::string> Values(const Start& start, std::int64_t steps) {
  std::vector<std::string> values;
  const std::int64_t count = (steps < 0 ? -steps : steps) + 1;
  const std::int64_t step = steps < 0 ? -1 : 1;
  values.reserve(static_cast<std::size_t>(count));
  for (std::int64_t k = 0; k < count; ++k) {
    if (start.numeric)
      values.push_back(std::to_string(start.number + k * step));
    else
      values.emplace_back(1, static_cast<char>(start.character + k * step));
  }
  return values;
}

// The first item fixes the count for the whole list: in "p:a,c;n:1" steps is 'c' - 'a' = 2, so p
// takes a, b, c and n takes 1, 2, 3. A first item that does not read gives no entries, and
// ParseObject then builds the Object once; a further item that does not read is left out alone.
std::vector<Repetition> ParseFor(std::string_view text) {
  std::vector<Repetition> entries;
  const std::vector<std::string> items = SplitList(text, ';');
  if (items.empty()) return entries;

  const std::string& first = items[0];
  const std::size_t colon = first.find(':');
  const std::size_t comma = first.find(',');
  // Exactly one ':' and after it exactly one ','. This order also keeps the length comma - colon -
  // 1 below from wrapping around.
  if (colon == std::string::npos || comma == std::string::npos || comma < colon ||
      first.find(':', colon + 1) != std::string::npos || first.find(',', comma + 1) != std::string::npos)
    return entries;
  const std::string key = Trim(first.substr(0, colon));
  const std::string from = Trim(first.substr(colon + 1, comma - colon - 1));
  const std::string to = Trim(first.substr(comma + 1));
  if (key.empty() || from.empty() || to.empty()) return entries;
  Start start;
  std::int64_t steps = 0;
  std::int64_t a = 0;
  std::int64_t b = 0;
  if (IsNumber(from, a) && IsNumber(to, b)) {
    start.numeric = true;
    start.number = a;
    steps = b - a;
  } else if (from.size() == 1 && to.size() == 1) {
    // Characters are taken as unsigned, so codes above 127 do not turn negative in the
    // subtraction.
    start.character = static_cast<unsigned char>(from[0]);
    steps = static_cast<unsigned char>(to[0]) - static_cast<std::int64_t>(start.character);
  } else {
    return entries;
  }
  // Tested before Values reserves memory. There is one instance more than there are steps, so 9999
  // steps still pass.
  if (static_cast<std::size_t>(steps < 0 ? -steps : steps) >= Dictionary::kMaxRepetitions) return entries;
  entries.push_back({key, Values(start, steps)});

  for (std::size_t i = 1; i < items.size(); ++i) {
    const std::string& item = items[i];
    const std::size_t c = item.find(':');
    if (c == std::string::npos || item.find(':', c + 1) != std::string::npos || item.find(',') != std::string::npos)
      continue;
    const std::string k = Trim(item.substr(0, c));
    const std::string s = Trim(item.substr(c + 1));
    Start further;
    if (k.empty() || s.empty() || !ReadStart(s, further)) continue;
    // The sign carries over to further keys: with "n:4,1;m:10" n falls from 4 to 1 and m from 10
    // to 7.
    entries.push_back({k, Values(further, steps)});
  }
  return entries;
}

// A single version is both front and back of its parts, so it gives a range whose ends are equal.
// An item that does not read is skipped and the others are kept.
std::vector<VersionRange> ParseVersions(std::string_view text) {
  std::vector<VersionRange> ranges;
  for (const std::string& item : SplitList(text, ';')) {
    const std::vector<std::string> parts = SplitList(item, '-');
    if (parts.empty() || parts.size() > 2) continue;
    VersionRange range;
    if (!corvel::zqv::ParseVersion(pellard::ustring::fromUtf8(parts.front()), range.from) ||
        !corvel::zqv::ParseVersion(pellard::ustring::fromUtf8(parts.back()), range.to))
      continue;
    ranges.push_back(range);
  }
  return ranges;
}

MivoCommand ReadMivo(const Node& node, const Substitutions& map) {
  MivoCommand c;
  c.Parameter = Substituted(Attr(node, L"Parameter"), map);
  c.Test = Substituted(Attr(node, L"Test"), map);
  c.Default = Substituted(Attr(node, L"Default"), map);
  // True and False are taken as they stand; the repetition keys are not replaced in them.
  c.True = Attr(node, L"True");
  c.False = Attr(node, L"False");
  const std::string index = Attr(node, L"Index");
  const std::string radix = Attr(node, L"Radix");
  // An empty Index gives -1, but one without leading digits gives 0, as ParseDecimalPrefix does.
  c.Index = index.empty() ? -1 : ParseDecimalPrefix(index);
  c.Radix = radix.empty() ? 10 : ParseDecimalPrefix(radix);
  c.versions = ParseVersions(Attr(node, L"GNSSFirmwareVersions"));
  c.models = SplitList(Attr(node, L"ReceiverModels"), ';');
  c.boards = SplitList(Attr(node, L"GNSSBoardModels"), ';');
  return c;
}

// Declared ahead because ParseObject and ParseElements call each other.
void ParseElements(const std::shared_ptr<Object>& parent, const Node& node, const Substitutions& map);

void ParseObject(const std::shared_ptr<Object>& parent, const Node& node, const Substitutions& map) {
  const std::string name = Attr(node, L"Name");
  // Without a name the whole subtree is skipped, since its children are read only further down.
  if (name.empty()) return;
  const Attributes attributes = ParseAttributes(Attr(node, L"Attr"));
  const std::vector<Repetition> entries = ParseFor(Attr(node, L"For"));
  const std::string friendly = Substituted(Attr(node, L"XLATE_FriendlyName"), map);
  const std::string own = Substituted(name, map);
  if (entries.empty()) {
    auto object = std::make_shared<Object>(parent, own, friendly, attributes);
    ParseElements(object, node, map);
    parent->AddChild(object);
    return;
  }
  // All entries were built from the same steps, so position k in each list belongs to the same
  // instance.
  const std::size_t n = entries.front().values.size();
  for (std::size_t k = 0; k < n; ++k) {
    std::string instanceName = own;
    std::string instanceFriendly = friendly;
    // A copy for this instance: a key that an enclosing Object also uses is overwritten only for
    // the elements below this one.
    Substitutions instanceMap = map;
    for (const Repetition& entry : entries) {
      if (entry.values.size() != n) continue;
      instanceName = ReplaceAll(instanceName, entry.key, entry.values[k]);
      instanceFriendly = ReplaceAll(instanceFriendly, entry.key, entry.values[k]);
      instanceMap[entry.key] = entry.values[k];
    }
    auto object = std::make_shared<Object>(parent, instanceName, instanceFriendly, attributes);
    ParseElements(object, node, instanceMap);
    parent->AddChild(object);
  }
}

void ParseVariable(const std::shared_ptr<Object>& parent, const Node& node, const Substitutions& map) {
  const std::string name = Attr(node, L"Name");
  const std::string type = Attr(node, L"Type");
  if (name.empty() || type.empty()) return;
  std::vector<MivoCommand> commands;
  for (Node child = node.firstChild(); child; child = child.nextSibling()) {
    if (child.type() != NodeType::Element || !child.nameIs(L"MIVO", CaseMode::IgnoreCase)) continue;
    MivoCommand command = ReadMivo(child, map);
    // Tested after the substitution. A Variable whose commands are all dropped is still added.
    if (!command.Parameter.empty()) commands.push_back(std::move(command));
  }
  parent->AddChild(std::make_shared<Variable>(
      parent, Substituted(name, map), Substituted(Attr(node, L"XLATE_FriendlyName"), map),
      ParseAttributes(Attr(node, L"Attr")), ParseValueType(type), Attr(node, L"Alt"), std::move(commands)));
}

void ParseElements(const std::shared_ptr<Object>& parent, const Node& node, const Substitutions& map) {
  for (Node child = node.firstChild(); child; child = child.nextSibling()) {
    if (child.type() != NodeType::Element) continue;
    if (child.nameIs(L"Object", CaseMode::IgnoreCase))
      ParseObject(parent, child, map);
    else if (child.nameIs(L"Variable", CaseMode::IgnoreCase))
      ParseVariable(parent, child, map);
  }
}

}  // namespace

Dictionary::Dictionary() : m_root(std::make_shared<Object>(nullptr, kRootName, kRootName, Attributes{})) {}

Dictionary::~Dictionary() = default;

bool Dictionary::Load(std::wstring_view path, pellard::ustring& errorText) {
  // Cleared before the file is opened, so a failed load does not bring the earlier content back.
  // The root object itself stays the same, and holders of GetRoot's pointer see the new children.
  errorText.clear();
  m_root->Clear();
  try {
    pellard::xml::Document document;
    const pellard::xml::LoadResult result = document.load(path);
    if (!result) {
      // A failed load does not return here: its detail goes to the log, and the test of the root
      // element below decides the result.
      pellard::CLogFileServer::Ref().Log(
          pellard::CLogFileServer::kDetailErrors, L"MIVO2JSON",
          pellard::ustring::format(L"%ls: %ls", pellard::ustring(path), result.detail));
    }
    const Node root = document.documentElement();
    if (root.isNull() || !root.nameIs(L"Objects", CaseMode::IgnoreCase)) {
      errorText = kInvalidFileFormat;
      return false;
    }
    ParseElements(m_root, root, {});
    return true;
  } catch (const pellard::CStdException& e) {
    errorText = e.GetMessage().empty() ? e.GetCodeText() : e.GetMessage();
    return false;
  }
}

std::shared_ptr<Element> Dictionary::Find(std::string_view path) const {
  const std::vector<std::string> items = SplitList(path, '/');
  // "/Receiver" splits into an empty item and "Receiver", so an empty first item stands for the
  // leading '/'. The path "/" gives one item and finds nothing.
  if (items.size() < 2 || !items[0].empty()) return nullptr;
  std::shared_ptr<Object> current = m_root;
  for (std::size_t i = 1; i < items.size(); ++i) {
    std::shared_ptr<Element> found;
    for (const auto& child : current->GetChildren()) {
      if (child->GetName() == items[i]) {
        found = child;
        break;
      }
    }
    if (!found) return nullptr;
    if (i + 1 == items.size()) return found;
    // Names remain after this one, so it has to be an Object; a Variable casts to null and ends
    // the search.
    current = std::dynamic_pointer_cast<Object>(found);
    if (!current) return nullptr;
  }
  return nullptr;
}

std::shared_ptr<Object> Dictionary::CopySubtree(std::string_view path) const {
  const auto object = std::dynamic_pointer_cast<Object>(Find(path));
  if (!m_root || !object) return nullptr;
  // Cloned without a parent, so the copy is the top of its own tree. The static cast relies on an
  // Object's Clone giving an Object.
  return std::static_pointer_cast<Object>(object->Clone(nullptr));
}

}  // namespace MIVO2JSON
