// What every SL model's read asks, and the refusals of the simulated SL radios, against the real
// drivers on a pty on the test clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sendrel/satel/easy35w.h"
#include "sendrel/satel/m3r3.h"
#include "sendrel/satel/satelline3as.h"
#include "sendrel/satel/survey.h"
#include "sendrel/satel/tr4.h"
#include "support_sim/satel_rig.h"

namespace {

template <class Driver>
std::size_t VersionQueriesOfARead(std::string_view model) {
  ferrox::test::SlRadioRig<Driver> rig(model, {}, {}, true);
  const std::size_t from = rig.modem.Wire().Received().size();
  rig.Read();
  const auto queries = rig.Queries(from);
  return static_cast<std::size_t>(std::count(queries.begin(), queries.end(), "SL%V?"));
}

// "SL%V?" goes out once for the version that shapes the lists and once as the "Firmware Version"
// parameter, and once more as the command-mode check of the models whose identify command it is.
TEST(SlRead, TheFirmwareVersionIsAskedOnceForTheListsAndOnceAsAValue) {
  EXPECT_EQ(VersionQueriesOfARead<corvel::SATELLINE_3AS::CSATELLINE_3AS>("SATELLINE-3AS"), 2u);
  EXPECT_EQ(VersionQueriesOfARead<corvel::SATELLINE_M3_TR4::CSATELLINE_M3_TR4>("SATELLINE_M3-TR4"), 2u);
  EXPECT_EQ(VersionQueriesOfARead<corvel::SATEL_TR4PLUS::CSatelTR4Plus>("SATEL_TR4+"), 2u);
  EXPECT_EQ(VersionQueriesOfARead<corvel::EASy_35W::CEASy35Modem>("EASy-35W"), 3u);
  EXPECT_EQ(VersionQueriesOfARead<corvel::EASy_35W_SURV::CEASy35SURVModem>("EASy-35W_SURV"), 3u);
  EXPECT_EQ(VersionQueriesOfARead<corvel::QUESSA_SURV::CQuessaSURVModem>("Quessa_SURV"), 3u);
  EXPECT_EQ(VersionQueriesOfARead<corvel::SATELLINE_M3_R3::CSATELLINE_M3_R3>("SATELLINE_M3-R3"), 1u);
}

}  // namespace
