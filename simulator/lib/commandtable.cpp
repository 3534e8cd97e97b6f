#include "simulator/lib/commandtable.h"

#include <array>

#include "pellard/ustring.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/messagesets/messagesets.h"

namespace ferrox::sim {

namespace {

using RowsOf = std::span<const DispatchRow> (*)();

// Areas first, the plain tree last: its rows take whatever is left of a word.
constexpr auto kAreas = std::to_array<RowsOf>({&LoggingRows, &MessageSetRows, &FileRows, &BootRows, &PortRows,
                                               &ComSlotRows, &NtripRows, &CasterRows, &CasterListenerRows, &NtripServerRows, &PlainRows});

bool Matches(const DispatchRow& row, std::wstring_view word, std::wstring_view args) {
  return row.word == word && args.substr(0, row.prefix.size()) == row.prefix &&
         (!row.matches || row.matches(args));
}

}  // namespace

CommandHandler FindHandler(std::wstring_view word, std::wstring_view args) {
  pellard::ustring trimmed(args);
  trimmed.trim();
  for (RowsOf rows : kAreas) {
    for (const DispatchRow& row : rows()) {
      if (Matches(row, word, trimmed)) return row.handler;
    }
  }
  return nullptr;
}

CommandReply Dispatch(CommandContext& context) {
  const CommandHandler handler = FindHandler(context.word, context.args);
  if (!handler) return {false, errors::kWrongCommand};
  return handler(context);
}

}  // namespace ferrox::sim
