// The port registry on the in-memory settings store: what an empty store yields, which transport
// and address reach the store at destruction, the serial device keys, and protected secrets.
#include <gtest/gtest.h>

#include <pellard/registry.h>
#include <pellard/store.h>

#include "corvelport/portpair.h"
#include "corvelui/PortRegistry.h"

namespace {

using corvel::IPortAddr;
using pellard::HKEY_CURRENT_USER;

class PortRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pellard::SetProcessSettingsStore(store);
    pellard::RegGetDefaultKeyName(nullptr, nullptr, L"Connect\\Terminal", key);
  }
  void TearDown() override { pellard::SetProcessSettingsStore(nullptr); }

  std::optional<std::uint32_t> Dword(std::wstring_view name, const pellard::ustring& at = {}) const {
    auto v = store->get(at.empty() ? key : at, name);
    if (!v || v->type != pellard::RegType::Dword) return std::nullopt;
    return v->dword;
  }
  std::optional<pellard::ustring> Text(std::wstring_view name) const {
    auto v = store->get(key, name);
    if (!v || v->type != pellard::RegType::Sz) return std::nullopt;
    return v->text;
  }
  void Put(std::wstring_view name, std::wstring_view text) { pellard::RegWriteValue(HKEY_CURRENT_USER, key, name, text); }
  void Put(std::wstring_view name, std::uint32_t value) { pellard::RegWriteValue(HKEY_CURRENT_USER, key, name, value); }

  std::shared_ptr<pellard::SettingsStore> store = pellard::SettingsStore::InMemory();
  pellard::ustring key;
};

TEST_F(PortRegistryTest, AnEmptyStoreStartsOnSerialWithoutPassThroughOrDevice) {
  {
    CPortRegistry registry(L"Terminal");
    EXPECT_EQ(registry.GetRegistryPath(), key);
    EXPECT_EQ(registry.GetTransport(), IPortAddr::Serial);
    EXPECT_FALSE(registry.IsTTREnabled());
    EXPECT_EQ(registry.GetTTRPort(), corvel::zqv::DEV_SER_A);
    std::shared_ptr<const IPortAddr> addr = IPortAddr::CreateInstance_Serial(L"/dev/ttyS9");
    EXPECT_EQ(registry.RegGetPortAddr(addr), IPortAddr::Serial);
    EXPECT_EQ(addr, nullptr) << "two empty strings make no serial address";
  }
  EXPECT_EQ(Dword(L"TTR"), 0u);
  EXPECT_EQ(Dword(L"RPort"), 100u);
  EXPECT_EQ(Dword(L"Transport"), std::nullopt) << "no address, no transport written";
  pellard::ustring connect;
  pellard::RegGetDefaultKeyName(nullptr, nullptr, L"Connect", connect);
  EXPECT_EQ(CPortRegistry(nullptr).GetRegistryPath(), connect);
}

TEST_F(PortRegistryTest, TransportsThatAreNotReadBackComeBackAsTheSerialDevice) {
  for (const std::uint32_t stored : {2u, 4u}) {
    SCOPED_TRACE(stored);
    Put(L"Transport", stored);
    Put(L"SerDevAddress", L"/dev/ttyUSB0");
    Put(L"SerDevFriendlyName", L"Cable");
    Put(L"USBDevAddress", L"usb-1");
    {
      CPortRegistry registry(L"Terminal");
      std::shared_ptr<const IPortAddr> addr;
      EXPECT_EQ(registry.RegGetPortAddr(addr), static_cast<IPortAddr::EPortType>(stored));
      ASSERT_NE(addr, nullptr);
      EXPECT_EQ(addr->GetType(), IPortAddr::Serial);
      EXPECT_EQ(addr->GetPhysicalName(), L"/dev/ttyUSB0");
      EXPECT_EQ(addr->GetFriendlyName(), L"Cable");
    }
    EXPECT_EQ(Dword(L"Transport"), 0u) << "the next start comes up on Serial";
    EXPECT_EQ(Text(L"SerDevAddress"), L"/dev/ttyUSB0");
  }
}

