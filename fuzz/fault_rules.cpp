// The simulated receiver's fault rules (the --fault option, a scenario's fault list) of any text:
// a rule is either taken, its path absolute when it has one, or refused with a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "simulator/lib/faultrule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto rule = ferrox::sim::ParseFaultRule(text, error);
  if (!rule) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (!rule->path.empty() && rule->path.front() != L'/') __builtin_trap();
  if (rule->atSeconds && !(*rule->atSeconds >= 0)) __builtin_trap();
  return 0;
}
