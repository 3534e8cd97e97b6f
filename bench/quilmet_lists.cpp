// The lists of the small screen, offscreen: an owner-data list of 100,000 rows painting one page
// and scrolling from top to bottom (rows per second, rows asked for per page, the row cache after
// the scroll), auto-sizing its columns, and a check-box toggle that follows to 5,000 selected rows
// of the item list (time and nested notifications).
#include <benchmark/benchmark.h>

#include "offscreen_app.h"

#include <QApplication>
#include <QScrollBar>
#include <QTreeView>
#include <cstdlib>

#include "quilmet/ListCtrlEx.h"
#include "quilmet/ListCtrlEx2.h"
#include "quilmet/OwnerDrawRows.h"
#include "qwl/app.h"
#include "qwl/dialogtemplate.h"
#include "qwl/window.h"

namespace {


// Measures list controls, painting them into pixmaps with grab() where drawing is the cost.
// Devices stores no rows: the list is told only their number, and GetItem makes each row's text on
// request, with a call count that shows how much is asked for. MakeDevices comes before the timed
// loops, as it attaches the control, adds the columns and does the first paint. CheckList holds
// real rows instead and counts check-box notifications on their way to the base class.
constexpr int kRows = 100000;

using Host = bench::ScreenHost;

class Devices : public quilmet::CListCtrlEx2 {
 public:
  // Mutable because GetItem is const; set back to 0 before counting, to leave out the calls made
  // during set-up.
  mutable long long calls = 0;

 protected:
  bool GetItem(int row, unsigned, ITEM& item) const override {
    ++calls;
    item.SetItem(0, L"Receiver " + pellard::ustring::i64toa(row));
    // Ports cycle through COM1 to COM9: row 8 gives COM9, row 9 COM1 again.
    item.SetItem(1, L"COM" + pellard::ustring::i64toa(row % 9 + 1));
    item.SetItem(2, L"115200");
    return true;
  }
};

void MakeDevices(Host& host, Devices& list) {
  host.Place(list, 0);
  list.InsertColumn(0, L"Device", qwl::LVCFMT_LEFT, 110);
  list.InsertColumn(1, L"Port", qwl::LVCFMT_LEFT, 60);
  list.InsertColumn(2, L"Baud", qwl::LVCFMT_RIGHT, 60);
  list.SetItemCountEx(kRows);
  list.GetWidget()->grab();
}

void BM_OwnerDataPage(benchmark::State& state) {
  Host host;
  Devices list;
  MakeDevices(host, list);
  const int page = list.GetCountPerPage();
  list.calls = 0;
  for (auto _ : state) benchmark::DoNotOptimize(list.GetWidget()->grab());
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(page) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["GetItem/page"] = static_cast<double>(list.calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OwnerDataPage)->Unit(benchmark::kMillisecond);

void BM_OwnerDataScrollTopToBottom(benchmark::State& state) {
  Host host;
  Devices list;
  MakeDevices(host, list);
  QScrollBar* bar = quilmet::ReportViewOf(list)->verticalScrollBar();
  const int page = list.GetCountPerPage();
  long long rows = 0;
  for (auto _ : state) {
    list.calls = 0;
    // The bar's value is taken as the top row, so a step of one page brings up new rows each time.
    for (int top = 0; top <= bar->maximum(); top += page) {
      bar->setValue(top);
      benchmark::DoNotOptimize(list.GetWidget()->grab());
      rows += page;
    }
    bar->setValue(0);
  }
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
  // A pass has kRows / page pages, so 100,000 calls at 20 rows a page would give 20. The calls are
  // those of the last pass.
  state.counters["GetItem/page"] = static_cast<double>(list.calls) * page / kRows;
  state.counters["cache rows"] = static_cast<double>(list.CacheSize());
}
BENCHMARK(BM_OwnerDataScrollTopToBottom)->Unit(benchmark::kSecond)->Iterations(1);

void BM_OwnerDataAutosize(benchmark::State& state) {
  Host host;
  Devices list;
  MakeDevices(host, list);
  for (auto _ : state) benchmark::DoNotOptimize(quilmet::CListCtrlEx::AutosizeColumns(list, true));
  state.counters["cache rows"] = static_cast<double>(list.CacheSize());
}
BENCHMARK(BM_OwnerDataAutosize)->Unit(benchmark::kMillisecond);

// Counts the check-box changes the toggle sets off (each nests inside the one before).
class CheckList : public quilmet::CListCtrlEx {
 public:
  long long notifications = 0;
  qwl::BOOL OnChildNotify(qwl::UINT msg, qwl::WPARAM w, qwl::LPARAM l, qwl::LRESULT* r) override {
    const auto* nm = reinterpret_cast<const qwl::NMLISTVIEW*>(l);
    // For other messages l need not point to a notification, so msg is tested before nm is read.
    // The XOR keeps the bits that changed, and the mask drops selection and focus changes.
    if (msg == qwl::WM_NOTIFY && nm && nm->hdr.code == qwl::LVN_ITEMCHANGED &&
        ((nm->uNewState ^ nm->uOldState) & qwl::LVIS_STATEIMAGEMASK))
      ++notifications;
    return quilmet::CListCtrlEx::OnChildNotify(msg, w, l, r);
  }
};

void BM_CheckToggleWithSelectedRows(benchmark::State& state) {
  Host host;
  CheckList list;
  host.Place(list, qwl::LVS_REPORT);
  list.InsertColumn(0, L"Parameter", qwl::LVCFMT_LEFT, 200);
  for (int r = 0; r < 5000; ++r) list.InsertItem(r, L"pos/mode/" + pellard::ustring::i64toa(r));
  list.SetExtendedStyle(qwl::LVS_EX_CHECKBOXES);
  // Row -1 stands for all rows, as in the Win32 list view.
  list.SetItemState(-1, qwl::LVIS_SELECTED, qwl::LVIS_SELECTED);
  bool on = true;
  for (auto _ : state) {
    list.notifications = 0;
    // The value alternates so that each iteration is a real change of state.
    list.SetCheck(0, on ? qwl::TRUE : qwl::FALSE);
    on = !on;
  }
  state.counters["nested notifications"] = static_cast<double>(list.notifications);
}
BENCHMARK(BM_CheckToggleWithSelectedRows)->Unit(benchmark::kMillisecond);

}  // namespace
