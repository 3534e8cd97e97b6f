// Opening and closing a dialog of 30 controls, the cost a sheet of many pages pays per page:
// template to widgets, initialisation, caption bar, layout, show, and the destroy protocol.
// Goal: well under 20 ms per dialog.
#include <benchmark/benchmark.h>

#include "offscreen_app.h"

#include <QApplication>
#include <cstdlib>

#include "quilmet/ResizableDialog.h"
#include "qwl/app.h"
#include "qwl/modal.h"
#include "qwl/resources.h"
#include "qwl/screen.h"

namespace {


// Times the full life of a modal dialog built from a template registered in memory. The template
// is added once, then each iteration constructs the dialog by its id, runs it modally and destroys
// it. A modal hook ends the dialog as soon as it is called, so no input is needed.
constexpr qwl::UINT kTemplate = 9001;

void AddTemplate() {
  // The library may call the benchmark function several times; the static keeps the template from
  // being added twice.
  static qwl::ResourceModule* module = [] {
    auto* m = new qwl::ResourceModule("BenchDialogs");
    qwl::DialogTemplate t;
    t.id = kTemplate;
    t.cx = 160;
    t.cy = 200;
    t.caption = L"Thirty";
    for (int i = 0; i < 10; ++i) {
      const int y = 4 + i * 14;
      t.controls.push_back(qwl::tmpl::LText(L"Label", 1000 + i, 4, y, 50, 10));
      t.controls.push_back(qwl::tmpl::EditText(1100 + i, 58, y, 60, 12));
    }
    for (int i = 0; i < 5; ++i)
      t.controls.push_back(qwl::tmpl::PushButton(L"Do", 1200 + i, 122, 4 + i * 14, 34, 12));
    for (int i = 0; i < 3; ++i)
      t.controls.push_back(qwl::tmpl::AutoCheckBox(L"Flag", 1300 + i, 4 + i * 50, 150, 46, 10));
    for (int i = 0; i < 2; ++i) t.controls.push_back(qwl::tmpl::ComboBox(1400 + i, 4 + i * 78, 166, 74, 60));
    m->AddTemplate(t);
    return m;
  }();
  (void)module;
}

class ThirtyDialog : public quilmet::CResizableDialog {
 public:
  ThirtyDialog() : CResizableDialog(kTemplate, nullptr) {
    // Ids 1100 to 1109 are the edit fields of AddTemplate, so the two loops must stay in step.
    for (int i = 0; i < 10; ++i) AddControl(1100 + i, 0, 0, 1, 0);
  }
};

void BM_OpenAndCloseThirtyControls(benchmark::State& state) {
  bench::OffscreenApp();
  AddTemplate();
  qwl::ScopedService<qwl::ScreenMetrics> screen(std::make_shared<qwl::FixedScreenMetrics>(480, 640, 1.0));
  qwl::SetModalHook([](qwl::Window& w) { static_cast<qwl::Dialog&>(w).EndDialog(qwl::IDOK); });
  for (auto _ : state) {
    ThirtyDialog dlg;
    benchmark::DoNotOptimize(dlg.DoModal());
    // Objects handed to deleteLater are destroyed here, inside the timed iteration, and do not
    // pile up across iterations.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  qwl::SetModalHook(nullptr);
}
BENCHMARK(BM_OpenAndCloseThirtyControls)->Unit(benchmark::kMillisecond);

}  // namespace
