// The wizard's load of a Bluetooth LE module through its serial boot loader, simulated on a pty:
// the image reaches the module's flash, and the module's name and identity, which nothing writes
// yet, are reported as missing after the success.
#include <string>
#include <vector>

#include "firmware_rig.h"
#include "pellard/file.h"
#include "sendrel/bluetooth/silentbluetoothsmartmodem.h"
#include "simulator/lib/modems/simbootloader.h"
#include "support/temp_dir.h"
#include "support_sim/modem_rig.h"
#include "tessanlib/receiver/UpdateFirmwareWizard.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::firmware;
using qwl::testing::ModalScript;

class FirmwareBleInstallation : public FirmwareTest {
 protected:
  FirmwareBleInstallation() {
    Direct();  // the load has a loading receiver of its own, which the wizard closes
    // The module as the detection leaves it: the boot loader's model on the pty's port.
    module->Attach(ble.port, nullptr, ferrox::test::Description(nullptr, nullptr));
  }

  ferrox::test::PeerOnPty<ferrox::sim::CSimBootLoader> ble{ferrox::test::TestRadio::Info()};
  std::shared_ptr<corvel::CC2541_Silent::CBluetoothSmartModem> module =
      std::make_shared<corvel::CC2541_Silent::CBluetoothSmartModem>();
  ferrox::test::TempDir folder;
};

TEST_F(FirmwareBleInstallation, ALoadedModuleWithoutItsNameAndIdentityShowsTheSuccessThenTheWarning) {
  std::vector<std::uint8_t> image(300);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
  const pellard::ustring path = folder.wide("module.bin");
  pellard::CFile::WriteReplacing(path, image);

  ModalScript script(env.boxes());
  CUpdateFirmwareWizard wizard(ble.port, nullptr, corvel::zqv::DEV_NULL, nullptr);
  script.OnDialog("CUpdateFirmwareWizard")
      .Do([&](qwl::Window&) {
        CUpdateFirmwareWizard::WIZARD_DATA& d = wizard.Data();
        // The module sits behind the pty's receiver, whose identity it would carry.
        d.pLoadingReceiver = corvel::IReceiver::CreateInstance(rig.port);
        d.pLoadingReceiver->Open(nullptr, {});
        d.pModem = module;
        d.eTarget = Periphery;
        d.eFormat = Native;
        d.strFile1Path = path;
        wizard.SetActivePage(kInstallationPage);
      })
      .EndsByItself();
  script.OnMessageBox(qwl::IDOK, L"The firmware has successfully been updated.");
  script.OnMessageBox(qwl::IDOK, L"The Bluetooth LE module's name and identity were not written");
  int result = 0;
  ble.clock->Idle([&] { result = static_cast<int>(wizard.DoModal()); });
  EXPECT_EQ(script.Remaining(), 0u);

  EXPECT_EQ(result, 4) << "the load itself worked";
  EXPECT_EQ(ble.modem.Flash(), image);
  EXPECT_TRUE(ble.modem.Enabled());
  const auto& boxes = env.boxes().Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].style & 0xF0u, pellard::MB_ICONINFORMATION);
  EXPECT_EQ(boxes[1].style & 0xF0u, pellard::MB_ICONWARNING) << "the success first, then the warning";
}

}  // namespace
}  // namespace tessanlib::testing
