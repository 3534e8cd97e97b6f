// The window tests run offscreen in one QApplication, with the production start-up hooks and the
// numeric locale reset as in the program, and a hang guard around every test. Every window test
// program links this main through the harness library.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QApplication>
#include <cstdlib>

#include "qwl/app.h"
#include "qwl/harness/hang_guard.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  char runtimeFolder[] = "/tmp/qwl-tests-XXXXXX";
  bool ownRuntimeFolder = false;
  if (!std::getenv("XDG_RUNTIME_DIR") && ::mkdtemp(runtimeFolder)) {
    // Qt wants a private runtime folder; a fresh one per run keeps its warning out of the log.
    ::setenv("XDG_RUNTIME_DIR", runtimeFolder, 1);
    ownRuntimeFolder = true;
  }
  ::testing::InitGoogleTest(&argc, argv);
  qwl::PrepareScaling(-1.0);
  QApplication app(argc, argv);
  qwl::AfterApplicationCreated();
  ::testing::UnitTest::GetInstance()->listeners().Append(new qwl::testing::HangGuard());
  const int result = RUN_ALL_TESTS();
  if (ownRuntimeFolder) ::rmdir(runtimeFolder);
  return result;
}
