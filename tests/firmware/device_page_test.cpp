// The firmware wizard's device selection page, in a wizard of the test's own over a pty to the
// simulated primary receiver with a second receiver behind its port B: which targets, formats and
// capture methods it offers, what Next finds, opens and checks on the wire (flash space with the
// drives mounted after asking, the inertial unit, the serial line), and what going back to the
// page undoes.
#include <algorithm>
#include <functional>

#include "firmware_rig.h"
#include "qwl/combobox.h"
#include "qwl/dialog.h"
#include "qwl/harness/fixtures.h"
#include "support/time_runner.h"
#include "tessanlib/receiver/UpdateFirmwareResources.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::firmware;
using qwl::testing::FindControl;
using qwl::testing::ModalScript;
namespace zqv = corvel::zqv;

int Index(qwl::Window& page, int id, std::wstring_view text) {
  const auto items = ComboItems(page, id);
  const auto it = std::find(items.begin(), items.end(), text);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

bool Visible(qwl::Window& page, int id) {
  qwl::Window* w = FindControl(page, id);
  return w && w->IsWindowVisible();
}

// Picks the item of the combo by its text, as a tap on it would.
void Pick(qwl::Window& page, int id, std::wstring_view text) {
  const int index = Index(page, id, text);
  ASSERT_GE(index, 0) << pellard::ustring(text).toUtf8();
  qwl::testing::PickCombo(page, id, index);
}

qwl::Window& Page(qwl::Window& sheet) {
  return *dynamic_cast<qwl::PropertySheet&>(sheet).GetActivePage();
}

bool Contains(const std::vector<std::wstring>& log, std::wstring_view text) {
  return std::find(log.begin(), log.end(), text) != log.end();
}

class FirmwareDevicePage : public FirmwareTest {
 protected:
  // Runs the wizard; step does the test's work on the open sheet and ends it.
  int Run(UpdateFirmwareWizardData& record, ModalScript& script, const std::function<void(qwl::Window&)>& step) {
    script.OnDialog("CTestFirmwareWizard").Do(step).End(qwl::IDCANCEL);
    CTestFirmwareWizard wizard(&record);
    return static_cast<int>(wizard.DoModal());
  }
  void Next(qwl::Window& sheet) { dynamic_cast<qwl::PropertySheet&>(sheet).PressButton(qwl::PSBTN_NEXT); }
  // choose on the page, then Next, which detects the device and stays on the page after the boxes
  // (each answered, each holding its text).
  void NextStays(UpdateFirmwareWizardData& record, const std::function<void(qwl::Window& page)>& choose,
                 const std::vector<std::pair<int, std::wstring>>& boxes) {
    ModalScript script(env.boxes());
    script.OnDialog("CTestFirmwareWizard").Do([&](qwl::Window& sheet) {
      choose(Page(sheet));
      Next(sheet);
      EXPECT_EQ(Active(sheet), 0) << "the page stays";
    }).End(qwl::IDCANCEL);
    script.OnDialog("CDetectingReceiverDlg").EndsByItself();
    for (const auto& [answer, text] : boxes) script.OnMessageBox(answer, text);
    CTestFirmwareWizard wizard(&record);
    wizard.DoModal();
    EXPECT_EQ(script.Remaining(), 0u);
  }
  int Active(qwl::Window& sheet) { return dynamic_cast<qwl::PropertySheet&>(sheet).GetActiveIndex(); }
};

TEST_F(FirmwareDevicePage, BehindAUsbPortNoSerialLineKindIsOffered) {
  UpdateFirmwareWizardData& record = Behind(zqv::DEV_USB_A);
  ModalScript script(env.boxes());
  Run(record, script, [&](qwl::Window& sheet) {
    qwl::Window& page = Page(sheet);
    EXPECT_EQ(ComboItems(page, IDC_FW_TARGET),
              (std::vector<std::wstring>{L"Receiver", L"Peripheral Device (Modem, Bluetooth, etc.)", L"Power Board",
                                         L"MC IMU"}));
    EXPECT_EQ(ComboItems(page, IDC_FW_FORMAT), (std::vector<std::wstring>{L"One file (.ldp or .tfi)"}));
    Pick(page, IDC_FW_TARGET, L"Power Board");
    EXPECT_EQ(ComboItems(page, IDC_FW_FORMAT), (std::vector<std::wstring>{L"One file (.tfi)"}));
    Pick(page, IDC_FW_TARGET, L"Peripheral Device (Modem, Bluetooth, etc.)");
    EXPECT_EQ(ComboItems(page, IDC_FW_FORMAT),
              (std::vector<std::wstring>{L"One file (.tfi)", L"One file (native firmware)"}));
    Pick(page, IDC_FW_FORMAT, L"One file (native firmware)");
    EXPECT_TRUE(Visible(page, IDC_FW_PERIPHERY));
    EXPECT_FALSE(Visible(page, IDC_FW_CAPTURE));
    EXPECT_EQ(ComboItems(page, IDC_FW_PERIPHERY).size(), 6u);
    EXPECT_EQ(ComboItems(page, IDC_FW_PERIPHERY)[0], L"Direct connection to PC/Controller");
  });
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(FirmwareDevicePage, CaptureMethodsFollowTheFormatAndTheControllerBoardOnlyPowersOn) {
  UpdateFirmwareWizardData& record = Direct();
  ModalScript script(env.boxes());
  Run(record, script, [&](qwl::Window& sheet) {
    qwl::Window& page = Page(sheet);
    EXPECT_EQ(Index(page, IDC_FW_TARGET, L"MC Controller Board"), 3) << "a pty is a direct serial line";
    EXPECT_EQ(ComboItems(page, IDC_FW_FORMAT),
              (std::vector<std::wstring>{L"One file (.ldp or .tfi)", L"Two files (.ldr and .ldp)"}));
    EXPECT_FALSE(Visible(page, IDC_FW_CAPTURE)) << "the flash-card format needs no capture";
    Pick(page, IDC_FW_TARGET, L"Power Board");
    Pick(page, IDC_FW_FORMAT, L"One file (.ldr)");
    EXPECT_TRUE(Visible(page, IDC_FW_CAPTURE));
    EXPECT_TRUE(Visible(page, IDC_FW_CAPTURE_GROUP));
    EXPECT_EQ(ComboItems(page, IDC_FW_CAPTURE), (std::vector<std::wstring>{L"Soft Break", L"Power On"}));
    Pick(page, IDC_FW_TARGET, L"MC Controller Board");
    EXPECT_EQ(ComboItems(page, IDC_FW_FORMAT), (std::vector<std::wstring>{L"Two files (.ldr and .ldp)"}));
    EXPECT_EQ(ComboItems(page, IDC_FW_CAPTURE), (std::vector<std::wstring>{L"Power On"}));
  });
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(FirmwareDevicePage, WithTheCaptureHiddenTheMethodIsTheTargetsDefault) {
  struct Case {
    const wchar_t* target;
    std::int32_t method;
  };
  for (const Case& c : {Case{L"MC IMU", NoCaptureImu}, Case{L"Receiver", NoCapture}, Case{L"Power Board", NoCapture}}) {
    SCOPED_TRACE(pellard::ustring(c.target).toUtf8());
    UpdateFirmwareWizardData& record = Behind(zqv::DEV_SER_B);
    record.eCaptureMethod = SoftBreak;
    Detects(nullptr);
    NextStays(record, [&](qwl::Window& page) { Pick(page, IDC_FW_TARGET, c.target); }, {{qwl::IDOK, L""}});
    EXPECT_EQ(record.eCaptureMethod, c.method);
  }
}

TEST_F(FirmwareDevicePage, PowerOnWithoutAPrimaryTakesTheCaptureSettingsAndDetectsNothing) {
  UpdateFirmwareWizardData& record = Direct();
  ModalScript script(env.boxes());
  Run(record, script, [&](qwl::Window& sheet) {
    qwl::Window& page = Page(sheet);
    Pick(page, IDC_FW_TARGET, L"Power Board");
    Pick(page, IDC_FW_FORMAT, L"One file (.ldr)");
    Pick(page, IDC_FW_CAPTURE, L"Power On");
    Next(sheet);
    EXPECT_EQ(Active(sheet), 1);
  });
  EXPECT_EQ(detectorsMade, 0);
  EXPECT_EQ(record.pLoadingReceiver, nullptr);
  ASSERT_NE(record.pPortSettings, nullptr);
  for (auto [id, want] : {std::pair{L"BaudRate", 115200}, {L"ByteSize", 8}, {L"Parity", 0}, {L"StopBits", 0},
                          {L"fRtsControl", 0}, {L"fDtrControl", 0}}) {
    pellard::Variant v;
    ASSERT_TRUE(record.pPortSettings->GetValueById(id, &v)) << pellard::ustring(id).toUtf8();
    pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_I4, v, 0);
    EXPECT_EQ(v.lVal(), want) << pellard::ustring(id).toUtf8();
  }
  for (const wchar_t* id : {L"fOutxCtsFlow", L"fOutxDsrFlow", L"fOutX", L"fInX", L"fDsrSensitivity"}) {
    pellard::Variant v;
    ASSERT_TRUE(record.pPortSettings->GetValueById(id, &v)) << pellard::ustring(id).toUtf8();
    EXPECT_EQ(v.boolVal(), 0) << pellard::ustring(id).toUtf8();
  }
  EXPECT_EQ(record.eCaptureMethod, PowerOn);
}

TEST_F(FirmwareDevicePage, NextOpensTheLoadingReceiverThroughThePrimaryAndBackUndoesIt) {
  UpdateFirmwareWizardData& record = Behind(zqv::DEV_SER_B);
  secondary.Files().SetLimits(1048576, 100);
  Detects(L"dev/ser/a");
  ModalScript script(env.boxes());
  script.OnDialog("CTestFirmwareWizard").Do([&](qwl::Window& sheet) {
    rig.Take();
    Next(sheet);
    EXPECT_EQ(Active(sheet), 1);
    ASSERT_NE(record.pLoadingReceiver, nullptr);
    EXPECT_TRUE(record.pLoadingReceiver->IsOpen());
    EXPECT_TRUE(rig.receiver->IsSuspended()) << "the primary waits while the loading receiver talks";
    const auto primaryLog = rig.Take();
    EXPECT_TRUE(Contains(primaryLog, L"set,dev/ser/b/imode,echo")) << "the link commands reached the primary";
    const auto secondaryLog = ferrox::test::Commands(secondary);
    EXPECT_TRUE(Contains(secondaryLog, L"print,dev/blk/a/free")) << "the flash check went through the link";
    EXPECT_EQ(record.nFreeSpace, 1048576u);
    EXPECT_EQ(record.nPacketSize, 2048u);
    EXPECT_EQ(record.eDeviceConnectionPort, zqv::DEV_SER_A);

    dynamic_cast<qwl::PropertySheet&>(sheet).PressButton(qwl::PSBTN_BACK);
    EXPECT_EQ(Active(sheet), 0);
    EXPECT_EQ(record.pLoadingReceiver, nullptr);
    EXPECT_FALSE(rig.receiver->IsSuspended()) << "the primary has the line back";
    EXPECT_TRUE(qwl::testing::RunUntil([&] { return !bridge.IsBridged(L"dev/ser/a"); }))
        << "\"#EOFF#\" ended the pass-through";
  }).End(qwl::IDCANCEL);
  script.OnDialog("CDetectingReceiverDlg").EndsByItself();
  CTestFirmwareWizard wizard(&record);
  wizard.DoModal();
  EXPECT_EQ(script.Remaining(), 0u);
}

// The secondary receiver with an empty internal drive and a card drive b that mounts after a while.
void EmptyInternalDrive(ferrox::sim::CSimReceiver& sim, bool icommLocal) {
  sim.Files().SetLimits(0, 100);
  sim.SetValue(L"/par/dev/blk/b/mount", L"export");
  sim.SetValue(L"/sim/blk/b/delay", L"2500");
  sim.SetValue(L"/sim/blk/b/free", L"8388608");
  if (icommLocal) {
    // The default receiver has no application processor; this one has, with its local port.
    sim.SetValue(L"/dev/icomm_loc/a/imode", L"cmd");
  } else {
    sim.RemoveValue(L"/dev/icomm_loc");
    sim.RemoveValue(L"/par/dev/icomm_loc");
  }
}

TEST_F(FirmwareDevicePage, NoFreeSpaceAsksMountsTheCardWaitsForItsSpaceAndGoesOnThenBackUnmounts) {
  EmptyInternalDrive(secondary, true);
  UpdateFirmwareWizardData& record = Behind(zqv::DEV_SER_B);
  Detects(L"dev/ser/a");
  PausesMoveTime pauses(rig.clock.clock());
  ModalScript script(env.boxes());
  script.OnDialog("CTestFirmwareWizard").Do([&](qwl::Window& sheet) {
    Next(sheet);
    EXPECT_EQ(Active(sheet), 1) << "the space appeared";
    EXPECT_EQ(record.nFreeSpace, 8388608u);
    const auto log = ferrox::test::Commands(secondary);
    EXPECT_TRUE(Contains(log, L"set,dev/blk/b/mount,on"));
    EXPECT_GE(pauses.moved, 2500u) << "the page waited for the drive on the test clock";
    EXPECT_LE(pauses.moved, 4000u);
    secondary.ClearLog();
    dynamic_cast<qwl::PropertySheet&>(sheet).PressButton(qwl::PSBTN_BACK);
    EXPECT_TRUE(Contains(ferrox::test::Commands(secondary), L"set,dev/blk/b/mount,export"))
        << "the drive goes back to the computer it was exported to";
  }).End(qwl::IDCANCEL);
  script.OnDialog("CDetectingReceiverDlg").EndsByItself();
  script.OnMessageBox(qwl::IDYES, L"Mount its other drives");
  CTestFirmwareWizard wizard(&record);
  wizard.DoModal();
  EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(FirmwareDevicePage, NoFreeSpaceWithoutTheInternalPortOrWithoutLeaveShowsTheSpaceMessageAtOnce) {
  for (const bool icommLocal : {true, false}) {
    SCOPED_TRACE(icommLocal ? "the user says No" : "no /dev/icomm_loc");
    EmptyInternalDrive(secondary, icommLocal);
    secondary.ClearLog();
    UpdateFirmwareWizardData& record = Behind(zqv::DEV_SER_B);
    Detects(L"dev/ser/a");
    PausesMoveTime pauses(rig.clock.clock());
    std::vector<std::pair<int, std::wstring>> boxes;
    if (icommLocal) boxes.emplace_back(qwl::IDNO, L"Mount its other drives");
    boxes.emplace_back(qwl::IDOK, L"Not enough flash memory is available.");
    NextStays(record, [](qwl::Window&) {}, boxes);
    EXPECT_EQ(pauses.moved, 0u) << "no wait";
    EXPECT_FALSE(Contains(ferrox::test::Commands(secondary), L"set,dev/blk/b/mount,on"));
  }
}

TEST_F(FirmwareDevicePage, TheInertialUnitMustExistAndBeFitted) {
  struct Case {
    const wchar_t* path;  // null: none of the paths
    const wchar_t* revision;
    const wchar_t* message;
  };
  for (const Case& c : {Case{nullptr, nullptr, L"The connected receiver does not support MC IMU."},
                        Case{L"/par/mc/dozer/frame/imu/pcb_revision", L"0", L"MC IMU supported, but not available."}}) {
    SCOPED_TRACE(pellard::ustring(c.message).toUtf8());
    secondary.RemoveValue(L"/par/mc");
    if (c.path) secondary.SetValue(c.path, c.revision);
    UpdateFirmwareWizardData& record = Behind(zqv::DEV_SER_B);
    Detects(L"dev/ser/a");
    NextStays(record, [](qwl::Window& page) { Pick(page, IDC_FW_TARGET, L"MC IMU"); }, {{qwl::IDOK, c.message}});
  }
}

TEST_F(FirmwareDevicePage, ASerialFormatNeedsTheDeviceOnASerialPort) {
  UpdateFirmwareWizardData& record = Behind(zqv::DEV_SER_B);
  Detects(L"dev/usb/a");
  NextStays(record,
            [](qwl::Window& page) {
              Pick(page, IDC_FW_FORMAT, L"Two files (.ldr and .ldp)");
              Pick(page, IDC_FW_CAPTURE, L"Soft Break");
            },
            {{qwl::IDOK, L"requires serial port connection to the receiver"}});
  EXPECT_EQ(record.pLoadingReceiver, nullptr);
}

TEST_F(FirmwareDevicePage, CancelIsRefusedWhileNextIsAtWork) {
  UpdateFirmwareWizardData& record = Behind(zqv::DEV_SER_B);
  Detects(nullptr);
  ModalScript script(env.boxes());
  CTestFirmwareWizard wizard(&record);
  script.OnDialog("CTestFirmwareWizard").Do([&](qwl::Window& sheet) { Next(sheet); }).End(qwl::IDCANCEL);
  script.OnDialog("CDetectingReceiverDlg").Do([&](qwl::Window&) {
    EXPECT_TRUE(wizard.m_device.IsBusy());
    EXPECT_EQ(wizard.m_device.OnQueryCancel(), qwl::FALSE);
    EXPECT_EQ(wizard.m_device.OnWizardNext(), -1) << "a second Next does nothing";
  }).EndsByItself();
  script.OnMessageBox(qwl::IDOK);
  wizard.DoModal();
  EXPECT_FALSE(wizard.m_device.IsBusy());
  EXPECT_EQ(script.Remaining(), 0u);
}

}  // namespace
}  // namespace tessanlib::testing
