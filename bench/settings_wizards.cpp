// The settings wizards, measured on the UI thread and from the program's launchers, each figure
// with its goal in the label:
//  - the parameter page's tree filled (the read's end: the tree emptied, FillTree, the top item
//    shown) from the shipped dictionary with the simulated receiver's values, and from a generated
//    tree of 5,000 Variables; and the "Show Values" refresh of each (goal for the shipped
//    dictionary: 50 ms or less);
//  - 1,000 result rows of the progress page drained in batches of 1, 10 and 100: UI time per
//    notice (and per row);
//  - the export and the import of the whole shipped dictionary (everything ticked) from
//    run_ReceiverSettingsExportWizard and run_ReceiverSettingsImportWizard on the simulated
//    receiver over TCP: wall time, and the longest time the UI thread went without a turn of its
//    loop (the UI gap watch's heartbeat; goal: no UI-thread wait over 50 ms).
#include <benchmark/benchmark.h>

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "offscreen_app.h"
#include "paced_sim_rig.h"
#include "pellard/module.h"
#include "qwl/messages.h"
#include "qwl/msgbox.h"
#include "qwl/services.h"
#include "support_windows/loop_watch.h"
#include "support_windows/ui_gap_watch.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/TessanPropertySheet.h"
#include "tessanlib/settingsfile/CZqvReceiverAccessor.h"
#include "tessanlib/settingsfile/ReceiverSettingsExportWizard.h"
#include "tessanlib/settingsfile/ReceiverSettingsImportWizard.h"
#include "tessanlib/settingsfile/SettingsFileResources.h"
#include "tessanlib/settingsfile/SettingsTreePage.h"
#include "tessanlib/settingsfile/SettingsWizardResources.h"
#include "tessanlib/settingsfile/Variable.h"

namespace {

using namespace tessanlib::settingsfile;
using MIVO2JSON::Object;
using MIVO2JSON::Variable;
using Clock = std::chrono::steady_clock;

const std::string kDataDir = std::string(FERROX_SHIPPED_DATA_DIR) + "/";
const std::string kShipped = kDataDir + "MIVO2JSON.xml";

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Every box is answered with its default: OK for "The file has been saved.".
class Answering : public qwl::MessageBoxService {
 public:
  int Show(const qwl::MessageBoxRequest& request) override { return qwl::MessageBoxDefaultButton(request.style); }
};

// The library's data files are the shipped ones while it lives.
struct ShippedData {
  ShippedData() { pellard::SetDataFolderOverride(pellard::ustring::fromUtf8(kDataDir)); }
  ~ShippedData() { pellard::SetDataFolderOverride(L""); }
};

std::shared_ptr<Object> Receiver(const std::string& dictionary) {
  static std::map<std::string, MIVO2JSON::Dictionary> loaded;
  MIVO2JSON::Dictionary& d = loaded[dictionary];
  if (!d.GetRoot() || d.GetRoot()->GetChildren().empty()) {
    pellard::ustring error;
    d.Load(pellard::ustring::fromUtf8(dictionary), error);
  }
  return d.CopySubtree("/Receiver");
}

std::size_t CountItems(const Object& object) {
  std::size_t n = 1;
  for (const auto& child : object.GetChildren()) {
    const auto* sub = dynamic_cast<const Object*>(child.get());
    n += sub ? CountItems(*sub) : 1;
  }
  return n;
}

// objects Objects of perObject Integer Variables, each with a value.
std::shared_ptr<Object> Generated(int objects, int perObject) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("ferrox-bench-wizard-" + std::to_string(objects) + "x" + std::to_string(perObject) + ".xml"))
                               .string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "<Objects><Object Name=\"Receiver\">";
    for (int o = 0; o < objects; ++o) {
      out << "<Object Name=\"area" << o << "\">";
      for (int v = 0; v < perObject; ++v) {
        out << "<Variable Name=\"value" << v << "\" Type=\"Integer\"><MIVO Parameter=\"x/a" << o << "/v" << v
            << "\"/></Variable>";
      }
      out << "</Object>";
    }
    out << "</Object></Objects>";
  }
  auto tree = Receiver(path);
  int i = 0;
  std::function<void(Object&)> fill = [&](Object& object) {
    for (const auto& child : object.GetChildren()) {
      if (auto* sub = dynamic_cast<Object*>(child.get())) fill(*sub);
      if (auto* variable = dynamic_cast<Variable*>(child.get())) variable->GetValueRef().SetInteger(++i);
    }
  };
  fill(*tree);
  return tree;
}

