// Writing a tree's values into the receiver: plain sets, merged list elements, a port's message
// output and a message set.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pellard/ustring.h"
#include "rcvlib/zqv/text.h"
#include "tessanlib/settingsfile/Helpers.h"
#include "tessanlib/settingsfile/Object.h"
#include "tessanlib/settingsfile/ReceiverAccessor.h"
#include "tessanlib/settingsfile/Variable.h"

namespace MIVO2JSON {

namespace {

bool WriteAltIs(const std::string& alt, const wchar_t* name) {
  return pellard::CompareNoCase(pellard::ustring::fromUtf8(alt), name) == 0;
}

// The items of a brace list; false when it does not come apart.
bool Items(const std::string& text, std::vector<std::string>& items) {
  std::string inside;
  return StripEnclosing(text, '{', '}', inside) && SplitBraceList(inside, items);
}

// A message name that would end, split or retag the command it stands in, or the schedule after it.
bool BreaksCommand(const std::string& name) { return corvel::zqv::BreaksValue(std::string_view(name)); }

// A begun restore runs to its end, whatever stops meanwhile.
class Finishing {
 public:
  explicit Finishing(ReceiverAccessor& accessor) : m_accessor(accessor) { m_accessor.SetFinishing(true); }
  ~Finishing() { m_accessor.SetFinishing(false); }
  Finishing(const Finishing&) = delete;
  Finishing& operator=(const Finishing&) = delete;

 private:
  ReceiverAccessor& m_accessor;
};

// "dm", then "em" per item; the items are taken apart and checked first, so a value that does
// not come apart leaves the port as it was.
bool RestoreOutput(Variable& v, ReceiverAccessor& accessor, const MivoCommand& c, const std::string& text) {
  std::vector<std::string> items;
  if (!Items(text, items)) return false;
  for (const std::string& item : items) {
    MessageValue m;
    if (!ParseMessageValue(item, m) || BreaksCommand(m.name)) {
      v.SetErrorText(kCannotCompose);
      return false;
    }
  }
  std::string reply;
  const Finishing finishing(accessor);
  if (!accessor.Execute("dm," + c.Parameter, reply)) {
    v.SetErrorText(reply);
    return false;
  }
  for (const std::string& item : items) {
    if (!accessor.Execute("em," + c.Parameter + "," + item, reply)) {
      v.SetErrorText(reply);
      return false;
    }
  }
  return true;
}

// "remove", then "create" and "set" per message; the items are read first, so a value that does
// not come apart leaves the set as it was.
bool RestoreSet(Variable& v, ReceiverAccessor& accessor, const MivoCommand& c, const std::string& text) {
  std::vector<std::string> items;
  if (!Items(text, items)) return false;
  std::vector<MessageValue> messages(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!ParseMessageValue(items[i], messages[i])) {
      v.SetErrorText(kCannotCompose);
      return false;
    }
  }
  std::string reply;
  const Finishing finishing(accessor);
  if (!accessor.Execute("remove," + c.Parameter, reply)) {
    v.SetErrorText(reply);
    return false;
  }
  std::size_t failures = 0;
  for (const MessageValue& m : messages) {
    if (BreaksCommand(m.name)) {
      ++failures;
      continue;
    }
    if (!accessor.Execute("create," + c.Parameter + m.name, reply)) {
      ++failures;
      continue;
    }
    const std::string schedule = pellard::ustring::format(L"{%f,%f,%u,0x%x}", m.period, m.phase, m.count, m.flags).toUtf8();
    if (!accessor.Execute("set," + c.Parameter + m.name + "," + schedule, reply)) ++failures;
  }
  if (failures == 0) return true;
  v.SetErrorText(pellard::ustring::format(L"%u of %u messages have been restored.",
                                          static_cast<unsigned>(items.size() - failures),
                                          static_cast<unsigned>(items.size()))
                     .toUtf8());
  return false;
}

void ForEachSelectedVariable(const Object& object, const std::function<void(Variable&)>& f) {
  for (const auto& child : object.GetChildren()) {
    if (!child->IsSelected()) continue;
    if (const auto sub = std::dynamic_pointer_cast<Object>(child)) ForEachSelectedVariable(*sub, f);
    if (const auto v = std::dynamic_pointer_cast<Variable>(child)) f(*v);
  }
}

}  // namespace

std::vector<Variable*> Variable::CollectParameterSiblings(const Variable& variable, ReceiverAccessor& accessor,
                                                          const Object& root) {
  std::vector<Variable*> siblings;
  MivoCommand own;
  if (!variable.WriteForm(accessor, own)) return siblings;
  ForEachSelectedVariable(root, [&](Variable& other) {
    MivoCommand c;
    if (&other != &variable && !other.m_value.IsEmpty() && other.WriteForm(accessor, c) &&
        c.Parameter == own.Parameter)
      siblings.push_back(&other);
  });
  return siblings;
}

