// WinCode: the code of the pellard::CWinException a call raised, 0 when it raised none.
#pragma once

#include <cstdint>

#include "pellard/exception.h"

namespace ferrox::test {

template <class F>
std::uint32_t WinCode(F&& f) {
  try {
    f();
  } catch (const pellard::CWinException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

}  // namespace ferrox::test
