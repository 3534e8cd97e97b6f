// Port addresses, Bluetooth address texts, class-of-device texts, and the rates and transfer times
// that time-outs are computed from.
#include "corvel/IPort.h"
#include "corvel/IPortAddr.h"
#include "corvelport/portpair.h"
#include "port_test_util.h"
#include "rcvlib/props/property.h"
#include "rcvlib/props/propertyset.h"

namespace ferrox::test::ports {
namespace {

using corvel::CBluetoothPortAddr;
using corvel::IPortAddr;
using pellard::Variant;

TEST(PortAddr, FactoriesKeepTheirPropertiesAndGiveNothingForAnEmptyAddress) {
  EXPECT_FALSE(IPortAddr::CreateInstance_Serial(L"", L""));
  EXPECT_FALSE(IPortAddr::CreateInstance_TCP(L"  ", L"80"));
  EXPECT_FALSE(IPortAddr::CreateInstance_BluetoothClassic(L"", 0, L"", nullptr, 0, 0));

  auto serial = IPortAddr::CreateInstance_Serial(L"\\\\.\\COM7", L"Internal GNSS");
  EXPECT_EQ(serial->GetType(), IPortAddr::Serial);
  EXPECT_EQ(serial->GetName(IPortAddr::NAME_DEVICE), L"\\\\.\\COM7");
  EXPECT_EQ(serial->GetName(IPortAddr::NAME_FRIENDLY), L"Internal GNSS");
  EXPECT_TRUE(serial->GetProperty(L"ClassOfDevice").isEmpty());
  EXPECT_EQ(serial->GetClassOfDevice(), 0u);

  auto tcp = IPortAddr::CreateInstance_TCP(L"192.0.2.7", L"8002", L"Base", L"s3cret", L"eth0");
  EXPECT_EQ(tcp->GetType(), IPortAddr::TCP);
  EXPECT_EQ(tcp->GetPhysicalName(), L"192.0.2.7");
  EXPECT_EQ(tcp->GetService(), L"8002");
  EXPECT_EQ(tcp->GetPassword(), L"s3cret");
  EXPECT_EQ(tcp->GetAdapter(), L"eth0");
  auto settings = tcp->GetSettings();
  EXPECT_FALSE(settings->GetItemById(L"Password")) << "a secret stays out of the settings set";
  EXPECT_EQ(settings->ToString().find(L"s3cret"), pellard::ustring::npos);
  EXPECT_TRUE(settings->GetItemById(L"Service"));
  EXPECT_EQ(IPortAddr::CreateInstance_UDP(L"10.0.0.1", L"9000")->GetType(), IPortAddr::UDP);
  EXPECT_EQ(IPortAddr::CreateInstance(IPortAddr::USB, L"/dev/ttyACM0")->GetType(), IPortAddr::USB);
}

TEST(BluetoothAddr, TextAndNumberConvertBothWays) {
  struct Case {
    const wchar_t* text;
    std::uint64_t value;
  };
  const Case cases[] = {{L"00:11:22:33:44:55", 0x001122334455ull},
                        {L"aa:bb:cc:dd:ee:ff", 0xAABBCCDDEEFFull},
                        {L"0A1B2C3D4E5F", 0x0A1B2C3D4E5Full},
                        {L" 00:00:00:00:00:01 ", 1},
                        {L"", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(CBluetoothPortAddr::Str2BluetoothAddr(c.text), c.value) << pellard::ustring(c.text).toUtf8();
  EXPECT_EQ(CBluetoothPortAddr::BluetoothAddr2Str(0xAABBCCDDEEFFull), L"AA:BB:CC:DD:EE:FF");
  EXPECT_EQ(CBluetoothPortAddr::BluetoothAddr2Str(0x0000000000A1ull), L"00:00:00:00:00:A1");
  for (const wchar_t* bad : {L"00:11:22:33:44", L"00-11-22-33-44-55", L"00:11:22:33:44:5G", L"0011223344556",
                             L"00:11:22:33:44:55:66"}) {
    EXPECT_EQ(CodeOf([&] { CBluetoothPortAddr::Str2BluetoothAddr(bad); }), 87u)
        << pellard::ustring(bad).toUtf8();
  }
}

TEST(BluetoothAddr, AnAddressCarriesClassNameSignalAndAnOptionalPin) {
  auto found = CBluetoothPortAddr::CreateInstance(0x001122334455ull, 0x5A020C, L"Rover 7", nullptr, -67, 181);
  EXPECT_EQ(found->GetType(), IPortAddr::Bluetooth);
  EXPECT_EQ(found->GetPhysicalName(), L"00:11:22:33:44:55");
  EXPECT_EQ(found->GetName(IPortAddr::NAME_DEVICE), L"00:11:22:33:44:55");
  EXPECT_EQ(found->GetFriendlyName(), L"Rover 7");
  EXPECT_EQ(found->GetClassOfDevice(), 0x5A020Cu);
  EXPECT_EQ(found->GetRSSI(), -67);
  EXPECT_EQ(found->GetSignalQuality(), 181u);
  EXPECT_TRUE(found->GetProperty(L"Password").isEmpty());

  auto stored =
      IPortAddr::CreateInstance_BluetoothClassic(L"00:11:22:33:44:55", 0x1F00, L"Rover 7", L"1234", 0, 0);
  EXPECT_EQ(stored->GetPassword(), L"1234");
  EXPECT_EQ(stored->GetPhysicalName(), found->GetPhysicalName());
  EXPECT_EQ(
      CodeOf([&] { IPortAddr::CreateInstance_BluetoothClassic(L"not an address", 0, L"", nullptr, 0, 0); }),
      87u);

  const CBluetoothPortAddr copy = *static_cast<const CBluetoothPortAddr*>(found.get());
  EXPECT_EQ(copy.GetAddress(), 0x001122334455ull);
}

TEST(BluetoothAddr, ClassOfDeviceTexts) {
  struct Case {
    std::uint32_t cod;
    const wchar_t* major;
    const wchar_t* minor;
    const wchar_t* services;
  };
  const Case cases[] = {
      {0x000110, L"Computer", L"Handheld PC/PDA", L""},
      {0x5A020C, L"Phone", L"Smartphone", L"Networking;Capturing;Object Transfer;Telephony"},
      {0x000680, L"Imaging", L"Printer", L""},
      {0x0006A0, L"Imaging", L"Camera, Printer", L""},
      {0x200404, L"Audio/Video", L"Wearable Headset", L"Audio"},
      {0x0005C0, L"Peripheral", L"Combo Keyboard/Pointing Device, Uncategorized", L""},
      {0x001F00, L"Uncategorized", L"Uncategorized", L""},
      {0x010300, L"LAN/Network Access Point", L"Fully Available", L"Positioning"},
      {0xFFFFFFFF, L"Uncategorized", L"Unknown (63)",
       L"Limited Discoverable Mode;Positioning;Networking;Rendering;Capturing;Object "
       L"Transfer;Audio;Telephony;Information"},
  };
  for (const Case& c : cases) {
    pellard::ustring major, minor, services;
    IPortAddr::TranslateCOD(c.cod, major, minor, services);
    EXPECT_EQ(major, c.major) << std::hex << c.cod;
    EXPECT_EQ(minor, c.minor) << std::hex << c.cod;
    EXPECT_EQ(services, c.services) << std::hex << c.cod;
  }
}

TEST(PortInfo, TransferTimesRoundUpAndAddTheLinkLatency) {
  struct Case {
    unsigned baud, bytes;
    int kind;
    unsigned ms;
  };
  const Case cases[] = {{115200, 255, 0, 36},   {9600, 255, 0, 425},    {0, 255, 0, 0},
                        {115200, 255, 3, 1036}, {115200, 255, 5, 1036}, {115200, 255, 4, 536},
                        {115200, 255, 1, 36},   {16000, 3, 0, 3},       {921600, 1, 0, 1},
                        {4800, 0, 3, 1000}};
  for (const Case& c : cases) {
    EXPECT_EQ(corvel::GetTransferTime(c.baud, c.bytes, c.kind), c.ms)
        << c.baud << " " << c.bytes << " " << c.kind;
  }
}

// A port whose address and settings the test chooses.
class StubPort final : public corvel::IPort {
 public:
  StubPort(std::shared_ptr<const IPortAddr> address, std::shared_ptr<corvel::IPropertySet> settings)
      : m_address(std::move(address)), m_settings(std::move(settings)) {}
  bool Subscribe(const corvel::INoticePtr&, unsigned) override { return false; }
  bool Unsubscribe(const corvel::INoticePtr&, unsigned) override { return false; }
  bool IsOpen() const override { return true; }
  void Close() override {}
  bool SetOption(unsigned, std::uint32_t) override { return false; }
  void Purge(std::uint32_t) override {}
  unsigned Write(const void*, unsigned) override { return 0; }
  unsigned Read(void*, unsigned) override { return 0; }
  bool Drain(std::uint32_t) override { return true; }
  void CallFunction(std::shared_ptr<corvel::IPropertySet>& result, const wchar_t*,
                    const std::shared_ptr<corvel::IPropertySet>&) override {
    result.reset();
  }
  std::shared_ptr<const IPortAddr> GetAddress() const override { return m_address; }
  void Open() override {}
  std::shared_ptr<corvel::IPropertySet> GetSettings() const override { return m_settings; }
  void SetSettings(const std::shared_ptr<corvel::IPropertySet>&) override {}
  std::shared_ptr<corvel::IPropertySet> GetLineStatus() const override { return {}; }

 private:
  std::shared_ptr<const IPortAddr> m_address;
  std::shared_ptr<corvel::IPropertySet> m_settings;
};

TEST(PortInfo, TheRateOfAPortComesFromItsSettingsOrItsType) {
  auto rate = std::make_shared<corvel::CPropertySet>();
  rate->Add(std::make_shared<corvel::CProperty>(L"BaudRate", 0, pellard::VT_UI4, 0, 0, Variant(57600u)));
  auto noRate = std::make_shared<corvel::CPropertySet>();
  auto serial = IPortAddr::CreateInstance_Serial(L"/dev/ttyS0");
  struct Case {
    std::shared_ptr<const IPortAddr> address;
    std::shared_ptr<corvel::IPropertySet> settings;
    unsigned rate;
    std::uint32_t code;
  };
  const Case cases[] = {
      {serial, rate, 57600, 0},
      {serial, noRate, 0, 57},
      {serial, nullptr, 0, 57},
      {nullptr, rate, 0, 49},
      {IPortAddr::CreateInstance(IPortAddr::USB, L"/dev/ttyACM0"), nullptr, 256000, 0},
      {IPortAddr::CreateInstance_TCP(L"h", L"1"), nullptr, 115200, 0},
      {IPortAddr::CreateInstance_UDP(L"h", L"1"), nullptr, 115200, 0},
      {IPortAddr::CreateInstance_BluetoothClassic(L"00:00:00:00:00:01", 0, L"", nullptr, 0, 0), nullptr, 9600,
       0},
      {IPortAddr::CreateInstance(IPortAddr::BluetoothSmart, L"ble"), nullptr, 9600, 0},
  };
  for (const Case& c : cases) {
    auto port = std::make_shared<StubPort>(c.address, c.settings);
    unsigned got = 0;
    EXPECT_EQ(CodeOf([&] { got = corvel::GetPortBaudRate(port); }), c.code);
    EXPECT_EQ(got, c.rate);
    if (c.address) {
      EXPECT_EQ(corvel::GetPortType(*c.address), c.address->GetType());
    }
  }
  EXPECT_EQ(CodeOf([&] { corvel::GetPortBaudRate(corvel::IPortPtr()); }), 87u);

  corvel::test::PortPair pair;
  EXPECT_EQ(corvel::GetPortBaudRate(pair.SystemPort()), 9600u);
}

TEST(PortFactory, EachTransportHasItsDriverAndOnlyDriver1Exists) {
  using corvel::IPort;
  EXPECT_FALSE(IPort::CreateInstance(nullptr));
  EXPECT_FALSE(IPort::CreateInstance(IPortAddr::CreateInstance_Serial(L"/dev/ttyS0"), 2));
  for (auto address :
       {IPortAddr::CreateInstance_Serial(L"/dev/ttyS0"),
        IPortAddr::CreateInstance(IPortAddr::USB, L"/dev/ttyACM0"), IPortAddr::CreateInstance_TCP(L"h", L"1"),
        IPortAddr::CreateInstance_UDP(L"h", L"1"),
        IPortAddr::CreateInstance_BluetoothClassic(L"00:00:00:00:00:01", 0, L"", nullptr, 0, 0),
        IPortAddr::CreateInstance(IPortAddr::BluetoothSmart, L"ble")}) {
    auto port = IPort::CreateInstance(address);
    ASSERT_TRUE(port) << address->GetType();
    EXPECT_FALSE(port->IsOpen()) << "a new port is closed";
    EXPECT_EQ(port->GetAddress(), address);
    EXPECT_FALSE(port->SetOption(1, 1)) << "unknown options are accepted and ignored";
  }
  auto ble = IPort::CreateInstance(IPortAddr::CreateInstance(IPortAddr::BluetoothSmart, L"ble"));
  EXPECT_EQ(CodeOf([&] { ble->Open(); }), 50u);
  auto tcp = IPort::CreateInstance(IPortAddr::CreateInstance_TCP(L"h", L"1"));
  EXPECT_FALSE(tcp->GetSettings()) << "a network link has no settings";
  EXPECT_EQ(CodeOf([&] { tcp->Read(nullptr, 0); }), 21u);
}

}  // namespace
}  // namespace ferrox::test::ports
