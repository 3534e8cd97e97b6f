#include "simulator/lib/boot/bootcommands.h"

#include <array>
#include <memory>

#include "pellard/event.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/text.h"
#include "simulator/lib/boot/bootstage.h"
#include "simulator/lib/commandtable.h"
#include "simulator/lib/errors.h"
#include "simulator/lib/files/filecommands.h"
#include "simulator/lib/files/filestore.h"
#include "simulator/lib/link.h"

namespace ferrox::sim {
namespace {

// The file named in the command, when it is one the receiver holds; the log folder itself is not.
std::optional<std::wstring> StoredFile(const CommandContext& context, std::wstring_view quoted) {
  const auto name = ParseQuotedName(quoted);
  if (!name || !context.files) return std::nullopt;
  const std::wstring path = corvel::zqv::MakeAbsolutePath(name->name, L"/log/");
  if (path == L"/log/" || !context.files->Size(path)) return std::nullopt;
  return path;
}

// A receiver installs only an image built for its hardware: the hardware id byte at offset 19, or
// at offset 4 behind a first word of all ones, as the serial loader checks it too. A file that is
// no such image (any other file) is refused, and nothing is installed.
bool ImageFor(const CommandContext& context, const std::wstring& path) {
  const auto image = context.files ? context.files->Read(path) : std::nullopt;
  if (!image || !context.boot) return false;
  const bool allOnes = image->size() >= 4 && (*image)[0] == 0xFF && (*image)[1] == 0xFF && (*image)[2] == 0xFF &&
                       (*image)[3] == 0xFF;
  const std::size_t at = allOnes ? 4 : 19;
  return image->size() > at && (*image)[at] == context.boot->Config().hardwareId;
}

}  // namespace

CommandReply HandleResetSet(CommandContext& context) {
  pellard::ustring args(context.args);
  args.trim();
  if (args != L"reset,yes" || !context.boot) return {false, errors::kWrongSecondParameter};
  CBootStage* boot = context.boot;
  const BootConfig config = boot->Config();
  context.afterReply = [boot, config](ISimLink& link) {
    const ISimLink::RawAccess raw = link.Raw();
    if (!raw.port || !raw.stop) return;
    CBootPeer peer(*raw.port, *raw.stop);
    peer.Reset();
    boot->RecordBoot(peer.Run(config));
  };
  return {true, {}};
}

CommandReply HandleLoadFirmware(CommandContext& context) {
  const auto file = StoredFile(context, context.args);
  if (!file || !context.boot || !ImageFor(context, *file)) return {false, errors::kWrongFirstParameter};
  context.boot->RecordInstall({*file, {}});
  return {true, {}};
}

CommandReply HandleLoadFirmwareAs(CommandContext& context) {
  std::wstring selector;
  std::wstring rest;
  bool hasRest = false;
  SplitArguments(context.args, selector, rest, hasRest);
  const auto file = hasRest ? StoredFile(context, rest) : std::nullopt;
  if (!file || !context.boot) return {false, errors::kWrongSecondParameter};
  const CParamNode* id = context.tree.Find(L"/par/rcv/id");
  if (!id || corvel::zqv::UnquoteValue(id->Printed()) != corvel::zqv::UnquoteValue(selector)) {
    return {false, errors::kWrongFirstParameter};
  }
  if (!ImageFor(context, *file)) return {false, errors::kWrongSecondParameter};
  context.boot->RecordInstall({*file, selector});
  return {true, {}};
}

namespace {

constexpr std::array<DispatchRow, 3> kBootcommandsRows = {{
    {L"set", L"reset,yes", &HandleResetSet},
    {L"fldi", L"", &HandleLoadFirmware},
    {L"fld", L"", &HandleLoadFirmwareAs},
}};

}  // namespace

std::span<const DispatchRow> BootRows() {
  return kBootcommandsRows;
}

}  // namespace ferrox::sim
