#include <rcvlib/zqv/tables.h>

#include <array>

#include "tessanlib/ports/driver/TPLException.h"
#include "tessanlib/ports/driver/TPLFile.h"

namespace tessanlib {

namespace {

using pellard::ustring;
using pellard::xml::CaseMode;
using pellard::xml::Node;

constexpr float kSchema = 1.1f;

bool TPLFileReaderIs(const Node& node, std::wstring_view name) {
  return node.type() == pellard::xml::NodeType::Element && node.nameIs(name, CaseMode::IgnoreCase);
}

template <class F>
void ForEachChild(const Node& parent, std::wstring_view name, F&& f) {
  for (Node child = parent.firstChild(); child; child = child.nextSibling()) {
    if (TPLFileReaderIs(child, name)) {
      if (!f(child)) {
        return;
      }
    }
  }
}

// A text converted as the file's numbers are: a missing text is 0, anything that is not a whole
// number in the target's range is refused with the place named.
template <class T>
T TPLFileReaderNumber(const std::optional<ustring>& text, pellard::VARTYPE vt, std::wstring_view what) {
  if (!text) {
    return 0;
  }
  pellard::Variant v(*text);
  if (!pellard::VariantChangeType(pellard::LCID_EN_US, vt, v, 0)) {
    THROW_TPL(CTPLException::InvalidFile,
              ustring::format(L"%ls is \"%ls\", which is not a valid number.", std::wstring(what).c_str(), text->c_str()));
  }
  if constexpr (sizeof(T) == 1) {
    return v.bVal();
  } else {
    return v.lVal();
  }
}

std::uint8_t Byte(const Node& element, std::wstring_view attr, const ustring& where) {
  return TPLFileReaderNumber<std::uint8_t>(element.attr(attr), pellard::VT_UI1,
                              ustring::format(L"The attribute \"%ls\" of %ls", std::wstring(attr).c_str(), where.c_str()));
}

pellard::Variant ValueAttr(const Node& element, std::wstring_view attr) {
  const auto text = element.attr(attr);
  return text ? pellard::Variant(*text) : pellard::Variant();
}

ustring ChildText(const Node& element, std::wstring_view name) {
  ustring text;
  ForEachChild(element, name, [&](const Node& c) {
    text = c.text();
    return false;
  });
  return text;
}

void CheckRoot(const Node& root) {
  if (!root.nameIs(L"templates-list", CaseMode::IgnoreCase)) {
    THROW_TPL(CTPLException::InvalidFile,
              ustring::format(L"Its root element is \"%ls\", not \"templates-list\".", root.name().c_str()));
  }
  if (const auto schema = root.attr(L"schema")) {
    pellard::Variant v(*schema);
    if (pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_R4, v, 0) && v.fltVal() != kSchema) {
      THROW_TPL(CTPLException::UnsupportedVersion, ustring::format(L"Its schema is %ls.", schema->c_str()));
    }
  }
}

struct TypeName {
  std::wstring_view text;
  int value;
};
constexpr std::array kVariableTypes{TypeName{L"string", CTPLFile::String}, TypeName{L"numeric", CTPLFile::Numeric},
                                    TypeName{L"enum", CTPLFile::Enum}};
constexpr std::array kBlockTypes{TypeName{L"script", CTPLFile::Script}, TypeName{L"direct", CTPLFile::Direct},
                                 TypeName{L"ppp", CTPLFile::Ppp}};

const TypeName* FindType(std::span<const TypeName> table, std::wstring_view text) {
  for (const TypeName& row : table) {
    if (pellard::CompareNoCase(row.text, text) == 0) {
      return &row;
    }
  }
  return nullptr;
}

void AddReferences(std::wstring_view text, CTPLFile::Variables& variables) {
  std::set<ustring> names;
  CTPLFile::CollectVariableNames(text, names);
  for (const ustring& name : names) {
    variables.try_emplace(name);
  }
}

CTPLFile::PROFILE ReadProfile(const Node& element) {
  CTPLFile::PROFILE profile;
  profile.name = element.attrOr(L"name");
  std::size_t blockNumber = 0;
  ForEachChild(element, L"block", [&](const Node& b) {
    ++blockNumber;
    const ustring where = ustring::format(L"block %u of profile \"%ls\"", static_cast<unsigned>(blockNumber),
                                          profile.name.c_str());
    CTPLFile::PROFILE_BLOCK block;
    block.head[0] = static_cast<std::uint8_t>((Byte(b, L"id", where) & 0x0F) << 4);
    const ustring type = b.attrOr(L"type");
    const TypeName* t = FindType(kBlockTypes, type);
    if (!t) {
      THROW_TPL(CTPLException::InvalidFile,
                ustring::format(L"The type \"%ls\" of %ls is not script, direct or ppp.", type.c_str(), where.c_str()));
    }
    block.head[1] = static_cast<std::uint8_t>(t->value);
    const std::string name = b.attrOr(L"script").toUtf8();
    const std::string_view cut = pellard::CutUtf8(name, CTPLFile::kScriptNameBytes);
    std::copy(cut.begin(), cut.end(), block.scriptName);
    ForEachChild(b, L"branch", [&](const Node& br) {
      CTPLFile::PROFILE_BRANCH branch;
      const ustring at = ustring::format(L"a branch of %ls", where.c_str());
      branch.bytes[0] = static_cast<std::uint8_t>(((Byte(br, L"from", at) & 0x0F) << 4) | (Byte(br, L"to", at) & 0x0F));
      branch.bytes[2] = Byte(br, L"id", at) & 0x0F;
      ForEachChild(br, L"try", [&](const Node& tr) {
        const ustring inTry = ustring::format(L"a try of %ls", at.c_str());
        branch.bytes[1] = Byte(tr, L"times", inTry);
        branch.bytes[2] = static_cast<std::uint8_t>(branch.bytes[2] | ((Byte(tr, L"id", inTry) & 0x0F) << 4));
        return false;
      });
      block.branches.push_back(branch);
      return true;
    });
    if (block.branches.size() > CTPLFile::kMaxBranches) {
      THROW_TPL(CTPLException::InvalidFile,
                ustring::format(L"The %ls has %u branches; a block can have at most 15.", where.c_str(),
                                static_cast<unsigned>(block.branches.size())));
    }
    block.head[0] = static_cast<std::uint8_t>(block.head[0] | block.branches.size());
    profile.blocks.push_back(std::move(block));
    return true;
  });
  return profile;
}

void ReadVariable(const Node& element, CTPLFile::Variables& variables) {
  const ustring name = element.attrOr(L"name");
  CTPLFile::VARIABLE& variable = variables[name];
  variable.def = ValueAttr(element, L"default");
  if (const TypeName* t = FindType(kVariableTypes, element.attrOr(L"type"))) {
    variable.type = t->value;
  }
  const ustring where = ustring::format(L"variable \"%ls\"", name.c_str());
  for (Node c = element.firstChild(); c; c = c.nextSibling()) {
    if (TPLFileReaderIs(c, L"uvar")) {
      variable.uvar = TPLFileReaderNumber<std::uint8_t>(c.text(), pellard::VT_UI1,
                                           ustring::format(L"The receiver variable of %ls", where.c_str()));
    } else if (TPLFileReaderIs(c, L"description")) {
      variable.description = c.text();
    } else if (TPLFileReaderIs(c, L"range")) {
      variable.min = ValueAttr(c, L"min");
      variable.max = ValueAttr(c, L"max");
    } else if (TPLFileReaderIs(c, L"enum_list")) {
      ForEachChild(c, L"enum", [&](const Node& e) {
        CTPLFile::ENUM_ITEM item;
        item.index = TPLFileReaderNumber<std::int32_t>(e.attr(L"index"), pellard::VT_I4,
                                          ustring::format(L"The index of a choice of %ls", where.c_str()));
        item.value = ChildText(e, L"value");
        item.ui = ChildText(e, L"ui");
        variable.enumList.try_emplace(item.index, std::move(item));
        return true;
      });
    }
  }
}

}  // namespace

