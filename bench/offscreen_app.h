// The one offscreen application of a window benchmark, made on first use with the program's
// start-up hooks.
#pragma once

#include <QApplication>
#include <cstdlib>

#include "qwl/app.h"

namespace bench {

inline QApplication& OffscreenApp() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    auto* a = new QApplication(argc, argv);
    qwl::AfterApplicationCreated();
    return a;
  }();
  return *app;
}

}  // namespace bench
