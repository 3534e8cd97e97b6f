// The simulated receiver's built-in NTRIP caster follows its mode and ports at once:
// "set,/app/ntrip/caster/mode,..." and "set,/app/ntrip/caster/<1-3>/port,..." change the setting
// and, once the reply is out, the caster's listeners (simulator/lib/ntrip/ntripcaster.h).
#include <span>

#include "simulator/lib/commandtable.h"
#include "simulator/lib/ntrip/ntripcaster.h"

namespace ferrox::sim {

namespace {

bool IsListenerSet(std::wstring_view args) {
  const std::wstring path = FirstParameterPath(args);
  if (path == L"/app/ntrip/caster/mode") return true;
  for (const wchar_t* caster : {L"1", L"2", L"3"}) {
    if (path == std::wstring(L"/app/ntrip/caster/") + caster + L"/port") return true;
  }
  return false;
}

CommandReply HandleListenerSet(CommandContext& context) {
  CommandReply reply = HandleSet(context);
  if (reply.ok && context.ntripCaster) {
    context.afterReply = [caster = context.ntripCaster](ISimLink&) { caster->Apply(); };
  }
  return reply;
}

constexpr DispatchRow kCasterhandlersRows[] = {
    {L"set", L"", &HandleListenerSet, &IsListenerSet},
};

}  // namespace

std::span<const DispatchRow> CasterListenerRows() {
  return kCasterhandlersRows;
}

}  // namespace ferrox::sim
