/*
 * Holds the fixed signal table and answers two kinds of question from it: the entry for a code,
 * and the codes that must follow when a signal is checked or unchecked. Lookups scan kSignals from
 * the top because its rows stand in display order, so a code is not an index into it.
 */
#include "tessanlib/satellites/SignalTable.h"

namespace tessanlib::satellites {

namespace {

// clang-format off
const SIGNAL_ENTRY kSignals[] = {
    {2, 3926, L"GPS L1C", -1},
    {0, 3671, L"GPS L1P", 1},
    {1, 3672, L"GPS L2P", 0},
    {3, 3673, L"GPS L2C-L", -1},
    {4, 3674, L"GPS L2C-M", 3},
    {5, 3675, L"GPS L5", -1},
    {6, 3676, L"GLONASS L1P", -1},
    {7, 3677, L"GLONASS L2P", -1},
    {8, 3678, L"GLONASS L2 C/A", -1},
    {9, 3895, L"GLONASS L3", -1},
    {10, 3692, L"Galileo E5a", -1},
    {11, 3694, L"Galileo E5b", -1},
    {12, 3725, L"Galileo E5 AltBoc", -1},
    {13, 3920, L"Galileo E6", -1},
    {20, 3923, L"BeiDou B1C", -1},
    {21, 3681, L"BeiDou B2", -1},
    {23, 3961, L"BeiDou B2a", -1},
    {24, 3962, L"BeiDou B2b", -1},
    {22, 3894, L"BeiDou B3", -1},
    {14, 3898, L"SBAS L5", -1},
    {18, 3761, L"QZSS L1C", -1},
    {15, 3679, L"QZSS L2C-L", -1},
    {16, 3680, L"QZSS L2C-M", 15},
    {17, 3682, L"QZSS L5", -1},
    {19, 3907, L"QZSS L6 Pilot", -1},
};
// clang-format on

}  // namespace

std::span<const SIGNAL_ENTRY> SignalTable() {
  return kSignals;
}

const SIGNAL_ENTRY* FindSignal(int id) {
  for (const SIGNAL_ENTRY& s : kSignals) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

std::vector<int> LinkedSignals(int id, bool checked) {
  std::vector<int> linked;
  if (checked) {
    // Only one step is followed, since codes 0 and 1 name each other: checking 0 yields {1} and
    // stops there.
    if (const SIGNAL_ENTRY* s = FindSignal(id); s && s->companion >= 0) linked.push_back(s->companion);
    return linked;
  }
  for (const SIGNAL_ENTRY& s : kSignals) {
    // The scan runs to the end because several rows could share a companion. Unchecking 3 yields
    // {4}, while checking 3 yields nothing.
    if (s.companion == id) linked.push_back(s.id);
  }
  return linked;
}

}  // namespace tessanlib::satellites
