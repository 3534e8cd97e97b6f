// Select device: rows from a scripted locator through its posted notices, the caption while it
// searches, the preselection, the choice handed back, the columns, the help key and the popup.
#include <qwl/timers.h>

#include "corvelui/Launchers.h"
#include "corvelui/SelectDeviceDlg.h"
#include "device_rig.h"

namespace corvelui::testing {
namespace {

using corvel::IPortAddr;

Addr Serial(const wchar_t* physical, const wchar_t* friendly = L"") {
  return IPortAddr::CreateInstance_Serial(physical, friendly);
}
Addr SelectDeviceBt(const wchar_t* address, const wchar_t* name, std::int32_t rssi = 0, std::uint32_t quality = 0) {
  return IPortAddr::CreateInstance_BluetoothClassic(address, 0x1F00, name, nullptr, rssi, quality);
}

class SelectDeviceTest : public DeviceDlgTest {
 protected:
  // The cells of every row as the dialog builds them for the list.
  static std::vector<std::vector<pellard::ustring>> Shown(qwl::Window& w) {
    auto& list = As<CSelectDeviceDlg>(w).GetList();
    std::vector<std::vector<pellard::ustring>> rows;
    for (int r = 0; r < list.GetItemCount(); ++r) {
      quilmet::CListCtrlEx2::ITEM item;
      EXPECT_TRUE(list.GetItem(r, 0, item));
      std::vector<pellard::ustring> cells;
      for (const auto& cell : item.subItems) {
        const auto* text = cell.elements.empty()
                               ? nullptr
                               : dynamic_cast<const quilmet::CListCtrlEx2::STRING*>(cell.elements[0].get());
        cells.push_back(text ? text->text : pellard::ustring());
      }
      rows.push_back(cells);
    }
    return rows;
  }

