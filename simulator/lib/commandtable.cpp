#include "simulator/lib/commandtable.h"

#include <array>
#include <utility>

#include "simulator/lib/boot/bootcommands.h"
#include "simulator/lib/files/filecommands.h"
#include "simulator/lib/ports/porthandlers.h"

namespace ferrox::sim {

namespace {

constexpr std::array<std::pair<std::wstring_view, CommandHandler>, 11> kCommands = {{
    {L"", &HandleEmpty},
    {L"print", &HandleFilePrint},  // files and memory; the rest as HandlePortPrint
    {L"list", &HandleList},
    {L"set", &HandleResetSet},  // the restart into the boot stage; the rest as HandlePortSet
    {L"em", &HandleEnableMessage},
    {L"dm", &HandleDisableMessages},
    {L"get", &HandleGet},
    {L"put", &HandlePut},
    {L"remove", &HandleRemove},
    {L"fldi", &HandleLoadFirmware},
    {L"fld", &HandleLoadFirmwareAs},
}};

}  // namespace

CommandHandler FindHandler(std::wstring_view word) {
  for (const auto& [name, handler] : kCommands) {
    if (name == word) return handler;
  }
  return nullptr;
}

}  // namespace ferrox::sim
