// The settings file's JSON forms of Objects and Variables.
//
// One row per value type says how a value is written; a type without a JSON form (a single
// message, Unknown) writes null.
#include <array>
#include <cmath>
#include <memory>

#include <rapidjson/document.h>

#include "tessanlib/settingsfile/Object.h"
#include "tessanlib/settingsfile/Variable.h"

namespace MIVO2JSON {

namespace {

using rapidjson::Document;
using JsonValue = rapidjson::Value;

void SetDouble(JsonValue& target, double d) {
  // JSON has no form for NaN and the infinities.
  if (std::isfinite(d))
    target.SetDouble(d);
  else
    target.SetNull();
}

void SetString(JsonValue& target, const std::string& s, Document& document) {
  target.SetString(s.data(), static_cast<rapidjson::SizeType>(s.size()), document.GetAllocator());
}

void SetMessage(JsonValue& target, const MessageValue& m, Document& document) {
  auto& a = document.GetAllocator();
  target.SetObject();
  JsonValue name;
  SetString(name, m.name, document);
  JsonValue period;
  SetDouble(period, m.period);
  JsonValue phase;
  SetDouble(phase, m.phase);
  target.AddMember("Message", name, a);
  target.AddMember("Period", period, a);
  target.AddMember("Phase", phase, a);
  target.AddMember("Count", m.count, a);
  target.AddMember("Flags", m.flags, a);
}

template <class T, class Put>
void SetArray(JsonValue& target, const std::vector<T>& items, Document& document, Put put) {
  target.SetArray();
  target.Reserve(static_cast<rapidjson::SizeType>(items.size()), document.GetAllocator());
  for (const T& item : items) {
    JsonValue v;
    put(v, item);
    target.PushBack(v, document.GetAllocator());
  }
}

struct JsonRow {
  ValueType type;
  void (*write)(const Value& value, Document& document, JsonValue& target);
};

constexpr std::array<JsonRow, 13> kRows = {{
    {Unknown, [](const Value&, Document&, JsonValue& t) { t.SetNull(); }},
    {Boolean, [](const Value& v, Document&, JsonValue& t) { t.SetBool(v.GetBoolean()); }},
    {Integer, [](const Value& v, Document&, JsonValue& t) { t.SetInt(v.GetInteger()); }},
    {Float, [](const Value& v, Document&, JsonValue& t) { SetDouble(t, v.GetFloat()); }},
    {String, [](const Value& v, Document& d, JsonValue& t) { SetString(t, v.GetString(), d); }},
    {QString, [](const Value& v, Document& d, JsonValue& t) { SetString(t, v.GetString(), d); }},
    {Message, [](const Value&, Document&, JsonValue& t) { t.SetNull(); }},
    {BooleanArray,
     [](const Value& v, Document& d, JsonValue& t) {
       SetArray(t, v.GetBooleans(), d, [](JsonValue& j, bool b) { j.SetBool(b); });
     }},
    {IntegerArray,
     [](const Value& v, Document& d, JsonValue& t) {
       SetArray(t, v.GetIntegers(), d, [](JsonValue& j, std::int32_t n) { j.SetInt(n); });
     }},
    {FloatArray,
     [](const Value& v, Document& d, JsonValue& t) { SetArray(t, v.GetFloats(), d, SetDouble); }},
    {StringArray,
     [](const Value& v, Document& d, JsonValue& t) {
       SetArray(t, v.GetStrings(), d, [&d](JsonValue& j, const std::string& s) { SetString(j, s, d); });
     }},
    {QStringArray,
     [](const Value& v, Document& d, JsonValue& t) {
       SetArray(t, v.GetStrings(), d, [&d](JsonValue& j, const std::string& s) { SetString(j, s, d); });
     }},
    {MessageArray,
     [](const Value& v, Document& d, JsonValue& t) {
       SetArray(t, v.GetMessages(), d, [&d](JsonValue& j, const MessageValue& m) { SetMessage(j, m, d); });
     }},
}};

const JsonRow& RowOf(ValueType type) {
  for (const JsonRow& row : kRows) {
    if (row.type == type) return row;
  }
  return kRows[0];
}

}  // namespace

void Variable::ToJSON(const Variable& variable, Document& document, JsonValue& target) {
  if (variable.m_value.IsEmpty()) {
    target.SetNull();
    return;
  }
  RowOf(variable.GetType()).write(variable.m_value, document, target);
}

void Object::ToJSON(const Object& object, Document& document, JsonValue& target) {
  target.SetObject();
  for (const auto& child : object.m_children) {
    if (!child->IsSelected()) continue;
    JsonValue member;
    if (const auto* sub = dynamic_cast<const Object*>(child.get())) {
      ToJSON(*sub, document, member);
    } else if (const auto* variable = dynamic_cast<const Variable*>(child.get())) {
      if (variable->GetValueRef().IsEmpty()) continue;
      Variable::ToJSON(*variable, document, member);
    } else {
      continue;
    }
    JsonValue name;
    SetString(name, child->GetName(), document);
    target.AddMember(name, member, document.GetAllocator());
  }
}

}  // namespace MIVO2JSON
