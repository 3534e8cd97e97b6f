// CSatelFirmwareLoader: a firmware image into a radio built on a Satel module, through the
// module's flash loader.
//
// Image file: 132-byte records and a 2-byte CRC of them, high byte first (length mod 132 is 2).
// The run puts the radio into programming mode ("SL%P=1", "OK", text up to ">"), checks that its
// flash loader reports "H8_ORVA35W" after "SLFLOEM", switches the host side to 38400 baud and then
// sends records that the radio acknowledges byte by byte: enquiry, start, 17 erase records
// (sectors 0x00 to 0x0F, then 0xFF), start programming, one data record per image record, end.
// A failure after the switch leaves the radio in its flash loader at 38400 baud: the loader
// cannot bring it back; closing and reopening the modem restores the host side.
//
// Progress: 1 at 0, 25, 50, 75 and 100 % through the capture; 7 per erased sector; 4 by the share
// of image bytes sent; 8 done.
// Errors: CModemPyreloException 6 (bad length or CRC, before the radio is addressed), 4 (an
// unexpected answer), 3 (silence after "SLFLOEM"), 2 (another flash loader), 7 (the radio saw a
// checksum error), 1 (an erase error), 5 (a programming error); pellard::CWinException 1359 (the
// modem is no driver of this library, or a short read), 1460 (other time-outs), 1223 (Stop).
//
// Thread safety: as CFirmwareLoaderBase.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sendrel/loaders/modemfirmwareloader.h"

namespace corvel {

class CPortMate;

class CSatelFirmwareLoader final : public CModemFirmwareLoader {
 public:
  static constexpr std::size_t kRecord = 132;
  static constexpr unsigned kProgramRate = 38400;
  static constexpr std::uint32_t kLongMs = 30000;
  static constexpr std::uint32_t kShortMs = 5000;
  static constexpr const char* kImageId = "H8_ORVA35W";

  CSatelFirmwareLoader(std::shared_ptr<IModem> modem, const wchar_t* imagePath)
      : CModemFirmwareLoader(std::move(modem), imagePath) {}

  // The image file's check value: CRC-16 with polynomial 0x1021 from 0xFFFF, each byte entering
  // the register after the table step ("abc" gives 0xD278).
  static std::uint16_t Crc(const std::uint8_t* data, std::size_t length);
  // The record's check byte: the sum of the record with it is 0 modulo 256.
  static std::uint8_t CheckValue(const std::vector<std::uint8_t>& record);

 private:
  void CheckImage(std::vector<std::uint8_t>& image) const override;
  void Exchange(const std::vector<std::uint8_t>& image) override;
  void Capture(CPortMate& mate);
  // Writes a record (its check byte appended when asked); fails unless the radio acknowledges it.
  void Expect(CPortMate& mate, std::vector<std::uint8_t> record, bool checked, std::uint32_t answerMs);
};

}  // namespace corvel
