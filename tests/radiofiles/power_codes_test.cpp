// Power codes: the shown milliwatts of table rows and computed codes, and the two lists.
#include <gtest/gtest.h>

#include "sendrel/radiofiles/PowerCodes.h"

namespace sendrel {
namespace {

TEST(FrequencyPowerCodes, MilliwattsOfTableRowsAndOfComputedCodes) {
  const struct {
    int dBm, mW;
  } cases[] = {{0, 0},      {1, 1},      {3, 2},       {5, 3},   {13, 20}, {23, 200}, {24, 250}, {27, 500},
               {30, 1000}, {33, 1995}, {37, 5012}, {40, 10000}, {-3, 1},  {-10, 0},  {-20, 0}};
  for (const auto& c : cases) EXPECT_EQ(DBm2MilliWatt(c.dBm), c.mW) << c.dBm << " dBm";
}

TEST(FrequencyPowerCodes, EachListReplacesWhatTheVectorHeld) {
  std::vector<int> codes{99, 98, 97, 96, 95, 94, 93, 92, 91, 90};
  GetPowerCodes24dBm(codes);
  EXPECT_EQ(codes, (std::vector<int>{0, 10, 13, 17, 20, 24, 27, 30}));
  codes.assign(3, 7);
  GetPowerCodes23dBm(codes);
  EXPECT_EQ(codes, (std::vector<int>{0, 10, 13, 17, 20, 23, 27, 30}));
}

TEST(FrequencyPowerCodes, RadioSettingCodesCountTheTwentyFourDbmListFromItsTop) {
  const int expected[] = {-1, 30, 27, 24, 20, 17, 13, 10, 0, -1};
  for (int code = 0; code <= 9; ++code) EXPECT_EQ(PowerCodeDBm(code), expected[code]) << code;
}

}  // namespace
}  // namespace sendrel
