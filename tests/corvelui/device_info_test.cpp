// Device pictures and the device information dialog: which picture a class and transport give,
// the large picture fitting its control, and what the dialog shows for each kind of address.
#include <QWidget>
#include <algorithm>

#include "corvelui/DeviceInfoDlg.h"
#include "corvelui/ImageLib.h"
#include "corvelui/Launchers.h"
#include "device_rig.h"

namespace corvelui::testing {
namespace {

using corvel::IPortAddr;

// Builds a class-of-device value from its two fields: the major class starts at bit 8 and the
// minor class at bit 2, so Cod(1, 4) is 0x100 | 0x10 = 0x110. A minor above 63 would spill into
// the major field, since 64 << 2 is already 0x100. No service bits are set here; a test that needs
// them ORs them in.
constexpr std::uint32_t Cod(unsigned major, unsigned minor) { return (major << 8) | (minor << 2); }

// Only the Bluetooth rows vary with the class of device. TCP gives 7 both for a real class and for
// all bits set, and the other transports have one picture each. Within Bluetooth, majors 4 and 5
// and the all-ones value share picture 1, while major 6 is told apart by its minor: 4, 8, 16 and
// 32 give 6, 8, 11 and 10.
TEST_F(DeviceDlgTest, ThePictureFollowsTheTransportAndTheClassOfDevice) {
  struct Case {
    std::uint32_t cod;
    int transport;
    int key;
  } cases[] = {
      {Cod(1, 4), IPortAddr::Bluetooth, 9},     {Cod(1, 5), IPortAddr::Bluetooth, 9},
      {Cod(1, 3), IPortAddr::Bluetooth, 5},     {Cod(2, 1), IPortAddr::Bluetooth, 4},
      {Cod(3, 0), IPortAddr::Bluetooth, 7},     {Cod(6, 8), IPortAddr::Bluetooth, 8},
      {Cod(6, 16), IPortAddr::Bluetooth, 11},   {Cod(6, 32), IPortAddr::Bluetooth, 10},
      {Cod(6, 4), IPortAddr::Bluetooth, 6},     {Cod(4, 1), IPortAddr::Bluetooth, 1},
      {Cod(5, 0), IPortAddr::Bluetooth, 1},     {0xFFFFFFFFu, IPortAddr::Bluetooth, 1},
      {Cod(1, 4), IPortAddr::UDP, 0},           {Cod(1, 4), IPortAddr::TCP, 7},
      {0xFFFFFFFFu, IPortAddr::TCP, 7},         {0, IPortAddr::Serial, 0},
      {0, IPortAddr::USB, 3},                   {0, IPortAddr::BluetoothSmart, 2},
  };
  CImageLib icons(16, 16, qwl::GetSysColor(qwl::COLOR_WINDOW));
  // The list holds more pictures than the table reaches: its highest key is 11, so this count has
  // to be kept in step with the library by hand.
  EXPECT_EQ(icons.GetImageList().GetImageCount(), 13);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.cod << " " << c.transport);
    // The key comes from a free function and the index from the loaded list. They agree as long as
    // the pictures are loaded in key order; a picture inserted in the middle would shift each
    // later index while the keys stayed put.
    EXPECT_EQ(DeviceImageKey(c.cod, c.transport), c.key);
    EXPECT_EQ(icons.GetImageIndex(c.cod, c.transport), c.key) << "keys are loaded in order";
  }
}

// An address whose physical name cannot be read.
class UnreadableAddr final : public IPortAddr {
 public:
  EPortType GetType() const override { return Serial; }
  std::shared_ptr<corvel::IPropertySet> GetSettings() const override { return {}; }
  pellard::ustring GetName(unsigned) const override { return {}; }
  // The physical name fails by exception while the friendly name still reads, so one address
  // exercises both paths of the dialog. Any other property comes back as an empty Variant, not as
  // an error.
  pellard::Variant GetProperty(std::wstring_view name) const override {
    if (name == L"PhysicalName") THROW_WIN(L"Test", 87);
    if (name == L"FriendlyName") return pellard::Variant(L"Readable");
    return {};
  }
};

