// The program's error code a call raised, for tests that check which failure came out.
//
// Thread safety: as the call.
#pragma once

#include <cstdint>
#include <optional>

#include "pellard/exception.h"

namespace ferrox::test {

// The code of the pellard::CWinException the call raised; nothing when it returned.
template <class F>
std::optional<std::uint32_t> CodeOf(F&& f) {
  try {
    f();
  } catch (const pellard::CWinException& e) {
    return e.GetErrorCode();
  }
  return std::nullopt;
}

}  // namespace ferrox::test
