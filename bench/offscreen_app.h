// The one offscreen application of a window benchmark, made on first use with the program's
// start-up hooks, and the screen-sized surface its lists sit on.
#pragma once

#include <QApplication>
#include <cstdlib>

#include "qwl/app.h"
#include "qwl/dialogtemplate.h"
#include "qwl/window.h"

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

// A surface the size of the handheld's screen that holds one list filling it.
struct ScreenHost {
  ScreenHost() {
    OffscreenApp();
    auto* w = new qwl::WindowWidget;
    w->resize(240, 320);
    window.Attach(w, 0, qwl::WS_POPUP | qwl::WS_VISIBLE);
    w->show();
  }
  ~ScreenHost() { window.DestroyWindow(); }
  void Place(qwl::Window& list, qwl::DWORD style, int id = 100) {
    const qwl::ControlTemplate t =
        qwl::tmpl::Control(L"", id, L"SysListView32", qwl::tmpl::kChild | style, 0, 0, 1, 1);
    QWidget* w = qwl::CreateStandardControlWidget(t, window.GetWidget());
    w->setGeometry(0, 0, 240, 320);
    w->show();
    list.Attach(w, id, t.style);
  }
  qwl::Window window;
};

}  // namespace bench
