// The receiver firmware loader tool as an outside caller runs it through its launcher: the device's
// boot stage simulated at the far end of an in-memory serial cable (the power-cycle capture needs
// the line pulses a pty does not have), the tool's port handed out for any name; time runs by
// itself once only time can move the load on. The soft break runs against the simulated receiver
// on a pty, whose master shows the rate the tool set on the line.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "corvelport/portseams.h"
#include "modem_tool_rig.h"
#include "qwl/caption.h"
#include "qwl/harness/modal_script.h"
#include "qwl/harness/services.h"
#include "simulator/lib/boot/bootpeer.h"
#include "support/auto_clock.h"
#include "support/boot_files.h"
#include "support/clock_stepper.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/watched_link.h"
#include "support_sim/pty_rig.h"
#include "support_windows/loop_watch.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/modems/clt/CLTPyreloDlg.h"
#include "tessanlib/modems/clt/CLTResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::clt;
using Fault = ferrox::sim::BootConfig::Fault;
using Outcome = ferrox::sim::CBootPeer::Outcome;
using qwl::testing::ModalScript;

constexpr std::uint8_t kHardware = 0x2A;

class CltPyrelo : public ::testing::Test {
 protected:
  struct Shown {
    std::wstring stage;
    bool tip;
    bool operator==(const Shown&) const = default;
  };

  CltPyrelo() {
    ports.emplace([this](const std::shared_ptr<const corvel::IPortAddr>&, unsigned) { return cable.System(); });
  }
  ~CltPyrelo() override {
    stop.Set();
    Join();
  }
  std::wstring File(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    ferrox::test::WriteWhole(dir / name, std::string(bytes.begin(), bytes.end()));
    return dir.wide(name);
  }
  // The device's boot stage; returns once it watches its lines.
  void Device(const ferrox::sim::BootConfig& config) {
    stop.Reset();
    device = clock->Spawn([this, config] { result = peer.Run(config); });
    if (config.fault != Fault::Unreachable) {
      clock->Idle([this] { pellard::WaitFor(peer.Listening(), pellard::INFINITE); });
    }
  }
  ferrox::sim::CBootPeer::Result Join() {
    if (device.joinable()) clock->Idle([this] { device.join(); });
    return result;
  }
  // The launcher's run; during acts on the dialog once it shows, and the stage and tip are watched.
  // close: the caption's close is pressed once the dialog shows.
  int Load(const Arguments& arguments, bool close = false) {
    shown.clear();
    int end = 0;
    // From before the window is made, so that no stage it shows is missed.
    std::optional<LoopWatch> watch;
    watch.emplace([this] {
      const auto* dialog = ShownWindow<CCLTPyreloDlg>();
      if (!dialog) return;
      const Shown now{dialog->StageShown(), dialog->IsPowerCycleTipShown()};
      if (now.stage.empty() && !now.tip) return;
      if (shown.empty() || !(shown.back() == now)) shown.push_back(now);
    });
    ModalScript script(env.boxes());
    auto& step = script.OnDialog("CCLTPyreloDlg");
    step.Do([&](qwl::Window& w) {
          device_ = w.GetDlgItemText(IDC_CLT_DEVICE);
          capture = w.GetDlgItemText(IDC_CLT_CAPTURE);
          ram = w.GetDlgItemText(IDC_CLT_RAM_IMAGE);
          flash = w.GetDlgItemText(IDC_CLT_FLASH_IMAGE);
        })
        .EndsByItself();
    if (close) step.CaptionButton(pellard::CCaptionCtrl::kButtonCancel);
    clock->Idle([&] { end = run_CLTPyreloDlg(nullptr, exitCode, arguments); });
    watch.reset();
    return end;
  }

  qwl::testing::WindowTestEnv env;
  ferrox::test::AutoClockScope clock;
  ferrox::test::WatchedLink cable{clock.clock()};
  std::optional<corvel::test::ScopedPortFactory> ports;
  pellard::CEvent stop;
  ferrox::sim::CBootPeer peer{*cable.Peer(), stop};
  ferrox::sim::CBootPeer::Result result;
  std::thread device;
  ferrox::test::TempDir dir;
  int exitCode = -1;
  std::vector<Shown> shown;
  std::wstring device_, capture, ram, flash;
};

// The power board takes its RAM image alone, captured while the user power-cycles it: the tip asks
// for that exactly while the capture waits.
TEST_F(CltPyrelo, ThePowerBoardTakesItsRamImageAloneWithTheTipDuringTheCaptureOnly) {
  const auto loader = ferrox::test::LoaderFile(kHardware, 300);
  const std::wstring path = File("powbrd.ldr", loader);
  Device({});
  EXPECT_EQ(Load({{L"p", L"COM4"}, {L"d", L"PBR"}, {L"r", path}}), qwl::IDOK);
  EXPECT_EQ(exitCode, EXIT_SUCCESS_CODE);
  const auto loaded = Join();
  EXPECT_EQ(loaded.outcome, Outcome::LoaderOnly);
  EXPECT_EQ(loaded.loader, loader);
  EXPECT_EQ(device_, L"Power Board");
  EXPECT_EQ(capture, L"Power On");
  EXPECT_EQ(ram, path);
  EXPECT_EQ(flash, L"");
  ASSERT_FALSE(shown.empty());
  bool tip = false;
  for (const Shown& s : shown) {
    tip = tip || s.tip;
    if (s.tip) {
      EXPECT_EQ(s.stage, L"Capturing the Device");
    }
  }
  EXPECT_TRUE(tip);
  EXPECT_EQ(shown.back(), (Shown{L"Updating RAM Image", false})) << "the end stage has no text of its own";
}

