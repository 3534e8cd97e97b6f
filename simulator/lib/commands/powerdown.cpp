#include "simulator/lib/commands/handlers.h"
#include "simulator/lib/faults.h"

namespace ferrox::sim {

// set,power,off and set,/par/sleep,on: the receiver answers, then hears nothing more until it is
// woken, as a receiver that has switched off or gone to sleep.
CommandReply HandlePowerDown(CommandContext& context) {
  if (context.faults) {
    Fault asleep;
    asleep.kind = Fault::Kind::Asleep;
    context.faults->Add(asleep);
  }
  return {};
}

}  // namespace ferrox::sim
