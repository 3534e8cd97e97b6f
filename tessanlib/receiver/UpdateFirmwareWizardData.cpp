#include "tessanlib/receiver/UpdateFirmwareWizardData.h"

#include <array>
#include <cwctype>
#include <string_view>

#include <brackel/brackel.h>

#include "pellard/exception.h"
#include "rcvlib/mate/mate.h"

namespace tessanlib {

namespace {

bool BeginsNoCase(std::wstring_view text, std::wstring_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::towlower(text[i]) != std::towlower(prefix[i])) return false;
  }
  return true;
}

// Bluetooth devices that are serial cables as far as the wizard is concerned.
constexpr std::array<std::wstring_view, 2> kSerialCablePrefixes = {L"WQk2", L"GPS_Serial-"};

bool IsSerialPortNumber(corvel::zqv::EDev port) {
  return port >= corvel::zqv::DEV_SER_A && port <= corvel::zqv::DEV_SER_D;
}

}  // namespace

UpdateFirmwareWizardData::UpdateFirmwareWizardData(std::shared_ptr<corvel::IPort> port,
                                                   std::shared_ptr<corvel::IReceiver> receiver,
                                                   corvel::zqv::EDev receiverPort)
    : pPort(std::move(port)), pReceiver(std::move(receiver)), eReceiverPort(receiverPort) {
  const std::shared_ptr<const corvel::IPortAddr> addr = pPort ? pPort->GetAddress() : nullptr;
  if (!addr) return;
  ePortType = addr->GetType();
  bVirtualSerialPort = brackel::IsVirtualSerialPort(addr->GetPhysicalName().c_str());
  bool serialCable = ePortType == corvel::IPortAddr::TCP;
  if (ePortType == corvel::IPortAddr::Bluetooth) {
    const pellard::ustring name = addr->GetFriendlyName();
    for (std::wstring_view prefix : kSerialCablePrefixes) serialCable = serialCable || BeginsNoCase(name, prefix);
  }
  if (serialCable) {
    ePortType = corvel::IPortAddr::Serial;
    bVirtualSerialPort = false;
  }
}

pellard::ustring UpdateFirmwareWizardData::GetKeyText() const {
  return pellard::ustring::format(L"%ls#%ls", firmware::TargetKey(eTarget), firmware::FormatKey(eFormat));
}

bool UpdateFirmwareWizardData::IsFlashCardFormat() const {
  return eFormat == firmware::TFI || eFormat == firmware::LDP_TFI || eFormat == firmware::LDP;
}

bool UpdateFirmwareWizardData::IsSerialUpdateFormat() const {
  return eFormat == firmware::SerialUpdateDual || eFormat == firmware::SerialUpdateSingle;
}

bool UpdateFirmwareWizardData::CanUseDirectSerial() const {
  if (pReceiver) return IsSerialPortNumber(eReceiverPort);
  return ePortType == corvel::IPortAddr::BluetoothSmart ||
         (ePortType == corvel::IPortAddr::Serial && !bVirtualSerialPort);
}

void UpdateFirmwareWizardData::ReleaseConnections(bool resumePrimary) {
  constexpr unsigned kMateFactor = 5;
  try {
    if (pModem) pModem->Close(false);
  } catch (const pellard::CStdException&) {
  }
  pModem.reset();
  if (pLoadingReceiver) {
    if (!bInstallationStarted) {
      try {
        corvel::CZqvReceiverMate mate(pLoadingReceiver, 0, kMateFactor);
        for (const auto& [letter, state] : mountedDrives) mate.SetDriveMount(letter, state);
      } catch (const pellard::CStdException&) {
      }
    }
    try {
      pLoadingReceiver->Close();
    } catch (const pellard::CStdException&) {
    }
    pLoadingReceiver.reset();
  }
  mountedDrives.clear();
  if (resumePrimary && pReceiver) {
    try {
      pReceiver->Resume();
      corvel::CZqvReceiverMate mate(pReceiver, 0, kMateFactor);
      mate.SendRaw(L"#EOFF#");
    } catch (const pellard::CStdException&) {
    }
  }
}

}  // namespace tessanlib
