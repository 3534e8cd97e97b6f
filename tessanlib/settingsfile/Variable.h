// Variable: one receiver setting of the settings dictionary: its value type, its receiver forms
// in order of preference, the value read or to be written, and the error of the last attempt.
//
// Thread safety: a tree is used by one thread at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tessanlib/settingsfile/Element.h"
#include "tessanlib/settingsfile/MivoCommand.h"
#include "tessanlib/settingsfile/Value.h"

namespace MIVO2JSON {

class ReceiverAccessor;

class Variable final : public Element {
 public:
  Variable(const std::shared_ptr<Object>& parent, std::string name, std::string friendlyName, Attributes attributes,
           ValueType type, std::string alt, std::vector<MivoCommand> commands);
  ~Variable() override;

  // The copy has an empty value of the same type and no error text.
  std::shared_ptr<Element> Clone(const std::shared_ptr<Object>& parent) const override;

  ValueType GetType() const { return m_value.GetType(); }
  Value GetValue() const { return m_value; }
  Value& GetValueRef() { return m_value; }
  const std::string& GetAlt() const { return m_alt; }
  const std::vector<MivoCommand>& GetCommands() const { return m_commands; }
  const std::string& GetErrorText() const { return m_errorText; }
  void SetErrorText(std::string text) { m_errorText = std::move(text); }

  // The first form that matches the receiver's identity and whose Parameter (or else its Test
  // path) the receiver lists. A form whose Parameter is a secret never applies, so no dictionary
  // can have a password read out into a settings file. False when the receiver cannot be
  // identified or no form applies.
  bool FindCommand(ReceiverAccessor& accessor, MivoCommand& out) const;

 private:
  Value m_value;
  std::string m_alt;
  std::vector<MivoCommand> m_commands;
  std::string m_errorText;
};

}  // namespace MIVO2JSON
