/*
 * Answers a command by matching its beginning against a table of rows and passing the rest of the
 * line to that row's function, which returns the whole reply with its line end. The functions
 * share the caller's SlState, where channels are kept as display lines and their numbers are read
 * back out of that text. A chosen channel is checked when it is set and again when it is asked
 * for, because the list can shrink or be overwritten in between.
 */
#include "simulator/lib/modems/slsurveycommands.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>

namespace ferrox::sim {

namespace {

using SlState = CSimSatelRadio::SlState;
constexpr const char* kSlsurveycommandsOk = "OK\r\n";
constexpr const char* kSlsurveycommandsError = "ERROR\r\n";

// Takes digits alone, so a sign, a space or an empty text gives nullopt. The limit of nine digits
// keeps the value within a 32-bit unsigned long, so strtoul cannot overflow.
std::optional<unsigned long> SlsurveycommandsNumber(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::strtoul(std::string(text).c_str(), nullptr, 10);
}

// The channel number of a stored line ("CH 3, ...": "3").
std::string NumberOf(const std::string& line) {
  const std::size_t at = line.find("CH ");
  if (at == std::string::npos) return {};
  const std::size_t end = line.find(',', at);
  // For "CH 3, 1 W" the comma is at 4, so 4 - 0 - 3 = 1 character is taken; without a comma, the
  // rest of the line is.
  return line.substr(at + 3, end == std::string::npos ? std::string::npos : end - at - 3);
}

bool Listed(const SlState& s, const std::string& number) {
  for (const std::string& line : s.channels) {
    if (NumberOf(line) == number) return true;
  }
  return false;
}

std::string Count(std::string_view, SlState& s) { return std::to_string(s.channels.size()) + "\r\n"; }

std::string Keep(std::string_view args, SlState& s) {
  const auto n = SlsurveycommandsNumber(args);
  // n equal to the count passes and changes nothing, so resize can shorten the list but never add
  // blank lines.
  if (!n || *n > s.channels.size()) return kSlsurveycommandsError;
  s.channels.resize(*n);
  return kSlsurveycommandsOk;
}

std::string Line(std::string_view args, SlState& s) {
  const auto n = SlsurveycommandsNumber(args);
  if (!n || *n >= s.channels.size()) return kSlsurveycommandsError;
  return s.channels[*n] + "\r\n";
}

// "I00,N1,FT445.125000,FR445.125000,W12.5,P500": the fields by their letters.
std::string SlsurveycommandsStore(std::string_view args, SlState& s) {
  std::map<std::string, std::string> fields;
  std::size_t from = 0;
  while (from <= args.size()) {
    const std::size_t comma = std::min(args.find(',', from), args.size());
    const std::string_view field = args.substr(from, comma - from);
    const std::size_t letters = field.find_first_of("0123456789-.");
    // "FT445.125000" splits at its first digit into "FT" and "445.125000". A field without letters
    // or without a value fails the command, as does the empty field after a trailing comma.
    if (letters == 0 || letters == std::string_view::npos) return kSlsurveycommandsError;
    fields[std::string(field.substr(0, letters))] = std::string(field.substr(letters));
    from = comma + 1;
  }
  const bool split = fields.count("FT") && fields.count("FR");
  if (!fields.count("I") || !fields.count("N") || !fields.count("P") || (!split && !fields.count("F"))) return kSlsurveycommandsError;
  const auto index = SlsurveycommandsNumber(fields["I"]);
  const auto power = SlsurveycommandsNumber(fields["P"]);
  // An index equal to the count appends and a smaller one overwrites, so no gap can arise: with 2
  // lines stored, 0 to 2 are taken and 3 is an error.
  if (!index || !power || *index > s.channels.size() || *index > 99) return kSlsurveycommandsError;
  if ((split && s.refuseTxRx) || fields["N"] == s.refuseChannel) return kSlsurveycommandsError;
  const double mhz = std::strtod((split ? fields["FT"] : fields["F"]).c_str(), nullptr);
  const double rx = split ? std::strtod(fields["FR"].c_str(), nullptr) : mhz;
  // A channel that receives elsewhere than it sends lists both.
  char frequencies[64];
  if (rx != mhz) std::snprintf(frequencies, sizeof frequencies, "TX %.5f MHz, RX %.5f MHz", mhz, rx);
  else std::snprintf(frequencies, sizeof frequencies, "%.5f MHz", mhz);
  char text[128];
  // Whole watts print as W: 1000 gives "1 W", while 1500 stays "1500 mW".
  if (*power >= 1000 && *power % 1000 == 0) {
    std::snprintf(text, sizeof text, "CH %s, %s, %lu W", fields["N"].c_str(), frequencies, *power / 1000);
  } else {
    std::snprintf(text, sizeof text, "CH %s, %s, %lu mW", fields["N"].c_str(), frequencies, *power);
  }
  if (*index == s.channels.size()) s.channels.emplace_back(text);
  else s.channels[*index] = text;
  return kSlsurveycommandsOk;
}

// The current ("SL$F") or the default ("SL$D") channel: one of the list.
template <const char* Key>
std::string Choose(std::string_view args, SlState& s) {
  // One minus may precede the digits. The list is then searched by text, so "03" does not find
  // channel 3.
  if (!SlsurveycommandsNumber(args) && !(args.size() > 1 && args[0] == '-' && SlsurveycommandsNumber(args.substr(1)))) return kSlsurveycommandsError;
  if (!Listed(s, std::string(args))) return kSlsurveycommandsError;
  s.values[Key] = std::string(args);
  return kSlsurveycommandsOk;
}
constexpr char kSlsurveycommandsCurrent[] = "SL$F";
constexpr char kDefault[] = "SL$D";

// The current or the default channel while the list still holds it ("ERROR" once it is gone).
template <const char* Key>
std::string Chosen(std::string_view args, SlState& s) {
  const auto value = s.values.find(Key);
  if (!args.empty() || value == s.values.end() || !Listed(s, value->second)) return kSlsurveycommandsError;
  return value->second + "\r\n";
}

struct Row {
  std::string_view head;  // the line begins with it; the rest is the argument
  std::string (*answer)(std::string_view args, SlState& s);
};

constexpr Row kSlsurveycommandsRows[] = {
    {"SL$C?", &Count},   {"SL$C=", &Keep},  {"SL$L?", &Line}, {"SL$L=", &SlsurveycommandsStore},
    {"SL$F=", &Choose<kSlsurveycommandsCurrent>}, {"SL$D=", &Choose<kDefault>},
    {"SL$F?", &Chosen<kSlsurveycommandsCurrent>}, {"SL$D?", &Chosen<kDefault>},
};

}  // namespace

bool SurveyCommand(const std::string& line, SlState& state, std::string& reply) {
  for (const Row& row : kSlsurveycommandsRows) {
    if (line.compare(0, row.head.size(), row.head) != 0) continue;
    const std::string_view args = std::string_view(line).substr(row.head.size());
    // This query takes no argument, so a longer line is left to the caller, with reply untouched.
    if (row.head == "SL$C?" && !args.empty()) continue;
    reply = row.answer(args, state);
    return true;
  }
  return false;
}

}  // namespace ferrox::sim
