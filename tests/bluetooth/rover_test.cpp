// The long-range rover page and its locator over a pty to the simulated receiver, whose own
// Bluetooth search reports the devices it finds in BD messages through a real session: the
// devices in order, the search's end by the last report or by its time-out on the manual clock,
// Stop and a second Start; the page's reading, its device choice and its writes.
// The simulator's stream models name fields as Qt's keywords do: before any Qt header.
#include "simulator/lib/streams/inquiry.h"

#include "bluetooth_fixture.h"
#include "corvelui/SelectDeviceDlg.h"
#include "support/recording_notice.h"
#include "tessanlib/Launchers.h"
#include "tessanlib/bluetooth/BluetoothPS.h"
#include "tessanlib/bluetooth/RyvexBluetoothLocator.h"

namespace tessanlib::testing {
namespace {

using namespace tessanlib::bluetooth;
using ferrox::sim::BluetoothDeviceModel;
using ferrox::test::RecordingNotice;
using qwl::testing::ModalScript;

constexpr unsigned kFound = corvel::IPortLocator::EVENT_FOUND;
constexpr unsigned kEnded = corvel::IPortLocator::EVENT_ENDED;

BluetoothDeviceModel Device(std::uint8_t last, const char* name) {
  BluetoothDeviceModel d;
  d.address = {0x00, 0x11, 0x22, 0x33, 0x44, last};
  d.name = name;
  d.rssi = -60;
  d.quality = 200;
  return d;
}

class BluetoothLocator : public BluetoothWindowTest {
 protected:
  std::vector<std::wstring> Found(corvel::IPortLocator& locator) {
    std::vector<std::wstring> names;
    std::shared_ptr<const corvel::IPortAddr> address;
    while (locator.GetNext(address)) names.push_back(address->GetPhysicalName());
    EXPECT_EQ(address, nullptr);
    return names;
  }
  std::size_t Count(const std::wstring& command) {
    const auto log = ferrox::test::Commands(rig.sim);
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), command));
  }
};

TEST_F(BluetoothLocator, QueuesTheReportedDevicesInOrderAndTheLastReportEndsTheSearchAtOnce) {
  rig.sim.Inquiry().SetDevices({Device(0xAA, "base A"), Device(0xBB, "base B"), Device(0xCC, "base C")});
  CRyvexBluetoothLocator locator(rig.receiver);
  EXPECT_TRUE(locator.IsAvailable());
  EXPECT_EQ(locator.GetType(), 6);
  auto events = RecordingNotice::On(locator, {kFound, kEnded, 9});
  const std::uint64_t start = pellard::NowMs();
  locator.Start(-1, 0);
  ASSERT_TRUE(events->WaitFor(4));
  EXPECT_EQ(events->Events(), (std::vector<unsigned>{kFound, kFound, kFound, kEnded}));
  EXPECT_EQ(pellard::NowMs(), start) << "no time had to pass";
  EXPECT_EQ(Found(locator),
            (std::vector<std::wstring>{L"00:11:22:33:44:AA", L"00:11:22:33:44:BB", L"00:11:22:33:44:CC"}));
  locator.Stop();
  EXPECT_EQ(Count(L"print,bt/inquiry/timeout"), 1u);
  EXPECT_EQ(Count(L"set,bt/inquiry/run,y"), 1u);
  EXPECT_EQ(Count(L"set,bt/inquiry/run,n"), 0u) << "the receiver's search is left to end by itself";
  EXPECT_EQ(events->Count(), 4u);
}

TEST_F(BluetoothLocator, ASilentSearchEndsFifteenSecondsAfterItsStartWithATimeOutOfTen) {
  CRyvexBluetoothLocator locator(rig.receiver);
  auto events = RecordingNotice::On(locator, {kFound, kEnded});
  const std::uint64_t start = pellard::NowMs();
  locator.Start(-1, 0);
  std::shared_ptr<const corvel::IPortAddr> none;
  EXPECT_FALSE(locator.GetNext(none)) << "an empty queue answers at once";
  rig.clock->SetNow(start + 14999);
  EXPECT_EQ(events->Count(), 0u);
  EXPECT_TRUE(locator.IsRunning());
  rig.clock->SetNow(start + 15000);
  ASSERT_TRUE(events->WaitFor(1));
  EXPECT_EQ(events->Events(), std::vector<unsigned>{kEnded});
  locator.Stop();
  EXPECT_FALSE(locator.IsRunning());
}

