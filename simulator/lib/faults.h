// Faults the simulated receiver can be told to show for the commands on a path: no answer at all,
// an error answer, garbage instead of the answer, a connection that drops, or an answer that comes
// late.
//
// Thread safety: none; the simulated receiver guards its table with its own lock.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ferrox::sim {

struct Fault {
  // Asleep: silent like Silence until the receiver is woken (CSimReceiver::Wake), as after a
  // power off or sleep command. Lost: the command runs (and what it does after its reply, such as
  // a new line, happens) but its reply never goes out, as when the line changed under it.
  enum class Kind { Silence, Error, Garbage, Drop, Delay, Asleep, Rewrite, Lost };
  // How a Rewrite fault spoils a brace-list reply that the command got: its items in reverse
  // order, its first item repeated with the other flag, or its closing brace left off.
  enum class Rewrite { Unordered, Duplicate, Malformed };

  Kind kind = Kind::Silence;
  // Absolute receiver path; the fault applies to it and to everything below it. "/" is every path.
  std::wstring path = L"/";
  // Only commands with this word ("set"); empty: every command on the path.
  std::wstring word;
  // Error: the reply text; Garbage: the bytes sent instead of the reply (kGarbage when empty).
  std::wstring errorText;
  std::string garbage;
  // How many commands the fault takes; 0: all of them.
  unsigned count = 0;
  // Delay: the command runs at once, its answer goes out this many milliseconds of the current
  // clock later (answers after it on the same link wait behind it).
  unsigned delayMs = 0;
  Rewrite rewrite = Rewrite::Unordered;
};

// Bytes that look like replies but complete nothing: a bad length field, a tag without an id,
// an unknown tag, a non-numeric id, noise.
extern const std::string kGarbage;

// The reply text as a Rewrite fault spoils it.
std::wstring RewriteReply(Fault::Rewrite rewrite, std::wstring_view reply);

class CFaultTable {
 public:
  void Add(Fault fault) { m_faults.push_back(std::move(fault)); }
  void Clear() { m_faults.clear(); }
  bool Has(Fault::Kind kind) const {
    return std::any_of(m_faults.begin(), m_faults.end(), [kind](const Fault& f) { return f.kind == kind; });
  }
  // Removes the faults of one kind.
  void Remove(Fault::Kind kind) { std::erase_if(m_faults, [kind](const Fault& f) { return f.kind == kind; }); }
  // The first fault for the command (its use counted), if any.
  std::optional<Fault> Take(std::wstring_view word, std::wstring_view path);

 private:
  std::vector<Fault> m_faults;
};

}  // namespace ferrox::sim
