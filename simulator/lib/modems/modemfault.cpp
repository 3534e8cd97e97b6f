/*
 * Turns the written faults into ModemFault records and applies them to what a simulated modem
 * sends. The parser keeps no state; CWireFaults holds the faults, the host's current line and the
 * dropped flag under one mutex. Received gathers the line, Answer matches it against the faults
 * and then forgets it, so the bytes of a command have to be passed in before its answer. Drops and
 * reboots with a time alone go another way: NextDue names the moment and TakeDue reports them
 * once. Times are milliseconds on the clock that gave Set its startMs.
 */
#include "simulator/lib/modems/modemfault.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "pellard/clock.h"

namespace ferrox::sim {

namespace {

struct ModemfaultKindRow {
  std::string_view name;
  ModemFault::Kind kind;
  // The parser tests for NONE and REQUIRED; OPTIONAL passes with or without an argument.
  enum { NONE, OPTIONAL, REQUIRED } argument;
  bool takesCommand;
};

constexpr std::array<ModemfaultKindRow, 6> kModemfaultKinds = {{
    {"silence", ModemFault::Kind::Silence, ModemfaultKindRow::NONE, true},
    {"error", ModemFault::Kind::Error, ModemfaultKindRow::OPTIONAL, true},
    {"garble", ModemFault::Kind::Garble, ModemfaultKindRow::NONE, true},
    {"drop", ModemFault::Kind::Drop, ModemfaultKindRow::NONE, true},
    {"reboot", ModemFault::Kind::Reboot, ModemfaultKindRow::NONE, true},
    {"nak", ModemFault::Kind::Nak, ModemfaultKindRow::REQUIRED, false},
}};

// Shown in the error for an unknown kind. It is written by hand, so a new row in kModemfaultKinds
// needs its entry here too.
constexpr std::string_view kKindList = "silence, error[:TEXT], garble, drop, reboot, nak:N";
// What a fault remembers of a command: enough to compare with any COMMAND a person types.
constexpr std::size_t kCommandKeep = 256;

std::string_view ModemfaultTrim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view head) {
  // The size test has to come first: std::equal reads head.size() characters of text without a
  // check of its own. The casts are needed because tolower is undefined for a negative char.
  return text.size() >= head.size() && std::equal(head.begin(), head.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// A drop or a reboot that happens at its moment, not at a command's answer.
bool Timed(const ModemFault& f) {
  // Answer skips what this accepts and TakeDue skips what it refuses, so a fault acts in one of
  // the two places. "drop at 5" is timed; "drop@SAVE at 5" is not and waits for an answer to SAVE
  // from second 5 on.
  return (f.kind == ModemFault::Kind::Drop || f.kind == ModemFault::Kind::Reboot) && f.command.empty() &&
         f.atSeconds;
}

}  // namespace

// Peels the text from its outer parts inwards: time, command, then kind and argument.
// "error:BUSY@SAVE at 5s" loses " at 5s" (atSeconds 5), then "@SAVE" (command "SAVE"), and
// "error:BUSY" is left to split at the colon.
std::optional<ModemFault> ParseModemFault(std::string_view text, std::string& error) {
  // The views below point into this copy, so it must outlive them and stay unchanged; the messages
  // quote it too.
  const std::string whole(ModemfaultTrim(text));
  std::string_view rest = whole;
  ModemFault fault;
  const auto fail = [&](const std::string& why) {
    error = "fault \"" + whole + "\": " + why;
    return std::nullopt;
  };
  // A quoted TEXT may hold "@", ":" and " at ": the form goes on after its closing quote.
  std::size_t textEnd = 0;
  const std::size_t firstColon = rest.find(':');
  // A colon behind the first "@" belongs to the command, so a quote after it does not open a
  // quoted TEXT.
  if (firstColon != std::string_view::npos && firstColon < rest.find('@') && firstColon + 1 < rest.size() &&
      rest[firstColon + 1] == '"') {
    const std::size_t close = rest.find('"', firstColon + 2);
    if (close == std::string_view::npos) return fail("the quoted text has no closing quote");
    // One past the closing quote, as an offset into rest; 0 means no quoted text. For
    // error:"@05"@SAVE it is 11, and the search for "@" from there finds the command's, not the
    // one in the quotes.
    textEnd = close + 1;
  }
  // The last " at " is taken, so a command may hold one itself when a time follows it. Unquoted
  // text with " at " and no number behind it is refused.
  const std::size_t at = rest.rfind(" at ");
  if (at != std::string_view::npos && at >= textEnd) {
    std::string_view seconds = ModemfaultTrim(rest.substr(at + 4));
    if (!seconds.empty() && seconds.back() == 's') seconds.remove_suffix(1);
    double value = 0;
    // from_chars stops at the first character it can't use, hence the test that it reached the
    // end. It also reads "inf" and "nan", which isfinite turns away.
    const auto [end, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
    if (seconds.empty() || ec != std::errc{} || end != seconds.data() + seconds.size() || !std::isfinite(value) ||
        value < 0)
      return fail("not a time in seconds after \"at\"");
    fault.atSeconds = value;
    // whole has no leading blanks, so this trims at the end alone and textEnd remains a valid
    // offset.
    rest = ModemfaultTrim(rest.substr(0, at));
  }
  const std::size_t commandAt = rest.find('@', textEnd);
  if (commandAt != std::string_view::npos) {
    fault.command = std::string(rest.substr(commandAt + 1));
    rest = rest.substr(0, commandAt);
    if (fault.command.empty()) return fail("no command after \"@\"");
  }
  const std::size_t colon = rest.find(':');
  const std::string_view name = rest.substr(0, colon);
  const ModemfaultKindRow* row = nullptr;
  for (const ModemfaultKindRow& candidate : kModemfaultKinds) {
    if (candidate.name == name) row = &candidate;
  }
  if (!row) return fail("unknown kind (" + std::string(kKindList) + ")");
  fault.kind = row->kind;
  const bool hasArgument = colon != std::string_view::npos;
  const std::string_view argument = hasArgument ? rest.substr(colon + 1) : std::string_view();
  if (row->argument == ModemfaultKindRow::NONE && hasArgument) return fail(std::string(name) + " takes no argument");
  if (row->argument == ModemfaultKindRow::REQUIRED && argument.empty())
    return fail(std::string(name) + " needs an argument after \":\"");
  if (!row->takesCommand && !fault.command.empty()) return fail(std::string(name) + " takes no command");
  if (fault.kind == ModemFault::Kind::Error) {
    const bool quoted = textEnd != 0;
    // The argument must be just the quoted part: for error:"AB"x it has 5 characters where 11 - 1
    // - 5 - 1 = 4 are allowed.
    if (quoted && argument.size() != textEnd - colon - 1) return fail("nothing may follow the quoted text but @COMMAND");
    fault.text = std::string(quoted ? argument.substr(1, argument.size() - 2) : argument);
  } else if (textEnd) {
    return fail(std::string(name) + " takes no quoted text");
  }
  if (fault.kind == ModemFault::Kind::Nak) {
    // block is unsigned, so a minus sign does not parse, and a number too large for it comes back
    // as an error in ec.
    const auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), fault.block);
    if (ec != std::errc{} || end != argument.data() + argument.size() || fault.block == 0)
      return fail("nak needs the number of a block, 1 or more");
  }
  return fault;
}

// With several nak faults the first one counts.
unsigned NakBlock(const std::vector<ModemFault>& faults) {
  for (const ModemFault& fault : faults) {
    if (fault.kind == ModemFault::Kind::Nak) return fault.block;
  }
  return 0;
}

// Inverts the bits, so 'O' (0x4F) becomes 0xB0; the length stays the same and a second pass gives
// the original back.
std::string Garbled(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out) c = static_cast<char>(~static_cast<unsigned char>(c));
  return out;
}

