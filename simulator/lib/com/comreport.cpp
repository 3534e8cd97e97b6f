#include <string>

#include "pellard/clock.h"
#include "simulator/lib/com/comslot.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim::com {

// print,com/<x>/cur/report: while the slot runs, how long its profile has been connected, which
// changes from one second to the next; otherwise the report as it stands.
CommandReply HandleReport(CommandContext& context) {
  const auto slot = ParseSlotPath(context.args);
  CParamNode* folder = slot ? SlotFolder(context.tree, slot->letter) : nullptr;
  if (!folder) return HandlePrint(context);
  SettleState(*folder);
  const std::wstring base = std::wstring(L"/par/com/") + slot->letter;
  const CParamNode* state = context.tree.Find(base + L"/cur/state");
  if (state && state->Value() == L"running") {
    CParamNode& started = Leaf(context.tree, base + L"/startedat");
    started.SetAction(true);
    const std::uint64_t now = pellard::GetClock()->NowMs();
    if (started.Value().empty()) started.SetValueRaw(std::to_wstring(now));
    const std::uint64_t since = std::stoull(started.Value());
    const std::uint64_t seconds = now > since ? (now - since) / 1000 : 0;
    Leaf(context.tree, base + L"/cur/report").SetValueRaw(L"\"Connected, " + std::to_wstring(seconds) + L" s\"");
  }
  return HandleSlotPrint(context);
}

}  // namespace ferrox::sim::com
