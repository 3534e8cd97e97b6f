// What the connect dialog shows: the remembered device of each transport, the transports a
// handheld without Bluetooth offers, and one cached registry per context.
#include <qwl/combobox.h>

#include <pellard/registry.h>

#include "connect_rig.h"
#include "corvelui/Launchers.h"

namespace corvelui::testing {
namespace {

using corvel::IPortAddr;

TEST_F(ConnectDlgTest, TheRememberedDeviceIsShownAsAPersonKnowsIt) {
  struct Case {
    const char* name;
    std::shared_ptr<const IPortAddr> addr;
    const wchar_t* text;
    const wchar_t* label;
  } cases[] = {
      {"serial with a friendly name", IPortAddr::CreateInstance_Serial(L"COM1:", L"Serial Cable"),
       L"Serial Cable (COM1:)", L"Port Name"},
      {"friendly name naming the COM port", IPortAddr::CreateInstance_Serial(L"/dev/ttyS0", L"Bluetooth COM5"),
       L"Bluetooth COM5", L"Port Name"},
      {"serial without a friendly name", IPortAddr::CreateInstance_Serial(L"/dev/ttyUSB0"), L"/dev/ttyUSB0",
       L"Port Name"},
      {"IPv6", IPortAddr::CreateInstance_TCP(L"fe80::1", L"8000"), L"[fe80::1]:8000", L"Device Name"},
      {"IPv4", IPortAddr::CreateInstance_TCP(L"10.0.0.5", L"8000"), L"10.0.0.5:8000", L"Device Name"},
      {"IPv4 with a friendly name", IPortAddr::CreateInstance_TCP(L"10.0.0.5", L"8000", L"Base"),
       L"Base (10.0.0.5:8000)", L"Device Name"},
      {"UDP host name", IPortAddr::CreateInstance_UDP(L"base.local", L"9000"), L"base.local:9000", L"Device Name"},
      {"nothing remembered", nullptr, L"<None>", L"Port Name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh fixture by hand. The framework also calls SetUp before the body and
    // TearDown after it, so both must stand being run again without their counterpart in between.
    SetUp();
    Remember(L"Terminal", c.addr);
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CConnectDlg")
        .Do([&](qwl::Window& w) {
          EXPECT_EQ(w.GetWindowText(), L"Connection Parameters");
          // The dialog counts itself in this set while it is up; the check after the run expects
          // it to have left again.
          EXPECT_EQ(g_LiveConnectDlgs.Count(), 1u) << "a member while it exists";
          EXPECT_EQ(Text(w, IDC_ADDRESS), c.text);
          EXPECT_EQ(Text(w, IDC_ADDRESS_GROUP), c.label);
          EXPECT_EQ(Enabled(w, IDC_CONNECT), c.addr != nullptr) << "Connect needs a device";
          EXPECT_FALSE(w.GetDlgItem(IDC_SECONDARY_RECEIVER)->IsWindowVisible()) << "pass-through is the step dialogs'";
        })
        .End(qwl::IDCANCEL);
    EXPECT_EQ(run_ConnectDlg(nullptr, info, port), qwl::IDCANCEL);
    // Cancelling must leave the caller's port pointer untouched, even when a remembered device was
    // there to connect to.
    EXPECT_EQ(port, nullptr);
    EXPECT_TRUE(HookCalls::Calls().empty()) << "showing calls no hook";
    EXPECT_EQ(g_LiveConnectDlgs.Count(), 0u);
    TearDown();
  }
}

// A remembered Bluetooth device cannot be used when that transport is not offered. The dialog then
// selects the serial port, and since the remembered address belongs to another transport, the
// address reads "<None>" instead of showing Rover.
TEST_F(ConnectDlgTest, WithoutAnAdapterBluetoothIsNotOfferedAndTheContextFallsBackToSerial) {
  Remember(L"Terminal", IPortAddr::CreateInstance_BluetoothClassic(L"00:11:22:AA:BB:CC", 0, L"Rover", nullptr, 0, 0));
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectDlg")
      .Do([&](qwl::Window& w) {
        auto* transports = static_cast<qwl::ComboBox*>(w.GetDlgItem(IDC_TRANSPORT));
        std::vector<pellard::ustring> offered;
        // The whole list is collected and compared at once, so an extra transport or a different
        // order fails as surely as a missing one.
        for (int i = 0; i < transports->GetCount(); ++i) offered.push_back(transports->GetLBText(i));
        EXPECT_EQ(offered, (std::vector<pellard::ustring>{L"Serial Port", L"Network (TCP)", L"Network (UDP)"}));
        EXPECT_EQ(transports->GetLBText(transports->GetCurSel()), L"Serial Port");
        EXPECT_EQ(Text(w, IDC_ADDRESS), L"<None>");
      })
      .End(qwl::IDCANCEL);
  run_ConnectDlg(nullptr, info, port);
  // The cached registry outlives the dialog, and it too must have moved to serial: the fallback is
  // a change to the context, not just to what the combo box shows.
  EXPECT_EQ(g_PortRegistries.at(L"Terminal").GetTransport(), IPortAddr::Serial);
}

TEST_F(ConnectDlgTest, ABluetoothAdapterAddsBothBluetoothTransportsInOrder) {
  // This factory reports an available locator for whichever transport is asked for, which is what
  // makes the dialog offer Bluetooth. It is a local of the test so that it stays installed until
  // the dialog has closed.
  corvel::test::ScopedLocatorFactory adapter([](int transport, unsigned) -> std::shared_ptr<corvel::IPortLocator> {
    return corvel::test::FakeLocator::Create(transport, true);
  });
  Remember(L"Terminal", IPortAddr::CreateInstance_BluetoothClassic(L"00:11:22:AA:BB:CC", 0, L"Rover", nullptr, 0, 0));
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectDlg")
      .Do([&](qwl::Window& w) {
        auto* transports = static_cast<qwl::ComboBox*>(w.GetDlgItem(IDC_TRANSPORT));
        // Asserted rather than expected, because the lines below read entries by index. The two
        // Bluetooth entries sit straight after serial, so index 1 means Bluetooth here but TCP in
        // the list without an adapter.
        ASSERT_EQ(transports->GetCount(), 5);
        EXPECT_EQ(transports->GetLBText(1), L"Bluetooth");
        EXPECT_EQ(transports->GetLBText(2), L"Bluetooth LE");
        EXPECT_EQ(transports->GetCurSel(), 1);
        EXPECT_EQ(Text(w, IDC_ADDRESS), L"Rover (00:11:22:AA:BB:CC)");
      })
      .End(qwl::IDCANCEL);
  run_ConnectDlg(nullptr, info, port);
}

// The values travel a full circle: written to the key by hand, read by the first dialog, kept in
// the cached registry for the second, written back on release, and read again by a new registry
// object.
TEST_F(ConnectDlgTest, DialogsOfAContextShareItsRegistryAndUnloadingWritesItBack) {
  pellard::ustring key;
  pellard::RegGetDefaultKeyName(nullptr, nullptr, L"Connect\\Terminal", key);
  // Only the TCP address and port are stored, not a transport. That is why the first dialog opens
  // without a device and shows the address once TCP is picked, at index 1.
  pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, L"TCPDevAddress", std::wstring_view(L"10.0.0.5"));
  pellard::RegWriteValue(pellard::HKEY_CURRENT_USER, key, L"TCPDevPort", std::wstring_view(L"8000"));
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CConnectDlg")
      .Do([&](qwl::Window& w) { EXPECT_EQ(Text(w, IDC_ADDRESS), L"<None>"); })
      .PickCombo(IDC_TRANSPORT, 1)
      .Do([&](qwl::Window& w) {
        EXPECT_EQ(Text(w, IDC_ADDRESS), L"10.0.0.5:8000");
        EXPECT_TRUE(Enabled(w, IDC_CONNECT));
      })
      .End(qwl::IDCANCEL);
  // Both dialogs are scripted before either runs; the second run takes this entry. It picks
  // nothing itself, so the TCP selection it sees must come from the shared registry.
  script.OnDialog("CConnectDlg")
      .Do([&](qwl::Window& w) {
        auto* transports = static_cast<qwl::ComboBox*>(w.GetDlgItem(IDC_TRANSPORT));
        EXPECT_EQ(transports->GetLBText(transports->GetCurSel()), L"Network (TCP)") << "the first one's choice";
        EXPECT_EQ(Text(w, IDC_ADDRESS), L"10.0.0.5:8000");
      })
      .End(qwl::IDCANCEL);
  run_ConnectDlg(nullptr, info, port);
  run_ConnectDlg(nullptr, info, port);

  // The key is deleted before the release, so whatever is read from it afterwards was written by
  // ReleasePortRegistries and cannot be left over from the setup above.
  pellard::RegDeleteKeyW(pellard::HKEY_CURRENT_USER, key);
  ReleasePortRegistries();
  // The starting values and the defaults differ from the expected 3, 0 and 100, so a value that
  // was not written back shows up as 99, or as 0 for RPort, instead of passing by chance.
  std::uint32_t transport = 99, ttr = 99, rport = 0;
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, L"Transport", transport, 99);
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, L"TTR", ttr, 99);
  pellard::RegGetValue(pellard::HKEY_CURRENT_USER, key, L"RPort", rport, 0);
  EXPECT_EQ(transport, 3u);
  EXPECT_EQ(ttr, 0u);
  EXPECT_EQ(rport, 100u);
  // A new object, separate from the released cache, has to rebuild the address from the stored key
  // alone. The stored transport 3 comes back as TCP.
  CPortRegistry next(L"Terminal");
  std::shared_ptr<const IPortAddr> addr;
  EXPECT_EQ(next.RegGetPortAddr(addr), IPortAddr::TCP);
  ASSERT_NE(addr, nullptr);
  EXPECT_EQ(addr->GetPhysicalName(), L"10.0.0.5");
  EXPECT_EQ(addr->GetService(), L"8000");
}

TEST_F(ConnectDlgTest, TheWideScreenGetsItsOwnTemplate) {
  // A second environment with a landscape screen is set up on top of the fixture's. The script
  // must use the boxes of this one, not those of env.
  qwl::testing::WindowTestEnv wide(320, 240);
  Remember(L"Terminal", IPortAddr::CreateInstance_TCP(L"10.0.0.5", L"8000", L"Base"));
  qwl::testing::ModalScript script(wide.boxes());
  script.OnDialog("CConnectDlg")
      .Do([&](qwl::Window& w) {
        const qwl::CRect client = [&] {
          qwl::CRect r;
          w.GetClientRect(&r);
          return r;
        }();
        // The shape is what tells the templates apart here: a client area wider than it is high.
        // The address text then shows that the other template is filled in the same way.
        EXPECT_GT(client.Width(), client.Height());
        EXPECT_EQ(Text(w, IDC_ADDRESS), L"Base (10.0.0.5:8000)");
      })
      .End(qwl::IDCANCEL);
  run_ConnectDlg(nullptr, info, port);
}

}  // namespace
}  // namespace corvelui::testing
