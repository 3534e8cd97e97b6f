// The firmware wizard's installation page over the pty to the simulated receiver, opened on a
// record the test fills: how the load's failures end the wizard, Cancel while it runs, and a port
// lost in the middle of it.
#include <algorithm>
#include <optional>

#include "firmware_rig.h"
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

constexpr int kInstallationPage = 4;

class FirmwareInstallation : public FirmwareTest {
 protected:
  FirmwareInstallation() {
    ferrox::test::WriteWhole(folder / "rcv.ldp", std::string(5000, '\x33'));
    Direct();  // each load has a loading receiver of its own, which the wizard closes
  }

  // The wizard on its last page, loading the image through the pty's receiver; during runs on the
  // sheet once the load has begun. The wizard's result.
  // boxes: the message boxes that follow, each answered and holding its text.
  int Install(const std::vector<std::pair<int, std::wstring>>& boxes,
              const std::function<void(CUpdateFirmwareWizard&)>& during = {}) {
    ModalScript script(env.boxes());
    CUpdateFirmwareWizard wizard(rig.port, nullptr, zqv::DEV_NULL, nullptr);
    script.OnDialog("CUpdateFirmwareWizard")
        .Do([&](qwl::Window&) {
          WIZARD_DATA& d = wizard.Data();
          d.pLoadingReceiver = corvel::IReceiver::CreateInstance(rig.port);
          d.pLoadingReceiver->Open(nullptr, {});
          d.eTarget = Receiver;
          d.eFormat = LDP_TFI;
          d.strFile1Path = folder.wide("rcv.ldp");
          wizard.SetActivePage(kInstallationPage);
          if (during) during(wizard);
        })
        .EndsByItself();
    for (const auto& [answer, text] : boxes) script.OnMessageBox(answer, text);
    const int result = static_cast<int>(wizard.DoModal());
    EXPECT_EQ(script.Remaining(), 0u);
    return result;
  }
  using WIZARD_DATA = CUpdateFirmwareWizard::WIZARD_DATA;

  ferrox::test::TempDir folder;
};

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
