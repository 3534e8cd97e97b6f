// What the firmware wizard's page tests share: the offscreen harness, the simulated primary
// receiver over a pty, a second simulated receiver cabled to the primary's port B (the primary's
// bridge passes the line through once the two ports echo into each other, until "#EOFF#"), the
// record, and a wizard of the test's own that runs the pages.
//
// Detection is played by a detector that does what the real one leaves behind: behind the
// primary it links the primary's current port to the probed port (real commands to the primary),
// then it reports the description the test gave (or that nothing was found).
//
// Thread safety: UI thread.
#pragma once

#include <QCoreApplication>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support_sim/plain_tree.h"
#include "corvelport/portpair.h"
#include "pellard/wait.h"
#include "qwl/uiwait.h"
#include "qwl/combobox.h"
#include "quilmet/ResizablePropertySheet.h"
#include "simulator/lib/bridge/serialbridge.h"
#include "simulator/lib/portlink.h"
#include "support/thread_states.h"
#include "support_windows/receiver_window_rig.h"
#include "support_windows/scripted_detector.h"
#include "tavrin/detector/detectorseams.h"
#include "tessanlib/receiver/UpdateFirmwareWizardData.h"
#include "tessanlib/receiver/UpdateFirmware_InstallationPP.h"
#include "tessanlib/receiver/UpdateFirmware_SelectDevicePP.h"
#include "tessanlib/receiver/UpdateFirmware_SelectSettingsPP.h"

namespace tessanlib::testing {

// The installation page's place in the wizard's page order.
inline constexpr int kInstallationPage = 4;

// The texts of a combo of the window, in order (none when it has no such combo).
inline std::vector<std::wstring> ComboItems(qwl::Window& window, int id) {
  std::vector<std::wstring> items;
  auto* combo = dynamic_cast<qwl::ComboBox*>(qwl::testing::FindControl(window, id));
  if (!combo) return items;
  for (int i = 0; i < combo->GetCount(); ++i) items.push_back(combo->GetLBText(i));
  return items;
}

// Every stage text the installation page shows, in order, with whether the power-cycle pop-up was
// up meanwhile: it looks before each event of the UI thread's loop that goes to no window (each
// message the loader posts comes with one), so it sees the page between two handled messages,
// never in the middle of one, and misses no text the page sets.
class InstallationWatch : public QObject {
 public:
  struct Shown {
    std::wstring text;
    bool tip;
    bool operator==(const Shown&) const = default;
  };
  // The page must outlive the watch or be destroyed as a window first.
  explicit InstallationWatch(CUpdateFirmware_InstallationPP& page) : m_page(page) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~InstallationWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
  InstallationWatch(const InstallationWatch&) = delete;
  InstallationWatch& operator=(const InstallationWatch&) = delete;

  bool eventFilter(QObject* target, QEvent*) override {
    if (!target->isWidgetType()) Look();
    return false;
  }
  void Look() {
    if (!m_hWnd) m_hWnd = m_page.GetSafeHwnd();
    if (!m_hWnd || !qwl::Window::IsWindow(m_hWnd)) return;
    const Shown now{m_page.GetStatusText(), m_page.IsPowerCycleTipShown()};
    if (now.text.empty() && !now.tip) return;
    if (shown.empty() || !(shown.back() == now)) shown.push_back(now);
  }
  // The texts in order, each once however often the page showed it in a row.
  std::vector<std::wstring> Texts() const {
    std::vector<std::wstring> texts;
    for (const Shown& s : shown) {
      if (texts.empty() || texts.back() != s.text) texts.push_back(s.text);
    }
    return texts;
  }

  std::vector<Shown> shown;

 private:
  CUpdateFirmware_InstallationPP& m_page;
  qwl::HWND m_hWnd = nullptr;
};

// True while the load waits for time alone, so a TimeRunner gated on it moves the clock only when
// no byte is on its way: once, for a twentieth of a second of real time and many looks in a row,
// what measure counts has not changed, no other thread of the process has run and none has read
// or written a byte; and from then on, as long as nobody reads or writes and measure stays, at
// every look that finds all the other threads asleep with none run since the look before (the
// threads a move of the clock woke have gone back to sleep).
// A reply on the line has a thread that reads it, which runs (however long a busy machine keeps it
// waiting for a processor, it is then ready to run, not asleep); the twentieth of a second covers
// bytes that sit in the kernel between the pty's two ends, and is shorter than the pause between
// two of the hang guard's looks at the UI thread.
inline std::function<bool()> StillFor(std::function<std::size_t()> measure) {
  return [measure = std::move(measure), threads = std::make_shared<ferrox::test::ThreadStates>(),
          last = std::size_t{0}, lastCalls = std::uint64_t{0}, still = 0, quiet = false,
          since = std::chrono::steady_clock::now()]() mutable {
    const std::size_t now = measure();
    const ferrox::test::ThreadStates::Look look = threads->LookAgain();
    const bool moved = now != last || look.calls != lastCalls;
    last = now;
    lastCalls = look.calls;
    if (moved) quiet = false;
    if (moved || look.ran || look.awake) {
      since = std::chrono::steady_clock::now();
      still = 0;
      return false;
    }
    if (++still > 50 && std::chrono::steady_clock::now() - since > std::chrono::milliseconds(50)) quiet = true;
    return quiet;
  };
}

// The two pages in wizard order (the device page, then the settings page).
class CTestFirmwareWizard : public quilmet::CResizablePropertySheet {
 public:
  // start 1 opens on the settings page with the record as the test filled it.
  explicit CTestFirmwareWizard(UpdateFirmwareWizardData* data, qwl::UINT start = 0)
      : quilmet::CResizablePropertySheet(L"", nullptr, start), m_device(data), m_settings(data) {
    SetWizardMode();
    AddPage(&m_device);
    AddPage(&m_settings);
  }

