// The firmware wizard's installation page over the pty to the simulated receiver, opened on a
// record the test fills: how the load's failures end the wizard, Cancel while it runs, and a port
// lost in the middle of it.
#include <algorithm>
#include <optional>
#include <thread>

#include "brackel/fake.h"
#include "firmware_rig.h"
#include "simulator/lib/boot/bootpeer.h"
#include "support/auto_clock.h"
#include "support/boot_files.h"
#include "support/watched_link.h"
#include "simulator/lib/errors.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/time_runner.h"
#include "tessanlib/receiver/UpdateFirmwareWizard.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::firmware;
using ferrox::sim::Fault;
using qwl::testing::ModalScript;
namespace zqv = corvel::zqv;

class FirmwareInstallation : public FirmwareTest {
 protected:
  FirmwareInstallation() {
    const auto image = ferrox::test::ImageFile(0x2A, 5000);  // for the simulated receiver's hardware
    ferrox::test::WriteWhole(folder / "rcv.ldp", std::string(image.begin(), image.end()));
    Direct();  // each load has a loading receiver of its own, which the wizard closes
  }

  using WIZARD_DATA = CUpdateFirmwareWizard::WIZARD_DATA;

  // The wizard on its last page, loading the image through the pty's receiver (or what fill puts
  // in the record, on the port given); during runs on the sheet once the load has begun. The
  // wizard's result.
  // boxes: the message boxes that follow, each answered and holding its text.
  int Install(const std::vector<std::pair<int, std::wstring>>& boxes,
              const std::function<void(CUpdateFirmwareWizard&)>& during = {},
              const std::function<void(WIZARD_DATA&)>& fill = {}, std::shared_ptr<corvel::IPort> port = nullptr) {
    ModalScript script(env.boxes());
    CUpdateFirmwareWizard wizard(port ? port : rig.port, nullptr, zqv::DEV_NULL, nullptr);
    script.OnDialog("CUpdateFirmwareWizard")
        .Do([&](qwl::Window&) {
          WIZARD_DATA& d = wizard.Data();
          if (fill) {
            fill(d);
          } else {
            d.pLoadingReceiver = corvel::IReceiver::CreateInstance(rig.port);
            d.pLoadingReceiver->Open(nullptr, {});
            d.eTarget = Receiver;
            d.eFormat = LDP_TFI;
            d.strFile1Path = folder.wide("rcv.ldp");
          }
          wizard.SetActivePage(kInstallationPage);
          if (during) during(wizard);
        })
        .EndsByItself();
    for (const auto& [answer, text] : boxes) script.OnMessageBox(answer, text);
    const int result = static_cast<int>(wizard.DoModal());
    EXPECT_EQ(script.Remaining(), 0u);
    return result;
  }

  ferrox::test::TempDir folder;
};

// A device on the handheld's serial line that has only its boot stage to offer (a power board, the
// controller board): its end of an in-memory cable runs the simulated boot stage on a thread. The
// line pulses of the capture need that cable (a pty has no lines); its time runs by itself once
// nothing but time can move the load on.
class FirmwareBootStage : public FirmwareInstallation {
 protected:
  static constexpr std::uint8_t kHardware = 0x2A;

  ~FirmwareBootStage() override {
    stop.Set();
    if (device.joinable()) clock->Idle([this] { device.join(); });
  }
  // Starts the boot stage; returns once it watches its lines.
  void Start(const ferrox::sim::BootConfig& config) {
    stop.Reset();
    device = clock->Spawn([this, config] { result = peer.Run(config); });
    clock->Idle([this] { pellard::WaitFor(peer.Listening(), pellard::INFINITE); });
  }
  ferrox::sim::CBootPeer::Result Join() {
    clock->Idle([this] { device.join(); });
    return result;
  }
  std::wstring Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    EXPECT_TRUE(ferrox::test::WriteWhole(folder / name, std::string(bytes.begin(), bytes.end())));
    return folder.wide(name);
  }
  // The wizard's run, with the UI thread counted as blocked while it waits for its events.
  int Load(const std::vector<std::pair<int, std::wstring>>& boxes, const std::function<void(CUpdateFirmwareWizard&)>& during,
           const std::function<void(WIZARD_DATA&)>& fill) {
    int end = 0;
    clock->Idle([&] { end = Install(boxes, during, fill, cable.System()); });
    return end;
  }

  ferrox::test::AutoClockScope clock;
  ferrox::test::WatchedLink cable{clock.clock()};
  pellard::CEvent stop;
  ferrox::sim::CBootPeer peer{*cable.Peer(), stop};
  ferrox::sim::CBootPeer::Result result;
  std::thread device;
};