  // Waits until the dialog has handled the end of `searches` searches.
  static void WaitForEnd(qwl::Window& w, unsigned searches = 1) {
    ASSERT_TRUE(WaitFor([&] { return As<CSelectDeviceDlg>(w).GetEndedSearches() >= searches; }));
  }
};

TEST_F(SelectDeviceTest, ADeviceReportedTwiceStaysOneRowWithTheNewerReport) {
  auto locator = Locator(IPortAddr::Serial);
  locator->SetScript({{Serial(L"/dev/ttyS0", L"Old name")},
                      {Serial(L"/dev/ttyUSB0", L"Cable")},
                      {Serial(L"/dev/ttyS0", L"New name")}});
  Addr chosen;
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSelectDeviceDlg")
      .Do([&](qwl::Window& w) {
        WaitForEnd(w);
        using Row = std::vector<pellard::ustring>;
        EXPECT_EQ(Shown(w), (std::vector<Row>{{L"New name", L"/dev/ttyS0"}, {L"Cable", L"/dev/ttyUSB0"}}))
            << "the newer report keeps the first row's place";
        EXPECT_EQ(As<CSelectDeviceDlg>(w).GetDeviceCount(), 2u);
        ListOf(w).SetItemState(0, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
      })
      .CaptionButton(pellard::CCaptionCtrl::kButtonOK)
      .EndsByItself();
  EXPECT_EQ(run_SelectDeviceDlg(nullptr, locator, chosen, false), qwl::IDOK);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->GetFriendlyName(), L"New name");
  EXPECT_EQ(locator->GetLastOptions(), corvel::IPortLocator::START_FIRST_SEARCH) << "the first search";
}

TEST_F(SelectDeviceTest, TheCaptionCountsDotsEvery400MsWhileSearchingAndComesBackAtTheEnd) {
  auto locator = Locator(IPortAddr::Serial);
  locator->SetScript({{Serial(L"/dev/ttyS0"), 10000}});
  Addr chosen;
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSelectDeviceDlg")
      .Do([&](qwl::Window& w) {
        ASSERT_TRUE(env.clock().WaitForSleepers(1));
        EXPECT_EQ(qwl::WindowTimers::Interval(w.m_hWnd, CSelectDeviceDlg::kCaptionTimer), 400u);
        std::vector<pellard::ustring> captions{w.GetWindowText()};
        for (int step = 0; step < 5; ++step) {
          env.clock().Advance(400);
          qwl::WindowTimers::FireDue();
          captions.push_back(w.GetWindowText());
        }
        EXPECT_EQ(captions, (std::vector<pellard::ustring>{L"Searching", L"Searching.", L"Searching..",
                                                            L"Searching...", L"Searching....", L"Searching"}));
        env.clock().Advance(20000);
        WaitForEnd(w);
        EXPECT_EQ(w.GetWindowText(), L"Select Device") << "the caption is back after event 8";
        env.clock().Advance(400);
        qwl::WindowTimers::FireDue();
        EXPECT_EQ(w.GetWindowText(), L"Select Device") << "no search, no dots";
      })
      .End(qwl::IDCANCEL);
  run_SelectDeviceDlg(nullptr, locator, chosen, false);
}

TEST_F(SelectDeviceTest, ThePassedAddressIsSelectedOnlyWhenASearchEndsThatFoundIt) {
  struct Case {
    const char* name;
    Addr passed;
    int selected;
  } cases[] = {
      {"found", Serial(L"/dev/ttyUSB0", L"other name"), 1},
      {"not found", Serial(L"/dev/ttyACM7"), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto locator = corvel::test::FakeLocator::Create(IPortAddr::Serial);
    locator->SetScript({{Serial(L"/dev/ttyS0")}, {Serial(L"/dev/ttyUSB0")}, {Serial(L"/dev/ttyS1"), 1000}});
    Addr addr = c.passed;
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CSelectDeviceDlg")
        .Do([&](qwl::Window& w) {
          ASSERT_TRUE(WaitFor([&] { return As<CSelectDeviceDlg>(w).GetDeviceCount() == 2; }));
          EXPECT_EQ(Selected(w), -1) << "nothing is selected while the search runs";
          // The search's pause before its last result must have begun, or the time moved now
          // would pass before it and the result never come.
          ASSERT_TRUE(env.clock().WaitForSleepers(1));
          env.clock().Advance(1000);
          WaitForEnd(w);
          EXPECT_EQ(Selected(w), c.selected);
          EXPECT_EQ(As<CSelectDeviceDlg>(w).GetCaptionCtrl().IsButtonEnabled(pellard::CCaptionCtrl::kButtonOK), c.selected >= 0);
        })
        .End(qwl::IDCANCEL);
    run_SelectDeviceDlg(nullptr, locator, addr, false);
  }
}

TEST_F(SelectDeviceTest, OkWithoutARowStaysOpenAndCancelEmptiesTheAddress) {
  auto locator = Locator(IPortAddr::Serial);
  locator->SetScript({{Serial(L"/dev/ttyS0")}});
  Addr addr = Serial(L"/dev/ttyS0");
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSelectDeviceDlg")
      .Do([&](qwl::Window& w) {
        WaitForEnd(w);
        ListOf(w).SetItemState(0, 0, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
        w.SendMessage(qwl::WM_COMMAND, qwl::IDOK);
        EXPECT_TRUE(w.IsWindowVisible()) << "OK without a row leaves the dialog open";
      })
      .Command(qwl::IDCANCEL)
      .EndsByItself();
  EXPECT_EQ(run_SelectDeviceDlg(nullptr, locator, addr, false), qwl::IDCANCEL);
  EXPECT_EQ(addr, nullptr) << "Cancel empties the address even when one was passed in";
}

TEST_F(SelectDeviceTest, ColumnsFollowTheTransportAndTheSignalRequest) {
  struct Case {
    int type;
    bool signal;
    std::vector<pellard::ustring> titles;
    std::vector<pellard::ustring> cells;
  } cases[] = {
      {IPortAddr::Serial, false, {L"Friendly Name", L"Physical Name"}, {L"Rover", L"00:11:22:AA:BB:CC"}},
      {IPortAddr::USB, false, {L"Friendly Name", L"Physical Name"}, {L"Rover", L"00:11:22:AA:BB:CC"}},
      {IPortAddr::Bluetooth, false, {L"Friendly Name", L"Bluetooth Address"}, {L"Rover", L"00:11:22:AA:BB:CC"}},
      {IPortAddr::BluetoothSmart,
       true,
       {L"Friendly Name", L"Bluetooth Address", L"RSSI, dBm", L"Signal Quality, %"},
       {L"Rover", L"00:11:22:AA:BB:CC", L"-67", L"4294967295"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    auto locator = corvel::test::FakeLocator::Create(c.type);
    locator->SetScript({{SelectDeviceBt(L"00:11:22:AA:BB:CC", L"Rover", -67, 0xFFFFFFFFu)}});
    Addr addr;
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CSelectDeviceDlg")
        .Do([&](qwl::Window& w) {
          // A Bluetooth search that ends empty searches again; this one finds its device at once.
          WaitForEnd(w);
          auto& list = ListOf(w);
          std::vector<pellard::ustring> titles;
          for (int i = 0; i < list.GetColumnCount(); ++i) titles.push_back(list.GetColumnText(i));
          EXPECT_EQ(titles, c.titles);
          EXPECT_EQ(Shown(w), std::vector<std::vector<pellard::ustring>>{c.cells});
        })
        .End(qwl::IDCANCEL);
    run_SelectDeviceDlg(nullptr, locator, addr, c.signal);
  }
}

TEST_F(SelectDeviceTest, ABluetoothSearchEndingEmptySearchesOnceMoreWithoutTheTip) {
  auto locator = Locator(IPortAddr::Bluetooth);
  // Each search ends empty when the test clock says, not before the dialog is looked at.
  locator->SetScript({{nullptr, 1000}});
  Addr addr;
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSelectDeviceDlg")
      .Do([&](qwl::Window& w) {
        auto& dlg = As<CSelectDeviceDlg>(w);
        ASSERT_TRUE(env.clock().WaitForSleepers(1));
        EXPECT_EQ(w.GetWindowText().substr(0, 9), L"Searching");
        env.clock().Advance(1000);
        WaitForEnd(w);
        // The search once more starts from a posted command: the UI loop runs until it waits.
        ASSERT_TRUE(WaitFor([&] { return env.clock().SleeperCount() >= 1; }));
        env.clock().Advance(1000);
        WaitForEnd(w, 2);
        Drain();
        EXPECT_EQ(locator->GetStartCount(), 2u) << "one new search, no more";
        EXPECT_EQ(locator->GetLastOptions(), 0u);
        EXPECT_FALSE(dlg.IsTipShown());
        EXPECT_EQ(dlg.GetEndedSearches(), 2u);
        EXPECT_EQ(w.GetWindowText(), L"Select Bluetooth Device");
      })
      .End(qwl::IDCANCEL);
  run_SelectDeviceDlg(nullptr, locator, addr, false);
}

TEST_F(SelectDeviceTest, ARefreshHandlesEachSearchEndOnce) {
  auto locator = Locator(IPortAddr::Serial);
  locator->SetScript({{Serial(L"/dev/ttyS0")}});
  Addr addr;
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSelectDeviceDlg")
      .Do([&](qwl::Window& w) {
        WaitForEnd(w);
        for (unsigned search = 2; search <= 3; ++search) {
          w.SendMessage(qwl::WM_COMMAND, ID_REFRESH);
          WaitForEnd(w, search);
          Drain();
          EXPECT_EQ(As<CSelectDeviceDlg>(w).GetEndedSearches(), search) << "no notice of an earlier search";
          EXPECT_EQ(ListOf(w).GetItemCount(), 1);
        }
        EXPECT_EQ(locator->GetLastOptions(), 0u);
      })
      .End(qwl::IDCANCEL);
  run_SelectDeviceDlg(nullptr, locator, addr, false);
}

TEST_F(SelectDeviceTest, BothRightModifiersOnHelpShowTheTransportsHelpKey) {
  struct Case {
    int type;
    const wchar_t* key;
  } cases[] = {
      {IPortAddr::Bluetooth, L"class CSelectDeviceDlg.Bluetooth"},
      {IPortAddr::BluetoothSmart, L"class CSelectDeviceDlg.BluetoothSmart"},
      {IPortAddr::USB, L"class CSelectDeviceDlg.USB"},
  };
  env.keys().Press(pellard::VK_RSHIFT);
  env.keys().Press(pellard::VK_RCONTROL);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    env.boxes().Clear();
    Addr addr;
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CSelectDeviceDlg")
        .Do([](qwl::Window& w) { w.SendMessage(qwl::WM_HELP); })
        .End(qwl::IDCANCEL);
    script.OnMessageBox(qwl::IDOK, c.key);
    run_SelectDeviceDlg(nullptr, corvel::test::FakeLocator::Create(c.type), addr, false);
    ASSERT_EQ(env.boxes().Boxes().size(), 1u);
    EXPECT_EQ(env.boxes().Boxes()[0].text, c.key);
  }
  env.keys().ReleaseAll();
}

TEST_F(SelectDeviceTest, AddDeviceIsOfferedOnlyWithASecondBluetoothLeLocatorAndRemoveNever) {
  struct Case {
    int type;
    bool secondAvailable;
    bool add;
  } cases[] = {
      {IPortAddr::Serial, true, false},
      {IPortAddr::BluetoothSmart, false, false},
      {IPortAddr::BluetoothSmart, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " " << c.secondAvailable);
    locators.clear();
    Locator(IPortAddr::BluetoothSmart, 3)->SetAvailable(c.secondAvailable);
    Addr addr;
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CSelectDeviceDlg")
        .Do([&](qwl::Window& w) {
          WaitForEnd(w);
          std::vector<unsigned> expected{ID_SELECT_DEVICE, ID_DEVICE_INFO, ID_REFRESH};
          if (c.add) expected.insert(expected.begin(), ID_ADD);
          EXPECT_EQ(PopupIds(w), expected);
        })
        .End(qwl::IDCANCEL);
    run_SelectDeviceDlg(nullptr, Locator(c.type), addr, false);
  }
}

}  // namespace
}  // namespace corvelui::testing
