// The simulated receiver's command dispatcher: command word -> handler.
//
// Thread safety: the table is constant.
#pragma once

#include <string_view>

#include "simulator/lib/commands/handlers.h"

namespace ferrox::sim {

// The handler of the command word; null for a word the receiver does not know.
CommandHandler FindHandler(std::wstring_view word);

}  // namespace ferrox::sim
