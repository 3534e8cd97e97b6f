#include <string>

#include "pellard/clock.h"
#include "simulator/lib/ppp/pppconnection.h"

namespace ferrox::sim::ppp {

bool IsState(std::wstring_view args) {
  return ResolvePath(args, L"/par/", {}).path == L"/par/ppp/state";
}

void Settle(CParamTree& tree) {
  CParamNode* due = tree.Find(L"/par/ppp/connectdue");
  CParamNode* state = tree.Find(L"/par/ppp/state");
  if (!due || !state || due->Value().empty()) return;
  if (pellard::GetClock()->NowMs() < std::stoull(due->Value())) return;
  state->SetValueRaw(L"connected");
  due->SetValueRaw({});
}

// print,ppp/state: the state as it stands now (a connection whose dialling time passed is up).
CommandReply HandleState(CommandContext& context) {
  Settle(context.tree);
  return HandlePrint(context);
}

}  // namespace ferrox::sim::ppp
