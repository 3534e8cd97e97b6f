// Browsing from the connect dialog: each transport opens its own list, a pick becomes the shown
// address, a cancel changes nothing.
#include "connect_rig.h"
#include "corvelui/Launchers.h"
#include "corvelui/SelectDeviceDlg.h"
#include "qwl/caption.h"
#include "qwl/listctrl.h"

namespace corvelui::testing {
namespace {

using corvel::IPortAddr;
using Addr = std::shared_ptr<const IPortAddr>;

// The scoped factory answers locator requests for as long as the test object lives. Its lambda
// looks at found when it is called, so a test can choose the device after the object is built, but
// must do so before the dialog asks for a locator.
class BrowseTest : public ConnectDlgTest {
 protected:
  // Every locator is available and finds `found`; the requests are recorded.
  corvel::test::ScopedLocatorFactory locators{[this](int transport, unsigned driver) -> std::shared_ptr<corvel::IPortLocator> {
    requests.emplace_back(transport, driver);
    auto locator = corvel::test::FakeLocator::Create(transport, true);
    // With found left null the locator gets no script, which is enough for tests that cancel the
    // list.
    if (found) locator->SetScript({{found}});
    return locator;
  }};
  // Transport and driver number of the requests, in call order.
  std::vector<std::pair<int, unsigned>> requests;
  Addr found;

  // Gives the address the Terminal context holds now, or an empty string when it has none. at()
  // creates nothing, so the context must already exist.
  pellard::ustring Cached() {
    Addr cached;
    g_PortRegistries.at(L"Terminal").RegGetPortAddr(cached);
    return cached ? cached->GetPhysicalName() : pellard::ustring();
  }
};

// The checks sit after the Browse click, which returns once the nested list has closed. TCP and
// UDP share one list dialog; Bluetooth Classic and serial have different ones.
TEST_F(BrowseTest, ACancelledListLeavesTheShownAddressAndTheCache) {
  struct Case {
    Addr remembered;
    const char* list;
  } cases[] = {
      {IPortAddr::CreateInstance_TCP(L"10.0.0.5", L"8000", L"Rover"), "CSelectNetworkDeviceDlg"},
      {IPortAddr::CreateInstance_UDP(L"10.0.0.6", L"9000"), "CSelectNetworkDeviceDlg"},
      {IPortAddr::CreateInstance_BluetoothClassic(L"00:11:22:AA:BB:CC", 0x1F00, L"Rover", nullptr, 0, 0),
       "CSelectBluetoothDeviceDlg"},
      {IPortAddr::CreateInstance_Serial(L"/dev/ttyUSB0", L"Cable"), "CSelectDeviceDlg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    // Runs in addition to the SetUp that GoogleTest calls before the body, as TearDown does at the
    // end of the loop. Both must therefore tolerate being repeated within one test.
    SetUp();
    Remember(L"Terminal", c.remembered);
    pellard::ustring label;
    // The expected text comes from the dialog's own formatter, so the test checks which address is
    // shown, not how it is worded.
    const pellard::ustring shown = CConnectDlg::DescribeAddress(*c.remembered, label);
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CConnectDlg")
        .Click(IDC_BROWSE)
        .Do([&](qwl::Window& w) {
          EXPECT_EQ(Text(w, IDC_ADDRESS), shown);
          EXPECT_EQ(Cached(), c.remembered->GetPhysicalName());
        })
        .End(qwl::IDCANCEL);
    script.OnDialog(c.list).Command(qwl::IDCANCEL).EndsByItself();
    run_ConnectDlg(nullptr, info, port);
    // Needed because a Browse that opened nothing would also leave address and cache unchanged; an
    // unused list script would remain here.
    EXPECT_EQ(script.Remaining(), 0u);
    TearDown();
  }
}

// Remembered address and pick share a transport but differ in address, so a Browse that kept the
// old one fails both the text and the cache check.
TEST_F(BrowseTest, SerialAndBluetoothLeBrowseTheirOwnLocatorAndThePickIsShown) {
  struct Case {
    Addr remembered;
    Addr pick;
  } cases[] = {
      {IPortAddr::CreateInstance_Serial(L"/dev/ttyS0"), IPortAddr::CreateInstance_Serial(L"/dev/ttyUSB3", L"GNSS")},
      {IPortAddr::CreateInstance(IPortAddr::BluetoothSmart, L"AA:BB:CC:00:11:22", L"Old tag"),
       IPortAddr::CreateInstance(IPortAddr::BluetoothSmart, L"AA:BB:CC:00:11:33", L"Tag")},
  };
  for (const auto& c : cases) {
    const int transport = c.pick->GetType();
    SCOPED_TRACE(transport);
    SetUp();
    Remember(L"Terminal", c.remembered);
    found = c.pick;
    pellard::ustring label;
    const pellard::ustring expected = CConnectDlg::DescribeAddress(*c.pick, label);
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CConnectDlg")
        .Do([&](qwl::Window&) { requests.clear(); })
        .Click(IDC_BROWSE)
        .Do([&](qwl::Window& w) {
          ASSERT_FALSE(requests.empty());
          EXPECT_EQ(requests.front(), std::make_pair(transport, 1u)) << "the transport's own locator";
          EXPECT_EQ(Text(w, IDC_ADDRESS), expected) << "the pick is shown at once";
          EXPECT_EQ(Cached(), c.pick->GetPhysicalName());
        })
        .End(qwl::IDCANCEL);
    script.OnDialog("CSelectDeviceDlg")
        .Do([](qwl::Window& w) {
          // The scripted device arrives while the dialog runs, so the row can't be selected before
          // the count reaches 1.
          ASSERT_TRUE(qwl::testing::RunUntil([&] { return dynamic_cast<CSelectDeviceDlg&>(w).GetDeviceCount() == 1; }));
          dynamic_cast<qwl::ListCtrl*>(w.GetDlgItem(1004))
              ->SetItemState(0, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED, qwl::LVIS_SELECTED | qwl::LVIS_FOCUSED);
        })
        .CaptionButton(pellard::CCaptionCtrl::kButtonOK)
        .EndsByItself();
    run_ConnectDlg(nullptr, info, port);
    TearDown();
  }
}

}  // namespace
}  // namespace corvelui::testing