// The shipped "/Receiver" with the simulated receiver's values, read as the export's page reads.
std::shared_ptr<Object> ShippedWithValues() {
  ferrox::bench::TcpSimRig rig;
  auto tree = Receiver(kShipped);
  CZqvReceiverAccessor accessor(rig.receiver);
  tree->ReadFromReceiver(accessor, nullptr, nullptr, true, false, false);
  return tree;
}

// The parameter pages' shared tree page, with what the read's end does on the UI thread in reach.
class TreePage : public CSettingsTreePage {
 public:
  explicit TreePage(ReceiverPtr receiver) : CSettingsTreePage(std::move(receiver), kKind, &m_root) {}
  void Show(std::shared_ptr<Object> tree) {
    Publish(std::move(tree));
    ShowTree();
  }
  static bool s_valuesShown;

 private:
  static const Kind kKind;
  CSettingsRoot m_root;
};
bool TreePage::s_valuesShown = false;
const CSettingsTreePage::Kind TreePage::kKind = {
    IDD_SETTINGS_EXPORT_PARAMETERS, false, &MIVO2JSON::Attributes::doNotExportByDefault, 0, L"TreePage", 0,
    &TreePage::s_valuesShown,
};

// Runs work on the page once its sheet runs, then ends the sheet.
template <class Page>
void OnPage(const std::shared_ptr<corvel::IReceiver>& receiver, Page& page, const std::function<void()>& work) {
  CTessanPropertySheet sheet(receiver, IDS_SETTINGS_EXPORT, nullptr, 0, 0, nullptr);
  sheet.SetWizardMode();
  sheet.AddPage(&page);
  QTimer::singleShot(0, [&] {
    work();
    sheet.EndDialog(qwl::IDCANCEL);
  });
  sheet.DoModal();
}

void Fill(benchmark::State& state, const std::shared_ptr<Object>& tree, const char* goal) {
  bench::OffscreenApp();
  const ShippedData data;
  ferrox::bench::TcpSimRig rig;
  TreePage page(rig.receiver);
  OnPage(rig.receiver, page, [&] {
    for (auto _ : state) page.Show(tree);
  });
  state.counters["items"] = double(CountItems(*tree));
  state.SetLabel(goal);
}

void ShowValues(benchmark::State& state, const std::shared_ptr<Object>& tree, const char* goal) {
  bench::OffscreenApp();
  const ShippedData data;
  ferrox::bench::TcpSimRig rig;
  TreePage page(rig.receiver);
  OnPage(rig.receiver, page, [&] {
    TreePage::s_valuesShown = false;
    page.Show(tree);
    for (auto _ : state) {
      page.SendMessage(qwl::WM_COMMAND, ID_SHOW_VALUES, 0);  // shown
      state.PauseTiming();
      page.SendMessage(qwl::WM_COMMAND, ID_SHOW_VALUES, 0);  // names only again
      state.ResumeTiming();
    }
  });
  state.counters["items"] = double(CountItems(*tree));
  state.SetLabel(goal);
}

