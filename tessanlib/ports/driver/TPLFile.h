// CTPLFile — one driver template file (.tpl) and the template last selected from it.
//
// A template is a modem driver for one communication slot of a receiver: profiles (small state
// machines the receiver stores in a byte form), scripts (texts), the slot's identity text and the
// variables the user fills in. Variables are referenced as "[$$name$$]" in the identity and the
// scripts; a variable bound to a receiver variable expands to "$N" so the receiver substitutes it.
//
// Selection is all or nothing: a template that cannot be read leaves the model empty, never
// half-built, and the error names the element at fault.
//
// Thread safety: no lock. The wizard reads files and selects on its window thread and lets the
// installation read the model on a worker afterwards, never both at once.
#pragma once

#include <pellard/variant.h>
#include <pellard/xml.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace tessanlib {

class CTPLFile {
 public:
  enum EVariableType : int { String = 0, Numeric = 1, Enum = 2 };
  enum EBlockType : std::uint8_t { Script = 1, Direct = 2, Ppp = 3 };

  // The receiver variable number that stands for "none".
  static constexpr std::uint8_t kNoReceiverVariable = 255;
  // The branch count of a block is a 4-bit field.
  static constexpr std::size_t kMaxBranches = 15;
  static constexpr std::size_t kScriptNameBytes = 8;

  struct TEMPLATE_INFO {
    pellard::ustring name;
    pellard::ustring version;
    pellard::ustring description;
    pellard::xml::Node node;
  };

  struct PROFILE_BRANCH {
    std::uint8_t bytes[3] = {};
  };

  struct PROFILE_BLOCK {
    std::uint8_t head[2] = {};  // id and branch count; block type
    std::uint8_t scriptName[kScriptNameBytes] = {};
    std::vector<PROFILE_BRANCH> branches;
  };

  struct PROFILE {
    pellard::ustring name;
    std::vector<PROFILE_BLOCK> blocks;
  };

  struct SCRIPT {
    pellard::ustring name;
    pellard::ustring text;  // unexpanded
  };

  struct ENUM_ITEM {
    int index = 0;
    pellard::ustring value;
    pellard::ustring ui;
    // The display text when asked for and present, else the value text.
    const pellard::ustring& GetText(bool ui) const;
  };

  struct VARIABLE {
    std::uint8_t uvar = kNoReceiverVariable;
    int type = String;
    pellard::ustring description;
    pellard::Variant value;  // empty: not set
    pellard::Variant def;
    pellard::Variant min;
    pellard::Variant max;
    std::map<int, ENUM_ITEM> enumList;

    // The value, else the default.
    const pellard::Variant& GetValue() const;
    // An enum's item text (value text for the receiver, ui text for the user), else the value
    // as text. Raises ComError when an enum's value is not an integer.
    pellard::ustring GetValueText(bool ui) const;
  };

  using Variables = std::map<pellard::ustring, VARIABLE>;

  explicit CTPLFile(int slot) : m_slot(slot) {}

  // Replaces the held document with the file; false for a missing or not well-formed file.
  bool Load(std::wstring_view path);
  // The same from bytes already read (what Load does after reading the file).
  bool LoadBytes(std::string_view bytes);
  // Root and schema checked (CTPLException 1 or 2); the file's version text, empty when none.
  pellard::ustring ReadFileVersion() const;
  // Root and schema checked; every template of the file in document order.
  void GetTemplates(std::vector<TEMPLATE_INFO>& out) const;
  // Parses the template into the model and sets the built-ins from the slot's port and modem
  // rates. On an error the model is left empty and the error raised.
  void SelectTemplate(const pellard::xml::Node& node, int port, int radioRate, int cellRate);

  const pellard::ustring& GetName() const { return m_name; }
  const pellard::ustring& GetVersion() const { return m_version; }
  const pellard::ustring& GetDescription() const { return m_description; }
  const pellard::ustring& GetId() const { return m_id; }
  int GetPort() const { return m_slot; }
  const std::vector<PROFILE>& GetProfiles() const { return m_profiles; }
  const std::vector<SCRIPT>& GetScripts() const { return m_scripts; }
  const Variables& GetVariables() const { return m_variables; }
  std::size_t HasVariables() const { return m_variables.size(); }

  // Replaces the named variable; false when there is none of that name.
  bool SetVariable(const pellard::ustring& name, const VARIABLE& variable);
  void RestoreDefaults();

  // Replaces every reference, also those inside inserted values. A name that is not a variable
  // raises CWinException 1359; a chain of values deeper than the number of variables is a loop
  // and raises the same naming the variable. On an error the text is unchanged.
  void ExpandVariables(pellard::ustring& text) const;
  static void CollectVariableNames(std::wstring_view text, std::set<pellard::ustring>& out);
  static std::vector<std::uint8_t> SerializeProfile(const PROFILE& profile);

 private:
  void ClearModel();
  void ApplyBuiltIns(int port, int radioRate, int cellRate);
  void ExpandInto(std::wstring_view text, pellard::ustring& out, std::size_t depth) const;

  int m_slot;
  pellard::xml::Document m_document;
  pellard::xml::Node m_node;
  pellard::ustring m_name;
  pellard::ustring m_version;
  pellard::ustring m_description;
  pellard::ustring m_id;
  std::vector<PROFILE> m_profiles;
  std::vector<SCRIPT> m_scripts;
  Variables m_variables;
};

}  // namespace tessanlib
