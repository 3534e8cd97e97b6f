// The simulated receiver's PPP connection: "set,ppp/manual,on" dials, so "ppp/state" reads
// "connecting" and, kConnectMs later on pellard's clock, "connected"; "off" hangs up at once
// ("disconnected"). The time the connection is due is a hidden leaf "ppp/connectdue" (empty when
// none is due), which prints and lists leave out; a test gives another dialling time with a leaf
// "ppp/connectms".
//
// Thread safety: under the simulated receiver's lock, as every handler.
#pragma once

#include <cstdint>
#include <string_view>

#include "simulator/lib/commands/handlers.h"

namespace ferrox::sim::ppp {

inline constexpr std::uint64_t kConnectMs = 1500;

bool IsManual(std::wstring_view args);
bool IsState(std::wstring_view args);
// A connection whose dialling time has passed is connected now.
void Settle(CParamTree& tree);

CommandReply HandleManual(CommandContext& context);
CommandReply HandleState(CommandContext& context);

}  // namespace ferrox::sim::ppp