// The power board takes its RAM image with a "Power On" capture: the pop-up asks for the power
// cycle while the capture waits and goes with it, except on the handheld's own receiver port,
// which the loader restarts itself.
TEST_F(FirmwareBootStage, APowerBoardImageIsLoadedWithThePowerCycleTipDuringTheCaptureOnly) {
  const auto image = ferrox::test::LoaderFile(kHardware, 300);
  const std::wstring path = Write("power.ldr", image);
  for (bool internal : {false, true}) {
    SCOPED_TRACE(internal ? "the handheld's internal receiver port" : "a serial port");
    brackel::test::ScopedFakeHandheld handheld(brackel::EModel::Lumo);
    if (internal) handheld->SetInternalPorts(cable.System()->GetAddress()->GetName(corvel::IPortAddr::NAME_DEVICE), L"");
    Start({});
    std::optional<InstallationWatch> watch;
    const int end = Load(
        {{qwl::IDOK, L"The firmware has successfully been updated."}},
        [&](CUpdateFirmwareWizard& wizard) { watch.emplace(wizard.InstallationPage()); },
        [&](WIZARD_DATA& d) {
          d.eTarget = PowerBoard;
          d.eFormat = SerialUpdateSingle;
          d.eCaptureMethod = PowerOn;
          d.strFile1Path = path;
        });
    if (end != 4) stop.Set();
    const auto loaded = Join();
    EXPECT_EQ(end, 4);
    EXPECT_EQ(env.boxes().Boxes().back().style & 0xF0u, pellard::MB_ICONINFORMATION);
    EXPECT_EQ(loaded.outcome, ferrox::sim::CBootPeer::Outcome::LoaderOnly);
    EXPECT_EQ(loaded.loader, image);
    ASSERT_TRUE(watch);
    bool tipShown = false;
    for (const auto& shown : watch->shown) {
      tipShown = tipShown || shown.tip;
      if (shown.tip) {
        EXPECT_EQ(shown.text, L"Capturing the Device") << "the pop-up belongs to the capture";
      }
    }
    EXPECT_EQ(tipShown, !internal);
    // The port loader's stages: the capture, the loader program, the image, the end.
    EXPECT_EQ(watch->Texts(), (std::vector<std::wstring>{L"Capturing the Device", L"Updating RAM Image", L"Done"}))
        << "a loader without image has no image stage";
    watch.reset();
    env.boxes().Clear();
  }
}

// The controller board answers its capture with "U" whatever the capture the combo held: only the
// echoing capture gets its identity.
TEST_F(FirmwareBootStage, TheControllerBoardIsCapturedWithEchoWhateverTheComboHeld) {
  const auto loader = ferrox::test::LoaderFile(kHardware, 200);
  const auto image = ferrox::test::ImageFile(kHardware, 3000);
  const std::wstring loaderPath = Write("cb.ldr", loader);
  const std::wstring imagePath = Write("cb.ldp", image);
  for (std::int32_t combo : {SoftBreak, PowerOn}) {
    SCOPED_TRACE(combo);
    ferrox::sim::BootConfig config;
    config.echo = true;
    Start(config);
    const int end = Load(
        {{qwl::IDOK, L"The firmware has successfully been updated."}}, {},
        [&](WIZARD_DATA& d) {
          d.eTarget = MC_CB;
          d.eFormat = SerialUpdateDual;
          d.eCaptureMethod = combo;
          d.strFile1Path = loaderPath;
          d.strFile2Path = imagePath;
        });
    if (end != 4) stop.Set();
    const auto loaded = Join();
    EXPECT_EQ(end, 4);
    EXPECT_EQ(loaded.outcome, ferrox::sim::CBootPeer::Outcome::Loaded);
    EXPECT_EQ(loaded.loader, loader);
    EXPECT_EQ(loaded.image, image);
    env.boxes().Clear();
  }
}