bool CTPLFile::Load(std::wstring_view path) {
  pellard::xml::Document document;
  const bool loaded = static_cast<bool>(document.load(path));
  m_document = std::move(document);
  return loaded;
}

bool CTPLFile::LoadBytes(std::string_view bytes) {
  pellard::xml::Document document;
  const bool loaded = static_cast<bool>(document.loadBytes(bytes));
  m_document = std::move(document);
  return loaded;
}

pellard::ustring CTPLFile::ReadFileVersion() const {
  const Node root = m_document.documentElement();
  if (!root) {
    return {};
  }
  CheckRoot(root);
  return ChildText(root, L"version");
}

void CTPLFile::GetTemplates(std::vector<TEMPLATE_INFO>& out) const {
  out.clear();
  const Node root = m_document.documentElement();
  if (!root) {
    return;
  }
  CheckRoot(root);
  ForEachChild(root, L"template", [&](const Node& t) {
    TEMPLATE_INFO info{t.attrOr(L"name"), {}, {}, t};
    for (Node c = t.firstChild(); c; c = c.nextSibling()) {
      if (TPLFileReaderIs(c, L"version")) {
        info.version = c.text();
      } else if (TPLFileReaderIs(c, L"description")) {
        info.description = c.text();
      }
    }
    out.push_back(std::move(info));
    return true;
  });
}

