// Reading a subtree of Variables from the receiver.
#include <memory>
#include <string>
#include <vector>

#include "tessanlib/settingsfile/Object.h"
#include "tessanlib/settingsfile/ReceiverAccessor.h"
#include "tessanlib/settingsfile/Variable.h"

namespace MIVO2JSON {

void Object::ReadFromReceiver(ReceiverAccessor& accessor, ReadProgressCallback callback, void* userData,
                              bool pruneEmptyObjects, bool removeUnreadable, bool keepPreviousValue) {
  // One cache for the whole walk: nested Objects share the paths already asked.
  accessor.ResetCache();
  // What the walk is going to print, so that folders holding several of it are read whole.
  std::vector<std::string> paths;
  AddPrintPaths(accessor, paths);
  accessor.ExpectPaths(paths);
  std::size_t count = 0;
  ReadChildren(accessor, callback, userData, pruneEmptyObjects, removeUnreadable, keepPreviousValue, count);
}

void Object::AddPrintPaths(ReceiverAccessor& accessor, std::vector<std::string>& out) const {
  for (const auto& child : m_children) {
    if (const auto object = std::dynamic_pointer_cast<Object>(child)) {
      object->AddPrintPaths(accessor, out);
    } else if (const auto variable = std::dynamic_pointer_cast<Variable>(child)) {
      variable->AddPrintPaths(accessor, out);
    }
  }
}

void Object::ReadChildren(ReceiverAccessor& accessor, ReadProgressCallback callback, void* userData, bool prune,
                          bool removeUnreadable, bool keepPrevious, std::size_t& count) {
  for (std::size_t i = 0; i < m_children.size();) {
    if (const auto object = std::dynamic_pointer_cast<Object>(m_children[i])) {
      object->ReadChildren(accessor, callback, userData, prune, removeUnreadable, keepPrevious, count);
      if (prune && object->m_children.empty()) {
        m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    } else if (const auto variable = std::dynamic_pointer_cast<Variable>(m_children[i])) {
      const Value previous = variable->GetValue();
      bool ok = false;
      if (accessor.IsCancelled()) {
        // Not reached before the stop: nothing is asked, and nothing said about the receiver.
        variable->GetValueRef().Clear();
        variable->SetErrorText({});
      } else if (accessor.IsUnanswered()) {
        // The receiver stopped answering: nothing is asked, and the Variable says it was not read.
        variable->GetValueRef().Clear();
        variable->SetErrorText(kNotRead);
      } else {
        ok = variable->ReadFromReceiver(accessor);
      }
      // What was not read because the receiver did not answer stays, named by its error text:
      // the receiver may well have it.
      const bool notRead = !ok && variable->IsNotRead();
      if ((ok || notRead) && keepPrevious) variable->GetValueRef() = previous;
      const bool remove = !ok && !notRead && removeUnreadable;
      if (remove) m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(i));
      if (callback) callback(userData, ++count);
      if (remove) continue;
    }
    ++i;
  }
}

}  // namespace MIVO2JSON
