// The settings file's JSON forms of Objects and Variables.
//
// One row per value type says how a value is written; a type without a JSON form (a single
// message, Unknown) writes null.
#include <array>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "tessanlib/settingsfile/Object.h"
#include "tessanlib/settingsfile/Variable.h"

namespace MIVO2JSON {

namespace {

using rapidjson::Document;
using JsonValue = rapidjson::Value;

// A single Float written as null reads back as an empty value, while a null inside an array makes
// ReadDoubleItem refuse the whole array.
void SetDouble(JsonValue& target, double d) {
  // JSON has no form for NaN and the infinities.
  if (std::isfinite(d))
    target.SetDouble(d);
  else
    target.SetNull();
}

void SetString(JsonValue& target, const std::string& s, Document& document) {
  // Given the allocator, rapidjson copies the characters into the document's memory, so the target
  // does not depend on s living on. The explicit size keeps NUL characters inside the text.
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
  // The member names are literals and are kept by reference. AddMember moves the values, so name,
  // period and phase are null afterwards.
  target.AddMember("Message", name, a);
  target.AddMember("Period", period, a);
  target.AddMember("Phase", phase, a);
  target.AddMember("Count", m.count, a);
  target.AddMember("Flags", m.flags, a);
}

template <class T, class Put>
void SetArray(JsonValue& target, const std::vector<T>& items, Document& document, Put put) {
  target.SetArray();
  // Reserved once, because the document's pool allocator does not give back the blocks that a
  // growing array leaves behind.
  target.Reserve(static_cast<rapidjson::SizeType>(items.size()), document.GetAllocator());
  for (const T& item : items) {
    JsonValue v;
    put(v, item);
    target.PushBack(v, document.GetAllocator());
  }
}

// Reads of the accepted forms: false for anything that does not fit, items included.
bool ReadMessage(const JsonValue& j, MessageValue& out) {
  if (!j.IsObject()) return false;
  const auto name = j.FindMember("Message");
  const auto period = j.FindMember("Period");
  const auto phase = j.FindMember("Phase");
  const auto count = j.FindMember("Count");
  const auto flags = j.FindMember("Flags");
  const auto end = j.MemberEnd();
  // All five members are required; members of other names are ignored.
  if (name == end || period == end || phase == end || count == end || flags == end) return false;
  // Period and phase may be whole numbers, unlike the items of a float array. Count and flags must
  // be unsigned 32-bit integers, so -1 and 2.0 are refused.
  if (!name->value.IsString() || !period->value.IsNumber() || !phase->value.IsNumber() || !count->value.IsUint() ||
      !flags->value.IsUint())
    return false;
  out = {name->value.GetString(), period->value.GetDouble(), phase->value.GetDouble(), count->value.GetUint(),
         flags->value.GetUint()};
  return true;
}

// When an item is refused, out still holds the items before it. The readers below therefore fill a
// local vector and hand it to the value only after success. An empty array is accepted.
template <class T, class Get>
bool ReadArray(const JsonValue& j, std::vector<T>& out, Get get) {
  if (!j.IsArray()) return false;
  out.reserve(j.Size());
  for (const JsonValue& item : j.GetArray()) {
    T v{};
    if (!get(item, v)) return false;
    out.push_back(std::move(v));
  }
  return true;
}

// The comma operator makes the result true whatever was read, so a JSON false is a successful read
// too.
bool ReadBool(const JsonValue& j, bool& b) { return j.IsBool() && ((b = j.GetBool()), true); }
// A number outside the 32-bit range, such as 2147483648, is refused and not clamped as in
// ParseInteger.
bool ReadInt(const JsonValue& j, std::int32_t& n) { return j.IsInt() && ((n = j.GetInt()), true); }
// An array's doubles are written with a fraction or an exponent; an integer item does not fit.
bool ReadDoubleItem(const JsonValue& j, double& d) { return j.IsDouble() && ((d = j.GetDouble()), true); }
// A string up to its first NUL.
bool JsonReadText(const JsonValue& j, std::string& s) { return j.IsString() && ((s = j.GetString()), true); }

// What is written for a value of the type, and what is taken from a file for it.
struct JsonRow {
  // JsonRowOf searches by this field, not by position.
  ValueType type;
  // Called only for a value that is not empty, because Variable::ToJSON writes null for an empty
  // one itself.
  void (*write)(const Value& value, Document& document, JsonValue& target);
  // Gives false when the JSON does not fit. Null does not get here: Variable::FromJSON takes it
  // before the lookup.
  bool (*read)(const JsonValue& json, Value& value);
};

// For types without a JSON form. Null is still accepted for them, since Variable::FromJSON handles
// it earlier.
bool Refused(const JsonValue&, Value&) { return false; }

// Both text types, and both text array types, share their forms.
void JsonWriteText(const Value& v, Document& d, JsonValue& t) { SetString(t, v.GetString(), d); }
bool ReadTextValue(const JsonValue& j, Value& v) { return j.IsString() && (v.SetString(j.GetString()), true); }
void WriteTexts(const Value& v, Document& d, JsonValue& t) {
  // The lambda captures the document because each string needs its allocator; SetArray itself
  // passes on only the target and the item.
  SetArray(t, v.GetStrings(), d, [&d](JsonValue& j, const std::string& s) { SetString(j, s, d); });
}
bool ReadTexts(const JsonValue& j, Value& v) {
  std::vector<std::string> items;
  return ReadArray(j, items, JsonReadText) && (v.SetStrings(std::move(items)), true);
}

// The Unknown row must stay first, since JsonRowOf falls back to it. The lambdas given directly as
// row entries must not capture anything, as only then do they convert to the plain function
// pointers of JsonRow.
constexpr std::array<JsonRow, 13> kJsonRows = {{
    {Unknown, [](const Value&, Document&, JsonValue& t) { t.SetNull(); }, Refused},
    {Boolean, [](const Value& v, Document&, JsonValue& t) { t.SetBool(v.GetBoolean()); },
     [](const JsonValue& j, Value& v) { return j.IsBool() && (v.SetBoolean(j.GetBool()), true); }},
    {Integer, [](const Value& v, Document&, JsonValue& t) { t.SetInt(v.GetInteger()); },
     [](const JsonValue& j, Value& v) { return j.IsInt() && (v.SetInteger(j.GetInt()), true); }},
    {Float, [](const Value& v, Document&, JsonValue& t) { SetDouble(t, v.GetFloat()); },
     [](const JsonValue& j, Value& v) { return j.IsNumber() && (v.SetFloat(j.GetDouble()), true); }},
    {String, JsonWriteText, ReadTextValue},
    {QString, JsonWriteText, ReadTextValue},
    {Message, [](const Value&, Document&, JsonValue& t) { t.SetNull(); }, Refused},
    {BooleanArray,
     [](const Value& v, Document& d, JsonValue& t) {
       SetArray(t, v.GetBooleans(), d, [](JsonValue& j, bool b) { j.SetBool(b); });
     },
     [](const JsonValue& j, Value& v) {
       // std::vector<bool> has no references to its items: read into bytes first.
       std::vector<char> items;
       // Each item passes through a bool into a char of 0 or 1, and the vector built from the
       // range below turns these back into bools.
       if (!ReadArray(j, items, [](const JsonValue& i, char& c) {
             bool b = false;
             return ReadBool(i, b) && ((c = b), true);
           }))
         return false;
       v.SetBooleans(std::vector<bool>(items.begin(), items.end()));
       return true;
     }},
    {IntegerArray,
     [](const Value& v, Document& d, JsonValue& t) {
       SetArray(t, v.GetIntegers(), d, [](JsonValue& j, std::int32_t n) { j.SetInt(n); });
     },
     [](const JsonValue& j, Value& v) {
       std::vector<std::int32_t> items;
       // The vector is moved into the value only if all items fitted; one bad item leaves the
       // value as it was.
       return ReadArray(j, items, ReadInt) && (v.SetIntegers(std::move(items)), true);
     }},
    {FloatArray, [](const Value& v, Document& d, JsonValue& t) { SetArray(t, v.GetFloats(), d, SetDouble); },
     [](const JsonValue& j, Value& v) {
       // The items must be doubles: [1.5, 2.0] is read, [1.5, 2] is refused as a whole, although a
       // single Float accepts 2.
       std::vector<double> items;
       return ReadArray(j, items, ReadDoubleItem) && (v.SetFloats(std::move(items)), true);
     }},
    {StringArray, WriteTexts, ReadTexts},
    {QStringArray, WriteTexts, ReadTexts},
    {MessageArray,
     [](const Value& v, Document& d, JsonValue& t) {
       SetArray(t, v.GetMessages(), d, [&d](JsonValue& j, const MessageValue& m) { SetMessage(j, m, d); });
     },
     [](const JsonValue& j, Value& v) {
       std::vector<MessageValue> items;
       return ReadArray(j, items, ReadMessage) && (v.SetMessages(std::move(items)), true);
     }},
}};

const JsonRow& JsonRowOf(ValueType type) {
  for (const JsonRow& row : kJsonRows) {
    if (row.type == type) return row;
  }
  // A type without a row is treated like Unknown: written as null and read only from null.
  return kJsonRows[0];
}

}  // namespace

// Target is overwritten. Strings in it live in the document's allocator, so the document must
// outlive the target.
void Variable::ToJSON(const Variable& variable, Document& document, JsonValue& target) {
  if (variable.m_value.IsEmpty()) {
    target.SetNull();
    return;
  }
  JsonRowOf(variable.GetType()).write(variable.m_value, document, target);
}

bool Variable::FromJSON(Variable& variable, const JsonValue& json) {
  // Cleared first, so after this call the value is either the one from the JSON or empty, never
  // the earlier one.
  variable.m_value.Clear();
  // Null counts as read, with an empty value. Object::FromJSON therefore keeps such a Variable
  // even when unmatched ones are removed.
  if (json.IsNull()) return true;
  if (JsonRowOf(variable.GetType()).read(json, variable.m_value)) return true;
  // Clears whatever the reader may have set before it gave up.
  variable.m_value.Clear();
  return false;
}

void Object::ToJSON(const Object& object, Document& document, JsonValue& target) {
  target.SetObject();
  for (const auto& child : object.m_children) {
    // Tested before going down, so a selected Variable below an unselected Object is not written.
    // A selected Object with nothing to write below it still gives an empty {}.
    if (!child->IsSelected()) continue;
    JsonValue member;
    if (const auto* sub = dynamic_cast<const Object*>(child.get())) {
      ToJSON(*sub, document, member);
    } else if (const auto* variable = dynamic_cast<const Variable*>(child.get())) {
      // Empty Variables are left out altogether. A null member in the output thus comes from a
      // type without a JSON form or from a Float that is not finite.
      if (variable->GetValueRef().IsEmpty()) continue;
      Variable::ToJSON(*variable, document, member);
    } else {
      continue;
    }
    JsonValue name;
    // The name is copied into the document, so the JSON does not depend on the tree living on.
    // Members follow the order of the children.
    SetString(name, child->GetName(), document);
    target.AddMember(name, member, document.GetAllocator());
  }
}

}  // namespace MIVO2JSON

