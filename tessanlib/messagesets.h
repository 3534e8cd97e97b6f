// CPredefinedMessageSets: named sets of receiver output messages with their schedules, from the
// data file PredefinedMessageSets.xml, and the sets a connected receiver can produce.
//
//   <PredefinedMessageSets> <Set Name="..." [Obsolete=""]>
//     <Message Name="wyn/RT" Period="1" Phase="0" Count="0" Flags="0x10" MandatoryGroup="1"/> ...
//
// A set without a name, or with the name of a set read before it (exact comparison), is left out;
// a message without a name is left out. "Obsolete" counts by its presence alone. Numbers never
// end the load: "Period" and "Phase" are read as C's wtof does, "Count" and "MandatoryGroup" as
// decimal integers, "Flags" with a 0x prefix as hexadecimal and a leading 0 as octal; text that is
// no number reads as 0. A message with a "MandatoryGroup" joins that group of its set: the set is
// offered only for a receiver that knows at least one message of every group.
//
// Thread safety: the process-wide instance is created once under the language's guarded static
// initialisation and never changed, so lookups may run on any thread at once. GetApplicableSets
// waits for the receiver's replies on the calling thread.
#pragma once

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "pellard/ustring.h"
#include "rcvlib/zqv/schedule.h"

namespace corvel {
class CZqvReceiverMate;
}

class CPredefinedMessageSets {
 public:
  struct MessageSet {
    bool obsolete = false;
    pellard::ustring name;
    std::vector<corvel::zqv::MSG> messages;
    std::map<int, std::set<pellard::ustring>> mandatoryGroups;
  };

  // Reads the data file. Tests and tools may build their own; the program uses Instance().
  CPredefinedMessageSets();
  // A catalog of just these sets (a receiver's applicable ones), in this order.
  explicit CPredefinedMessageSets(std::vector<MessageSet> sets) : m_sets(std::move(sets)) {}

  static CPredefinedMessageSets* Instance();
  static void CreateInstance();

  // (name, obsolete) of every set in catalog order; out cleared first.
  void GetSetNames(std::vector<std::pair<pellard::ustring, bool>>& out) const;
  // The messages of the set with exactly that name; out untouched and false when there is none.
  bool FindSetMessages(const wchar_t* name, std::vector<corvel::zqv::MSG>& out) const;
  // The messages of the set at index; out untouched and false for an index outside the catalog.
  bool GetSetMessages(int index, std::vector<corvel::zqv::MSG>& out) const;
  // The same with every period of exactly 0 replaced by defaultPeriod.
  bool GetSetMessages(int index, double defaultPeriod, std::vector<corvel::zqv::MSG>& out) const;

  // The sets the receiver can produce, each reduced to the messages it knows. A set whose group
  // has no known message is left out; one whose messages are all unknown stays with none. One
  // "list,/msg/<name>" per probed group name (in name order, up to the first known one) and per
  // message; nothing is cached between calls. Receiver errors count as unknown; never throws for
  // them.
  std::vector<MessageSet> GetApplicableSets(corvel::CZqvReceiverMate& mate) const;

  std::size_t Size() const { return m_sets.size(); }

 private:
  std::vector<MessageSet> m_sets;
};
