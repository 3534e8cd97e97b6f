// Radio power codes: transmit powers as whole dBm, the form the radio files store, shown to the
// user in milliwatts. The entry dialogs offer one of two fixed lists of eight codes.
//
// Thread safety: constant tables and pure functions.
#pragma once

#include <span>
#include <vector>

namespace sendrel {

// The milliwatts shown for a code: the rounded values of the table, else 10^(dBm/10) rounded
// half away from zero (so 0 dBm shows 0 mW, 24 dBm 250 mW).
int DBm2MilliWatt(int dBm);

std::span<const int> PowerCodes24dBm();
std::span<const int> PowerCodes23dBm();
// Replace the vector's content with the list.
void GetPowerCodes24dBm(std::vector<int>& codes);
void GetPowerCodes23dBm(std::vector<int>& codes);

// The power setting of the maker's UHF radios: codes 1 to 8 stand for the 24 dBm list from its
// top (1: 30 dBm, 2: 27, ... 7: 10, 8: 0 dBm, receive only). The dBm of a code, -1 outside.
int PowerCodeDBm(int code);

}  // namespace sendrel
