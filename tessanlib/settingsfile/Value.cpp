/*
 * Turns the receiver's replies into typed values and values back into text. FromReply clears the
 * value, parses by type into the matching field and marks it non-empty only on success; an array
 * reply is split into items, which ParseItems reads through scalar Values of the element type.
 * ToCommandText goes the other way, with ItemText for array items; its spaced flag, passed on as
 * shown, chooses text for a person over text for a command.
 */
#include "tessanlib/settingsfile/Value.h"

#include "rcvlib/zqv/text.h"
#include "tessanlib/settingsfile/Helpers.h"

namespace MIVO2JSON {

namespace {

// The result of StripEnclosing is not looked at, so a text without quotes is no failure here.
std::string Unquoted(const std::string& text) {
  std::string out;
  StripEnclosing(text, '"', '"', out);
  return out;
}

// A text of the value in the form the command takes it, through the one composer of command
// values; shown to a person, as it stands (a QString between its quotes).
bool TextForm(const std::string& text, corvel::zqv::ValueForm form, bool shown, std::string& out) {
  // Nothing is escaped on this path: a quote inside the text stays as it is, so this form is for
  // display and must not be sent.
  if (shown) {
    out = form == corvel::zqv::ValueForm::Text ? '"' + text + '"' : text;
    return true;
  }
  std::optional<std::string> composed = corvel::zqv::ComposeValue(text, form);
  if (!composed) return false;
  out = std::move(*composed);
  return true;
}

// "name:{...}": the braces and commas are the form's own, the name must stand bare.
bool MessageForm(const MessageValue& message, bool shown, std::string& out) {
  if (!shown && corvel::zqv::BreaksValue(message.name)) return false;
  return FormatMessage(message, out);
}

constexpr auto kBare = corvel::zqv::ValueForm::Bare;
constexpr auto kText = corvel::zqv::ValueForm::Text;

// Relies on the array codes being contiguous, 7 to 12, and in the order of the scalar ones.
// ElementOf needs the same: it subtracts 7 - 1 = 6, so FloatArray (9) gives Float (3).
bool IsArray(ValueType type) { return type >= BooleanArray && type <= MessageArray; }
// The item type of an array type.
ValueType ElementOf(ValueType array) { return static_cast<ValueType>(array - (BooleanArray - Boolean)); }

// The scalar form of one array item of the element type.
bool ItemText(ValueType element, const Value& value, std::size_t i, int radix, const std::string& trueText,
              const std::string& falseText, bool shown, std::string& out) {
  // The index is not checked, so i must be below ItemCount for the same element type. Numbers
  // ignore shown, as they read the same in both forms.
  switch (element) {
    case Boolean:
      return TextForm(value.GetBooleans()[i] ? trueText : falseText, kBare, shown, out);
    case Integer:
      return FormatInteger(value.GetIntegers()[i], radix, out);
    case Float:
      return FormatFloat(value.GetFloats()[i], out);
    case String:
      return TextForm(value.GetStrings()[i], kBare, shown, out);
    case QString:
      return TextForm(value.GetStrings()[i], kText, shown, out);
    case Message:
      return MessageForm(value.GetMessages()[i], shown, out);
    default:
      return false;
  }
}

std::size_t ItemCount(ValueType element, const Value& value) {
  switch (element) {
    case Boolean:
      return value.GetBooleans().size();
    case Integer:
      return value.GetIntegers().size();
    case Float:
      return value.GetFloats().size();
    case String:
    case QString:
      return value.GetStrings().size();
    case Message:
      return value.GetMessages().size();
    default:
      return 0;
  }
}

}  // namespace

void Value::Clear() { *this = Value(m_type); }

bool Value::FromReply(const std::string& reply, int radix, const std::string& trueText,
                      const std::string& falseText) {
  // Clearing first matters for arrays too: ParseItems appends, so items of an earlier reply would
  // otherwise stay in front of the new ones.
  Clear();
  bool ok = false;
  switch (m_type) {
    case Boolean:
      ok = ParseBoolean(reply, trueText, falseText, m_boolean);
      break;
    case Integer:
      ok = ParseInteger(reply, radix, m_integer);
      break;
    case Float:
      ok = ParseFloat(reply, m_float);
      break;
    case String:
    case QString:
      m_string = Unquoted(reply);
      ok = true;
      break;
    case Message:
      ok = ParseMessageValue(reply, m_message);
      break;
    default:
      // Unknown also lands here and fails, as ok stays false. For an array each step needs the one
      // before: "{1,2}" loses its braces, is split into "1" and "2", and the items are then
      // parsed.
      if (IsArray(m_type)) {
        std::string inside;
        std::vector<std::string> items;
        ok = StripEnclosing(reply, '{', '}', inside) && SplitBraceList(inside, items) &&
             ParseItems(items, radix, trueText, falseText);
      }
      break;
  }
  // One bad item fails the whole array, and this drops the items already appended before it.
  if (!ok) {
    Clear();
    return false;
  }
  m_empty = false;
  return true;
}

bool Value::ParseItems(const std::vector<std::string>& items, int radix, const std::string& trueText,
                       const std::string& falseText) {
  // Each item is read as a reply of the element type.
  const ValueType element = ElementOf(m_type);
  // The element type is a scalar, so FromReply does not come back into ParseItems. String and
  // QString items share the default case and m_strings.
  for (const std::string& item : items) {
    Value scalar(element);
    if (!scalar.FromReply(item, radix, trueText, falseText)) return false;
    switch (element) {
      case Boolean:
        m_booleans.push_back(scalar.m_boolean);
        break;
      case Integer:
        m_integers.push_back(scalar.m_integer);
        break;
      case Float:
        m_floats.push_back(scalar.m_float);
        break;
      case Message:
        m_messages.push_back(std::move(scalar.m_message));
        break;
      default:
        m_strings.push_back(std::move(scalar.m_string));
        break;
    }
  }
  return true;
}

bool Value::ToCommandText(std::string& out, int radix, const std::string& trueText, const std::string& falseText,
                          bool spaced) const {
  if (m_empty) return false;
  switch (m_type) {
    case Boolean:
      return TextForm(m_boolean ? trueText : falseText, kBare, spaced, out);
    case Integer:
      return FormatInteger(m_integer, radix, out);
    case Float:
      return FormatFloat(m_float, out);
    case String:
      return TextForm(m_string, kBare, spaced, out);
    case QString:
      return TextForm(m_string, kText, spaced, out);
    case Message:
      return MessageForm(m_message, spaced, out);
    default: {
      if (!IsArray(m_type)) return false;
      const auto element = ElementOf(m_type);
      std::string text = "{";
      const std::size_t count = ItemCount(element, *this);
      // An array without items gives "{}". With radix 10, the integers 1 and 2 give "{1,2}" for a
      // command and "{1, 2}" when spaced.
      for (std::size_t i = 0; i < count; ++i) {
        std::string item;
        if (!ItemText(element, *this, i, radix, trueText, falseText, spaced, item)) {
          // A list short of one item would be a different setting, so a single item that cannot be
          // written leaves no text at all.
          out.clear();
          return false;
        }
        if (i > 0) text += spaced ? ", " : ",";
        text += item;
      }
      out = text + "}";
      return true;
    }
  }
}

// The setters do not check the type: the caller must pick the one whose field belongs to it, as
// the getters and ToCommandText read by type. SetString and SetStrings each serve both text types.
void Value::SetBoolean(bool v) { Fill(m_boolean, v); }
void Value::SetInteger(std::int32_t v) { Fill(m_integer, v); }
void Value::SetFloat(double v) { Fill(m_float, v); }
void Value::SetString(std::string v) { Fill(m_string, std::move(v)); }
void Value::SetBooleans(std::vector<bool> v) { Fill(m_booleans, std::move(v)); }
void Value::SetIntegers(std::vector<std::int32_t> v) { Fill(m_integers, std::move(v)); }
void Value::SetFloats(std::vector<double> v) { Fill(m_floats, std::move(v)); }
void Value::SetStrings(std::vector<std::string> v) { Fill(m_strings, std::move(v)); }
void Value::SetMessages(std::vector<MessageValue> v) { Fill(m_messages, std::move(v)); }

}  // namespace MIVO2JSON