TEST_F(BluetoothLocator, StopEndsTheSearchWithItsEndAndNoEventComesAfterIt) {
  auto locator = std::make_unique<CRyvexBluetoothLocator>(rig.receiver);
  auto events = RecordingNotice::On(*locator, {kFound, kEnded});
  locator->Start(-1, 0);
  locator->Stop();
  EXPECT_EQ(events->Events(), std::vector<unsigned>{kEnded});
  rig.sim.Inquiry().SetDevices({Device(0xAA, "late")});
  rig.clock->Advance(20000);
  EXPECT_EQ(events->Count(), 1u);
  // A caller that forgets Stop: the destructor ends the worker before the object goes.
  locator->Start(-1, 0);
  ASSERT_TRUE(events->WaitFor(3));
  locator.reset();
  EXPECT_EQ(events->Events(), (std::vector<unsigned>{kEnded, kFound, kEnded}));
}

TEST_F(BluetoothLocator, ASecondStartDropsTheUnreadDevicesAndSearchesAgain) {
  rig.sim.Inquiry().SetDevices({Device(0xAA, "first"), Device(0xBB, "second")});
  CRyvexBluetoothLocator locator(rig.receiver);
  auto events = RecordingNotice::On(locator, {kFound, kEnded});
  locator.Start(-1, 0);
  ASSERT_TRUE(events->WaitFor(3));
  rig.sim.Inquiry().SetDevices({Device(0xCC, "third")});
  locator.Start(-1, 0);
  ASSERT_TRUE(events->WaitFor(5));
  EXPECT_EQ(Found(locator), std::vector<std::wstring>{L"00:11:22:33:44:CC"});
  EXPECT_EQ(Count(L"set,bt/inquiry/run,y"), 2u);
  locator.Stop();
}

class BluetoothRoverPage : public BluetoothWindowTest {
 protected:
  // Runs the sheet with the rover page shown; act works on it, then OK (ok) or Cancel.
  int RunRover(bool ok, const std::function<void(CRyvex_BluetoothRoverPP&)>& act,
               const std::function<void(ModalScript&)>& more = {}) {
    CBluetoothPS sheet(rig.receiver, nullptr);
    ModalScript script(env.boxes());
    auto& step = script.OnDialog("CBluetoothPS").Do([&](qwl::Window&) {
      auto* page = FindPage<CRyvex_BluetoothRoverPP>(sheet);
      ASSERT_NE(page, nullptr);
      Show(sheet, *page);
      Sent();
      act(*page);
    });
    if (ok) {
      step.Click(qwl::IDOK).EndsByItself();
    } else {
      step.End(qwl::IDCANCEL);
    }
    if (more) more(script);
    return static_cast<int>(sheet.DoModal());
  }
  static std::vector<std::wstring> Ports(qwl::Window& page) {
    auto* combo = dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(int(IDC_ROVER_PORT)));
    std::vector<std::wstring> texts;
    for (int i = 0; i < combo->GetCount(); ++i) texts.push_back(combo->GetLBText(i));
    return texts;
  }
  static int Selection(qwl::Window& page) {
    return dynamic_cast<qwl::ComboBox*>(page.GetDlgItem(int(IDC_ROVER_PORT)))->GetCurSel();
  }
  // The selection dialog's search runs until its end, then row is chosen (-1: Cancel).
  void Choose(ModalScript& script, int row) {
    auto& step = script.OnDialog("CSelectDeviceDlg").Do([](qwl::Window& w) {
      auto& dlg = dynamic_cast<CSelectDeviceDlg&>(w);
      ASSERT_TRUE(RunUntil([&] { return dlg.GetEndedSearches() >= 1; }));
      EXPECT_EQ(dlg.GetDeviceCount(), 2u);
    });
    if (row < 0) {
      step.End(qwl::IDCANCEL);
      return;
    }
    step.Do([row](qwl::Window& w) {
          dynamic_cast<CSelectDeviceDlg&>(w).GetList().SetItemState(
              row, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
        })
        .CaptionButton(pellard::CCaptionCtrl::kButtonOK)
        .EndsByItself();
  }
};

