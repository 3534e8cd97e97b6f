#include "simulator/lib/commandtable.h"

#include <array>
#include <utility>

#include "simulator/lib/ports/porthandlers.h"

namespace ferrox::sim {

namespace {

constexpr std::array<std::pair<std::wstring_view, CommandHandler>, 6> kCommands = {{
    {L"", &HandleEmpty},
    {L"print", &HandlePortPrint},
    {L"list", &HandleList},
    {L"set", &HandlePortSet},
    {L"em", &HandleEnableMessage},
    {L"dm", &HandleDisableMessages},
}};

}  // namespace

CommandHandler FindHandler(std::wstring_view word) {
  for (const auto& [name, handler] : kCommands) {
    if (name == word) return handler;
  }
  return nullptr;
}

}  // namespace ferrox::sim
