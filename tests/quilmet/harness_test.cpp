// The quilmet window tests run in the shared offscreen harness: one application, its services.
#include <gtest/gtest.h>

#include <QApplication>

#include "qwl/harness/services.h"

TEST(QuilmetHarness, RunsInsideTheSharedApplication) {
  ASSERT_NE(QApplication::instance(), nullptr);
  qwl::testing::WindowTestEnv env;
  EXPECT_EQ(env.screen().ScreenSize().cx, 240);
}
