// What the status page tests share: the shipped data files (the satellite status registry) and
// the library's test module.
#pragma once

#include <gtest/gtest.h>

#include "qwl/harness/fixtures.h"
#include "support/data_folder.h"

namespace tessanlib::testing {

// The registries read the shipped data files for the life of the test.
class ShippedDataTest : public ::testing::Test {
 protected:
  void SetUp() override { qwl::testing::TestModule(); }
  ferrox::test::DataFolder folder{FERROX_SHIPPED_DATA_DIR};
};

}  // namespace tessanlib::testing