void FillTreeShipped(benchmark::State& state) { Fill(state, ShippedWithValues(), "goal: <= 50 ms"); }
void FillTreeGenerated5000(benchmark::State& state) { Fill(state, Generated(50, 100), "goal: none set"); }
void ShowValuesShipped(benchmark::State& state) { ShowValues(state, ShippedWithValues(), "goal: <= 50 ms"); }
void ShowValuesGenerated5000(benchmark::State& state) { ShowValues(state, Generated(50, 100), "goal: none set"); }
BENCHMARK(FillTreeShipped)->Unit(benchmark::kMillisecond);
BENCHMARK(FillTreeGenerated5000)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowValuesShipped)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowValuesGenerated5000)->Unit(benchmark::kMillisecond);

// 1,000 rows reach the progress page as the writer reports them, in batches of range(0): each
// batch is queued (one notice per row), then the UI thread handles the notices, the first of
// which moves the whole batch to the list. Timed: the UI thread's handling only.
void ResultRowsInBatches(benchmark::State& state) {
  bench::OffscreenApp();
  const ShippedData data;
  ferrox::bench::TcpSimRig rig;
  const auto tree = Generated(10, 100);
  std::vector<MIVO2JSON::Element*> elements;
  for (const auto& object : tree->GetChildren()) {
    for (const auto& variable : dynamic_cast<Object&>(*object).GetChildren()) elements.push_back(variable.get());
  }
  const std::size_t batch = static_cast<std::size_t>(state.range(0));
  double uiMs = 0, notices = 0, batches = 0;
  for (auto _ : state) {
    CSettingsRoot none;
    CReceiverSettingsImport_ProgressPP page(rig.receiver, &none);
    OnPage(rig.receiver, page, [&] {
      qwl::MessageQueue::DispatchPending();  // the page's own start (nothing to write)
      const auto start = Clock::now();
      Clock::duration ui{};
      for (std::size_t i = 0; i < elements.size(); i += batch) {
        for (std::size_t j = i; j < std::min(i + batch, elements.size()); ++j) {
          CReceiverSettingsImport_ProgressPP::OnElementWritten(&page, *elements[j], true);
        }
        const auto before = Clock::now();
        notices += double(qwl::MessageQueue::DispatchPending());
        ui += Clock::now() - before;
        ++batches;
      }
      state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
      uiMs += Ms(ui);
      if (page.List().GetItemCount() != static_cast<int>(elements.size())) state.SkipWithError("rows were lost");
    });
  }
  // Every row posts its notice; the first of a batch finds the whole batch queued, the others
  // find nothing.
  state.counters["ui_us_per_notice"] = uiMs * 1000 / std::max(notices, 1.0);
  state.counters["ui_us_per_batch_notice"] = uiMs * 1000 / std::max(batches, 1.0);
  state.counters["ui_us_per_row"] = uiMs * 1000 / double(elements.size() * state.iterations());
  state.SetLabel("goal: none set");
}
BENCHMARK(ResultRowsInBatches)->Arg(1)->Arg(10)->Arg(100)->ArgName("batch")->UseManualTime()->Unit(benchmark::kMillisecond);

// Drives the shown wizard of type W one step at each turn of the UI thread's loop: step looks at
// the wizard and acts once it is ready for its next step.
template <class W>
struct Driver {
  explicit Driver(std::function<void(W&)> step) : m_step(std::move(step)) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      if (W* wizard = tessanlib::testing::ShownWindow<W>()) m_step(*wizard);
    });
    m_timer.start(1);
  }
  std::function<void(W&)> m_step;
  QTimer m_timer;
};

void Press(qwl::Window& wizard, int id) {
  wizard.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(id, qwl::BN_CLICKED), 0);
}

void TickEverything(quilmet::CThreeStateTreeCtrl& tree) {
  tree.SetCheckboxState(tree.GetRootItem(), quilmet::CThreeStateTreeCtrl::cbsChecked);
}

struct Run {
  double wallMs = 0;
  double longestGapMs = 0;
  int blockingWaits = 0;
  int result = 0;
};

