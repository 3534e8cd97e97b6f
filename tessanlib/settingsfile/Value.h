// Value: the typed value of a dictionary Variable, with its two receiver text forms: the reply
// to "print" it is read from, and the value text of "set" it is written as (which the wizards
// also show, with radix 10, "true"/"false" and spaced array items).
//
// Only the field of the value's type means anything, and only while the value is not empty.
//
// Thread safety: a value.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tessanlib/settingsfile/Types.h"

namespace MIVO2JSON {

class Value {
 public:
  explicit Value(ValueType type = Unknown) : m_type(type) {}

  ValueType GetType() const { return m_type; }
  bool IsEmpty() const { return m_empty; }
  // Everything cleared but the type; empty again.
  void Clear();

  // Parses the reply by the type; on failure the value stays cleared and empty.
  bool FromReply(const std::string& reply, int radix, const std::string& trueText, const std::string& falseText);
  // The value text. Unspaced, it is the value of a command: texts of QString values and items go
  // quoted and escaped, every other text bare, and a bare text that would split the command or
  // its list (corvel::zqv::BreaksValue) makes the result false. Spaced, it is the form shown to a
  // person: texts as they stand, items after ", ". False for an empty value and for one that
  // cannot be written.
  bool ToCommandText(std::string& out, int radix, const std::string& trueText, const std::string& falseText,
                     bool spaced) const;

  bool GetBoolean() const { return m_boolean; }
  std::int32_t GetInteger() const { return m_integer; }
  double GetFloat() const { return m_float; }
  const std::string& GetString() const { return m_string; }
  const MessageValue& GetMessage() const { return m_message; }
  const std::vector<bool>& GetBooleans() const { return m_booleans; }
  const std::vector<std::int32_t>& GetIntegers() const { return m_integers; }
  const std::vector<double>& GetFloats() const { return m_floats; }
  const std::vector<std::string>& GetStrings() const { return m_strings; }
  const std::vector<MessageValue>& GetMessages() const { return m_messages; }

  // Each setter fills its field and makes the value non-empty; the type does not change.
  void SetBoolean(bool v);
  void SetInteger(std::int32_t v);
  void SetFloat(double v);
  void SetString(std::string v);
  void SetBooleans(std::vector<bool> v);
  void SetIntegers(std::vector<std::int32_t> v);
  void SetFloats(std::vector<double> v);
  void SetStrings(std::vector<std::string> v);
  void SetMessages(std::vector<MessageValue> v);


 private:
  template <class T>
  void Fill(T& field, T value) {
    field = std::move(value);
    m_empty = false;
  }
  bool ParseItems(const std::vector<std::string>& items, int radix, const std::string& trueText,
                  const std::string& falseText);

  ValueType m_type;
  bool m_boolean = false;
  std::int32_t m_integer = 0;
  double m_float = 0;
  std::string m_string;
  MessageValue m_message;
  std::vector<bool> m_booleans;
  std::vector<std::int32_t> m_integers;
  std::vector<double> m_floats;
  std::vector<std::string> m_strings;  // both string array types
  std::vector<MessageValue> m_messages;
  bool m_empty = true;
};

}  // namespace MIVO2JSON