  CUpdateFirmware_SelectDevicePP m_device;
  CUpdateFirmware_SelectSettingsPP m_settings;
};

// Links the primary's current port to the probed one when it probes behind a receiver, then plays
// its script.
class LinkingDetector : public corvelui::testing::ScriptedDetector {
 public:
  LinkingDetector(std::vector<corvelui::testing::DetectorStep> script, std::shared_ptr<corvel::IReceiver> receiver,
                  corvel::zqv::EDev port)
      : ScriptedDetector(std::move(script)), m_receiver(std::move(receiver)), m_port(port) {}
  void Start(bool a, bool b, unsigned c) override {
    if (m_receiver) {
      corvel::CZqvReceiverMate mate(m_receiver, 0, 5);
      mate.ConnectPorts(corvel::zqv::CUR_TERM, m_port, L"#EOFF#", nullptr);
    }
    ScriptedDetector::Start(a, b, c);
  }

 private:
  std::shared_ptr<corvel::IReceiver> m_receiver;
  corvel::zqv::EDev m_port;
};

// While it lives, a pumping pause of the UI thread (MsgSleep) moves the manual clock by its length
// instead of waiting, so a page's polling loop runs through in test time.
class PausesMoveTime {
 public:
  explicit PausesMoveTime(pellard::ManualClock& clock) {
    pellard::SetMsgSleepHook([&clock, this](std::uint32_t ms, pellard::Waitable*) {
      clock.Advance(ms);
      moved += ms;
      return false;
    });
  }
  ~PausesMoveTime() {
    pellard::SetMsgSleepHook(
        [](std::uint32_t ms, pellard::Waitable* event) { return qwl::UiWait::MsgSleep(ms, event); });
  }
  PausesMoveTime(const PausesMoveTime&) = delete;
  PausesMoveTime& operator=(const PausesMoveTime&) = delete;

  std::uint64_t moved = 0;
};

class FirmwareTest : public ReceiverWindowTest {
 protected:
  FirmwareTest() : bridge(rig.sim), secondaryBridge(secondary) {
    cable.SystemPort()->Open();
    cable.PeerPort()->Open();
    secondary.SetValue(L"/par/rcv/model", L"\"KX_SECOND\"");
    bridge.Bind(rig.link, nullptr);
    primaryB = std::make_unique<ferrox::sim::CSimPortLink>(rig.sim, cable.SystemPort(), L"dev/ser/b");
    bridge.Bind(*primaryB, cable.SystemPort());
    secondaryA = std::make_unique<ferrox::sim::CSimPortLink>(secondary, cable.PeerPort(), L"dev/ser/a");
    secondaryBridge.Bind(*secondaryA, cable.PeerPort());
    detectors.emplace(corvel::test::ReceiverDetectorFactory{
        [this](std::shared_ptr<corvel::IPort>) { return Make(nullptr, corvel::zqv::DEV_NULL); },
        [this](std::shared_ptr<corvel::IReceiver> receiver, const wchar_t* path) {
          const corvel::zqv::VALUE_ENTRY* row = corvel::zqv::PortTable.FindByPath(path ? path : L"");
          return Make(receiver, row ? static_cast<corvel::zqv::EDev>(row->value) : corvel::zqv::DEV_NULL);
        }});
  }
  ~FirmwareTest() override {
    if (data) data->ReleaseConnections(false);
    data.reset();
    bridge.Unbind(rig.link);
    bridge.Unbind(*primaryB);
    secondaryBridge.Unbind(*secondaryA);
  }

  // The record behind the primary receiver's port (0: the device is on the handheld port).
  UpdateFirmwareWizardData& Behind(corvel::zqv::EDev port) {
    data.emplace(rig.port, rig.receiver, port);
    return *data;
  }
  // The record without a primary receiver: the rig's receiver gives the port up.
  UpdateFirmwareWizardData& Direct() {
    rig.mate.reset();
    rig.receiver->Close();
    data.emplace(rig.port, nullptr, corvel::zqv::DEV_NULL);
    return *data;
  }

  // The detection finds a receiver whose "Receiver Port" is devicePort (the port the handheld's
  // line arrives on); an empty text: the detection finds nothing.
  void Detects(const wchar_t* devicePort) {
    if (!devicePort) {
      script = {{8, nullptr, corvelui::testing::NotDetected()}};
      return;
    }
    const std::wstring info = std::wstring(L"Id=\"ID\",vt=VT_BSTR,Value=\"KX_SECOND\";Id=\"Receiver Port\",vt=VT_BSTR,Value=\"") +
                              devicePort + L"\";";
    script = {{8, corvelui::testing::Description(info.c_str(), L""), nullptr}};
  }

  std::shared_ptr<corvel::IReceiverDetector> Make(std::shared_ptr<corvel::IReceiver> receiver, corvel::zqv::EDev port) {
    ++detectorsMade;
    return std::make_shared<LinkingDetector>(script, std::move(receiver), port);
  }

  corvel::test::PortPair cable;
  ferrox::sim::CSimSerialBridge bridge;
  ferrox::sim::CSimReceiver secondary{ferrox::test::PlainTree()};
  ferrox::sim::CSimSerialBridge secondaryBridge;
  std::unique_ptr<ferrox::sim::CSimPortLink> primaryB;
  std::unique_ptr<ferrox::sim::CSimPortLink> secondaryA;
  std::optional<corvel::test::ScopedReceiverDetectorFactory> detectors;
  std::vector<corvelui::testing::DetectorStep> script;
  int detectorsMade = 0;
  std::optional<UpdateFirmwareWizardData> data;
};

}  // namespace tessanlib::testing
