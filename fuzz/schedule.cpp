// Message schedules: any text is read or refused with the documented error; a schedule that was
// read, formatted and read again is the same schedule and formats to the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pellard/exception.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using corvel::zqv::MSG_SCHEDULE;
  const pellard::ustring text =
      pellard::ustring::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  MSG_SCHEDULE first;
  try {
    first = MSG_SCHEDULE(text);
  } catch (const pellard::CWinException& e) {
    if (e.GetErrorCode() != 87) __builtin_trap();
    return 0;
  }
  const pellard::ustring once = first.ToString();
  const MSG_SCHEDULE second(once);
  const pellard::ustring twice = second.ToString();
  // Formatting rounds period and phase to hundredths, so only the second reading must equal
  // the first formatted one.
  if (twice != once || MSG_SCHEDULE(twice) != second) __builtin_trap();
  return 0;
}
