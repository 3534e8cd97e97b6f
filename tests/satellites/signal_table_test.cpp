// The signal table the signals page and the tracking pages share: its rows in order and the
// linked rules of its companions.
#include <gtest/gtest.h>

#include "tessanlib/satellites/Satellites_SignalsPP.h"

namespace tessanlib::satellites {
namespace {

TEST(SatellitesSignalTable, TwentyFiveRowsInTheirOrder) {
  std::vector<int> ids;
  for (const SIGNAL_ENTRY& s : CSatellites_SignalsPP::s_signalTable) ids.push_back(s.id);
  EXPECT_EQ(ids, (std::vector<int>{2,  0,  1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                   13, 20, 21, 23, 24, 22, 14, 18, 15, 16, 17, 19}));
  EXPECT_EQ(FindSignal(16)->stringId, 3680u);
  EXPECT_EQ(FindSignal(16)->text, std::wstring(L"QZSS L2C-M"));
  EXPECT_EQ(FindSignal(25), nullptr);
}

struct LinkCase {
  int id;
  bool checked;
  std::vector<int> linked;
};

TEST(SatellitesSignalTable, CheckingChecksTheCompanionUncheckingUnchecksThoseThatNeedIt) {
  const LinkCase cases[] = {
      {0, false, {1}},                                                     // unchecking L1P unchecks L2P
      {0, true, {1}},  {1, true, {0}},   {1, false, {0}}, {4, true, {3}},  // checking L2C-M checks L2C-L
      {3, true, {}},  // checking L2C-L alone leaves L2C-M
      {3, false, {4}}, {16, true, {15}}, {15, true, {}},  {15, false, {16}}, {16, false, {}}, {5, true, {}},
  };
  for (const LinkCase& c : cases) {
    EXPECT_EQ(LinkedSignals(c.id, c.checked), c.linked) << c.id << (c.checked ? " checked" : " unchecked");
  }
}

}  // namespace
}  // namespace tessanlib::satellites
