// The firmware wizard's record on its own: the key texts of targets and formats, which
// connections allow capturing a device over a serial line, and which Bluetooth and TCP links
// count as serial cables.
#include <gtest/gtest.h>

#include "corvel/IPort.h"
#include "corvel/IPortAddr.h"
#include "corvel/IReceiver.h"
#include "tessanlib/receiver/UpdateFirmwareWizardData.h"

namespace {

using corvel::IPortAddr;
using tessanlib::UpdateFirmwareWizardData;
namespace zqv = corvel::zqv;

std::shared_ptr<corvel::IPort> PortOn(std::shared_ptr<const IPortAddr> addr) {
  return corvel::IPort::CreateInstance(std::move(addr));
}

// The tests hand these ports to the record without calling Open on them; the path is what sets one
// serial port apart from another.
std::shared_ptr<corvel::IPort> SerialPort(const wchar_t* path) {
  return PortOn(IPortAddr::CreateInstance_Serial(path));
}

// The address is the same for each port made here, so the name alone makes the difference between
// the Bluetooth cases.
std::shared_ptr<corvel::IPort> BluetoothPort(const wchar_t* name) {
  return PortOn(IPortAddr::CreateInstance_BluetoothClassic(L"00:11:22:AA:BB:CC", 0, name, nullptr, 0, 0));
}

TEST(FirmwareRecord, KeyTextJoinsTargetAndFormatKeys) {
  struct Case {
    std::int32_t target, format;
    const wchar_t* key;
  };
  // Numbers outside the known ones give "Unknown" for their own half only: 9 with format 1 is
  // "Unknown#LDP_TFI". Format 5 is unknown although 6, Native, is not, so the formats have a gap
  // that a simple upper limit would miss.
  const Case cases[] = {
      {0, 2, L"Receiver#SerialUpdateDual"}, {4, 5, L"MC_IMU#Unknown"}, {1, 6, L"Periphery#Native"},
      {9, 1, L"Unknown#LDP_TFI"},           {2, 4, L"PowerBoard#SerialUpdateSingle"},
      {3, 0, L"MC_CB#TFI"},                 {0, 3, L"Receiver#LDP"},   {-1, 7, L"Unknown#Unknown"},
  };
  // One record serves all the cases, so the key has to follow the current target and format at
  // each call.
  UpdateFirmwareWizardData data(SerialPort(L"/dev/pts/7"), nullptr, zqv::DEV_NULL);
  for (const Case& c : cases) {
    data.eTarget = c.target;
    data.eFormat = c.format;
    EXPECT_EQ(data.GetKeyText(), c.key) << c.target << "/" << c.format;
  }
}

TEST(FirmwareRecord, StartsWithTheDocumentedValues) {
  // The receiver port comes from the constructor's last argument; the other values checked here
  // are the record's own defaults.
  UpdateFirmwareWizardData data(SerialPort(L"/dev/pts/7"), nullptr, zqv::DEV_SER_C);
  EXPECT_EQ(data.eTarget, 0);
  EXPECT_EQ(data.eFormat, 1);
  EXPECT_EQ(data.eReceiverPort, zqv::DEV_SER_C);
  EXPECT_EQ(data.nPacketSize, 512u);
  EXPECT_EQ(data.nDtpTimeout, 60u);
  EXPECT_EQ(data.eCaptureMethod, 3);
  EXPECT_TRUE(data.IsFlashCardFormat());
  EXPECT_FALSE(data.IsSerialUpdateFormat());
  for (std::int32_t format : {0, 1, 3}) {
    data.eFormat = format;
    EXPECT_TRUE(data.IsFlashCardFormat()) << format;
  }
  // The two groups must not overlap: each serial-update format is also checked not to count as a
  // flash card format.
  for (std::int32_t format : {2, 4}) {
    data.eFormat = format;
    EXPECT_TRUE(data.IsSerialUpdateFormat()) << format;
    EXPECT_FALSE(data.IsFlashCardFormat()) << format;
  }
}

TEST(FirmwareRecord, DirectSerialBehindAPrimaryOnlyOnItsSerialPorts) {
  const auto port = SerialPort(L"/dev/pts/7");
  // The primary sits on a pty, a link that allows direct serial when there is no primary. The
  // false results below therefore come from the receiver's port and not from the connection.
  const auto primary = corvel::IReceiver::CreateInstance(port);
  struct Case {
    zqv::EDev receiverPort;
    bool direct;
  };
  for (const Case& c : {Case{zqv::DEV_SER_A, true}, Case{zqv::DEV_SER_D, true}, Case{zqv::EDev(104), false},
                        Case{zqv::DEV_USB_A, false}, Case{zqv::DEV_NULL, false}}) {
    UpdateFirmwareWizardData data(port, primary, c.receiverPort);
    EXPECT_EQ(data.CanUseDirectSerial(), c.direct) << c.receiverPort;
  }
}

TEST(FirmwareRecord, DirectSerialWithoutAPrimaryByTheKindOfLink) {
  struct Case {
    const char* what;
    std::shared_ptr<corvel::IPort> port;
    // The type the record is expected to work out, which can differ from the address: a Bluetooth
    // link with a fitting name and a TCP link both become Serial.
    IPortAddr::EPortType type;
    bool direct;
  };
  // Type and permission are independent: rfcomm is Serial yet not direct, while Bluetooth LE keeps
  // its own type and is direct. For names the dash matters, so "GPS_Serial-0042" counts as a cable
  // and "GPS_Serial0042" does not.
  const Case cases[] = {
      {"pty", SerialPort(L"/dev/pts/7"), IPortAddr::Serial, true},
      {"rfcomm", SerialPort(L"/dev/rfcomm0"), IPortAddr::Serial, false},
      {"Bluetooth LE", PortOn(IPortAddr::CreateInstance(IPortAddr::BluetoothSmart, L"C0:FF:EE:00:00:01")),
       IPortAddr::BluetoothSmart, true},
      {"USB", PortOn(IPortAddr::CreateInstance(IPortAddr::USB, L"usb-1")), IPortAddr::USB, false},
      {"Bluetooth wqk2", BluetoothPort(L"wqk2 1234"), IPortAddr::Serial, true},
      {"Bluetooth GPS_Serial-", BluetoothPort(L"GPS_Serial-0042"), IPortAddr::Serial, true},
      {"Bluetooth gps_serial (no dash)", BluetoothPort(L"GPS_Serial0042"), IPortAddr::Bluetooth, false},
      {"Bluetooth other", BluetoothPort(L"Survey pole"), IPortAddr::Bluetooth, false},
      {"TCP", PortOn(IPortAddr::CreateInstance_TCP(L"192.0.2.4", L"8002")), IPortAddr::Serial, true},
  };
  for (const Case& c : cases) {
    UpdateFirmwareWizardData data(c.port, nullptr, zqv::DEV_NULL);
    EXPECT_EQ(data.ePortType, c.type) << c.what;
    EXPECT_EQ(data.CanUseDirectSerial(), c.direct) << c.what;
    // This applies to the pty, the two Bluetooth names taken for cables and TCP; rfcomm is Serial
    // as well but is left out because it is not direct.
    if (c.type == IPortAddr::Serial && c.direct) {
      EXPECT_FALSE(data.bVirtualSerialPort) << c.what;
    }
  }
}

}  // namespace
