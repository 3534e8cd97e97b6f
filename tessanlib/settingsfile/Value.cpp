#include "tessanlib/settingsfile/Value.h"

#include "tessanlib/settingsfile/Helpers.h"

namespace MIVO2JSON {

namespace {

std::string Unquoted(const std::string& text) {
  std::string out;
  StripEnclosing(text, '"', '"', out);
  return out;
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// The scalar form of one array item of the element type.
bool ItemText(ValueType element, const Value& value, std::size_t i, int radix, const std::string& trueText,
              const std::string& falseText, std::string& out) {
  switch (element) {
    case Boolean:
      out = value.GetBooleans()[i] ? trueText : falseText;
      return true;
    case Integer:
      return FormatInteger(value.GetIntegers()[i], radix, out);
    case Float:
      return FormatFloat(value.GetFloats()[i], out);
    case String:
      out = value.GetStrings()[i];
      return true;
    case QString:
      out = Quoted(value.GetStrings()[i]);
      return true;
    case Message:
      return FormatMessage(value.GetMessages()[i], out);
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
    case BooleanArray:
    case IntegerArray:
    case FloatArray:
    case StringArray:
    case QStringArray:
    case MessageArray: {
      std::string inside;
      std::vector<std::string> items;
      ok = StripEnclosing(reply, '{', '}', inside) && SplitBraceList(inside, items) &&
           ParseItems(items, radix, trueText, falseText);
      break;
    }
    default:
      break;
  }
  if (!ok) {
    Clear();
    return false;
  }
  m_empty = false;
  return true;
}

bool Value::ParseItems(const std::vector<std::string>& items, int radix, const std::string& trueText,
                       const std::string& falseText) {
  for (const std::string& item : items) {
    bool ok = true;
    switch (m_type) {
      case BooleanArray: {
        bool b = false;
        ok = ParseBoolean(item, trueText, falseText, b);
        m_booleans.push_back(b);
        break;
      }
      case IntegerArray: {
        std::int32_t n = 0;
        ok = ParseInteger(item, radix, n);
        m_integers.push_back(n);
        break;
      }
      case FloatArray: {
        double d = 0;
        ok = ParseFloat(item, d);
        m_floats.push_back(d);
        break;
      }
      case StringArray:
      case QStringArray:
        m_strings.push_back(Unquoted(item));
        break;
      case MessageArray: {
        MessageValue m;
        ok = ParseMessageValue(item, m);
        m_messages.push_back(std::move(m));
        break;
      }
      default:
        ok = false;
    }
    if (!ok) return false;
  }
  return true;
}

bool Value::ToCommandText(std::string& out, int radix, const std::string& trueText, const std::string& falseText,
                          bool spaced) const {
  if (m_empty) return false;
  switch (m_type) {
    case Boolean:
      out = m_boolean ? trueText : falseText;
      return true;
    case Integer:
      return FormatInteger(m_integer, radix, out);
    case Float:
      return FormatFloat(m_float, out);
    case String:
      out = m_string;
      return true;
    case QString:
      out = Quoted(m_string);
      return true;
    case Message:
      return FormatMessage(m_message, out);
    case BooleanArray:
    case IntegerArray:
    case FloatArray:
    case StringArray:
    case QStringArray:
    case MessageArray: {
      const auto element = static_cast<ValueType>(m_type - (BooleanArray - Boolean));
      std::string text = "{";
      const std::size_t count = ItemCount(element, *this);
      for (std::size_t i = 0; i < count; ++i) {
        std::string item;
        if (!ItemText(element, *this, i, radix, trueText, falseText, item)) {
          out.clear();
          return false;
        }
        if (i > 0) text += spaced ? ", " : ",";
        text += item;
      }
      out = text + "}";
      return true;
    }
    default:
      return false;
  }
}

}  // namespace MIVO2JSON