class DeviceInfoTest : public DeviceDlgTest {
 protected:
  // A copy of what the dialog showed, taken while it was up, so that a test can check it after the
  // modal call has returned. The transport starts at -1, which none of the expected transports
  // match if the scripted step does not run.
  struct Shown {
    pellard::ustring label, friendly, physical, major, minor;
    bool classGroup = false;
    std::vector<pellard::ustring> services;
    int transport = -1;
    qwl::SIZE iconBefore{};
    qwl::SIZE iconClient{};
  };
  // The script has to be complete before run_DeviceInfoDlg, because that call blocks until the
  // dialog ends. The step fills the local result by reference from inside the modal loop, and
  // Cancel then closes the dialog.
  Shown Show(Addr addr) {
    Shown shown;
    qwl::testing::ModalScript script(env.boxes());
    script.OnDialog("CDeviceInfoDlg")
        .Do([&](qwl::Window& w) {
          qwl::Window* icon = w.GetDlgItem(IDC_DEVICE_ICON);
          qwl::CRect before;
          // The size is read on both sides of the grab: the control is fitted to its picture when
          // it first paints, so reading it once would miss either the template's size or the
          // fitted one.
          icon->GetClientRect(&before);
          shown.iconBefore = {before.Width(), before.Height()};
          icon->GetWidget()->grab();  // the first paint
          qwl::CRect client;
          icon->GetClientRect(&client);
          shown.iconClient = {client.Width(), client.Height()};
          shown.label = w.GetDlgItemText(IDC_PHYSICAL_LABEL);
          shown.friendly = w.GetDlgItemText(IDC_FRIENDLY_NAME);
          shown.physical = w.GetDlgItemText(IDC_PHYSICAL_NAME);
          shown.major = w.GetDlgItemText(IDC_MAJOR);
          shown.minor = w.GetDlgItemText(IDC_MINOR);
          shown.classGroup = w.GetDlgItem(IDC_CLASS_GROUP)->IsWindowVisible();
          auto* list = dynamic_cast<qwl::ListBox*>(w.GetDlgItem(IDC_SERVICES));
          // If the control is not a list box the cast gives null and the loop is skipped, which
          // leaves the services empty.
          for (int i = 0; list && i < list->GetCount(); ++i) {
            pellard::ustring text;
            list->GetText(i, text);
            shown.services.push_back(text);
          }
          shown.transport = As<CDeviceInfoDlg>(w).GetIcon().GetTransport();
        })
        .End(qwl::IDCANCEL);
    run_DeviceInfoDlg(nullptr, addr);
    return shown;
  }
};

TEST_F(DeviceInfoTest, ASerialOrBluetoothLeAddressShowsItsNamesWithoutTheClassGroup) {
  struct Case {
    Addr addr;
    int transport;
  } cases[] = {
      {IPortAddr::CreateInstance_Serial(L"/dev/ttyUSB0", L"Cable"), IPortAddr::Serial},
      {IPortAddr::CreateInstance(IPortAddr::BluetoothSmart, L"/dev/ttyUSB0", L"Cable"), IPortAddr::BluetoothSmart},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transport);
    const Shown shown = Show(c.addr);
    EXPECT_EQ(shown.label, L"Physical:");
    EXPECT_EQ(shown.friendly, L"Cable");
    EXPECT_EQ(shown.physical, L"/dev/ttyUSB0");
    EXPECT_FALSE(shown.classGroup);
    EXPECT_EQ(shown.transport, c.transport) << "the kind's own picture";
    const int icon = pellard::GetSystemMetrics(qwl::SM_CXICON);
    // This keeps the next two checks meaningful: if the template already had the icon's width,
    // they would pass without any fitting.
    EXPECT_NE(shown.iconBefore.cx, icon) << "the template's control is not of the picture's size";
    EXPECT_EQ(shown.iconClient.cx, icon) << "the control fits the picture at its first paint";
    EXPECT_EQ(shown.iconClient.cy, pellard::GetSystemMetrics(qwl::SM_CYICON));
  }
}

TEST_F(DeviceInfoTest, ABluetoothAddressShowsItsClassAndSortedServices) {
  // Two service bits on top of the class: 0x400000 | 0x20000 | 0x110 = 0x420110. The two bits are
  // why exactly two service names are expected below.
  const std::uint32_t cod = (1u << 22) | (1u << 17) | Cod(1, 4);
  pellard::ustring major, minor, services;
  // The expected texts come from the translator itself, so this test checks that the dialog passes
  // them on, not how they are worded.
  IPortAddr::TranslateCOD(cod, major, minor, services);
  std::vector<pellard::ustring> parts;
  services.split(L';', parts, false);
  ASSERT_EQ(parts.size(), 2u);
  // The vectors are compared element by element, so the expected names must be put in the sorted
  // order the dialog lists them in.
  std::sort(parts.begin(), parts.end());
  const Shown shown = Show(IPortAddr::CreateInstance_BluetoothClassic(L"00:11:22:AA:BB:CC", cod, L"Rover", nullptr, 0, 0));
  EXPECT_EQ(shown.label, L"Address:");
  EXPECT_EQ(shown.physical, L"00:11:22:AA:BB:CC");
  EXPECT_TRUE(shown.classGroup);
  EXPECT_EQ(shown.major, major);
  EXPECT_EQ(shown.minor, minor);
  EXPECT_EQ(shown.services, parts);
}

TEST_F(DeviceInfoTest, AnAddressThatCannotBeReadIsReportedAndTheDialogOpensWithTheRest) {
  qwl::testing::ModalScript script(env.boxes());
  script.OnMessageBox(qwl::IDOK);
  // One script answers both the error box and the dialog here; Show would bring a script of its
  // own that has no answer for a box.
  const auto shown = [&] {
    Shown s;
    script.OnDialog("CDeviceInfoDlg")
        .Do([&](qwl::Window& w) { s.friendly = w.GetDlgItemText(IDC_FRIENDLY_NAME); })
        .End(qwl::IDCANCEL);
    run_DeviceInfoDlg(nullptr, std::make_shared<UnreadableAddr>());
    return s;
  }();
  EXPECT_EQ(shown.friendly, L"Readable");
  // Exactly one box means that the unreadable name is reported once, even though the dialog goes
  // on to open and fill its other fields.
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_NE(env.boxes().Boxes()[0].text.find(L"DeviceInfoDlg"), pellard::ustring::npos);
}

}  // namespace
}  // namespace corvelui::testing