TEST_F(BluetoothRoverPage, ShowsTheClientAndWritesAddressEnableModeAndPinInThisOrder) {
  EXPECT_EQ(RunRover(true,
                     [&](CRyvex_BluetoothRoverPP& page) {
                       EXPECT_TRUE(Checked(page, int(IDC_ROVER_ENABLE)));
                       EXPECT_EQ(page.GetDlgItemText(int(IDC_ROVER_ADDRESS)), L"00:11:22:AA:BB:CC");
                       EXPECT_EQ(Ports(page), (std::vector<std::wstring>{L"Ryvex\u2122 Serial Port",
                                                                         L"Ryvex\u2122 Service Port",
                                                                         L"Standard Serial Port"}));
                       EXPECT_EQ(Selection(page), 1);
                       EXPECT_EQ(page.GetDlgItemText(int(IDC_ROVER_PIN)), L"1234");
                       EXPECT_TRUE(Masked(page, int(IDC_ROVER_PIN)));
                       Click(page, int(IDC_ROVER_ENABLE));
                       EXPECT_FALSE(Enabled(page, int(IDC_ROVER_BROWSE)));
                       EXPECT_FALSE(Enabled(page, int(IDC_ROVER_PIN)));
                     }),
            qwl::IDOK);
  const auto sets = Writes();
  // The local page, shown as the sheet opened, writes its three first; the long-range page was
  // never shown and writes nothing.
  ASSERT_EQ(sets.size(), 7u);
  EXPECT_EQ(std::vector<std::wstring>(sets.begin() + 3, sets.end()),
            (std::vector<std::wstring>{L"set,bt/client/addr,\"00:11:22:AA:BB:CC\"", L"set,bt/client/enable,n",
                                       L"set,bt/client/mode,svc", L"set,bt/client/pincode,\"1234\""}));
}

TEST_F(BluetoothRoverPage, WithoutANameFilterTheStandardPortIsNotOfferedAndAModeOfItSelectsNothing) {
  rig.sim.RemoveValue(L"/par/bt/inquiry/filter");
  rig.sim.SetValue(L"/par/bt/client/mode", L"ser");
  RunRover(true, [&](CRyvex_BluetoothRoverPP& page) {
    EXPECT_EQ(Ports(page),
              (std::vector<std::wstring>{L"Ryvex\u2122 Serial Port", L"Ryvex\u2122 Service Port"}));
    EXPECT_EQ(Selection(page), -1);
  });
  const auto sets = Writes();
  EXPECT_NE(std::find(sets.begin(), sets.end(), L"set,bt/client/mode,sp"), sets.end());
}

TEST_F(BluetoothRoverPage, AnEnableThatIsNeitherYesNorNoEndsTheSheetWithItsReport) {
  rig.sim.SetValue(L"/par/bt/client/enable", L"maybe");
  const int result = RunRover(false, [](CRyvex_BluetoothRoverPP&) {}, [](ModalScript& script) {
    script.OnMessageBox(qwl::IDOK, L"Ryvex_BluetoothRoverPP");
  });
  EXPECT_EQ(result, qwl::IDCANCEL);
  EXPECT_EQ(BoxesWith(L"Ryvex_BluetoothRoverPP"), 1);
}

TEST_F(BluetoothRoverPage, AChosenDeviceChangesOnlyThePageAndCancelKeepsItsAddress) {
  rig.sim.Inquiry().SetDevices({Device(0xAA, "base A"), Device(0xBB, "base B")});
  std::vector<std::wstring> duringChoice;
  RunRover(
      false,
      [&](CRyvex_BluetoothRoverPP& page) {
        Click(page, int(IDC_ROVER_BROWSE));
        EXPECT_EQ(page.GetDlgItemText(int(IDC_ROVER_ADDRESS)), L"00:11:22:AA:BB:CC") << "Cancel keeps it";
        Click(page, int(IDC_ROVER_BROWSE));
        EXPECT_EQ(page.GetDlgItemText(int(IDC_ROVER_ADDRESS)), L"00:11:22:33:44:BB");
        EXPECT_EQ(page.GetClientAddress(), 0x0011223344BBu);
        duringChoice = Writes();
      },
      [&](ModalScript& script) {
        Choose(script, -1);
        Choose(script, 1);
      });
  EXPECT_EQ(duringChoice, (std::vector<std::wstring>{L"set,bt/inquiry/run,y", L"set,bt/inquiry/run,y"}))
      << "nothing of the client before OK";
  EXPECT_TRUE(Writes().empty()) << "Cancel of the sheet writes nothing";
}

TEST_F(BluetoothRoverPage, OkAfterAChoiceWritesTheChosenAddress) {
  rig.sim.Inquiry().SetDevices({Device(0xAA, "base A"), Device(0xBB, "base B")});
  RunRover(
      true, [&](CRyvex_BluetoothRoverPP& page) { Click(page, int(IDC_ROVER_BROWSE)); },
      [&](ModalScript& script) { Choose(script, 0); });
  const auto sets = Writes();
  EXPECT_NE(std::find(sets.begin(), sets.end(), L"set,bt/client/addr,\"00:11:22:33:44:AA\""), sets.end());
}

}  // namespace
}  // namespace tessanlib::testing
