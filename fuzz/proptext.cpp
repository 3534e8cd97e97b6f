// Fuzzes the property text reader: any input is read or refused with a CStdException, never a
// crash; whatever it reads, the writer's text reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pellard/exception.h"
#include "pellard/ustring.h"
#include "rcvlib/props/propertyset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pellard::ustring text =
      pellard::ustring::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  corvel::CPropertySet set;
  try {
    set.FromString(text);
  } catch (const pellard::CStdException&) {
    return 0;
  }
  const pellard::ustring written = set.ToString();
  corvel::CPropertySet again;
  again.FromString(written);
  if (again.ToString() != written || again.GetCount() != set.GetCount()) __builtin_trap();
  return 0;
}
