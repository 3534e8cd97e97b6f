#include <string>

#include "pellard/clock.h"
#include "simulator/lib/com/comslot.h"
#include "simulator/lib/errors.h"

namespace ferrox::sim::com {

// set,com/<x>/mode,on|off: on runs the driver at once; off stops a running one kStopMs later.
CommandReply HandleMode(CommandContext& context) {
  SlotSet set;
  CommandReply error;
  if (!ParseSlotSet(context, set, error)) return error;
  const std::wstring& value = set.value;
  CParamNode* folder = set.folder;
  if (value != L"on" && value != L"off") return {false, errors::kValueOutOfRange};
  const std::wstring base = std::wstring(L"/par/com/") + set.slot.letter;
  CParamNode& mode = Leaf(context.tree, base + L"/mode");
  CParamNode& state = Leaf(context.tree, base + L"/cur/state");
  CParamNode& due = Leaf(context.tree, base + L"/stopdue");
  due.SetAction(true);
  SettleState(*folder);
  mode.SetValueRaw(value);
  if (value == L"on") {
    if (state.Value() != L"running") {
      // A new run: its report counts from its first look.
      CParamNode& started = Leaf(context.tree, base + L"/startedat");
      started.SetAction(true);
      started.SetValueRaw({});
    }
    state.SetValueRaw(L"running");
    due.SetValueRaw({});
  } else if (state.Value() == L"running" && due.Value().empty()) {
    const CParamNode* stopMs = folder->Child(L"stopms");
    const std::uint64_t delay = stopMs ? std::stoull(stopMs->Value()) : kStopMs;
    due.SetValueRaw(std::to_wstring(pellard::GetClock()->NowMs() + delay));
  }
  return {};
}

}  // namespace ferrox::sim::com
