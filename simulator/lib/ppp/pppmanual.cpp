/*
 * Switches the simulated dial-up line and records what follows from it. No timer runs: dialling
 * writes "connecting" and a due time in milliseconds, and Settle() compares that time with the
 * clock when the state is printed. Both handlers meet only in these two leaves.
 */
#include <string>

#include "pellard/clock.h"
#include "simulator/lib/com/comslot.h"
#include "simulator/lib/ppp/pppconnection.h"

namespace ferrox::sim::ppp {

using com::Leaf;

bool IsManual(std::wstring_view args) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(args, first, value, hasValue);
  return ResolvePath(first, L"/par/", {}).path == L"/par/ppp/manual";
}

// set,ppp/manual,on|off: on dials (connected after the dialling time), off hangs up at once.
CommandReply HandleManual(CommandContext& context) {
  std::wstring first, value;
  bool hasValue = false;
  SplitArguments(context.args, first, value, hasValue);
  const CommandReply stored = SetParameter(context, first, value, hasValue);
  // A refused value ends here, so neither the state nor the due time changes.
  if (!stored.ok) return stored;
  CParamNode& state = Leaf(context.tree, L"/par/ppp/state");
  CParamNode& due = Leaf(context.tree, L"/par/ppp/connectdue");
  due.SetAction(true);
  if (value == L"on") {
    // A repeated "on" must not dial again, or each repeat would push the due time back.
    if (state.Value() == L"connected" || state.Value() == L"connecting") return stored;
    const CParamNode* connectMs = context.tree.Find(L"/par/ppp/connectms");
    const std::uint64_t delay = connectMs ? std::stoull(connectMs->Value()) : kConnectMs;
    state.SetValueRaw(L"connecting");
    due.SetValueRaw(std::to_wstring(pellard::GetClock()->NowMs() + delay));
  } else {
    state.SetValueRaw(L"disconnected");
    due.SetValueRaw({});
  }
  return stored;
}

}  // namespace ferrox::sim::ppp
