// The channel spacings of the Vimbra UHF radios, as their channel files store them and as the
// radios report their channel lists: the code, the width, the band mask bit, the step a typed
// frequency must lie on, and the decimals of its text ("25.0", "6.25"). The file editors and the
// radio drivers share this one table, so a spacing reads the same in a file and on the radio.
//
// Thread safety: a constant table and pure functions.
#pragma once

#include <array>
#include <cstdint>

#include "pellard/ustring.h"

namespace sendrel {

struct ClfSpacing {
  int code;
  double kHz;
  std::uint32_t maskBit;
  std::uint32_t gridHz;
  int decimals;
};
inline constexpr std::array<ClfSpacing, 5> kClfSpacings = {{
    {0, 25.0, 0x01, 6250, 1},
    {1, 12.5, 0x02, 3125, 1},
    {2, 20.0, 0x04, 5000, 1},
    {3, 10.0, 0x08, 2500, 1},
    {4, 6.25, 0x10, 3125, 2},
}};

const ClfSpacing* FindClfSpacing(int code);
// "25.0", "6.25"; empty for a code outside the table.
pellard::ustring ClfSpacingText(int code);

}  // namespace sendrel