TEST_F(CltPyrelo, EachLoaderErrorEndsWithItsExitCode) {
  struct Case {
    const char* name;
    std::uint32_t loaderHardware;
    std::uint8_t imageHardware;
    ferrox::sim::BootConfig device;
    int exitCode;
  };
  auto config = [](Fault fault, std::uint8_t loaderVersion = 0) {
    ferrox::sim::BootConfig c;
    c.fault = fault;
    c.loaderVersion = loaderVersion;
    return c;
  };
  const Case cases[] = {
      {"the loader is not for this hardware", kHardware + 1, kHardware, config(Fault::None), 102},
      {"the image is not for this hardware", kHardware, kHardware + 1, config(Fault::None), 103},
      {"the device needs a newer loader", kHardware, kHardware, config(Fault::None, 1), 104},
      {"the loader's check word is refused", kHardware, kHardware, config(Fault::ChecksumRefused), 105},
      // Unable to capture the device.
      {"nothing gets out to the device", kHardware, kHardware, config(Fault::Unreachable), 107},
      // No response from the device.
      {"silent after the loader", kHardware, kHardware, config(Fault::SilentAfterLoader), 106},
      {"a strange answer", kHardware, kHardware, config(Fault::StrangeAnswer), EXIT_FAILED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The handheld's port sends only while its CTS is up, so a device that holds it down gets nothing.
    auto settings = cable.System()->GetSettings();
    settings->SetValueById(L"fOutxCtsFlow", pellard::Variant(c.device.fault == Fault::Unreachable));
    cable.System()->SetSettings(settings);
    const std::wstring ram = File("ram.ldr", ferrox::test::LoaderFile(c.loaderHardware, 300));
    const std::wstring flash = File("main.ldp", ferrox::test::ImageFile(c.imageHardware, 3000));
    Device(c.device);
    EXPECT_EQ(Load({{L"r", ram}, {L"f", flash}}), kRunFailed);
    EXPECT_EQ(exitCode, c.exitCode);
    stop.Set();
    Join();
  }
}

TEST_F(CltPyrelo, MissingImagesEndBeforeTheWindowWithTheirExitCodes) {
  const std::wstring ram = File("ram.ldr", ferrox::test::LoaderFile(kHardware, 10));
  struct Case {
    Arguments arguments;
    int exitCode;
  } const cases[] = {
      {{{L"r", dir.wide("none.ldr")}}, EXIT_RAM_IMAGE_MISSING},
      {{{L"d", L"pbr"}, {L"r", dir.wide("none.ldr")}}, EXIT_RAM_IMAGE_MISSING},
      {{{L"r", ram}, {L"f", dir.wide("none.ldp")}}, EXIT_FLASH_IMAGE_MISSING},
      {{{L"r", ram}}, EXIT_FLASH_IMAGE_MISSING},  // main.ldp
  };
  for (const Case& c : cases) {
    ModalScript script(env.boxes());
    EXPECT_EQ(run_CLTPyreloDlg(nullptr, exitCode, c.arguments), kRunFailed);
    EXPECT_EQ(exitCode, c.exitCode);
    EXPECT_TRUE(script.seen.empty()) << "no window";
  }
}

TEST_F(CltPyrelo, TheCaptionsCloseEndsWithFourAndTwo) {
  const std::wstring ram = File("powbrd.ldr", ferrox::test::LoaderFile(kHardware, 10));
  // No device: the capture waits until the close.
  EXPECT_EQ(Load({{L"d", L"pbr"}, {L"r", ram}}, true), qwl::IDCANCEL);
  EXPECT_EQ(exitCode, EXIT_CANCELLED);
}

// The soft break: a running simulated receiver on a pty, detected and opened by the tool, then
// reset into its boot stage by the loader's own receiver session on the same line. The peer
// answers on its own thread through the kernel's pty, which no clock can see, so the clock runs
// at real speed: every time-out of the receiver sessions holds in real terms however slowly the
// peer is scheduled.
class CltPyreloSoftBreak : public CltModemTool {
 protected:
  struct Run {
    int result = 0;
    std::wstring capture;
    // The line's rate as each stage first shows: the load is on its way then.
    std::vector<std::pair<std::wstring, std::uint32_t>> stages;
    std::uint32_t rateAfter = 0;
  };

  Run Load(tessanlib::clt::Arguments arguments) {
    arguments[L"r"] = File("ram.ldr", loader);
    arguments[L"f"] = File("main.ldp", image);
    arguments[L"c"] = L"Soft";
    Run run;
    std::optional<LoopWatch> watch;
    watch.emplace([&] {
      const auto* dialog = ShownWindow<CCLTPyreloDlg>();
      if (!dialog) return;
      const std::wstring stage = dialog->StageShown();
      if (!stage.empty() && (run.stages.empty() || run.stages.back().first != stage)) {
        run.stages.emplace_back(stage, link.LineRate());
      }
    });
    ModalScript script(env.boxes());
    script.OnDialog("CDetectingReceiverDlg").EndsByItself();
    script.OnDialog("CCLTPyreloDlg")
        .Do([&](qwl::Window& w) {
          EXPECT_FALSE(static_cast<CCLTPyreloDlg&>(w).IsPowerCycleTipShown());
          run.capture = w.GetDlgItemText(IDC_CLT_CAPTURE);
        })
        .EndsByItself();
    {
      ferrox::test::ClockSteppingThread stepping(clock.clock(), 1000);
      run.result = run_CLTPyreloDlg(nullptr, exitCode, arguments);
    }
    watch.reset();
    run.rateAfter = link.LineRate();
    seen = script.seen;
    return run;
  }
  std::wstring File(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    ferrox::test::WriteWhole(dir / name, std::string(bytes.begin(), bytes.end()));
    return dir.wide(name);
  }
  // The commands with word as their start, in order.
  std::vector<std::wstring> CommandsLike(const std::wstring& word) const {
    std::vector<std::wstring> found;
    for (const std::wstring& c : ferrox::test::Commands(sim)) {
      if (c.rfind(word, 0) == 0) found.push_back(c);
    }
    return found;
  }

  const std::vector<std::uint8_t> loader = ferrox::test::LoaderFile(kHardware, 300);
  const std::vector<std::uint8_t> image = ferrox::test::ImageFile(kHardware, 3000);
  std::vector<std::string> seen;
};

TEST_F(CltPyreloSoftBreak, TheRunningReceiverIsResetIntoItsBootStageAndLoaded) {
  const Run run = Load(Arguments({}));
  EXPECT_EQ(run.result, qwl::IDOK);
  EXPECT_EQ(exitCode, EXIT_SUCCESS_CODE);
  EXPECT_EQ(run.capture, L"Soft Break");
  EXPECT_EQ(seen, (std::vector<std::string>{"class CDetectingReceiverDlg", "class CCLTPyreloDlg"}))
      << "the receiver is found before the window shows";
  ASSERT_TRUE(sim.Boot().WaitForBoots(1));
  const auto boots = sim.Boot().Boots();
  ASSERT_EQ(boots.size(), 1u);
  EXPECT_EQ(boots[0].outcome, ferrox::sim::CBootPeer::Outcome::Loaded);
  EXPECT_EQ(boots[0].loader, loader);
  EXPECT_EQ(boots[0].image, image);
  EXPECT_EQ(CommandsLike(L"set,reset,"), std::vector<std::wstring>{L"set,reset,yes"});
  EXPECT_TRUE(CommandsLike(L"set,cur/term/rate").empty()) << "no rate asked";
}

// "s": the receiver's terminal port and the handheld's line are switched to the rate for the
// load and back after it; a rate the line has already changes nothing.
TEST_F(CltPyreloSoftBreak, TheLoadingRateIsSwitchedToAndBackOnlyWhenItDiffers) {
  struct Case {
    const wchar_t* rate;
    std::uint32_t loading;
    std::vector<std::wstring> commands;
  } const cases[] = {
      {L"115200", 115200, {L"set,reset,yes"}},
      {L"460800",
       460800,
       {L"set,cur/term/rate,460800", L"set,reset,yes", L"set,cur/term/rate,115200"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pellard::ustring(c.rate).toUtf8());
    const std::size_t from = sim.LogSize();
    const std::size_t boots = sim.Boot().Boots().size();
    const Run run = Load(Arguments({{L"s", c.rate}}));
    EXPECT_EQ(run.result, qwl::IDOK);
    EXPECT_EQ(exitCode, EXIT_SUCCESS_CODE);
    // The boot stage records its run once its last byte has gone.
    ASSERT_TRUE(sim.Boot().WaitForBoots(boots + 1));
    EXPECT_EQ(sim.Boot().Boots().back().image, image);
    ASSERT_FALSE(run.stages.empty());
    for (const auto& [stage, rate] : run.stages) {
      EXPECT_EQ(rate, c.loading) << pellard::ustring(stage).toUtf8();
    }
    EXPECT_EQ(run.rateAfter, 115200u);
    std::vector<std::wstring> commands;
    for (const std::wstring& t : ferrox::test::Commands(sim, from)) {
      if (t.rfind(L"set,cur/term/rate", 0) == 0 || t == L"set,reset,yes") commands.push_back(t);
    }
    EXPECT_EQ(commands, c.commands);
  }
}

}  // namespace
}  // namespace tessanlib::testing
