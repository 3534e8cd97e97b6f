// Receiver firmware version texts as a receiver answers them: any text reads as a version or as
// none without a crash; a version read, written out and read again is the same version, and the
// order of versions agrees with their comparison.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pellard/ustring.h"
#include "rcvlib/zqv/fwversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using corvel::zqv::FW_VERSION;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Two texts: the input split at its first newline.
  const std::size_t split = bytes.find('\n');
  const pellard::ustring first = pellard::ustring::fromUtf8(bytes.substr(0, split));
  const pellard::ustring second =
      pellard::ustring::fromUtf8(split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1));
  FW_VERSION a;
  const bool hasForm = corvel::zqv::ParseVersion(first, a);
  if (a != FW_VERSION::Parse(first)) __builtin_trap();
  if (!hasForm && a != FW_VERSION{}) __builtin_trap();
  if (FW_VERSION::Parse(a.ToString()) != a) __builtin_trap();
  const FW_VERSION b = FW_VERSION::Parse(second);
  const int c = a.Compare(b);
  if (c != -b.Compare(a) || (c == 0) != (a == b) || (c < 0) != (a < b)) __builtin_trap();
  return 0;
}
