// The Bluetooth Smart models: their identification, and the module found on a handheld pty by the
// detector, then opened, read and written through the simulated module's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvel/IModemDetector.h"
#include "support_sim/modem_rig.h"
#include "pellard/exception.h"
#include "sendrel/bluetooth/bluetoothsmartmodem.h"
#include "sendrel/bluetooth/checkreply.h"
#include "sendrel/bluetooth/silentbluetoothsmartmodem.h"
#include "sendrel/detector/modemdetector.h"
#include "simulator/lib/modems/blemodule.h"

namespace {

using ferrox::sim::CSimBleModule;

TEST(BleIdentification, JudgesTheAnswer) {
  const corvel::CC2541::CBluetoothSmartModem ble;
  const corvel::CC2541_Silent::CBluetoothSmartModem silent;
  const std::string handshake(silent.kHandshakeAnswer, sizeof(silent.kHandshakeAnswer));
  struct Case {
    const corvel::CModem& model;
    std::string answer;
    int expected;
  };
  const Case cases[] = {
      {ble, "VID = Orvanta\r\nPID = \"BLE\"\r\nOK\r\n", 0},
      {ble, "VID = Orvanta\r\nPID = \"BLE\"\r\nSN=1\r\nOK\r\n", 0},
      {ble, "VID=Orvanta\r\nPID=\"BLE\"\r\nSW=2", 2},
      {ble, "VID=Other\r\nPID=\"BLX\"\r\nOK\r\n", 1},
      {ble, "PID=\"BLE\"\r\nPID=\"BLX\"\r\nOK\r\n", 1},
      {ble, "OK\r\n", 1},
      {silent, "junk" + handshake + "more", 0},
      {silent, handshake.substr(0, 5), 1},
      {silent, "", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.model.CheckIdentification(c.answer), c.expected) << c.answer;

  const auto set = ble.CreateIdentityProperties("VID = Orvanta\r\nPID = \"BLE\"\r\nSN=7\r\nHW=1\r\nSW=2\r\nOK\r\n");
  ASSERT_TRUE(set);
  struct Item {
    const wchar_t* id;
    const wchar_t* value;
  };
  for (const Item& i : {Item{L"UID", L"Orvanta|CC2541_BLE"}, Item{L"Manufacturer", L"Orvanta"},
                        Item{L"Model", L"\"BLE\""}, Item{L"Serial Number", L"7"},
                        Item{L"Identification", L"VID = Orvanta\r\nPID = \"BLE\"\r\nSN=7\r\nHW=1\r\nSW=2"}}) {
    pellard::Variant v;
    ASSERT_TRUE(set->GetValueById(i.id, &v)) << i.id;
    EXPECT_EQ(std::wstring(v.bstrVal()), i.value) << i.id;
  }
  EXPECT_TRUE(ble.IsSupportedBy(L"plc6", false));
  EXPECT_TRUE(silent.IsSupportedBy(L"ARVEX Q3", false));
  EXPECT_FALSE(ble.IsSupportedBy(L"ARVEX_Q4", true));
}

// Notices as they come, with the detector's result at that moment.
class EventLog : public corvel::INotice {
 public:
  explicit EventLog(corvel::IModemDetector*& detector) : m_detector(detector) {}
  void Signal(unsigned event, std::uint32_t) override {
    std::lock_guard<std::mutex> lock(m_mutex);
    events.push_back(event);
    if (event == 1) {
      const auto result = m_detector->GetResults();
      pellard::Variant rate;
      const bool named = result->GetDeviceInfo() && result->GetDeviceInfo()->GetItemById(L"UID");
      rates.push_back(result->GetPortSettings() && result->GetPortSettings()->GetValueById(L"BaudRate", &rate)
                          ? rate.ulVal() * (named ? 10 : 1)
                          : 0);
    }
  }
  std::vector<unsigned> events;
  std::vector<std::uint32_t> rates;  // the rate tried; x10 for the hit

 private:
  corvel::IModemDetector*& m_detector;
  std::mutex m_mutex;
};

// The module on a pty that the system opens at 9600 baud.
struct BleOnPty {
  BleOnPty() {
    auto raw = corvel::IPort::CreateInstance(
        corvel::IPortAddr::CreateInstance_Serial(pellard::ustring::fromUtf8(module.Wire().SlavePath())));
    raw->Open();
    raw->SetSettings(ferrox::test::WithRate(raw, 9600));
    port = std::make_shared<ferrox::test::CountingPort>(raw);
    raw->Subscribe(touch, corvel::IPort::EVENT_DATA);
    probe = clock->AddBusyProbe([this] {
      return port->Written() != module.Wire().ReadCount() || port->Arrived() != module.Wire().WrittenCount();
    });
  }
  ~BleOnPty() {
    clock->RemoveBusyProbe(probe);
    port->Close();
  }
  // Runs a detection to its end.
  std::shared_ptr<const corvel::IDeviceDescription> Detect(unsigned flags, std::vector<unsigned>& events,
                                                           std::vector<std::uint32_t>& rates) {
    // Only the Bluetooth models: what the other families try on the same port is theirs to test.
    static constexpr corvel::CModemRegistry::ModelRow kBluetooth[] = {
        {L"Orvanta|CC2541_BLE", [] { return static_cast<corvel::CModem*>(new corvel::CC2541::CBluetoothSmartModem()); }},
        {L"Orvanta|CC2541_BLE_S",
         [] { return static_cast<corvel::CModem*>(new corvel::CC2541_Silent::CBluetoothSmartModem()); }},
    };
    std::shared_ptr<corvel::IModemDetector> detector = std::make_shared<corvel::CModemDetector>(
        port, flags, nullptr, std::make_shared<const corvel::CModemRegistry>(kBluetooth));
    corvel::IModemDetector* raw = detector.get();
    auto log = std::make_shared<EventLog>(raw);
    auto done = corvel::INoticeOverlapped::CreateInstance(nullptr, true, false, nullptr);
    for (unsigned e : {1u, 8u, 9u}) detector->Subscribe(log, e);
    detector->Subscribe(done, 8);
    detector->Start();
    pellard::WaitAny({done.get()}, pellard::INFINITE);
    clock->Idle([&] { detector->Stop(); });
    events = log->events;
    rates = log->rates;
    return detector->GetResults();
  }

  ferrox::test::AutoClockScope clock;
  CSimBleModule module;
  std::shared_ptr<ferrox::test::TouchNotice> touch = std::make_shared<ferrox::test::TouchNotice>(clock.clock());
  std::shared_ptr<ferrox::test::CountingPort> port;
  int probe = 0;
};

TEST(BleDetector, FindsTheModuleAtItsRateThenReadsAndWritesItsSettings) {
  BleOnPty rig;
  const auto before = rig.port->GetSettings();
  std::vector<unsigned> events;
  std::vector<std::uint32_t> rates;
  const auto result = rig.Detect(0, events, rates);
  // The present 9600 has no candidate; of the list only 115200 has one, and it hits.
  EXPECT_EQ(rates, (std::vector<std::uint32_t>{115200, 1152000}));
  EXPECT_EQ(events, (std::vector<unsigned>{1, 1, 8}));
  // Nothing was sent at a rate without a candidate.
  const auto log = rig.module.Wire().GetLog();
  ASSERT_FALSE(log.empty());
  for (const auto& entry : log) ASSERT_TRUE(entry.understood) << entry.timeMs;
  const std::string received = rig.module.Wire().Received();
  EXPECT_EQ(received.substr(received.size() - 5), "ATO\r\n");
  EXPECT_FALSE(rig.module.Wire().InCommandMode());
  ASSERT_EQ(result->GetClassOfDevice(), corvel::IDeviceDescription::CLASS_MODEM);
  pellard::Variant v;
  ASSERT_TRUE(result->GetDeviceInfo()->GetValueById(L"UID", &v));
  EXPECT_EQ(std::wstring(v.bstrVal()), L"Orvanta|CC2541_BLE");
  ASSERT_TRUE(result->GetDeviceInfo()->GetValueById(L"Model", &v));
  EXPECT_EQ(std::wstring(v.bstrVal()), L"\"BLE\"");
  EXPECT_EQ(result->GetPortSettings()->GetCount(), rig.port->GetSettings()->GetCount());
  struct Host {
    const wchar_t* id;
    std::uint32_t value;
  };
  for (const Host& h : {Host{L"BaudRate", 115200}, Host{L"ByteSize", 8}, Host{L"Parity", 0}, Host{L"StopBits", 0},
                        Host{L"fOutxCtsFlow", 0}, Host{L"fRtsControl", 1}, Host{L"fDtrControl", 0}, Host{L"fOutX", 0}}) {
    pellard::Variant h2;
    ASSERT_TRUE(result->GetPortSettings()->GetValueById(h.id, &h2)) << h.id;
    ASSERT_TRUE(pellard::VariantChangeType(pellard::LCID_EN_US, pellard::VT_UI4, h2, 0));
    EXPECT_EQ(h2.ulVal(), h.value) << h.id;
  }
  EXPECT_FALSE(result->GetDevicePortSettings());
  pellard::Variant rate;
  ASSERT_TRUE(rig.port->GetSettings()->GetValueById(L"BaudRate", &rate));
  EXPECT_EQ(rate.ulVal(), 9600u);

  const auto modem = corvel::IModem::CreateInstance(rig.port, result);
  rig.clock->Idle([] {});
  modem->Open();
  const auto parameters = modem->ReadParameters();
  struct Item {
    const wchar_t* id;
    const wchar_t* value;
  };
  for (const Item& i : {Item{L"Address", L"00:1A:7D:DA:71:13"}, Item{L"Name", L"Orvanta BLE"}, Item{L"PIN", L"123456"},
                        Item{L"Power", L"ON"}}) {
    ASSERT_TRUE(parameters->GetValueById(i.id, &v)) << i.id;
    EXPECT_EQ(std::wstring(v.bstrVal()), i.value) << i.id;
  }
  // Refused by the settings themselves: nothing is sent for them.
  for (const wchar_t* bad : {L"123456789012345678901", L"quote\"d", L"line\r\nBOOT UPDATE"}) {
    EXPECT_FALSE(parameters->SetValueById(L"Name", pellard::Variant(bad))) << bad;
  }
  for (const wchar_t* bad : {L"12345", L"1234567"}) EXPECT_FALSE(parameters->SetValueById(L"PIN", pellard::Variant(bad)));
  ASSERT_TRUE(parameters->SetValueById(L"Name", pellard::Variant(L"Two words")));
  ASSERT_TRUE(parameters->SetValueById(L"Power", pellard::Variant(L"OFF")));
  const std::size_t sentBefore = rig.module.Wire().Received().size();
  modem->WriteParameters(parameters);
  const std::string written = rig.module.Wire().Received().substr(sentBefore);
  EXPECT_NE(written.find("BT FNAME \"Two words\"\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("BT&F RADIO OFF\r\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("BT ADDR"), std::string::npos) << written;
  EXPECT_EQ(rig.module.GetState().name, "Two words");
  EXPECT_FALSE(rig.module.GetState().radio);

  // The template starts on its first choice, so running it as shown sends a whole command.
  auto arguments = modem->EscapeFunction(L"BOOT", nullptr, nullptr);
  ASSERT_TRUE(arguments);
  EXPECT_EQ(arguments->GetItemById(L"Configuration")->GetValueString(pellard::LCID_EN_US), L"RESET");
  {
    int restarted = 0;
    const std::size_t at = rig.module.Wire().Received().size();
    modem->EscapeFunction(L"BOOT", arguments, &restarted);
    EXPECT_NE(rig.module.Wire().Received().find("BOOT RESET\r\n", at), std::string::npos);
    EXPECT_EQ(restarted, 1);
    EXPECT_FALSE(rig.module.GetState().inBootLoader);
    rig.clock->Idle([&] { modem->Open(); });  // as the reboot flag asks
  }
  // "BOOT UPDATE" restarts the module in its boot loader and tells the caller to reopen.
  ASSERT_TRUE(arguments->SetValueById(L"Configuration", pellard::Variant(L"UPDATE")));
  int reboot = 0;
  modem->EscapeFunction(L"BOOT", arguments, &reboot);
  EXPECT_EQ(reboot, 1);
  EXPECT_TRUE(rig.module.GetState().inBootLoader);
  rig.clock->Idle([&] { modem->Close(true); });
  const std::size_t sentClosed = rig.module.Wire().Received().size();
  try {
    modem->EscapeFunction(L"BOOT", arguments, &reboot);
    ADD_FAILURE() << "a closed modem ran BOOT";
  } catch (const pellard::CWinException& e) {
    EXPECT_EQ(e.GetErrorCode(), 21u);
  }
  EXPECT_EQ(rig.module.Wire().Received().size(), sentClosed);
}

TEST(BleReply, ErrorsCarryTheReasonAndNeverThePin) {
  EXPECT_EQ(corvel::CC2541::CheckReply(L"OK", L"BT PIN", false), 0);
  EXPECT_EQ(corvel::CC2541::CheckReply(L"\"654321\"", L"BT PIN", false), 2);
  EXPECT_EQ(corvel::CC2541::CheckReply(L"OKAY", L"BT PIN", false), 2);
  EXPECT_EQ(corvel::CC2541::CheckReply(L"ERROR=locked", L"BT PIN \"654321\"", false), 1);
  try {
    corvel::CC2541::CheckReply(L"ERROR=locked", L"BT PIN \"654321\"", true);
    ADD_FAILURE() << "no error";
  } catch (const pellard::CCommException& e) {
    EXPECT_EQ(e.GetDevice(), L"Modem");
    EXPECT_EQ(e.GetReply(), L"locked");
    EXPECT_EQ(std::string(e.what()).find("654321"), std::string::npos) << e.what();
    EXPECT_EQ(e.GetMessage().find(L"654321"), std::wstring::npos);
  }
}

TEST(BleDetector, LeavesTheModuleInCommandModeWithFlagTwo) {
  BleOnPty rig;
  std::vector<unsigned> events;
  std::vector<std::uint32_t> rates;
  rig.Detect(corvel::IModemDetector::FLAG_COMMAND_MODE, events, rates);
  EXPECT_TRUE(rig.module.Wire().InCommandMode());
  const std::string received = rig.module.Wire().Received();
  EXPECT_EQ(received.find("ATO"), std::string::npos);
}

TEST(Detector, AnUnknownReceiverPortFailsCleanlyAndKeepsItsError) {
  ferrox::test::BehindReceiver rig;
  auto detector = corvel::IModemDetector::CreateInstance(rig.receiver, L"dev/ser/x", 0, nullptr);
  auto done = corvel::INoticeOverlapped::CreateInstance(nullptr, true, false, nullptr);
  auto failed = corvel::INoticeOverlapped::CreateInstance(nullptr, true, false, nullptr);
  detector->Subscribe(done, 8);
  detector->Subscribe(failed, 9);
  detector->Start();
  pellard::WaitAny({done.get()}, pellard::INFINITE);
  rig.clock->Idle([&] { detector->Stop(); });
  EXPECT_EQ(pellard::WaitAny({failed.get()}, 0), pellard::WAIT_OBJECT_0);
  for (int i = 0; i < 2; ++i) {
    try {
      detector->GetResults();
      ADD_FAILURE() << "no error";
    } catch (const pellard::CCommException& e) {
      EXPECT_EQ(e.GetReply(), L"The modem cannot be detected.");
      EXPECT_EQ(e.GetDevice(), L"Modem");
    }
  }
  EXPECT_EQ(rig.Value(L"/par/rcv/model"), L"ARVEX_Q4");
}

}  // namespace