void CTPLFile::ClearModel() {
  m_name.clear();
  m_version.clear();
  m_description.clear();
  m_id.clear();
  m_profiles.clear();
  m_scripts.clear();
  m_variables.clear();
}

void CTPLFile::SelectTemplate(const Node& node, int port, int radioRate, int cellRate) {
  ClearModel();
  m_node = node;
  if (!node) {
    return;
  }
  try {
    m_name = node.attrOr(L"name");
    for (Node c = node.firstChild(); c; c = c.nextSibling()) {
      if (TPLFileReaderIs(c, L"profiles-list")) {
        ForEachChild(c, L"profile", [&](const Node& p) {
          m_profiles.push_back(ReadProfile(p));
          return true;
        });
      } else if (TPLFileReaderIs(c, L"scripts-list")) {
        ForEachChild(c, L"script", [&](const Node& s) {
          const Node first = s.firstChild();
          if (!first) {
            return true;
          }
          const auto kind = first.type();
          if (kind != pellard::xml::NodeType::Text && kind != pellard::xml::NodeType::CData) {
            THROW_TPL(CTPLException::InvalidFile,
                      ustring::format(L"The script \"%ls\" does not start with its text.", s.attrOr(L"name").c_str()));
          }
          m_scripts.push_back(SCRIPT{s.attrOr(L"name"), first.value()});
          AddReferences(m_scripts.back().text, m_variables);
          return true;
        });
      } else if (TPLFileReaderIs(c, L"id")) {
        m_id = c.text();
        AddReferences(m_id, m_variables);
      } else if (TPLFileReaderIs(c, L"version")) {
        m_version = c.text();
      } else if (TPLFileReaderIs(c, L"description")) {
        m_description = c.text();
      } else if (TPLFileReaderIs(c, L"vars-list")) {
        ForEachChild(c, L"var", [&](const Node& v) {
          ReadVariable(v, m_variables);
          return true;
        });
      }
    }
    ApplyBuiltIns(port, radioRate, cellRate);
  } catch (...) {
    ClearModel();
    m_node = Node();
    throw;
  }
}

void CTPLFile::ApplyBuiltIns(int port, int radioRate, int cellRate) {
  struct BuiltIn {
    const wchar_t* name;
    ustring text;
    bool contains;
  };
  const BuiltIn builtIns[] = {
      {L"dev.port", corvel::zqv::DevToPath(corvel::zqv::MakeDev(port)), true},
      {L"radio.rate", ustring::format(L"%d", radioRate), false},
      {L"cell.rate", ustring::format(L"%d", cellRate), false},
  };
  for (const BuiltIn& b : builtIns) {
    const auto it = m_variables.find(b.name);
    if (it == m_variables.end() || b.text.empty()) {
      continue;
    }
    for (const auto& [index, item] : it->second.enumList) {
      const bool match = b.contains ? item.value.find(b.text) != ustring::npos : item.value == b.text;
      if (match) {
        it->second.value = pellard::Variant(static_cast<std::int32_t>(index));
        it->second.def = it->second.value;
        break;
      }
    }
  }
}

}  // namespace tessanlib