bool Variable::WriteToReceiver(Variable& variable, ReceiverAccessor& accessor, const Object& root,
                               SiblingResults& siblings) {
  // The form the import's own read chose, which that read proved against this receiver: a
  // write right after it asks the receiver nothing to choose again.
  MivoCommand c;
  if (!variable.WriteForm(accessor, c)) {
    variable.m_errorText = variable.Unanswered(accessor) ? kNoAnswer : kDoesNotApply;
    return false;
  }
  std::string text;
  if (!variable.m_value.ToCommandText(text, c.Radix, c.True, c.False, false)) {
    variable.m_errorText = kCannotCompose;
    return false;
  }
  if (WriteAltIs(variable.m_alt, L"OMode")) return RestoreOutput(variable, accessor, c, text);
  if (WriteAltIs(variable.m_alt, L"DefMsgSet")) return RestoreSet(variable, accessor, c, text);
  if (c.Index < 0) {
    // The form read by its Test path: the receiver lacks the parameter and so stands at the
    // Default. That value needs no command, which the receiver could not take anyway.
    const bool lacksParameter =
        variable.m_readForm ? variable.m_readDefault : !c.Test.empty() && !accessor.List(c.Parameter);
    if (lacksParameter) {
      Value standing(variable.GetType());
      std::string standingText;
      if (standing.FromReply(c.Default, c.Radix, c.True, c.False) &&
          standing.ToCommandText(standingText, c.Radix, c.True, c.False, false) && standingText == text) {
        variable.m_errorText.clear();
        return true;
      }
    }
    return accessor.Set(c.Parameter, text, variable.m_errorText);
  }

  // One element of a list: the list is read once and written once for all its selected siblings.
  if (const auto done = siblings.find(&variable); done != siblings.end()) {
    variable.m_errorText = done->second;
    return done->second.empty();
  }
  std::vector<Variable*> others = CollectParameterSiblings(variable, accessor, root);
  std::string current;
  if (!accessor.Print(c.Parameter, current, variable.m_errorText)) return false;
  std::vector<std::string> items;
  if (!Items(current, items) || static_cast<std::size_t>(c.Index) >= items.size()) return false;
  items[static_cast<std::size_t>(c.Index)] = text;
  std::erase_if(others, [&](Variable* other) {
    MivoCommand oc;
    std::string own;
    if (!other->WriteForm(accessor, oc) || oc.Index < 0 || static_cast<std::size_t>(oc.Index) >= items.size() ||
        !other->m_value.ToCommandText(own, oc.Radix, oc.True, oc.False, false))
      return true;
    items[static_cast<std::size_t>(oc.Index)] = own;
    return false;
  });
  std::string joined = "{";
  for (std::size_t i = 0; i < items.size(); ++i) joined += (i ? "," : "") + items[i];
  joined += "}";
  const bool ok = accessor.Set(c.Parameter, joined, variable.m_errorText);
  for (Variable* other : others) siblings[other] = variable.m_errorText;
  return ok;
}

void Object::WriteToReceiver(Object& object, ReceiverAccessor& accessor, WriteProgressCallback callback,
                             void* userData) {
  SiblingResults siblings;
  accessor.ResetCache();
  WriteChildren(object, object, accessor, callback, userData, siblings);
}

void Object::WriteChildren(Object& object, const Object& root, ReceiverAccessor& accessor,
                           WriteProgressCallback callback, void* userData, SiblingResults& siblings) {
  if (callback) callback(userData, object, true);
  for (const auto& child : object.m_children) {
    if (!child->IsSelected()) continue;
    if (const auto sub = std::dynamic_pointer_cast<Object>(child)) {
      WriteChildren(*sub, root, accessor, callback, userData, siblings);
      continue;
    }
    const auto v = std::dynamic_pointer_cast<Variable>(child);
    if (!v || v->GetValueRef().IsEmpty()) continue;
    bool ok = false;
    if (accessor.IsCancelled()) {
      v->SetErrorText(kStopped);
    } else if (accessor.IsUnanswered()) {
      v->SetErrorText(kNoAnswer);
    } else {
      ok = Variable::WriteToReceiver(*v, accessor, root, siblings);
      if (!ok && v->GetErrorText().empty() && !accessor.IsCancelled() &&
          (accessor.IsUnanswered() || accessor.LastUnanswered() || v->Unanswered(accessor)))
        v->SetErrorText(kNoAnswer);
    }
    if (callback) callback(userData, *v, ok);
  }
}

}  // namespace MIVO2JSON
