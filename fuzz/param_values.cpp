// The receiver parameters' values as replies bring them and "set" commands write them back (what
// the mate reads, and what the settings restorer saves and restores through it): any reply either
// decodes to a value of the row's kind or is refused with the documented error, and a value
// written and read again writes the same text, so a restore gives the receiver what it had; the
// one value no command may carry (a text with a line end or a NUL) is refused on writing.
//
// Input: a row selector (two bytes), then the reply (UTF-8).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pellard/exception.h"
#include "pellard/ustring.h"
#include "rcvlib/mate/params.h"
#include "rcvlib/mate/rows.h"
#include "rcvlib/zqv/text.h"

namespace {

using namespace corvel::mate;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Whether a value written with the row's format comes back as a reply of the same text: plain and
// quoted values do; a port target or braces only stand in the command.
bool RepliesAsWritten(const PARAM& row) {
  const std::wstring_view format = row.writeFormat;
  return format == L"%ls" || format == kQuoted;
}

bool IsQuotedRow(const PARAM& row) { return std::wstring_view(row.writeFormat) == kQuoted; }

// The kind the value's alternative must have for the row.
bool OfRowsKind(const PARAM& row, const ParamValue& value) {
  switch (row.kind) {
    case ValueKind::Flag:
      return std::holds_alternative<bool>(value);
    case ValueKind::Number:
      return std::holds_alternative<double>(value);
    case ValueKind::Text:
      return std::holds_alternative<pellard::ustring>(value);
    default:
      return std::holds_alternative<std::int64_t>(value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto rows = AllParams();
  const PARAM& row = *rows[(data[0] | data[1] << 8) % rows.size()];
  const pellard::ustring reply =
      pellard::ustring::fromUtf8(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
  ParamValue value;
  try {
    value = DecodeValue(row, reply, L"print");
  } catch (const pellard::CCommException&) {
    return 0;  // refused: no value of the row's kind
  }
  Check(OfRowsKind(row, value));
  pellard::ustring written;
  try {
    written = EncodeValue(row, value);
  } catch (const pellard::CWinException& e) {
    // The values a reply gives that no command may carry: a text with a line end or a NUL, which
    // would end the command or cut the text, and a text the row writes bare (a list of numbers)
    // holding what would split the command.
    const auto* text = std::get_if<pellard::ustring>(&value);
    Check(e.GetErrorCode() == 87 && text &&
          (text->find_first_of(std::wstring_view(L"\r\n\0", 3)) != pellard::ustring::npos ||
           (!IsQuotedRow(row) && corvel::zqv::BreaksValue(std::wstring_view(*text)))));
    return 0;
  }
  if (!RepliesAsWritten(row)) return 0;
  ParamValue again;
  try {
    again = DecodeValue(row, written, L"print");
  } catch (const pellard::CCommException&) {
    Check(false);  // what the program writes, it must read back
  }
  Check(EncodeValue(row, again) == written);
  return 0;
}
