// The firmware wizard's installation page following a receiver-based load into the simulated
// receiver over a pty at 115200 baud, on the real clock. Counters: the loader's progress notices
// per load and how many times the page's stage text changed meanwhile; and how many notices the
// page handles per second (each reads the loader's stage and percentage and sets the text and the
// bar), timed on notices sent to the page while its load waits in the copy.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "corvel/IFirmwareLoader.h"
#include "corvel/INotice.h"
#include "offscreen_app.h"
#include "paced_sim_rig.h"
#include "qwl/msgbox.h"
#include "qwl/services.h"
#include "simulator/lib/faults.h"
#include "tessanlib/receiver/FirmwareFileKinds.h"
#include "tessanlib/receiver/UpdateFirmwareWizard.h"

namespace {

constexpr std::size_t kImageBytes = 40000;
constexpr int kInstallationPage = 4;
constexpr int kSentNotices = 2000;

// Every box is answered at once: a question with Yes, anything else with OK.
class Answering : public qwl::MessageBoxService {
 public:
  int Show(const qwl::MessageBoxRequest& request) override {
    return (request.style & 0x0Fu) == pellard::MB_YESNO ? qwl::IDYES : qwl::IDOK;
  }
};

// The wizard on its installation page, loading the image into the simulated receiver.
struct PageLoad {
  PageLoad(ferrox::bench::PtySimRig& rig, const std::filesystem::path& image, unsigned packet)
      : wizard(rig.port, nullptr, corvel::zqv::DEV_NULL, nullptr), m_rig(rig), m_image(image), m_packet(packet) {}
  // Runs the wizard from its last page (the record filled once the wizard is open, as its first
  // page leaves it); started runs on the page once its load has begun.
  int Run(const std::function<void(CUpdateFirmware_InstallationPP&)>& started) {
    QTimer::singleShot(0, [&] {
      CUpdateFirmwareWizard::WIZARD_DATA& d = wizard.Data();
      d.pLoadingReceiver = corvel::IReceiver::CreateInstance(m_rig.port);
      d.pLoadingReceiver->Open(nullptr, {});
      d.eTarget = tessanlib::firmware::Receiver;
      d.eFormat = tessanlib::firmware::LDP_TFI;
      d.nPacketSize = m_packet;
      d.strFile1Path = pellard::ustring::fromUtf8(m_image.string());
      wizard.SetActivePage(kInstallationPage);
      started(wizard.InstallationPage());
    });
    return static_cast<int>(wizard.DoModal());
  }
  CUpdateFirmwareWizard wizard;

 private:
  ferrox::bench::PtySimRig& m_rig;
  std::filesystem::path m_image;
  unsigned m_packet;
};

std::filesystem::path WriteImage() {
  const std::filesystem::path image = std::filesystem::temp_directory_path() / "ferrox-bench-page.ldp";
  std::ofstream out(image, std::ios::binary);
  for (std::size_t i = 0; i < kImageBytes; ++i) out.put(static_cast<char>(i * 13 + 5));
  return image;
}

class Counter : public corvel::INotice {
 public:
  void Signal(unsigned, std::uint32_t) override { ++count; }
  std::atomic<int> count{0};
};

// Counts the changes of the page's stage text, looking between any two events of the UI thread
// (each message the loader posts is one).
class TextChanges : public QObject {
 public:
  explicit TextChanges(CUpdateFirmware_InstallationPP& page) : m_page(page) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~TextChanges() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent*) override {
    Look();
    return false;
  }
  void Look() {
    if (!m_hWnd) m_hWnd = m_page.GetSafeHwnd();
    if (!m_hWnd || !qwl::Window::IsWindow(m_hWnd)) return;
    const pellard::ustring now = m_page.GetStatusText();
    if (now != m_last) {
      m_last = now;
      ++changes;
    }
  }
  int changes = 0;

 private:
  CUpdateFirmware_InstallationPP& m_page;
  qwl::HWND m_hWnd = nullptr;
  pellard::ustring m_last;
};

void BM_InstallationPageLoad(benchmark::State& state) {
  bench::OffscreenApp();
  qwl::ScopedService<qwl::MessageBoxService> boxes(std::make_shared<Answering>());
  ferrox::bench::PtySimRig rig;
  rig.receiver->Close();  // each load has a loading receiver of its own
  const std::filesystem::path image = WriteImage();
  double notices = 0;
  double textChanges = 0;
  int result = 4;
  for (auto _ : state) {
    PageLoad load(rig, image, static_cast<unsigned>(state.range(0)));
    TextChanges changes(load.wizard.InstallationPage());
    auto progress = std::make_shared<Counter>();
    std::shared_ptr<corvel::IFirmwareLoader> loader;
    const int end = load.Run([&](CUpdateFirmware_InstallationPP& page) {
      loader = page.GetLoader();
      if (loader) loader->Subscribe(progress, corvel::IFirmwareLoader::EVENT_PROGRESS);
    });
    if (end != 4) result = end;
    if (loader) loader->Unsubscribe(progress, 0);
    notices += progress->count;
    textChanges += changes.changes;
  }
  if (result != 4) state.SkipWithError("a load did not end with 4");
  const double n = static_cast<double>(state.iterations());
  state.counters["progress_notices"] = n > 0 ? notices / n : 0;
  state.counters["text_changes"] = n > 0 ? textChanges / n : 0;
  std::error_code ec;
  std::filesystem::remove(image, ec);
}
BENCHMARK(BM_InstallationPageLoad)->ArgName("packet")->Arg(512)->Arg(4096)->Iterations(2)->Unit(benchmark::kMillisecond);

// The page's handling of one notice, timed on notices sent while the load waits in its copy.
void BM_InstallationPageNoticeRate(benchmark::State& state) {
  bench::OffscreenApp();
  qwl::ScopedService<qwl::MessageBoxService> boxes(std::make_shared<Answering>());
  ferrox::bench::PtySimRig rig;
  rig.receiver->Close();
  ferrox::sim::Fault silent;
  silent.kind = ferrox::sim::Fault::Kind::Silence;
  silent.path = L"/";
  silent.word = L"put";
  rig.sim.AddFault(silent);  // the copy never starts
  const std::filesystem::path image = WriteImage();
  double seconds = 0;
  std::int64_t handled = 0;
  int textChanges = 0;
  for (auto _ : state) {
    PageLoad load(rig, image, 1024);
    load.Run([&](CUpdateFirmware_InstallationPP& page) {
      pellard::ustring last = page.GetStatusText();
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < kSentNotices; ++i) {
        page.SendMessage(CUpdateFirmware_InstallationPP::WM_LOADER_NOTICE, corvel::IFirmwareLoader::EVENT_PROGRESS, 0);
        const pellard::ustring now = page.GetStatusText();
        if (now != last) {
          ++textChanges;
          last = now;
        }
      }
      const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      state.SetIterationTime(took);
      seconds += took;
      handled += kSentNotices;
      load.wizard.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(qwl::IDCANCEL, qwl::BN_CLICKED), 0);
    });
  }
  state.counters["notices_per_s"] = seconds > 0 ? static_cast<double>(handled) / seconds : 0;
  state.counters["text_changes"] =
      state.iterations() > 0 ? static_cast<double>(textChanges) / static_cast<double>(state.iterations()) : 0;
  std::error_code ec;
  std::filesystem::remove(image, ec);
}
BENCHMARK(BM_InstallationPageNoticeRate)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