void CWireFaults::Set(std::vector<ModemFault> faults, std::string errorAnswer, std::uint64_t startMs) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_faults = std::move(faults);
  // One flag per fault, under the same index. An empty errorAnswer below keeps the one in force,
  // and a device that has dropped stays dropped.
  m_done.assign(m_faults.size(), false);
  if (!errorAnswer.empty()) m_errorAnswer = std::move(errorAnswer);
  m_startMs = startMs;
}

void CWireFaults::Received(std::string_view bytes) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_faults.empty()) return;
  for (char c : bytes) {
    // The command is the last line that came: a line end closes it, the next byte begins another.
    if (c == '\r' || c == '\n') {
      // The line is not cleared yet, as Answer still has to match it. After "AT\r\n" the command
      // is "AT" until the next byte comes.
      m_lineEnded = true;
      continue;
    }
    if (m_lineEnded) m_command.clear();
    m_lineEnded = false;
    if (m_command.size() < kCommandKeep) m_command += c;
  }
}

bool CWireFaults::Holds(const ModemFault& fault, std::uint64_t nowMs) const {
  if (fault.atSeconds && nowMs < m_startMs + static_cast<std::uint64_t>(std::llround(*fault.atSeconds * 1000)))
    return false;
  return fault.command.empty() || StartsWithNoCase(m_command, fault.command);
}

