// The simulated receiver's auto seed points: 100 slots below "/par/ref/avg/list/pnts" (a free
// slot is named "UNUSED") and the current point below "/par/ref/avg/list/curpnt", which
// "set,ref/avg/list/pnts/add,<slot>" stores (-1: the first free slot). "del" frees a slot (-1:
// every unprotected one) and "<slot>/option/protect" protects one; adding over or deleting a
// protected point is refused with "protected".
//
// Thread safety: the handler runs under the simulated receiver's lock; SeedReferencePoints before
// the receiver is used, or from the test's thread while nothing talks to it.
#pragma once

#include <string_view>

#include "simulator/lib/commands/handlers.h"

namespace ferrox::sim {

class CSimReceiver;

inline constexpr int kReferencePointSlots = 100;

// Gives the receiver its free slots and an empty current point.
void SeedReferencePoints(CSimReceiver& receiver);
// The same for a tree that names the list's folder ("/par/ref/avg/list") and holds no slots yet:
// a data file gives the folder, the receiver its hundred slots.
void SeedListedReferencePoints(CParamTree& tree);

bool IsReferencePointCommand(std::wstring_view args);
CommandReply HandleReferencePointCommand(CommandContext& context);

}  // namespace ferrox::sim
