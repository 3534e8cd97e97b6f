// The receiver's value tables, text to value and back: a text a table knows names a row whose
// path matches it under the table's comparison; that row's value leads to a row whose path
// leads back to the same value. Input: a table selector byte, then the text (UTF-8).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pellard/ustring.h"
#include "rcvlib/zqv/tables.h"

namespace {

using namespace corvel::zqv;

const CValueTableHandle* const kTables[] = {
    &PortTable,         &ComSlotTable,     &ModemTable,           &RinexVersionTable, &FtpPushLoggingTable,
    &OffOnExportTable,  &DriveStateTable,  &DriveLetterTable,     &DriveBlockTable,   &CorrectionSourceTable,
    &DynamicsTable,     &ProcessingModeTable, &IpVersionTable,    &MultipathTable,
};

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

std::wstring_view WithoutLeadingSlashes(std::wstring_view s) {
  while (!s.empty() && s.front() == L'/') s.remove_prefix(1);
  return s;
}

bool Matches(PathOrder order, std::wstring_view path, std::wstring_view text) {
  switch (order) {
    case PathOrder::Exact:
      return path == text;
    case PathOrder::PortPath:
      return WithoutLeadingSlashes(path) == WithoutLeadingSlashes(text);
    case PathOrder::NoCase:
      return pellard::CompareNoCase(path, text) == 0;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const CValueTable& table = kTables[data[0] % std::size(kTables)]->Get();
  const pellard::ustring text =
      pellard::ustring::fromUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  const VALUE_ENTRY* row = table.FindByText(text);
  if (!row) return 0;
  Check(Matches(table.Order(), row->path, text));
  const VALUE_ENTRY* byValue = table.FindByValue(row->value);
  Check(byValue != nullptr && byValue->value == row->value);
  const VALUE_ENTRY* back = table.FindByText(byValue->path);
  Check(back != nullptr && back->value == row->value);
  return 0;
}
