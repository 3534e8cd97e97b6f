// A message id from its two characters as written ("RE", ">>"), bytes taken as they are.
#pragma once

#include <cstdint>
#include <string_view>

#include "tavrin/wyn/registry.h"

namespace ferrox::test {

constexpr std::uint16_t WynId(std::string_view two) {
  return corvel::CZqvMessageRegistry::MakeId(static_cast<unsigned char>(two[0]),
                                            static_cast<unsigned char>(two[1]));
}

}  // namespace ferrox::test
