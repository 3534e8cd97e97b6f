// The program's start from the application object to the main window shown: the frame with its
// menu bar, accelerators, status bar and view, the stored mode applied, the title set; then the
// window closed again. The figure of one start (the window layer already running).
#include <benchmark/benchmark.h>

#include "offscreen_app.h"

#include <pellard/store.h>

#include "ferrox/TessanApp.h"

namespace {

void BM_StartToMainWindowShown(benchmark::State& state) {
  bench::OffscreenApp();
  pellard::SetProcessSettingsStore(pellard::SettingsStore::InMemory());
  for (auto _ : state) {
    CTessanApp app;
    if (!app.InitInstance()) {
      state.SkipWithError("no main window");
      break;
    }
    benchmark::DoNotOptimize(app.GetMainWnd()->m_hWnd);
    state.PauseTiming();
    app.GetMainWnd()->onDestroyed = nullptr;
    app.GetMainWnd()->DestroyWindow();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  pellard::SetProcessSettingsStore(nullptr);
}
BENCHMARK(BM_StartToMainWindowShown)->Unit(benchmark::kMillisecond);

}  // namespace
