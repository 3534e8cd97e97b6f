// The record the firmware update wizard's pages share: how the handheld reaches the device, the
// primary receiver and the receiver or modem opened for the device, what is loaded how, the serial
// settings of both ends and the files.
//
// Bluetooth devices whose name begins "WQk2" or "GPS_Serial-" (any letter case) and TCP links are
// serial cables as far as the wizard is concerned: their type becomes Serial and they are not
// virtual.
//
// Thread safety: UI thread, as the pages that use it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "corvel/IModem.h"
#include "corvel/IPort.h"
#include "corvel/IPortAddr.h"
#include "corvel/IPropertySet.h"
#include "corvel/IReceiver.h"
#include "pellard/ustring.h"
#include "rcvlib/zqv/tables.h"
#include "tessanlib/receiver/FirmwareFileKinds.h"

namespace tessanlib {

struct UpdateFirmwareWizardData {
  UpdateFirmwareWizardData(std::shared_ptr<corvel::IPort> port, std::shared_ptr<corvel::IReceiver> receiver,
                           corvel::zqv::EDev receiverPort);

  corvel::IPortAddr::EPortType ePortType = corvel::IPortAddr::Serial;
  bool bVirtualSerialPort = false;
  std::shared_ptr<corvel::IPort> pPort;
  std::shared_ptr<corvel::IReceiver> pReceiver;  // the primary receiver; may be empty
  std::shared_ptr<corvel::IReceiver> pLoadingReceiver;
  std::shared_ptr<corvel::IModem> pModem;
  std::int32_t eTarget = firmware::Receiver;
  std::int32_t eFormat = firmware::LDP_TFI;
  corvel::zqv::EDev eDeviceConnectionPort = corvel::zqv::DEV_NULL;
  corvel::zqv::EDev eReceiverConnectionPort = corvel::zqv::DEV_NULL;
  corvel::zqv::EDev eReceiverPort = corvel::zqv::DEV_NULL;
  corvel::zqv::EDev ePeripheryPort = corvel::zqv::DEV_NULL;
  std::uint32_t nPacketSize = 512;
  std::uint32_t nDtpTimeout = 60;  // seconds, the receiver-based loader's time limit
  std::uint64_t nFreeSpace = 0;
  std::int32_t eCaptureMethod = firmware::NoCapture;
  pellard::ustring strFile1Path;
  pellard::ustring strFile2Path;
  std::shared_ptr<corvel::IPropertySet> pPortSettings;        // DCB names
  std::shared_ptr<corvel::IPropertySet> pDevicePortSettings;  // receiver names
  // The drives of the loading receiver that were mounted to find flash space, each with the mount
  // command value (0 off, 1 on, 2 export) that gives it its earlier state back.
  std::map<wchar_t, int> mountedDrives;
  // Set once an installation has begun: the drives then stay mounted (the image may be on them).
  bool bInstallationStarted = false;

  // "<target key>#<format key>".
  pellard::ustring GetKeyText() const;
  bool IsFlashCardFormat() const;
  bool IsSerialUpdateFormat() const;
  // Whether the device can be captured over a serial line: behind a primary receiver on its serial
  // ports A-D; without one, on Bluetooth LE or a serial port that is not virtual.
  bool CanUseDirectSerial() const;

  // Closes the modem and the loading receiver (the drives mounted on it get their states back
  // first unless an installation has started); with resumePrimary the primary receiver is
  // resumed and "#EOFF#" ends a pass-through it may still run. Errors are ignored.
  void ReleaseConnections(bool resumePrimary);
};

}  // namespace tessanlib