std::string CWireFaults::Answer(std::string answer, std::uint64_t nowMs, Action& action) {
  std::lock_guard<std::mutex> lock(m_mutex);
  action = Action::None;
  if (m_dropped) {
    m_command.clear();
    return {};
  }
  // An empty answer leaves the command in place for the real one that may follow.
  if (answer.empty() || m_faults.empty()) return answer;
  // Faults apply in their given order, each on the result of the one before: an error followed by
  // a garble sends the error text garbled.
  for (const ModemFault& fault : m_faults) {
    if (!Holds(fault, nowMs)) continue;
    switch (fault.kind) {
      case ModemFault::Kind::Silence:
        answer.clear();
        break;
      case ModemFault::Kind::Error:
        answer = fault.text.empty() ? m_errorAnswer : fault.text + "\r\n";
        break;
      case ModemFault::Kind::Garble:
        answer = Garbled(answer);
        break;
      case ModemFault::Kind::Drop:
      case ModemFault::Kind::Reboot:
        if (Timed(fault)) break;  // happens once, at its moment (TakeDue)
        action = fault.kind == ModemFault::Kind::Drop ? Action::Drop : Action::Reboot;
        m_dropped = m_dropped || action == Action::Drop;
        answer.clear();
        break;
      case ModemFault::Kind::Nak:
        break;
    }
    // Without this stop a later error fault would put text back after a silence, a drop or a
    // reboot.
    if (answer.empty()) break;
  }
  m_command.clear();
  m_lineEnded = false;
  return answer;
}

std::uint64_t CWireFaults::NextDue() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::uint64_t next = pellard::kNeverMs;
  for (std::size_t i = 0; i < m_faults.size(); ++i) {
    const ModemFault& f = m_faults[i];
    if (!Timed(f) || m_done[i]) continue;
    // The same rounding as in Holds, so that TakeDue at this very moment finds the fault due.
    next = std::min(next, m_startMs + static_cast<std::uint64_t>(std::llround(*f.atSeconds * 1000)));
  }
  return next;
}

CWireFaults::Action CWireFaults::TakeDue(std::uint64_t nowMs) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Action action = Action::None;
  for (std::size_t i = 0; i < m_faults.size(); ++i) {
    const ModemFault& f = m_faults[i];
    if (!Timed(f) || m_done[i] || !Holds(f, nowMs)) continue;
    m_done[i] = true;
    // When both are due in one call the drop wins in either order, and the reboot is marked as
    // done with it.
    if (f.kind == ModemFault::Kind::Drop) {
      m_dropped = true;
      action = Action::Drop;
    } else if (action == Action::None) {
      action = Action::Reboot;
    }
  }
  if (action == Action::Reboot) m_command.clear();
  return action;
}

bool CWireFaults::Dropped() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_dropped;
}

}  // namespace ferrox::sim