Run Timed(const std::function<int()> launch) {
  const tessanlib::testing::UiGapWatch watch(nullptr);
  const auto start = Clock::now();
  Run run;
  run.result = launch();
  run.wallMs = Ms(Clock::now() - start);
  const auto figures = watch.Get();
  run.longestGapMs = double(figures.longestGap.count()) / 1000;
  run.blockingWaits = figures.blockingWaits;
  return run;
}

// Export everything to a file, then import that file with everything ticked.
void ExportThenImportFromTheLaunchers(benchmark::State& state) {
  bench::OffscreenApp();
  const ShippedData data;
  qwl::ScopedService<qwl::MessageBoxService> boxes(std::make_shared<Answering>());
  ferrox::bench::TcpSimRig rig;
  const std::wstring file =
      pellard::ustring::fromUtf8((std::filesystem::temp_directory_path() / "ferrox-bench-wizards.json").string());
  Run exported, imported;
  double rows = 0, failed = 0;
  for (auto _ : state) {
    {
      bool finished = false;
      Driver<CReceiverSettingsExportWizard> driver([&](CReceiverSettingsExportWizard& w) {
        if (w.GetActiveIndex() == 0 && w.ParametersPage().Tree().GetRootItem()) {
          TickEverything(w.ParametersPage().Tree());
          Press(w, qwl::ID_WIZNEXT);
        } else if (w.GetActiveIndex() == 1 && !finished) {
          finished = true;
          w.GetActivePage()->SetDlgItemText(IDC_SETTINGS_PATH, file);
          Press(w, qwl::ID_WIZFINISH);
        }
      });
      exported = Timed([&] { return run_ReceiverSettingsExportWizard(rig.receiver, nullptr); });
    }
    {
      bool ticked = false, finished = false;
      Driver<CReceiverSettingsImportWizard> driver([&](CReceiverSettingsImportWizard& w) {
        if (w.GetActiveIndex() == 0) {
          w.GetActivePage()->SetDlgItemText(IDC_SETTINGS_PATH, file);
          Press(w, qwl::ID_WIZNEXT);
        } else if (w.GetActiveIndex() == 1 && !ticked && w.ParametersPage().Tree().GetRootItem()) {
          ticked = true;
          TickEverything(w.ParametersPage().Tree());
          Press(w, qwl::ID_WIZNEXT);
        } else if (w.GetActiveIndex() == 2 && !finished && !w.ProgressPage().IsWriting()) {
          finished = true;
          quilmet::CListCtrlEx& list = w.ProgressPage().List();
          rows = list.GetItemCount();
          failed = 0;
          for (int i = 0; i < list.GetItemCount(); ++i) {
            failed += list.GetItemImage(i, 1) == CReceiverSettingsImport_ProgressPP::IMAGE_FAILED;
          }
          Press(w, qwl::ID_WIZFINISH);
        }
      });
      imported = Timed([&] { return run_ReceiverSettingsImportWizard(rig.receiver, nullptr); });
    }
    if (exported.result != qwl::ID_WIZFINISH || imported.result != qwl::ID_WIZFINISH) {
      state.SkipWithError("a wizard did not end with Finish");
      break;
    }
  }
  state.counters["export_wall_ms"] = exported.wallMs;
  state.counters["export_ui_longest_gap_ms"] = exported.longestGapMs;
  state.counters["export_ui_blocking_waits"] = exported.blockingWaits;
  state.counters["import_wall_ms"] = imported.wallMs;
  state.counters["import_ui_longest_gap_ms"] = imported.longestGapMs;
  state.counters["import_ui_blocking_waits"] = imported.blockingWaits;
  state.counters["import_rows"] = rows;
  state.counters["import_failed_rows"] = failed;
  state.counters["file_bytes"] = double(std::filesystem::file_size(pellard::ustring(file).toUtf8()));
  state.SetLabel("goal: no UI-thread wait over 50 ms (longest gap <= 50 ms)");
}
BENCHMARK(ExportThenImportFromTheLaunchers)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