TEST_F(PortRegistryTest, OnlyTheCurrentTransportsAddressIsWritten) {
  const auto tcp = IPortAddr::CreateInstance_TCP(L"10.0.0.5", L"8000", L"Base", L"", L"eth0");
  const auto serial = IPortAddr::CreateInstance_Serial(L"/dev/ttyS1", L"Cable");
  struct Case {
    const char* name;
    IPortAddr::EPortType current;
    std::optional<std::uint32_t> transport;
    bool tcpWritten, serialWritten;
  } cases[] = {
      {"tcp current", IPortAddr::TCP, 3u, true, false},
      {"serial current", IPortAddr::Serial, 0u, false, true},
      {"nothing cached for udp", IPortAddr::UDP, std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store = pellard::SettingsStore::InMemory();
    pellard::SetProcessSettingsStore(store);
    {
      CPortRegistry registry(L"Terminal");
      registry.RegWritePortAddr(tcp);
      registry.RegWritePortAddr(serial);
      registry.RegWritePortAddr(nullptr);
      registry.SetTransport(c.current);
      registry.EnableTTR(true);
      registry.SetTTRPort(corvel::zqv::DEV_SER_C);
    }
    EXPECT_EQ(Dword(L"Transport"), c.transport);
    EXPECT_EQ(Text(L"TCPDevAddress").has_value(), c.tcpWritten);
    EXPECT_EQ(Text(L"SerDevAddress").has_value(), c.serialWritten);
    EXPECT_EQ(Dword(L"TTR"), 1u);
    EXPECT_EQ(Dword(L"RPort"), 102u);
    if (c.tcpWritten) {
      EXPECT_EQ(Text(L"TCPDevPort"), L"8000");
      EXPECT_EQ(Text(L"TCPDevFriendlyName"), L"Base");
      EXPECT_EQ(Text(L"TCPDevAdapter"), L"eth0");
      CPortRegistry again(L"Terminal");
      std::shared_ptr<const IPortAddr> addr;
      EXPECT_EQ(again.RegGetPortAddr(addr), IPortAddr::TCP);
      ASSERT_NE(addr, nullptr);
      EXPECT_EQ(addr->GetPhysicalName(), L"10.0.0.5");
      EXPECT_EQ(addr->GetAdapter(), L"eth0");
      EXPECT_TRUE(again.IsTTREnabled());
    }
  }
}

TEST_F(PortRegistryTest, SerialSettingsLiveUnderTheDeviceKeyAndSkipWhatTheSetLacks) {
  corvel::test::PortPair pair;
  const auto full = pair.SystemPort()->GetProperties();
  ASSERT_TRUE(full->SetValueById(L"BaudRate", pellard::Variant(std::uint32_t{9600})));
  ASSERT_TRUE(full->SetValueById(L"fOutxCtsFlow", pellard::Variant(true)));
  const auto flowOnly = corvel::IPropertySet::CreateInstance();
  flowOnly->Add(full->GetItemById(L"fOutxCtsFlow")->Clone());
  struct Case {
    std::shared_ptr<const IPortAddr> addr;
    const wchar_t* deviceKey;  // below the context key; empty: the context key itself
    std::shared_ptr<corvel::IPropertySet> settings;
    std::optional<std::uint32_t> byteSize, baud, rtsCts;
  } cases[] = {
      {IPortAddr::CreateInstance_Serial(L"\\\\.\\COM1"), L"\\Serial\\COM1", full, 8u, 9600u, 1u},
      {IPortAddr::CreateInstance_Serial(L"/dev/ttyUSB0"), L"\\Serial\\devttyUSB0", full, 8u, 9600u, 1u},
      {IPortAddr::CreateInstance_Serial(L"/dev/serial/by-id/usb-FTDI_A-1:2"), L"\\Serial\\devserialby-idusb-FTDI_A-1:2",
       full, 8u, 9600u, 1u},
      {IPortAddr::CreateInstance_TCP(L"10.0.0.5", L"8000"), L"", full, 8u, 9600u, 1u},
      {IPortAddr::CreateInstance_Serial(L"/dev/ttyS3"), L"\\Serial\\devttyS3", flowOnly, std::nullopt, std::nullopt, 1u},
  };
  CPortRegistry registry(L"Terminal");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deviceKey);
    ASSERT_NE(c.addr, nullptr);
    registry.RegWriteSerialPortSettings(c.addr, c.settings);
    const pellard::ustring at = key + c.deviceKey;
    EXPECT_EQ(Dword(L"SerByteSize", at), c.byteSize);
    EXPECT_EQ(Dword(L"SerBaudRate", at), c.baud);
    EXPECT_EQ(Dword(L"SerRtsCts", at), c.rtsCts);

    auto read = pair.PeerPort()->GetProperties();
    registry.RegGetSerialPortSettings(c.addr, read);
    pellard::Variant baud;
    ASSERT_TRUE(read->GetValueById(L"BaudRate", &baud));
    EXPECT_EQ(baud.ulVal(), c.baud.value_or(115200)) << "a value not stored reads as its default";
  }
}

