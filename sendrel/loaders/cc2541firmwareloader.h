// CCC2541FirmwareLoader: a new application image into the Bluetooth Smart module through its
// serial boot loader (the CC254x UART boot loader).
//
// The run asks the module to restart in its boot loader ("BOOT" with "Configuration" "UPDATE");
// errors of that request are ignored, so a module already in its boot loader, or one that is not
// in command mode, goes on all the same. The host side then runs at 115200 baud, a handshake
// frame is answered, the image goes in 64-byte writes at addresses in 4-byte units, and the enable
// command starts the new image. Each request is tried up to five times, each try waiting for
// 10,000 ms of silence; a wrong check byte ends the run at once.
//
// Progress: 1 capturing; 3 writing, offset × 100 / size before each chunk, then 100; 8 done.
// Errors: CModemPyreloException 6 (empty image, or one beyond the 262,144 bytes the 16-bit address
// reaches), 3 (no answer in five tries), 7 (wrong check byte), 4 (another command, no status or a
// failing status); pellard::CWinException 1223 (Stop), 1359 (short read); the port's own errors.
//
// Thread safety: as CFirmwareLoaderBase.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sendrel/loaders/modemfirmwareloader.h"

namespace corvel {

class CCC2541FirmwareLoader final : public CModemFirmwareLoader {
 public:
  static constexpr std::uint32_t kAnswerSilenceMs = 10000;
  static constexpr unsigned kTries = 5;
  static constexpr std::uint32_t kPollMs = 10;
  static constexpr unsigned kBootRate = 115200;

  CCC2541FirmwareLoader(std::shared_ptr<IModem> modem, const wchar_t* imagePath)
      : CModemFirmwareLoader(std::move(modem), imagePath) {}

 private:
  void CheckImage(std::vector<std::uint8_t>& image) const override;
  void Exchange(const std::vector<std::uint8_t>& image) override;
  // Brings the module into its boot loader; never fails.
  void RequestBoot();
  // One request and its answer; the answer data after the status byte.
  std::vector<std::uint8_t> Transact(std::uint8_t command, const std::vector<std::uint8_t>& data);
};

}  // namespace corvel
