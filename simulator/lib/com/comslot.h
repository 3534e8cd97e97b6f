// The simulated receiver's communication slots "com/a" to "com/d": what the commands of the area
// share. A slot is a folder of the tree (id, mode, cur/state, var/<n>/name and value); its driver's
// profiles and scripts are files of the receiver's memory under "/com/<x>/profile/" and
// "/com/<x>/script/", written and read by block transfers like any other file.
//
// A slot switched off while it runs goes on running for kStopMs on pellard's clock, then is
// "stopped": the due time is a hidden leaf of the slot ("stopdue", empty when no stop is due),
// which prints and lists leave out. A test gives a slot another stop time with a leaf "stopms".
//
// While a slot runs, its "cur/report" tells how many seconds the profile has been connected (from
// the hidden leaf "startedat", set at the first report after the start), and "profile" cannot be
// changed: the receiver switches profiles only while the slot is off. A slot without a driver
// prints an empty profile, script and report and an empty variable list.
//
// Thread safety: under the simulated receiver's lock, as every handler.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "simulator/lib/commands/handlers.h"

namespace ferrox::sim::com {

inline constexpr std::uint64_t kStopMs = 300;

// The slot a "com/<x>/..." path names, with the rest after the slot ("mode", "var/3/name"); the
// path is taken relative to /par. Nullopt for another path.
struct SlotPath {
  wchar_t letter = 0;
  std::wstring rest;
};
std::optional<SlotPath> ParseSlotPath(std::wstring_view argument);
// "set,com/<x>/...,<value>": the slot, its folder and the value. False with the error reply for a
// path that names no slot of the receiver or a missing value.
struct SlotSet {
  SlotPath slot;
  CParamNode* folder = nullptr;
  std::wstring value;
};
bool ParseSlotSet(CommandContext& context, SlotSet& out, CommandReply& error);
// The slot's folder in the tree ("/par/com/a"); null when the receiver has no such slot.
CParamNode* SlotFolder(CParamTree& tree, wchar_t letter);
// "/com/<x>/" the slot's files start with.
std::wstring FilePrefix(wchar_t letter);
// The leaf at the path, made (of type "any") when the tree lacks it.
CParamNode& Leaf(CParamTree& tree, const std::wstring& path);
// A slot whose stop is due is stopped now.
void SettleState(CParamNode& slot);

CommandReply HandleClear(CommandContext& context);
CommandReply HandleMode(CommandContext& context);
CommandReply HandleState(CommandContext& context);
CommandReply HandleVariable(CommandContext& context);
CommandReply HandleFileList(CommandContext& context);
CommandReply HandleReport(CommandContext& context);
CommandReply HandleProfile(CommandContext& context);
CommandReply HandleSlotPrint(CommandContext& context);

}  // namespace ferrox::sim::com
