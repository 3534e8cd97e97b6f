// The simulated receiver's message sets under "/msg/<set>": each set holds messages named
// "family/name" with their schedule texts, in creation order, and keeps the content it was given
// as its defaults, which "init,/msg/<set>/" restores.
//
// The store is the one home of the sets: a tree file names its sets (<msgset>), "em" of a set
// enables the store's messages, and "list,/msg" names the store's sets after the tree's message
// families.
//
// Commands (paths absolute): "list,/msg/<set>" gives "{family/name,...}"; "print,/msg/<set>/:on"
// gives "{family/name={schedule},...}" in order; "print" and "set" of
// "/msg/<set>/<family>/<name>" read and write a schedule; "create" of such a path adds the message
// with the schedule {1.00,0.00,0,0x0}; "remove" of the set path with a trailing "/", quoted or
// not, empties the set, of a message path removes the message. A path below "/msg/" whose first
// part is no set is the plain tree's (the message families).
//
// Thread safety: the receiver's lock guards the store, as every part of its state.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "simulator/lib/commandtable.h"

namespace ferrox::sim {

class CMessageSetStore {
 public:
  using Message = std::pair<std::wstring, std::wstring>;  // "family/name", schedule text

  CMessageSetStore() = default;
  // The sets of a tree file, each with its content as its defaults.
  explicit CMessageSetStore(const std::map<std::wstring, std::vector<Message>>& sets);

  // A set with its content, which is also its defaults.
  void AddSet(const std::wstring& name, std::vector<Message> content);
  // The set's messages now; nothing for an unknown set.
  std::optional<std::vector<Message>> Content(std::wstring_view name) const;
  bool Has(std::wstring_view name) const { return m_sets.count(std::wstring(name)) != 0; }
  // The sets' names, in name order.
  std::vector<std::wstring> Names() const;

  // For the command handlers.
  std::vector<Message>* Find(std::wstring_view name);
  void Restore(std::wstring_view name);

 private:
  struct Set {
    std::vector<Message> now;
    std::vector<Message> defaults;
  };
  std::map<std::wstring, Set> m_sets;
};

std::span<const DispatchRow> MessageSetRows();

}  // namespace ferrox::sim
