// The channel codes the simulated receiver puts in its compact satellite records: for each
// constellation code (GPS 1 ... IRNSS 8) the code it reports for a signal in each of the eight
// signal slots. Slots a constellation has no signal in have none.
//
// Header-only and constexpr (see vocabulary.h).
//
// Thread safety: constant tables.
#pragma once

#include <cstdint>

namespace ferrox::sim::wire {

namespace detail {
struct ChannelRow {
  int constellation;
  std::uint8_t slot;
  std::uint8_t channel;
};
// clang-format off
inline constexpr ChannelRow kChannels[] = {
    // GPS: L1 C/A, L1 P, L2 P, L2C, L5, L1C
    {1, 0, 1}, {1, 1, 3}, {1, 2, 9}, {1, 3, 15}, {1, 4, 22}, {1, 5, 29},
    // GLONASS: L1 C/A, L1 P, L2 P, L2 C/A, L3
    {2, 0, 1}, {2, 1, 2}, {2, 2, 8}, {2, 3, 7}, {2, 4, 12},
    // Galileo: E1, E5a, E5b, E5 AltBOC, E6
    {3, 0, 3}, {3, 4, 21}, {3, 5, 13}, {3, 6, 18}, {3, 7, 9},
    // BeiDou: B1, B1C, B2a, B2I, B3, B2b
    {4, 0, 1}, {4, 1, 29}, {4, 2, 24}, {4, 3, 13}, {4, 4, 7}, {4, 5, 21},
    // SBAS: L1, L5
    {5, 0, 1}, {5, 5, 21},
    // QZSS L1-SAIF
    {6, 0, 5},
    // QZSS: L1 C/A, L1C, L2C, L5, L6, L1S
    {7, 0, 1}, {7, 1, 29}, {7, 3, 15}, {7, 4, 22}, {7, 6, 12}, {7, 7, 9},
    // IRNSS: L5
    {8, 0, 21},
};
// clang-format on
}  // namespace detail

// The channel code of the constellation's signal in the slot; 0 when it has none there.
constexpr unsigned ChannelOf(int constellation, std::uint8_t slot) {
  for (const detail::ChannelRow& r : detail::kChannels)
    if (r.constellation == constellation && r.slot == slot) return r.channel;
  return 0;
}

}  // namespace ferrox::sim::wire