TEST_F(FirmwareInstallation, EachFailureOfTheLoadEndsWithTwoAfterItsMessage) {
  struct Case {
    const char* what;
    std::function<void(ferrox::sim::CSimReceiver&)> arrange;
    const wchar_t* box;
  };
  const Case cases[] = {
      {"no room for the image", [](ferrox::sim::CSimReceiver& sim) { sim.Files().SetLimits(1000, 100); },
       L"Not enough flash memory is available."},
      {"no firmware loading",
       [](ferrox::sim::CSimReceiver& sim) {
         sim.AddFault(FaultOn(Fault::Kind::Error, L"/", L"fld", ferrox::sim::errors::kWrongCommand));
       },
       L"can only be updated through a serial cable connection"},
      {"another error",
       [](ferrox::sim::CSimReceiver& sim) { sim.AddFault(FaultOn(Fault::Kind::Error, L"/", L"put", L"{3,,busy}")); },
       L"UpdateFirmware_InstallationPP, line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig.sim.ClearFaults();
    rig.sim.Files().SetLimits(ferrox::sim::CFileStore::kDefaultCapacity, 100);
    c.arrange(rig.sim);
    EXPECT_EQ(Install({{qwl::IDOK, c.box}}), 2);
  }
}

TEST_F(FirmwareInstallation, CancelDuringALoadAsksWithNoAsDefaultAndOnlyYesStopsIt) {
  rig.sim.AddFault(FaultOn(Fault::Kind::Silence, L"/", L"put"));  // the copy never starts
  const int result = Install({{qwl::IDNO, L"Do you really want to terminate"}, {qwl::IDYES, L"Do you really want to terminate"}},
                             [&](CUpdateFirmwareWizard& wizard) {
    ASSERT_TRUE(wizard.InstallationPage().IsLoaderRunning());
    wizard.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(qwl::IDCANCEL, qwl::BN_CLICKED), 0);
    EXPECT_EQ(wizard.GetModalResult(), -1) << "No keeps the wizard open";
    EXPECT_TRUE(wizard.InstallationPage().IsLoaderRunning()) << "and the load running";
    wizard.SendMessage(qwl::WM_COMMAND, qwl::MAKEWPARAM(qwl::IDCANCEL, qwl::BN_CLICKED), 0);
  });
  EXPECT_EQ(result, qwl::IDCANCEL);
  const auto& boxes = env.boxes().Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].style, pellard::MB_YESNO | pellard::MB_ICONQUESTION | pellard::MB_DEFBUTTON2);
}

TEST_F(FirmwareInstallation, APortLostDuringALoadLetsTheLoadEndThenSaysSoAndEndsWithThree) {
  // The port goes silent in the middle of the copy; the load ends on its time limit.
  rig.sim.AddFault(FaultOn(Fault::Kind::Silence, L"/", L"put"));
  std::optional<ferrox::test::TimeRunner> time;
  const int result = Install({{qwl::IDOK, L"The connection was lost during the firmware update."}},
                             [&](CUpdateFirmwareWizard& wizard) {
                               ASSERT_TRUE(wizard.InstallationPage().IsLoaderRunning());
                               wizard.SendMessage(CUpdateFirmwareWizard::WM_RECEIVER_ERROR, 0, 0);
                               EXPECT_EQ(wizard.GetModalResult(), -1) << "the load ends first";
                               time.emplace(rig.clock.clock(), [&] {
                                 const auto log = ferrox::test::Commands(rig.sim);
                                 return std::any_of(log.begin(), log.end(),
                                                    [](const std::wstring& c) { return c.rfind(L"put,", 0) == 0; });
                               });
                             });
  time.reset();
  EXPECT_EQ(result, 3);
  EXPECT_EQ(env.boxes().Boxes().size(), 1u) << "only the one message";
}

TEST_F(FirmwareInstallation, AFailureWithoutAStoredErrorStillEndsTheWizardWithTwo) {
  rig.sim.AddFault(FaultOn(Fault::Kind::Silence, L"/", L"put"));  // the load runs and has failed in nothing yet
  const int result = Install({{qwl::IDOK, L"The firmware update failed."}}, [&](CUpdateFirmwareWizard& wizard) {
    ASSERT_TRUE(wizard.InstallationPage().IsLoaderRunning());
    wizard.InstallationPage().SendMessage(CUpdateFirmware_InstallationPP::WM_LOADER_NOTICE,
                                          corvel::IFirmwareLoader::EVENT_FAILED, 0);
  });
  EXPECT_EQ(result, 2) << "the user is not left with Back and Finish disabled";
}

}  // namespace
}  // namespace tessanlib::testing
