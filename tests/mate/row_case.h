// One case of a parameter row: the read's command, cache mode and flags, a sample reply and its
// value, a reply outside the row's values and what it gives, and a write with its command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rcvlib/mate/params.h"

namespace ferrox::test {

using corvel::mate::ParamArg;
using corvel::mate::ParamValue;

struct Io {
  std::wstring command;
  int cacheMode;
  std::uint32_t flags;
  std::uint32_t timeout = 0;  // the reply time-out in ms; 0: the mate's default
};

struct RowCase {
  const wchar_t* key;
  ParamArg arg;
  std::optional<Io> read;              // nullopt: the row cannot be read
  std::wstring reply;                  // a sample reply of the read ...
  ParamValue value;                    // ... and its value
  std::wstring bad;                    // a reply outside the row's values ...
  std::optional<ParamValue> badValue;  // ... its fallback value, or nullopt when it is refused
  std::optional<Io> write;             // nullopt: the row cannot be written
  ParamValue written;                  // the value written ...
  // ... gives write->command
};

inline std::int64_t I(std::int64_t v) {
  return v;
}
inline ParamValue S(const wchar_t* s) {
  return pellard::ustring(s);
}

}  // namespace ferrox::test
