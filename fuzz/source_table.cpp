// The caster's source table against any text: one row for each stream record ("STR;" at the start
// of a line), never more columns than the list has, the mountpoint as the record gave it, and an
// input mode for every row's format without asking the firmware unless RTCM 3 needs it.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pellard/ustring.h"
#include "tessanlib/ntrip/NtripSourceTable.h"

namespace {

using namespace tessanlib::ntrip;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// The stream records' mountpoints, found without the parser: lines split at LF, trimmed as it
// trims them, kept when they start "STR;".
std::vector<pellard::ustring> Mountpoints(const pellard::ustring& table) {
  std::vector<pellard::ustring> lines;
  std::vector<pellard::ustring> out;
  table.split(L'\n', lines);
  for (pellard::ustring& line : lines) {
    line.trim(L"\r\n \t");
    if (line.substr(0, 4) != L"STR;") continue;
    const std::size_t end = line.find(L';', 4);
    out.push_back(line.substr(4, end == pellard::ustring::npos ? pellard::ustring::npos : end - 4));
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pellard::ustring table =
      pellard::ustring::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<SourceTableRow> rows = ParseSourceTable(table);
  const std::vector<pellard::ustring> mountpoints = Mountpoints(table);
  Check(rows.size() == mountpoints.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SourceTableRow& row = rows[i];
    Check(!row.empty() && row.size() <= kSourceTableColumnCount);
    Check(row[0] == mountpoints[i]);
    const pellard::ustring none;
    bool asked = false;
    const auto mode =
        InputModeForStream(row[0], row.size() > 1 ? row[1] : none, row.size() > 2 ? row[2] : none, [&] {
          asked = true;
          return kCryptFirmware;
        });
    pellard::ustring format = row.size() > 2 ? row[2] : none;
    format.strupr();
    const bool rtcm3 =
        format.find(L"RTCM3") != pellard::ustring::npos || format.find(L"RTCM 3") != pellard::ustring::npos;
    if (asked) Check(rtcm3 && mode.has_value());
  }
  return 0;
}
