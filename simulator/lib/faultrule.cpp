#include "simulator/lib/faultrule.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "pellard/ustring.h"

namespace ferrox::sim {

namespace {

struct FaultruleKindRow {
  std::string_view name;
  FaultRule::Kind kind;
  bool takesArgument;
  bool takesPath;
};

constexpr std::array<FaultruleKindRow, 7> kFaultruleKinds = {{
    {"silence", FaultRule::Kind::Silence, false, true},
    {"error", FaultRule::Kind::Error, true, true},
    {"garbage", FaultRule::Kind::Garbage, false, true},
    {"drop", FaultRule::Kind::Drop, false, true},
    {"delay", FaultRule::Kind::Delay, true, true},
    {"badsum", FaultRule::Kind::BadSum, true, false},
    {"dtp", FaultRule::Kind::Dtp, true, false},
}};

struct DtpRow {
  std::string_view name;
  DtpFault::Kind kind;
};

constexpr std::array<DtpRow, 8> kDtpKinds = {{
    {"badcrc", DtpFault::Kind::BadCrc},
    {"lostack", DtpFault::Kind::LostAck},
    {"noise", DtpFault::Kind::Noise},
    {"abort", DtpFault::Kind::Abort},
    {"silence", DtpFault::Kind::Silence},
    {"nakstorm", DtpFault::Kind::NakStorm},
    {"droplink", DtpFault::Kind::DropLink},
    {"lostready", DtpFault::Kind::LostReady},
}};

std::string_view FaultruleTrim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool ParseUnsigned(std::string_view text, unsigned& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

bool ParseSeconds(std::string_view text, double& value) {
  if (!text.empty() && text.back() == 's') text.remove_suffix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc{} && end == text.data() + text.size() && std::isfinite(value) &&
         value >= 0;
}

bool ParseDtp(std::string_view text, DtpFault& fault) {
  std::vector<std::string_view> parts;
  for (std::size_t colon; (colon = text.find(':')) != std::string_view::npos; text.remove_prefix(colon + 1))
    parts.push_back(text.substr(0, colon));
  parts.push_back(text);
  if (parts.size() > 3) return false;
  const DtpRow* row = nullptr;
  for (const DtpRow& candidate : kDtpKinds) {
    if (candidate.name == parts[0]) row = &candidate;
  }
  if (!row) return false;
  fault.kind = row->kind;
  if (parts.size() > 1 && !ParseUnsigned(parts[1], fault.block)) return false;
  if (parts.size() > 2 && (!ParseUnsigned(parts[2], fault.count) || fault.count == 0)) return false;
  return true;
}

}  // namespace

std::optional<FaultRule> ParseFaultRule(std::string_view text, std::string& error) {
  const std::string whole(FaultruleTrim(text));
  std::string_view rest = whole;
  FaultRule rule;
  const std::size_t at = rest.rfind(" at ");
  if (at != std::string_view::npos) {
    double seconds = 0;
    if (!ParseSeconds(FaultruleTrim(rest.substr(at + 4)), seconds)) {
      error = "fault \"" + whole + "\": not a time in seconds after \"at\"";
      return std::nullopt;
    }
    rule.atSeconds = seconds;
    rest = FaultruleTrim(rest.substr(0, at));
  }
  // The path is the part after the last "@" that starts an absolute path.
  const std::size_t pathAt = rest.rfind("@/");
  if (pathAt != std::string_view::npos) {
    rule.path = pellard::ustring::fromUtf8(std::string(rest.substr(pathAt + 1)));
    rest = rest.substr(0, pathAt);
  }
  const std::size_t colon = rest.find(':');
  const std::string_view name = rest.substr(0, colon);
  const std::string_view argument = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  const FaultruleKindRow* row = nullptr;
  for (const FaultruleKindRow& candidate : kFaultruleKinds) {
    if (candidate.name == name) row = &candidate;
  }
  if (!row) {
    error = "fault \"" + whole + "\": unknown kind (silence, error, garbage, drop, delay, badsum, dtp)";
    return std::nullopt;
  }
  rule.kind = row->kind;
  if (row->takesArgument != (colon != std::string_view::npos) || (row->takesArgument && argument.empty())) {
    error = "fault \"" + whole + "\": " + std::string(name) +
            (row->takesArgument ? " needs an argument after \":\"" : " takes no argument");
    return std::nullopt;
  }
  if (!row->takesPath && !rule.path.empty()) {
    error = "fault \"" + whole + "\": " + std::string(name) + " takes no path";
    return std::nullopt;
  }
  switch (rule.kind) {
    case FaultRule::Kind::Error: {
      const std::wstring message = pellard::ustring::fromUtf8(std::string(argument));
      rule.errorText = message.front() == L'{' ? message : L"{2,," + message + L"}";
      break;
    }
    case FaultRule::Kind::BadSum:
      if (!ParseUnsigned(argument, rule.every) || rule.every == 0) {
        error = "fault \"" + whole + "\": badsum needs a count of frames of 1 or more";
        return std::nullopt;
      }
      break;
    case FaultRule::Kind::Delay:
      if (!ParseUnsigned(argument, rule.delayMs) || rule.delayMs == 0) {
        error = "fault \"" + whole + "\": delay needs milliseconds of 1 or more";
        return std::nullopt;
      }
      break;
    case FaultRule::Kind::Dtp:
      if (!ParseDtp(argument, rule.dtp)) {
        error = "fault \"" + whole +
                "\": dtp needs KIND[:BLOCK[:COUNT]] with KIND one of badcrc, lostack, noise, abort, silence, "
                "nakstorm, droplink";
        return std::nullopt;
      }
      break;
    default:
      break;
  }
  return rule;
}

}  // namespace ferrox::sim