namespace MIVO2JSON {

// The tree leads, not the JSON: each child looks for its member, and members without a child are
// ignored. When json is not an object no child finds a member, so the two flags alone decide what
// stays.
void Object::FromJSON(Object& object, const JsonValue& json, bool pruneEmptyObjects, bool removeUnmatched) {
  // No increment here: after an erase the next child has moved to position i, and stepping on
  // would skip it.
  for (std::size_t i = 0; i < object.m_children.size();) {
    // A reference into the vector, so it must not be used once the erase below has run.
    const std::shared_ptr<Element>& child = object.m_children[i];
    // The first member of the name, compared byte for byte.
    const JsonValue* member = nullptr;
    if (json.IsObject()) {
      for (auto m = json.MemberBegin(); m != json.MemberEnd(); ++m) {
        if (std::string_view(m->name.GetString(), m->name.GetStringLength()) == child->GetName()) {
          member = &m->value;
          break;
        }
      }
    }
    bool remove = false;
    if (const auto sub = std::dynamic_pointer_cast<Object>(child)) {
      // Without a matching object member the sub-object is not entered, and the Variables below it
      // keep their present values.
      if (member && member->IsObject()) FromJSON(*sub, *member, pruneEmptyObjects, removeUnmatched);
      // Evaluated after the recursion, so an Object that has just lost its last child goes too,
      // and empty branches disappear from the bottom up.
      remove = pruneEmptyObjects && (!member || sub->m_children.empty());
    } else if (const auto variable = std::dynamic_pointer_cast<Variable>(child)) {
      // A missing member skips the read, so the Variable keeps its value if it stays; a member
      // that does not fit leaves it empty.
      const bool taken = member && Variable::FromJSON(*variable, *member);
      remove = !taken && removeUnmatched;
    }
    if (remove) {
      object.m_children.erase(object.m_children.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

}  // namespace MIVO2JSON
