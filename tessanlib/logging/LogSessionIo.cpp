/*
 * Carries log and front-panel settings between the receiver and plain structures that a page can
 * edit. The caller keeps the structure as it was read beside the edited copy, and the write
 * functions send only the differences between the two. What the receiver lacks is learnt while
 * reading: ReadLogSessions clears flags in LogCapabilities, and the same flags must be passed to
 * WriteLogSessionChanges so that it leaves those parameters alone. Front-panel values carry their
 * own absence instead.
 */
#include "tessanlib/logging/LogSessionIo.h"

#include <set>

#include "pellard/exception.h"
#include "rcvlib/zqv/tables.h"

namespace tessanlib::logging {

namespace {

using corvel::CZqvReceiverMate;
using corvel::zqv::EDev;
namespace P = corvel::mate::P;

constexpr const wchar_t* kLogSessionIoSource = L"LogSessions";

const corvel::zqv::VALUE_ENTRY* LogSessionIoRowOf(const corvel::zqv::CValueTableHandle& table, int value) {
  const corvel::zqv::VALUE_ENTRY* row = table.FindByValue(value);
  // The result points into the table's rows and is null only when the table is empty.
  if (!row && !table.Rows().empty()) row = &table.Rows().front();
  return row;
}

// One optional group of a log's settings: read, or the capability cleared on an error reply.
template <class Read>
void ReadOptional(bool& capability, Read read) {
  // The flag is shared by all the logs of one reading, so after the first refusal the remaining
  // logs don't ask for the parameter again.
  if (!capability) return;
  try {
    read();
  } catch (const pellard::CCommException&) {
    capability = false;
  }
}

}  // namespace

wchar_t LogLetter(EDev port) {
  const corvel::zqv::VALUE_ENTRY* row = corvel::zqv::PortTable.FindByValue(int(port));
  // A path ending in "/b" gives 'b'. A port that isn't in the table also counts as 'a'.
  return row && !row->path.empty() ? row->path.back() : L'a';
}

bool IsValidMessageSetName(std::wstring_view name) {
  return !name.empty() && name.find_first_of(L",\"{}\r\n") == std::wstring_view::npos;
}

pellard::ustring TableDisplayText(const corvel::zqv::CValueTableHandle& table, int value) {
  const corvel::zqv::VALUE_ENTRY* row = LogSessionIoRowOf(table, value);
  if (!row) return {};
  return row->name.empty() ? row->path : row->name;
}

pellard::ustring TableCommandText(const corvel::zqv::CValueTableHandle& table, int value) {
  const corvel::zqv::VALUE_ENTRY* row = LogSessionIoRowOf(table, value);
  return row ? row->path : pellard::ustring();
}

void ReadLogSessions(CZqvReceiverMate& mate, LogCapabilities& caps, LogSessionMap& out) {
  // An error in a required read leaves the map with just the logs finished before it, and the
  // firmware and quota limit in caps unchanged.
  out.clear();
  std::set<EDev> ports;
  mate.GetFilePorts(ports);
  for (const EDev port : ports) {
    LogSessionSettings s;
    s.elevationMask = mate.GetOutputElevationMask(port);
    s.prefix = mate.Get<pellard::ustring>(P::FileNamePrefix, port);
    s.period = mate.Get<double>(P::LogSchedulePeriod, port);
    if (!caps.extended) s.useForMinter = mate.GetLogImport(port);
    ReadOptional(caps.hasRotationMultiplier,
                 [&] { s.rotationMultiplier = mate.Get<int>(P::LogRotationMultiplier, port); });
    ReadOptional(caps.hasRinex, [&] { s.rinex = mate.Get<int>(P::LogRinex, port); });
    // Set before the read, because the structure's own default is an empty name and a refused read
    // leaves the field alone.
    s.messageSet = L"def";
    ReadOptional(caps.hasMessageSet, [&] { s.messageSet = mate.Get<pellard::ustring>(P::LogMessageSet, port); });
    ReadOptional(caps.hasDestination, [&] {
      // Held in a local until the folder has been read too. If either read fails, both fields keep
      // their defaults, and a drive is never stored without its folder.
      const int drive = mate.Get<int>(P::LogDevice, port);
      s.path = mate.Get<pellard::ustring>(P::LogPath, port);
      s.drive = drive;
    });
    ReadOptional(caps.hasQuotas, [&] {
      // The same all-or-nothing rule applies to the three quotas: the time is stored directly
      // because its read is the last that can fail.
      const auto size = mate.Get<std::uint32_t>(P::LogQuotaSize, port);
      const auto files = mate.Get<std::uint32_t>(P::LogQuotaNum, port);
      s.quotaTime = mate.Get<std::uint32_t>(P::LogQuotaTime, port);
      s.quotaSize = size;
      s.quotaFiles = files;
    });
    out[port] = s;
  }
  caps.firmware = mate.GetFirmwareVersion();
  caps.maxQuotaFiles = mate.GetBoardId().compareNoCase(L"KB33") == 0 ? 6000 : 3000;
}

void WriteLogSessionChanges(CZqvReceiverMate& mate, const LogCapabilities& caps, const LogSessionMap& read,
                            const LogSessionMap& edited) {
  for (const auto& [port, now] : edited) {
    const auto was = read.find(port);
    // Without the values as read there is nothing to compare with, so such a log is skipped.
    if (was == read.end()) continue;
    const LogSessionSettings& old = was->second;
    // Only a changed name is checked, so a name that came from the receiver itself doesn't stop
    // the writing. Logs earlier in the port order have already been written when this throws.
    if (caps.hasMessageSet && now.messageSet != old.messageSet && !IsValidMessageSetName(now.messageSet)) {
      throw pellard::CWinException(PELLARD_HERE, kLogSessionIoSource, 87,
                                   pellard::ustring::format(L"The message set name \"%ls\" contains a character "
                                                            L"the receiver does not accept (, \" { } or a line end).",
                                                            now.messageSet.c_str()));
    }
    // Each value is sent on its own, so an error part way through leaves the earlier values of
    // this log changed on the receiver.
    if (now.elevationMask != old.elevationMask) mate.SetOutputElevationMask(port, now.elevationMask);
    if (now.prefix != old.prefix) mate.Set(P::FileNamePrefix, port, now.prefix);
    // Exact comparison of doubles works here as long as the edited map starts as a copy of the one
    // read: an untouched period is then bit for bit the same.
    if (now.period != old.period) mate.Set(P::LogSchedulePeriod, port, now.period);
    if (caps.hasRotationMultiplier && now.rotationMultiplier != old.rotationMultiplier) {
      mate.Set(P::LogRotationMultiplier, port, std::int64_t(now.rotationMultiplier));
    }
    if (caps.hasRinex && now.rinex != old.rinex) mate.Set(P::LogRinex, port, std::int64_t(now.rinex));
    if (caps.hasMessageSet && now.messageSet != old.messageSet) mate.Set(P::LogMessageSet, port, now.messageSet);
    if (caps.hasDestination) {
      if (now.drive != old.drive) mate.Set(P::LogDevice, port, std::int64_t(now.drive));
      if (now.path != old.path) mate.Set(P::LogPath, port, now.path);
    }
    if (caps.hasQuotas) {
      if (now.quotaSize != old.quotaSize) mate.Set(P::LogQuotaSize, port, std::int64_t(now.quotaSize));
      if (now.quotaFiles != old.quotaFiles) mate.Set(P::LogQuotaNum, port, std::int64_t(now.quotaFiles));
      if (now.quotaTime != old.quotaTime) mate.Set(P::LogQuotaTime, port, std::int64_t(now.quotaTime));
    }
    // Mirrors the reading, which fetches this flag only without the extension subtree.
    if (!caps.extended && now.useForMinter != old.useForMinter) mate.SetLogImport(port, now.useForMinter);
  }
}

void ReadMinterSettings(CZqvReceiverMate& mate, MinterSettings& out) {
  using namespace corvel::zqv;
  // Clears values from an earlier reading, so that a refused one ends up absent and not stale.
  out = MinterSettings{};
  out.model = mate.GetModel();
  bool present = true;
  // Sets the flag again before each value, unlike the lasting capabilities of the logs: a refused
  // key action doesn't keep the dynamics, auto-start or file from being asked for.
  const auto read = [&](auto& value, auto get) {
    present = true;
    ReadOptional(present, [&] { value = get(); });
  };
  read(out.fnKeyMode, [&] { return FnKeyMode::EFnKeyMode(mate.Get<int>(P::ButtonAction)); });
  read(out.dynamicMode, [&] { return ButtonDynamicMode::EButtonDynamicMode(mate.Get<int>(P::ButtonDynamics)); });
  read(out.autoStart,
       [&] { return ReceiverBehaviorOnStartUp::EReceiverBehaviorOnStartUp(mate.Get<int>(P::ButtonAutoStart)); });
  read(out.fileName, [&] { return mate.Get<pellard::ustring>(P::ButtonFile); });
}

void WriteMinterChanges(CZqvReceiverMate& mate, const MinterSettings& read, const MinterSettings& edited) {
  // An absent edited value is never written. One that was absent when read but is present now
  // counts as changed, so the dereferences below are reached only with a value.
  const auto changed = [](const auto& was, const auto& now) { return now && now != was; };
  if (changed(read.fnKeyMode, edited.fnKeyMode)) mate.Set(P::ButtonAction, {}, std::int64_t(*edited.fnKeyMode));
  if (changed(read.dynamicMode, edited.dynamicMode)) {
    mate.Set(P::ButtonDynamics, {}, std::int64_t(*edited.dynamicMode));
  }
  if (changed(read.autoStart, edited.autoStart)) mate.Set(P::ButtonAutoStart, {}, std::int64_t(*edited.autoStart));
  if (changed(read.fileName, edited.fileName)) mate.Set(P::ButtonFile, {}, *edited.fileName);
}

}  // namespace tessanlib::logging
