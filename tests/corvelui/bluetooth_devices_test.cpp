// My Bluetooth Devices and its editor: devices found by a discovery through a scripted Bluetooth
// locator, stored under their address with a protected PIN, moved when edited, sorted by value.
#include "corvelui/BluetoothDevices.h"
#include "corvelui/Launchers.h"
#include "corvelui/SelectDeviceDlg.h"
#include "device_rig.h"

namespace corvelui::testing {
namespace {

using corvel::IPortAddr;
using pellard::HKEY_CURRENT_USER;

// The helpers work on the registry directly, without the dialogs. Tests can therefore seed entries
// before a dialog opens and check afterwards what it wrote, under the same key path the dialog
// uses.
class BluetoothDevicesTest : public DeviceDlgTest {
 protected:
  // The address becomes the subkey name exactly as typed, so L"0000000000FF" and a form with
  // colons name different keys.
  static pellard::ustring Device(const wchar_t* address) {
    return pellard::ustring::format(L"%ls\\%ls", ProgramKey(L"Connect\\BtRegistry").c_str(), address);
  }
  // A null pin writes no PIN value at all, while L"" writes a protected empty string; std::nullopt
  // likewise leaves COD out. ThePinIsMasked... depends on these differences.
  static void Store(const wchar_t* address, const wchar_t* name, const wchar_t* pin, std::optional<std::uint32_t> cod) {
    pellard::RegWriteValue(HKEY_CURRENT_USER, Device(address), L"FriendlyName", name);
    if (pin) pellard::RegWriteProtectedValue(HKEY_CURRENT_USER, Device(address), L"PIN", pin);
    if (cod) pellard::RegWriteValue(HKEY_CURRENT_USER, Device(address), L"COD", *cod);
  }
  // Returns key names without their values, so a moved entry shows up as one name replaced by
  // another.
  static std::vector<pellard::ustring> StoredKeys() {
    std::vector<pellard::ustring> keys;
    pellard::RegEnumSubKeys(HKEY_CURRENT_USER, ProgramKey(L"Connect\\BtRegistry"), keys);
    return keys;
  }
  // Reads through the protected getter, the counterpart of the protected write in Store. A plain
  // RegGetValue on the same value is expected to fail.
  static pellard::ustring StoredPin(const wchar_t* address) {
    pellard::ustring pin;
    pellard::RegGetProtectedValue(HKEY_CURRENT_USER, Device(address), L"PIN", pin);
    return pellard::ustring(pin);
  }
  // The discovery finds these devices.
  void Discovers(std::vector<Addr> devices) {
    // Wraps each device in a Result of its own, so two devices make two script entries. Call it
    // before the dialog opens its discovery.
    std::vector<Result> script;
    for (auto& d : devices) script.push_back({d});
    Locator(IPortAddr::Bluetooth)->SetScript(script);
  }
  // The discovery step: pick the first device found.
  static void PickFirst(qwl::testing::ModalScript& script) {
    // Dialog scripts registered under the same name are used in order, so a test that wants an
    // earlier discovery to be cancelled registers that one before calling PickFirst.
    script.OnDialog("CSelectDeviceDlg")
        .Do([](qwl::Window& w) {
          // Devices arrive after the dialog is open, and until then there is no row 0 to select.
          // The ASSERT leaves just this lambda when the wait runs out.
          ASSERT_TRUE(WaitFor([&] { return As<CSelectDeviceDlg>(w).GetDeviceCount() > 0; }));
          SelectRow(w, 0);
        })
        .CaptionButton(pellard::CCaptionCtrl::kButtonOK)
        .EndsByItself();
  }
};

// Takes the name before the class, the reverse of the factory's order. Tests that don't look at
// the class use the default.
Addr BluetoothDevicesBt(const wchar_t* address, const wchar_t* name, std::uint32_t cod = 0x1F00) {
  return IPortAddr::CreateInstance_BluetoothClassic(address, cod, name, nullptr, 0, 0);
}

// With nothing stored, the list opens the editor without a command from the script. The editor's
// Browse is clicked twice: the first discovery is cancelled and must leave OK disabled, the second
// picks the device and fills name and address. The PIN is typed by hand, then checked in the
// returned address and in the registry.
TEST_F(BluetoothDevicesTest, TheEditorsOkWaitsForADeviceAndTheAddedDeviceIsStoredWithItsPinProtected) {
  Discovers({BluetoothDevicesBt(L"00:11:22:AA:BB:CC", L"Rover", 0x5A020C)});
  Addr addr;
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSelectBluetoothDeviceDlg")
      .Do([&](qwl::Window& w) {
        // The editor runs on top of the list, so the row doesn't exist yet at this step. When
        // holds the checks and the OK click back until the editor has added its one row.
        When(
            w, [&] { return ListOf(w).GetItemCount() == 1; },
            [](qwl::Window& list) {
              EXPECT_EQ(Rows(ListOf(list)),
                        (std::vector<std::vector<pellard::ustring>>{{L"Rover", L"00:11:22:AA:BB:CC", L"****"}}));
              EXPECT_EQ(Selected(list), 0);
              As<CSelectBluetoothDeviceDlg>(list).GetCaptionCtrl().Click(pellard::CCaptionCtrl::kButtonOK);
            });
      })
      .EndsByItself();
  script.OnDialog("CBluetoothConnectionDlg")
      .Do([](qwl::Window& w) { EXPECT_FALSE(OkEnabled(w)) << "no device yet"; })
      .Click(IDC_BT_BROWSE)
      .Do([](qwl::Window& w) { EXPECT_FALSE(OkEnabled(w)) << "a cancelled discovery keeps no device"; })
      .Click(IDC_BT_BROWSE)
      .Do([](qwl::Window& w) {
        EXPECT_TRUE(OkEnabled(w));
        EXPECT_EQ(w.GetDlgItemText(IDC_FRIENDLY_NAME), L"Rover");
        EXPECT_EQ(w.GetDlgItemText(IDC_BT_ADDRESS), L"00:11:22:AA:BB:CC");
      })
      .SetText(IDC_BT_PIN, L"4711")
      .CaptionButton(pellard::CCaptionCtrl::kButtonOK)
      .EndsByItself();
  // Registered ahead of PickFirst so that the first Browse is the cancelled one; swapped, OK would
  // already be enabled at the second check.
  script.OnDialog("CSelectDeviceDlg").End(qwl::IDCANCEL);
  PickFirst(script);
  EXPECT_EQ(run_SelectBluetoothDeviceDlg(nullptr, addr), qwl::IDOK);
  ASSERT_NE(addr, nullptr);
  EXPECT_EQ(addr->GetPassword(), L"4711");
  EXPECT_EQ(addr->GetClassOfDevice(), 0x5A020Cu);
  EXPECT_EQ(StoredPin(L"00:11:22:AA:BB:CC"), L"4711");
  // The protected read above succeeds on this value, so a failing plain read shows that the stored
  // form differs from a text value.
  pellard::ustring plain;
  EXPECT_FALSE(pellard::RegGetValue(HKEY_CURRENT_USER, Device(L"00:11:22:AA:BB:CC"), L"PIN", plain))
      << "the PIN is not kept as text";
}

// The editor's OK writes the move at once: the list is cancelled afterwards, yet the new key stays
// and the old one is gone. The caller still gets no address, because that depends on how the list
// ends.
TEST_F(BluetoothDevicesTest, EditingToAnotherDiscoveredDeviceMovesTheEntry) {
  Store(L"00:11:22:33:44:55", L"Old", L"1234", 0x1F00);
  // This device is made without a PIN, so the 1234 found under the new key can come only from the
  // editor's field.
  Discovers({BluetoothDevicesBt(L"AA:BB:CC:DD:EE:FF", L"New")});
  Addr addr;
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSelectBluetoothDeviceDlg")
      .Do([](qwl::Window& w) { SelectRow(w, 0); })
      .Command(ID_EDIT)
      .Do([](qwl::Window& w) {
        EXPECT_EQ(Column(w, 1), std::vector<pellard::ustring>{L"AA:BB:CC:DD:EE:FF"});
        EXPECT_EQ(Selected(w), 0);
      })
      .End(qwl::IDCANCEL);
  script.OnDialog("CBluetoothConnectionDlg")
      .Do([](qwl::Window& w) {
        EXPECT_TRUE(OkEnabled(w)) << "the device passed in is known";
        EXPECT_EQ(w.GetDlgItemText(IDC_BT_PIN), L"1234");
      })
      .Click(IDC_BT_BROWSE)
      .Do([](qwl::Window& w) { EXPECT_EQ(w.GetDlgItemText(IDC_BT_PIN), L"1234") << "the PIN field keeps its text"; })
      .CaptionButton(pellard::CCaptionCtrl::kButtonOK)
      .EndsByItself();
  PickFirst(script);
  EXPECT_EQ(run_SelectBluetoothDeviceDlg(nullptr, addr), qwl::IDCANCEL);
  EXPECT_EQ(addr, nullptr);
  EXPECT_EQ(StoredKeys(), std::vector<pellard::ustring>{L"AA:BB:CC:DD:EE:FF"}) << "new key written, old key gone";
  EXPECT_EQ(StoredPin(L"AA:BB:CC:DD:EE:FF"), L"1234");
}

// By value the last bytes are 0x0A = 10, 0x10 = 16 and 0xFF = 255, giving a, b, c. A plain text
// comparison would put c first, since its third character '0' sorts before ':'. The rows also mix
// lower and upper case digits and leave the colons out once. A second click on the column reverses
// the order.
TEST_F(BluetoothDevicesTest, AddressesSortByTheirValueNotTheirText) {
  Store(L"00:00:00:00:00:10", L"b", nullptr, 0);
  Store(L"0000000000FF", L"c", nullptr, 0);
  Store(L"00:00:00:00:00:0a", L"a", nullptr, 0);
  Addr addr;
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSelectBluetoothDeviceDlg")
      .Do([](qwl::Window& w) {
        ClickColumn(w, 1);
        EXPECT_EQ(Column(w, 0), (std::vector<pellard::ustring>{L"a", L"b", L"c"}));
        ClickColumn(w, 1);
        EXPECT_EQ(Column(w, 0), (std::vector<pellard::ustring>{L"c", L"b", L"a"}));
      })
      .End(qwl::IDCANCEL);
  run_SelectBluetoothDeviceDlg(nullptr, addr);
}

// An empty stored PIN must look and act like none: its cell is blank instead of masked, and the
// returned address has a VT_EMPTY password, not an empty string. The second row is the one picked,
// as it lacks both PIN and class.
TEST_F(BluetoothDevicesTest, ThePinIsMaskedAndAnEmptyPinOrAMissingClassGivesNone) {
  Store(L"00:00:00:00:00:01", L"With PIN", L"9999", 0x1F00);
  Store(L"00:00:00:00:00:02", L"Without", L"", std::nullopt);
  Addr addr;
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSelectBluetoothDeviceDlg")
      .Do([](qwl::Window& w) {
        EXPECT_EQ(Column(w, 2), (std::vector<pellard::ustring>{L"****", L""}));
        // Searches all cells, not just the PIN column, so a PIN leaking into the name or address
        // would fail too.
        for (const auto& row : Rows(ListOf(w))) {
          for (const auto& cell : row) EXPECT_EQ(cell.find(L"9999"), pellard::ustring::npos);
        }
        SelectRow(w, 1);
      })
      .CaptionButton(pellard::CCaptionCtrl::kButtonOK)
      .EndsByItself();
  EXPECT_EQ(run_SelectBluetoothDeviceDlg(nullptr, addr), qwl::IDOK);
  ASSERT_NE(addr, nullptr);
  EXPECT_EQ(addr->GetProperty(L"Password").vt(), pellard::VT_EMPTY) << "no PIN at all";
  EXPECT_EQ(addr->GetClassOfDevice(), 0xFFFFFFFFu) << "a missing COD reads as -1";
}

// The registry starts without devices, so the one key found at the end was written for the address
// passed in. Cancel clears the caller's address but doesn't take that entry back.
TEST_F(BluetoothDevicesTest, AnAddressPassedInIsStoredUnderItsAddressAndShownSelected) {
  Addr addr = BluetoothDevicesBt(L"00:11:22:AA:BB:CC", L"Base");
  qwl::testing::ModalScript script(env.boxes());
  script.OnDialog("CSelectBluetoothDeviceDlg")
      .Do([](qwl::Window& w) { EXPECT_EQ(Selected(w), 0); })
      .Command(qwl::IDCANCEL)
      .EndsByItself();
  EXPECT_EQ(run_SelectBluetoothDeviceDlg(nullptr, addr), qwl::IDCANCEL);
  EXPECT_EQ(addr, nullptr) << "Cancel empties the address";
  EXPECT_EQ(StoredKeys(), std::vector<pellard::ustring>{L"00:11:22:AA:BB:CC"});
}

}  // namespace
}  // namespace corvelui::testing