TEST_F(PortRegistryTest, SecretsAreStoredProtectedAndPlainOldValuesStillRead) {
  {
    CPortRegistry registry(L"Terminal");
    registry.RegWritePortAddr(IPortAddr::CreateInstance_TCP(L"10.0.0.5", L"8000", L"", L"s3cret-pw"));
    registry.SetTransport(IPortAddr::TCP);
  }
  EXPECT_EQ(Text(L"TCPDevPassword"), std::nullopt) << "never as plain text";
  EXPECT_EQ(store->serialize().find("s3cret-pw"), std::string::npos);
  {
    CPortRegistry registry(L"Terminal");
    std::shared_ptr<const IPortAddr> addr;
    registry.RegGetPortAddr(addr);
    ASSERT_NE(addr, nullptr);
    EXPECT_EQ(addr->GetPassword(), L"s3cret-pw");
  }
  Put(L"Transport", 1u);
  Put(L"BthDevAddress", L"00:11:22:AA:BB:CC");
  Put(L"BthDevPIN", L"1234");  // as an older version left it
  CPortRegistry registry(L"Terminal");
  std::shared_ptr<const IPortAddr> addr;
  EXPECT_EQ(registry.RegGetPortAddr(addr), IPortAddr::Bluetooth);
  ASSERT_NE(addr, nullptr);
  EXPECT_EQ(addr->GetPassword(), L"1234");
  EXPECT_EQ(Text(L"BthDevPIN"), std::nullopt) << "rewritten protected once read";
}

// An address whose properties cannot be read, as a driver's address may fail.
class UnreadableAddress : public IPortAddr {
 public:
  EPortType GetType() const override { return TCP; }
  std::shared_ptr<corvel::IPropertySet> GetSettings() const override { throw std::runtime_error("gone"); }
  pellard::ustring GetName(unsigned) const override { throw std::runtime_error("gone"); }
  pellard::Variant GetProperty(std::wstring_view name) const override {
    if (name == L"PhysicalName") return pellard::Variant(L"10.0.0.9");
    throw std::runtime_error("gone");
  }
};

TEST_F(PortRegistryTest, DestructionWritesWhatItCanAndCopiesWriteToo) {
  {
    CPortRegistry registry(L"Terminal");
    registry.RegWritePortAddr(std::make_shared<UnreadableAddress>());
    registry.SetTransport(IPortAddr::TCP);
    registry.SetTTRPort(corvel::zqv::DEV_SER_B);
  }  // must not throw
  EXPECT_EQ(Dword(L"Transport"), 3u);
  EXPECT_EQ(Text(L"TCPDevAddress"), L"10.0.0.9");
  EXPECT_EQ(Dword(L"RPort"), 101u);

  CPortRegistry original(L"Terminal");
  original.EnableTTR(true);
  Put(L"TTR", 0u);
  { CPortRegistry copy(original); }
  EXPECT_EQ(Dword(L"TTR"), 1u) << "a dropped copy writes what it holds";
}

}  // namespace
