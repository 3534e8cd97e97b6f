// The simulated receiver's command dispatcher: rows of (command word, what the arguments start
// with, handler), one table per area (files, boot stage, ports, the plain parameter tree), all
// registered into one dispatcher in that order. The first row that matches takes the command, so
// an area's rows are found before the plain tree's and no handler hands a command on to another
// area's handler.
//
// Thread safety: the tables are constant; Dispatch runs under the simulated receiver's lock.
#pragma once

#include <span>
#include <string_view>

#include "simulator/lib/commands/handlers.h"

namespace ferrox::sim {

struct DispatchRow {
  std::wstring_view word;
  // What the trimmed arguments start with; empty: any arguments.
  std::wstring_view prefix;
  CommandHandler handler;
  // A further test of the arguments (null: none).
  bool (*matches)(std::wstring_view args) = nullptr;
};

// Each area's rows.
std::span<const DispatchRow> FileRows();
std::span<const DispatchRow> BootRows();
std::span<const DispatchRow> PortRows();
std::span<const DispatchRow> ComSlotRows();
std::span<const DispatchRow> NtripRows();
// the built-in NTRIP caster
std::span<const DispatchRow> CasterRows();
std::span<const DispatchRow> CasterListenerRows();
std::span<const DispatchRow> NtripServerRows();
std::span<const DispatchRow> PlainRows();
// the receiver's logs
std::span<const DispatchRow> LoggingRows();

// The handler of the first row matching the command; null when none does.
CommandHandler FindHandler(std::wstring_view word, std::wstring_view args);
// Runs the command's handler; a command no row takes is a wrong command.
CommandReply Dispatch(CommandContext& context);

}  // namespace ferrox::sim
