/*
 * Holds the receiver's parameters as a tree of named nodes built from XML, with memory files and
 * message sets kept beside it. Loading parses a document, builds a separate tree (first loading
 * the base it names) and then replaces the root. Lookups, creation and removal share one path
 * splitter and walk down from the root by child name. Leaves check proposed values against their
 * type, range or options, but return the accepted text rather than store it.
 */
#include "simulator/lib/paramtree.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "pellard/ustring.h"
#include "rcvlib/zqv/text.h"

#ifndef FERROX_SIM_DEFAULT_TREE
// This fallback is a relative path, so it depends on the process's working directory.
#define FERROX_SIM_DEFAULT_TREE "data/simulator/receiver.xml"
#endif

namespace ferrox::sim {

namespace {

std::wstring Widen(const char* utf8) {
  return pellard::ustring::fromUtf8(utf8 ? utf8 : "");
}

std::optional<double> ParseNumber(std::wstring_view text, bool integer) {
  std::string ascii;
  for (wchar_t c : text) {
    // Refused before narrowing, since the cast could otherwise turn a wide character into an ASCII
    // digit.
    if (c > 0x7F) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  if (ascii.empty()) return std::nullopt;
  const char* first = ascii.data();
  const char* last = ascii.data() + ascii.size();
  // from_chars does not accept a leading plus sign, so it is stepped over.
  if (*first == '+') ++first;
  if (integer) {
    long long v = 0;
    const auto [end, error] = std::from_chars(first, last, v);
    // The whole text must be consumed: "12x" and "1.5" are both refused as integers.
    if (error != std::errc() || end != last) return std::nullopt;
    return static_cast<double>(v);
  }
  double v = 0;
  const auto [end, error] = std::from_chars(first, last, v);
  if (error != std::errc() || end != last) return std::nullopt;
  return v;
}

CParamNode::Type ParseType(std::string_view text, const std::string& path) {
  if (text.empty() || text == "any") return CParamNode::Type::Any;
  if (text == "text") return CParamNode::Type::Text;
  if (text == "int") return CParamNode::Type::Int;
  if (text == "float") return CParamNode::Type::Float;
  if (text == "enum") return CParamNode::Type::Enum;
  throw std::runtime_error("unknown type \"" + std::string(text) + "\" of " + path);
}

}  // namespace

std::vector<std::wstring> SplitPath(std::wstring_view path) {
  std::vector<std::wstring> components;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find(L'/', start);
    const std::size_t end = slash == std::wstring_view::npos ? path.size() : slash;
    // Empty components are dropped, so "/app//ntrip/" and "app/ntrip" both give "app", "ntrip".
    if (end > start) components.emplace_back(path.substr(start, end - start));
    if (slash == std::wstring_view::npos) break;
    start = slash + 1;
  }
  return components;
}

const CParamNode* CParamNode::Child(std::wstring_view name) const {
  for (const CParamNode& child : m_children) {
    if (child.m_name == name) return &child;
  }
  return nullptr;
}

CParamNode* CParamNode::Child(std::wstring_view name) {
  // Casting const away is sound because this overload is called on a non-const node.
  return const_cast<CParamNode*>(static_cast<const CParamNode*>(this)->Child(name));
}

CParamNode& CParamNode::AddChild(std::wstring name) {
  // Does not look for an existing child of that name. Child returns the first match, so a
  // duplicate would stay hidden behind it; Make looks before it adds.
  return m_children.emplace_back(std::move(name));
}

void CParamNode::MakeLeaf(Type type, std::wstring value) {
  m_leaf = true;
  m_type = type;
  m_value = std::move(value);
}

std::wstring CParamNode::Printed() const {
  // Only text leaves are quoted and escaped; the other types print their value as held.
  if (m_type == Type::Text) return L"\"" + corvel::zqv::EscapeValue(m_value) + L"\"";
  return m_value;
}

std::optional<std::wstring> CParamNode::Accept(std::wstring_view value) const {
  pellard::ustring text(value);
  text.trim();
  switch (m_type) {
    case Type::Any:
      // The untyped case returns the value with its surrounding spaces; the cases below work on
      // the trimmed text.
      return std::wstring(value);
    case Type::Text:
      return corvel::zqv::UnquoteValue(text);
    case Type::Int:
    case Type::Float: {
      const auto number = ParseNumber(text, m_type == Type::Int);
      // Both limits are inclusive and a missing one is not checked. With 0 to 90, "90" passes and
      // "90.5" does not.
      if (!number || (m_min && *number < *m_min) || (m_max && *number > *m_max)) return std::nullopt;
      // The caller gets the spelling that was given, not a normalised number: "+5" stays "+5".
      return std::wstring(text);
    }
    case Type::Enum:
      // The match is exact, including upper and lower case.
      if (std::find(m_options.begin(), m_options.end(), std::wstring(text)) == m_options.end())
        return std::nullopt;
      return std::wstring(text);
  }
  return std::nullopt;
}

CParamTree::CParamTree() : m_root(L"") {}

bool CParamNode::IsShown() const {
  if (m_leaf) return !m_action;
  // An empty folder is shown, but a folder whose leaves are all actions is hidden. any_of over no
  // children would give false, hence this separate test.
  if (m_children.empty()) return true;
  return std::any_of(m_children.begin(), m_children.end(), [](const CParamNode& c) { return c.IsShown(); });
}

std::string CParamTree::DefaultFile() {
  return FERROX_SIM_DEFAULT_TREE;
}

std::string CParamTree::DataFile(std::string_view name) {
  std::string path = FERROX_SIM_DATA_DIR;
  path += '/';
  path += name;
  return path;
}

namespace {

// The tree a parsed document describes, over the tree of its base file when it names one (a
// profile: the base with some subtrees removed and some parameters added). `folder` is where a
// relative base name is found.
CParamNode Build(const pugi::xml_document& document, const std::string& folder, CParamTree::Files& files,
                 CParamTree::MessageSets& sets) {
  CParamTree loaded;
  const pugi::xml_node receiver = document.child("receiver");
  if (!receiver) throw std::runtime_error("no <receiver> element");
  if (const std::string base = receiver.attribute("base").as_string(); !base.empty()) {
    // Load runs Build again for the base, so a base may name its own base, relative to its own
    // folder.
    loaded.Load(base.front() == '/' ? base : folder + base);
    // The base's files and sets are taken over first, so that the elements below can replace or
    // remove them.
    files = loaded.InitialFiles();
    sets = loaded.InitialMessageSets();
  }
  // Elements apply in document order: a "remove" followed by a "param" of the same path leaves the
  // new parameter, the reverse order leaves none.
  for (const pugi::xml_node node : receiver.children()) {
    if (node.type() != pugi::node_element) continue;
    const std::string name = node.name();
    const std::string path = node.attribute("path").as_string();
    if (path.empty() || path.front() != '/')
      throw std::runtime_error("<" + name + "> without an absolute path");
    if (name != "folder" && name != "param" && name != "set" && name != "remove" && name != "file" &&
        name != "msgset")
      throw std::runtime_error("unknown element <" + name + ">");
    if (name == "msgset") {
      constexpr std::string_view kSets = "/msg/";
      // The min keeps substr from throwing out_of_range on a path shorter than "/msg/", so the
      // check below can report it with its own message.
      const std::string set = path.substr(std::min(path.size(), kSets.size()));
      if (path.compare(0, kSets.size(), kSets) != 0 || set.empty() || set.find('/') != std::string::npos)
        throw std::runtime_error("<msgset> " + path + " is not /msg/<set>");
      auto& messages = sets[Widen(set.c_str())];
      // A set that the base also has is replaced as a whole, not extended.
      messages.clear();
      for (const pugi::xml_node message : node.children("message")) {
        const std::string family = message.attribute("name").as_string();
        // An empty name stops at the first test, so front() is not called on it.
        if (family.find('/') == std::string::npos || family.front() == '/')
          throw std::runtime_error("<msgset> " + path + ": a message not named family/name");
        messages.emplace_back(Widen(family.c_str()), Widen(message.attribute("value").as_string("{1.00,0.00,0,0x0}")));
      }
      continue;
    }
    if (name == "file") {
      // A file of the receiver's memory; "\0" in its text stands for a zero byte.
      std::string bytes = node.attribute("text").as_string();
      // The search resumes after the zero byte just written, and the two characters of the mark
      // become one byte.
      for (std::size_t at = bytes.find("\\0"); at != std::string::npos; at = bytes.find("\\0", at + 1)) {
        bytes.replace(at, 2, 1, '\0');
      }
      files[Widen(path.c_str())] = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
      continue;
    }
    if (name == "remove") {
      // The result is ignored, so removing a path that does not exist is no error.
      loaded.Remove(Widen(path.c_str()));
      // Message sets live outside the tree and need their own removal; 5 is the length of "/msg/".
      if (path.compare(0, 5, "/msg/") == 0) sets.erase(Widen(path.c_str() + 5));
      continue;
    }
    // Make returns the existing node if the base has one, so a "param" then overwrites its type,
    // value, flags, options and range.
    CParamNode& made = loaded.Make(Widen(path.c_str()));
    if (name == "folder") continue;
    if (name == "set") {
      // A satellite set: one y/n flag per number from first to last.
      const int first = node.attribute("first").as_int();
      const int last = node.attribute("last").as_int();
      // Missing attributes read as 0, so a set with neither bound passes and gets the single flag
      // "0".
      if (last < first) throw std::runtime_error("<set> " + path + " without numbers");
      for (int number = first; number <= last; ++number) {
        CParamNode& flag = made.AddChild(std::to_wstring(number));
        // With first 1 and last 3 this makes the leaves "1", "2" and "3", set to "y" unless the
        // element gives a value.
        flag.MakeLeaf(CParamNode::Type::Enum, Widen(node.attribute("value").as_string("y")));
        flag.SetOptions({L"y", L"n"});
      }
      continue;
    }
    made.MakeLeaf(ParseType(node.attribute("type").as_string(), path),
                  Widen(node.attribute("value").as_string()));
    made.SetReadOnly(node.attribute("readonly").as_bool(false));
    made.SetAction(node.attribute("action").as_bool(false));
    std::vector<pellard::ustring> options;
    pellard::ustring(Widen(node.attribute("options").as_string())).split(L',', options);
    made.SetOptions(std::vector<std::wstring>(options.begin(), options.end()));
    std::optional<double> min;
    std::optional<double> max;
    // The attribute is tested first because a missing one would read as 0 and become a real limit.
    if (node.attribute("min")) min = node.attribute("min").as_double();
    if (node.attribute("max")) max = node.attribute("max").as_double();
    made.SetRange(min, max);
  }
  // The files and sets have already gone out through the reference parameters.
  return loaded.Root();
}

}  // namespace

void CParamTree::Load(const std::string& file) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_file(file.c_str());
  // A document that does not parse throws before anything held is cleared.
  if (!parsed) throw std::runtime_error(file + ": " + parsed.description());
  try {
    const std::size_t slash = file.rfind('/');
    m_files.clear();
    m_sets.clear();
    // The folder keeps its slash so that a base name can be appended: "data/a.xml" gives "data/".
    // m_root changes only once Build has returned.
    m_root = Build(document, slash == std::string::npos ? std::string() : file.substr(0, slash + 1), m_files, m_sets);
  } catch (const std::runtime_error& e) {
    // An error in a base collects the names on its way out: "profile.xml: base.xml: reason".
    throw std::runtime_error(file + ": " + e.what());
  }
}

