#include <string>

#include "pellard/clock.h"
#include "simulator/lib/commands/handlers.h"
#include "simulator/lib/files/filecommands.h"

namespace ferrox::sim {

// The receiver's own conversion of its logs into RINEX, as a client sees it in "rinex/state".
// Switching "rinex/start" on while the state is "off" makes it "pending" (waiting for a log to
// convert); after /sim/rinex/pending seconds of the current clock (2 when absent) it is "running",
// and after /sim/rinex/running seconds more (3) the conversion is done and the state "off" again,
// with "rinex/start" left on. Switching it off ends a conversion at once. A state the tests store
// stays as it is until the switch is set, and one that is none of the three (another spelling, an
// unknown word) after that too. Time passes only
// when the state is asked or the switch set, which is all a client can see of it.

namespace {

constexpr wchar_t kState[] = L"/par/rinex/state";
constexpr wchar_t kRinexconversionStart[] = L"/par/rinex/start";
constexpr wchar_t kRinexconversionSince[] = L"/sim/rinex/since";

std::wstring StateOf(const CParamTree& tree) {
  const CParamNode* node = tree.Find(kState);
  return node && node->IsLeaf() ? node->Value() : std::wstring();
}

void Enter(CParamTree& tree, const wchar_t* state) {
  TreeStore(tree, kState, state);
  TreeStore(tree, kRinexconversionSince, std::to_wstring(pellard::NowMs()));
}

// Brings the conversion up to the current clock.
void RinexconversionAdvance(CParamTree& tree) {
  if (!tree.Find(kRinexconversionSince)) return;  // no conversion was switched on: the state is as stored
  const std::wstring state = StateOf(tree);
  const long long elapsedMs = static_cast<long long>(pellard::NowMs()) - TreeNumber(tree, kRinexconversionSince);
  if (state == L"pending" && elapsedMs >= 1000 * TreeNumber(tree, L"/sim/rinex/pending", 2)) {
    Enter(tree, L"running");
    RinexconversionAdvance(tree);
  } else if (state == L"running" && elapsedMs >= 1000 * TreeNumber(tree, L"/sim/rinex/running", 3)) {
    Enter(tree, L"off");
  }
}

}  // namespace

bool IsRinexStart(std::wstring_view args) {
  return FirstParameterPath(args) == kRinexconversionStart;
}

bool IsRinexState(std::wstring_view args) {
  return FirstParameterPath(args) == kState;
}

CommandReply HandleRinexStart(CommandContext& context) {
  RinexconversionAdvance(context.tree);
  CommandReply reply = HandleSet(context);
  if (!reply.ok) return reply;
  const CParamNode* start = context.tree.Find(kRinexconversionStart);
  const bool on = start && start->Value() == L"on";
  const std::wstring state = StateOf(context.tree);
  if (on && state == L"off") Enter(context.tree, L"pending");
  if (!on && (state == L"pending" || state == L"running")) Enter(context.tree, L"off");
  return reply;
}

CommandReply HandleRinexStatePrint(CommandContext& context) {
  RinexconversionAdvance(context.tree);
  return HandlePrint(context);
}

}  // namespace ferrox::sim
