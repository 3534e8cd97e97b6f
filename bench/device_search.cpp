// The select-device list under a large search, offscreen: 5,000 located devices, half of them a
// second report of a device already listed, arriving in bursts of 50 per notice. Figures: time per
// notice (with the repaint it causes), how often the row count changed, and how many rows the
// list built per notice (a full-list repaint would build every row).
#include <benchmark/benchmark.h>

#include "offscreen_app.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>

#include "corvel/IPortLocator.h"
#include "corvelui/DeviceResources.h"
#include "corvelui/Launchers.h"
#include "corvelui/SelectDeviceDlg.h"
#include "qwl/listctrl.h"
#include "qwl/modal.h"

namespace {

constexpr int kDevices = 5000;
constexpr int kBurst = 50;
constexpr qwl::UINT kNotice = qwl::WM_APP + 2;

// A serial device that counts how often a row was built from it (its friendly name is read once
// per row built).
class CountedAddr final : public corvel::IPortAddr {
 public:
  CountedAddr(pellard::ustring physical, long long* reads) : m_physical(std::move(physical)), m_reads(reads) {}
  EPortType GetType() const override { return Serial; }
  std::shared_ptr<corvel::IPropertySet> GetSettings() const override { return {}; }
  pellard::ustring GetName(unsigned) const override { return m_physical; }
  pellard::Variant GetProperty(std::wstring_view name) const override {
    if (name == L"PhysicalName") return pellard::Variant(m_physical);
    if (name == L"FriendlyName") {
      ++*m_reads;
      return pellard::Variant(L"Receiver");
    }
    return {};
  }

 private:
  pellard::ustring m_physical;
  long long* m_reads;
};

// A locator the benchmark fills itself; the benchmark delivers the notices.
class QueuedLocator final : public corvel::IPortLocator {
 public:
  bool Subscribe(const corvel::INoticePtr&, unsigned) override { return true; }
  bool Unsubscribe(const corvel::INoticePtr&, unsigned) override { return true; }
  int GetType() const override { return corvel::IPortAddr::Serial; }
  bool IsAvailable() const override { return true; }
  void Start(int, unsigned) override { m_running = true; }
  void Stop() override { m_running = false; }
  bool IsRunning() const override { return m_running; }
  bool GetNext(std::shared_ptr<const corvel::IPortAddr>& out) override {
    if (m_queue.empty()) {
      out.reset();
      return false;
    }
    out = m_queue.front();
    m_queue.pop_front();
    return true;
  }
  std::deque<std::shared_ptr<const corvel::IPortAddr>> m_queue;
  bool m_running = false;
};

void BM_SelectDeviceBursts(benchmark::State& state) {
  bench::OffscreenApp();
  long long rowsBuilt = 0;
  // Each device once, then each again: the second half replaces rows in place.
  std::vector<std::shared_ptr<const corvel::IPortAddr>> reports;
  for (int i = 0; i < kDevices; ++i) {
    reports.push_back(std::make_shared<CountedAddr>(
        pellard::ustring::format(L"/dev/ttyX%d", i % (kDevices / 2)), &rowsBuilt));
  }
  auto locator = std::make_shared<QueuedLocator>();
  double noticeSeconds = 0;
  long long notices = 0, countChanges = 0, mostRowsInANotice = 0;
  auto previous = qwl::SetModalHook([&](qwl::Window& w) {
    QTimer::singleShot(0, [&, hwnd = w.m_hWnd] {
      qwl::Window* dlg = qwl::Window::FromHandle(hwnd);
      auto* list = dynamic_cast<qwl::ListCtrl*>(dlg->GetDlgItem(IDC_DEVICE_LIST));
      for (auto _ : state) {
        dlg->SendMessage(qwl::WM_COMMAND, ID_REFRESH);
        QCoreApplication::processEvents();
        for (int first = 0; first < kDevices; first += kBurst) {
          locator->m_queue.insert(locator->m_queue.end(), reports.begin() + first, reports.begin() + first + kBurst);
          const int rowsBefore = list->GetItemCount();
          const long long builtBefore = rowsBuilt;
          const auto start = std::chrono::steady_clock::now();
          dlg->SendMessage(kNotice, corvel::IPortLocator::EVENT_FOUND);
          QCoreApplication::processEvents();  // the repaint the notice causes
          noticeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
          ++notices;
          if (list->GetItemCount() != rowsBefore) ++countChanges;
          mostRowsInANotice = std::max(mostRowsInANotice, rowsBuilt - builtBefore);
        }
        locator->m_running = false;
        dlg->SendMessage(kNotice, corvel::IPortLocator::EVENT_ENDED);
      }
      static_cast<qwl::Dialog*>(dlg)->EndDialog(qwl::IDCANCEL);
    });
  });
  std::shared_ptr<const corvel::IPortAddr> addr;
  run_SelectDeviceDlg(nullptr, locator, addr, false);
  qwl::SetModalHook(previous);
  state.counters["ms_per_notice"] = notices ? noticeSeconds * 1000.0 / static_cast<double>(notices) : 0;
  state.counters["notices"] = static_cast<double>(notices);
  state.counters["row_count_updates"] = static_cast<double>(countChanges);
  state.counters["rows_built_per_notice"] = notices ? static_cast<double>(rowsBuilt) / static_cast<double>(notices) : 0;
  state.counters["most_rows_built_in_a_notice"] = static_cast<double>(mostRowsInANotice);
}
BENCHMARK(BM_SelectDeviceBursts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
