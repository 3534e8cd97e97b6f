// Variable: one receiver setting of the settings dictionary: its value type, its receiver forms
// in order of preference, the value read or to be written, and the error of the last attempt.
//
// Thread safety: a tree is used by one thread at a time.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "tessanlib/settingsfile/Element.h"
#include "tessanlib/settingsfile/MivoCommand.h"
#include "tessanlib/settingsfile/Value.h"

namespace MIVO2JSON {

class ReceiverAccessor;

inline constexpr const char* kDoesNotApply = "This variable does not apply to the receiver.";
inline constexpr const char* kCannotParse = "Cannot parse the receiver's reply.";
inline constexpr const char* kStopped = "The import was stopped before this setting was written.";
inline constexpr const char* kNoAnswer = "Not written: the receiver did not answer.";
inline constexpr const char* kNotRead = "Not read: the receiver did not answer.";

class Object;
class Variable;
// Variables already written together with another one (list elements of one parameter), with
// the error text of that write (empty: it succeeded).
using SiblingResults = std::map<const Variable*, std::string>;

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
  const Value& GetValueRef() const { return m_value; }
  const std::string& GetAlt() const { return m_alt; }
  const std::vector<MivoCommand>& GetCommands() const { return m_commands; }
  const std::string& GetErrorText() const { return m_errorText; }
  void SetErrorText(std::string text) { m_errorText = std::move(text); }

  // The first form that matches the receiver's identity and whose Parameter (or else its Test
  // path) the receiver lists. A form whose Parameter is a secret never applies, so no dictionary
  // can have a password read out into a settings file. False when the receiver cannot be
  // identified or no form applies.
  bool FindCommand(ReceiverAccessor& accessor, MivoCommand& out) const;
  // Reads the value from the receiver with the form that applies: the port's message output for
  // Alt "OMode" ("out/<Parameter>:on"), the set's messages for "DefMsgSet" ("<Parameter>:on"),
  // else the Parameter, or the form's Default when the print fails and its Test path is listed;
  // one element of a list with Index. On failure the value is empty and the error text says why
  // (kDoesNotApply, kCannotParse or the receiver's reply), as far as a text exists.
  bool ReadFromReceiver(ReceiverAccessor& accessor);
  // The paths a read prints for this Variable when one of its forms applies: the Parameter of
  // each form that matches the receiver's identity, for a Variable without a message Alt.
  void AddPrintPaths(ReceiverAccessor& accessor, std::vector<std::string>& out) const;
  // The form the last read found to apply (none before a read or when none applied), kept so
  // that a window can describe the Variable, and a write right after the read choose its form,
  // without asking the receiver again.
  const std::optional<MivoCommand>& GetReadForm() const { return m_readForm; }
  // Whether the last read failed because the receiver did not answer (error text kNotRead), so
  // nothing is known of the setting: it is not missing from the receiver.
  bool IsNotRead() const { return m_errorText == kNotRead; }
  // Whether the receiver left a path this Variable's form choice or value needs unanswered (or
  // stopped answering altogether).
  bool Unanswered(const ReceiverAccessor& accessor) const;

  // The settings file's form of the value (null when it is empty); strings are copied into the
  // document's allocator.
  static void ToJSON(const Variable& variable, rapidjson::Document& document, rapidjson::Value& target);
  // The value from a settings file's member: null empties it; a value of another form than the
  // type's (an item included) empties it too and gives false.
  static bool FromJSON(Variable& variable, const rapidjson::Value& json);

  // Writes the value with the form that applies: "set" of the Parameter; for an Index the whole
  // list once, with the selected siblings' elements put in too; for Alt "OMode" the port's
  // messages ("dm", then "em" per item); for "DefMsgSet" the set ("remove", then "create" and
  // "set" per item). A list value is taken apart, and each message read, before anything is
  // sent; a message name that would break a command counts as a failed item. A form that applies
  // by its Test path (the receiver lacks the Parameter) takes its Default without a command.
  static bool WriteToReceiver(Variable& variable, ReceiverAccessor& accessor, const Object& root,
                              SiblingResults& siblings);
  // The other selected Variables with a value whose applicable form writes the same Parameter,
  // in tree order through selected Objects.
  static std::vector<Variable*> CollectParameterSiblings(const Variable& variable, ReceiverAccessor& accessor,
                                                         const Object& root);

 private:
  // The forms that match the receiver's identity, in file order, secrets left out; false when
  // the receiver cannot be identified.
  bool MatchingForms(ReceiverAccessor& accessor, std::vector<const MivoCommand*>& out) const;
  // The read's form when there was a read, else FindCommand's.
  bool WriteForm(ReceiverAccessor& accessor, MivoCommand& out) const;
  Value m_value;
  std::string m_alt;
  std::vector<MivoCommand> m_commands;
  std::string m_errorText;
  std::optional<MivoCommand> m_readForm;
  bool m_readDefault = false;  // the read took the form's Default: the receiver lacks its Parameter
};

}  // namespace MIVO2JSON