void CParamTree::LoadText(std::string_view xml) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  if (!parsed) throw std::runtime_error(std::string("tree text: ") + parsed.description());
  m_files.clear();
  m_sets.clear();
  // With no folder, a relative base name is resolved against the working directory.
  m_root = Build(document, {}, m_files, m_sets);
}

const CParamNode* CParamTree::Find(std::wstring_view path) const {
  // A path without components, such as "/" or an empty one, finds the root itself.
  const CParamNode* node = &m_root;
  for (const std::wstring& name : SplitPath(path)) {
    node = node->Child(name);
    if (!node) return nullptr;
  }
  return node;
}

CParamNode* CParamTree::Find(std::wstring_view path) {
  return const_cast<CParamNode*>(static_cast<const CParamTree*>(this)->Find(path));
}

CParamNode& CParamTree::Make(std::wstring_view path) {
  CParamNode* node = &m_root;
  for (std::wstring& name : SplitPath(path)) {
    CParamNode* child = node->Child(name);
    // Missing folders on the way are created too. The name is moved only when no child was found,
    // after the lookup has used it.
    node = child ? child : &node->AddChild(std::move(name));
  }
  return *node;
}

bool CParamTree::Remove(std::wstring_view path) {
  std::vector<std::wstring> names = SplitPath(path);
  // The root has no parent to be erased from, so a path without components is refused.
  if (names.empty()) return false;
  const std::wstring last = std::move(names.back());
  names.pop_back();
  CParamNode* parent = &m_root;
  for (const std::wstring& name : names) {
    parent = parent->Child(name);
    if (!parent) return false;
  }
  auto& children = parent->Children();
  for (auto it = children.begin(); it != children.end(); ++it) {
    if (it->Name() == last) {
      // Erasing takes the node's whole subtree and invalidates the iterator, so the loop must end
      // here.
      children.erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace ferrox::sim
