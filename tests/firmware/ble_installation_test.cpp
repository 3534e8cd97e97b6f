// The wizard's load of a Bluetooth LE module through its serial boot loader, simulated on a pty:
// the image reaches the module's flash; the module's name and identity are then written through
// the module's application behind the receiver, or reported as missing when there is none.
#include <string>
#include <vector>

#include "firmware_rig.h"
#include "pellard/file.h"
#include "sendrel/bluetooth/silentbluetoothsmartmodem.h"
#include "simulator/lib/modems/blemodule.h"
#include "simulator/lib/modems/modempaths.h"
#include "simulator/lib/modems/simbootloader.h"
#include "simulator/lib/portlink.h"
#include "support/temp_dir.h"
#include "support_sim/counting_port.h"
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
    // Bytes between the loading receiver and the simulated receiver may sit inside the pty with
    // no thread at work: the counts at both ends tell, so time waits for them.
    const std::size_t readBefore = rig.link.ReadCount() - line->Written();
    const std::size_t writtenBefore = rig.link.WrittenCount() - line->Arrived();
    probe = ble.clock->AddBusyProbe([this, readBefore, writtenBefore] {
      return rig.link.ReadCount() - readBefore != line->Written() ||
             rig.link.WrittenCount() - writtenBefore != line->Arrived();
    });
  }
  ~FirmwareBleInstallation() override { ble.clock->RemoveBusyProbe(probe); }

  ferrox::test::PeerOnPty<ferrox::sim::CSimBootLoader> ble{ferrox::test::TestRadio::Info()};
  std::shared_ptr<corvel::CC2541_Silent::CBluetoothSmartModem> module =
      std::make_shared<corvel::CC2541_Silent::CBluetoothSmartModem>();
  ferrox::test::TempDir folder;
  // The loading receiver's line to the simulated receiver.
  std::shared_ptr<ferrox::test::CountingPort> line = std::make_shared<ferrox::test::CountingPort>(rig.port);
  int probe = 0;

  // Loads an image into the module through the wizard's installation page; each box that shows
  // must hold the next of boxes (answered with OK). The wizard's result.
  int Load(const std::vector<const wchar_t*>& boxes) {
    const pellard::ustring path = folder.wide("module.bin");
    pellard::CFile::WriteReplacing(path, image);
    ModalScript script(env.boxes());
    CUpdateFirmwareWizard wizard(ble.port, nullptr, corvel::zqv::DEV_NULL, nullptr);
    script.OnDialog("CUpdateFirmwareWizard")
        .Do([&](qwl::Window&) {
          CUpdateFirmwareWizard::WIZARD_DATA& d = wizard.Data();
          // The module sits behind the pty's receiver, whose identity it would carry.
          d.pLoadingReceiver = corvel::IReceiver::CreateInstance(line);
          d.pLoadingReceiver->Open(nullptr, {});
          d.pModem = module;
          d.eTarget = Periphery;
          d.eFormat = Native;
          d.strFile1Path = path;
          wizard.SetActivePage(kInstallationPage);
        })
        .EndsByItself();
    for (const wchar_t* box : boxes) script.OnMessageBox(qwl::IDOK, box);
    int result = 0;
    ble.clock->Idle([&] { result = static_cast<int>(wizard.DoModal()); });
    EXPECT_EQ(script.Remaining(), 0u);
    return result;
  }

  std::vector<std::uint8_t> image = [] {
    std::vector<std::uint8_t> bytes(300);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
  }();
};

TEST_F(FirmwareBleInstallation, ALoadedModuleWithoutItsNameAndIdentityShowsTheSuccessThenTheWarning) {
  const int result = Load({L"The firmware has successfully been updated.",
                           L"The Bluetooth LE module's name and identity were not written"});
  EXPECT_EQ(result, 4) << "the load itself worked";
  EXPECT_EQ(ble.modem.Flash(), image);
  EXPECT_TRUE(ble.modem.Enabled());
  const auto& boxes = env.boxes().Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].style & 0xF0u, pellard::MB_ICONINFORMATION);
  EXPECT_EQ(boxes[1].style & 0xF0u, pellard::MB_ICONWARNING) << "the success first, then the warning";
}

TEST_F(FirmwareBleInstallation, AModuleBehindItsReceiverIsPersonalisedAndNoWarningShows) {
  // The receiver a "PLC6" with its own module application behind serial D.
  ferrox::sim::MakePlc6(rig.sim);
  corvel::test::PortPair cable;
  cable.SystemPort()->Open();
  cable.PeerPort()->Open();
  auto settings = ferrox::test::WithRate(cable.PeerPort(), ferrox::sim::CSimBleModule::kRate);
  settings->SetValueById(L"fOutxCtsFlow", pellard::Variant::UInt(1));
  cable.PeerPort()->SetSettings(settings);
  auto application = std::make_unique<ferrox::sim::CSimBleModule>(cable.PeerPort());
  ferrox::sim::CSimPortLink serialD(rig.sim, cable.SystemPort(), L"dev/ser/d");
  bridge.Bind(serialD, cable.SystemPort());

  const int result = Load({L"The firmware has successfully been updated."});
  EXPECT_EQ(result, 4);
  EXPECT_EQ(ble.modem.Flash(), image);
  ASSERT_EQ(env.boxes().Boxes().size(), 1u) << "no warning";
  const auto written = application->GetState();
  EXPECT_EQ(written.name, "PLC6-00042-L");
  EXPECT_EQ(written.modelId, "PLC6");
  EXPECT_EQ(written.personalization, "02020502002A0000002300000000");

  bridge.Unbind(serialD);
  ble.clock->Idle([&] { application.reset(); });
}

}  // namespace
}  // namespace tessanlib::testing
