#include <algorithm>
#include <ctime>
#include <string>

#include "pellard/clock.h"
#include "simulator/lib/commands/handlers.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/files/filecommands.h"

namespace ferrox::sim {

// The level and compass sensor's calibration. "set,ins/elc/calib/mode,<kind>" starts one: the
// remaining time "ins/elc/calib/rtime" starts at /sim/elc/duration (30 when absent) and falls by
// one every 1,000 ms of the current clock; at 0 the mode returns to "none", the kind's date becomes
// the clock's UTC time and its need flag "n". Setting "none" cancels (no date, no flag changes).
// The scenario /sim/elc/scenario makes the receiver misbehave: "stuck" keeps the mode on at 0,
// "rise" lets the remaining time grow. Dates are written in the receiver's "2026Y3M4D5h6m7s" form,
// or as "2026-03-04 05:06:07" when /sim/elc/dateform is "iso". Time passes only when a calibration
// value is asked or set, which is all a client can see of it.

namespace {

constexpr wchar_t kCalib[] = L"/par/ins/elc/calib/";

struct Kind {
  const wchar_t* text;
  const wchar_t* date;  // the date parameter's name below /par/ins/elc/calib/date/
  int needItem;         // its place in the need list
};
constexpr Kind kElccalibrationKinds[] = {
    {L"compass", L"compass", 1},
    {L"compassA", L"compassA", 2},
    {L"level", L"level", 0},
};

const Kind* FindKind(std::wstring_view text) {
  for (const Kind& k : kElccalibrationKinds) {
    if (text == k.text) return &k;
  }
  return nullptr;
}

std::wstring Calib(const wchar_t* name) {
  return std::wstring(kCalib) + name;
}

std::wstring TreeText(const CParamTree& tree, const std::wstring& path, const wchar_t* fallback) {
  const CParamNode* node = tree.Find(path);
  return node && node->IsLeaf() ? node->Value() : fallback;
}

std::wstring DateNow(bool iso) {
  const std::time_t seconds = static_cast<std::time_t>(pellard::GetClock()->UtcNowMs() / 1000);
  std::tm t{};
  gmtime_r(&seconds, &t);
  wchar_t text[64];
  std::swprintf(text, 64, iso ? L"%04d-%02d-%02d %02d:%02d:%02d" : L"%dY%dM%dD%dh%dm%ds", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

// The need list with one item set to "n" (a list of another shape is left alone).
std::wstring Satisfied(std::wstring need, int item) {
  if (need.size() != 7 || need.front() != L'{' || need.back() != L'}') return need;
  need[1 + 2 * static_cast<std::size_t>(item)] = L'n';
  return need;
}

// Brings the running calibration up to the current clock.
void ElccalibrationAdvance(CParamTree& tree) {
  const Kind* kind = FindKind(TreeText(tree, Calib(L"mode"), L"none"));
  if (!kind) return;
  const long long start = TreeNumber(tree, L"/sim/elc/start");
  const long long r0 = TreeNumber(tree, L"/sim/elc/r0");
  const long long elapsed = (static_cast<long long>(pellard::NowMs()) - start) / 1000;
  const std::wstring scenario = TreeText(tree, L"/sim/elc/scenario", L"");
  const long long remaining = scenario == L"rise" ? r0 + elapsed : std::max(0LL, r0 - elapsed);
  TreeStore(tree, Calib(L"rtime"), std::to_wstring(remaining));
  if (remaining > 0 || scenario == L"stuck" || scenario == L"rise") return;
  TreeStore(tree, Calib(L"mode"), L"none");
  TreeStore(tree, Calib(L"date/") + kind->date, DateNow(TreeText(tree, L"/sim/elc/dateform", L"") == L"iso"));
  TreeStore(tree, Calib(L"need"), Satisfied(TreeText(tree, Calib(L"need"), L"{n,n,n}"), kind->needItem));
}

}  // namespace

bool IsElcCalibrationMode(std::wstring_view args) {
  return FirstParameterPath(args) == Calib(L"mode");
}

bool IsElcCalibrationValue(std::wstring_view args) {
  return FirstParameterPath(args).starts_with(kCalib);
}

CommandReply HandleElcCalibrationMode(CommandContext& context) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(context.args, first, value, hasValue);
  if (!hasValue) return {false, errors::kValueMissed};
  ElccalibrationAdvance(context.tree);
  if (value == L"none") {
    TreeStore(context.tree, Calib(L"mode"), L"none");
    return {};
  }
  if (!FindKind(value)) return {false, errors::kValueOutOfRange};
  TreeStore(context.tree, L"/sim/elc/start", std::to_wstring(pellard::NowMs()));
  TreeStore(context.tree, L"/sim/elc/r0", std::to_wstring(TreeNumber(context.tree, L"/sim/elc/duration", 30)));
  TreeStore(context.tree, Calib(L"mode"), value);
  ElccalibrationAdvance(context.tree);
  return {};
}

CommandReply HandleElcCalibrationPrint(CommandContext& context) {
  ElccalibrationAdvance(context.tree);
  return HandlePrint(context);
}

}  // namespace ferrox::sim
