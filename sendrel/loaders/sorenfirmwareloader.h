// CSorenFirmwareLoader: a firmware image into a Soren radio (also the ArWest AW401) by XMODEM.
//
// The radio, in command mode, gets "XMOD IMAGE\r\n" and answers "Starting to Download"; the image
// then goes as XMODEM blocks (the sender starts at once: the radio's text says it is ready) and
// EOT. The radio reports how it stores the image in free text: "Saving File" (stage 6), "Erasing
// Flash" (7), "Storing Data" or "Writing to flash" (3), and "@00" when it is done. Markers count in
// the order they stand in the text, so several in one read each move the stage, and "@00" ends
// the run wherever it stands. Every wait for text ends after 30,000 ms of silence and watches the
// stop event.
//
// Progress: 1 capturing; 4 by the share of image bytes acknowledged; the markers' stages at 0 %;
// 8 done.
// Errors: CModemPyreloException 6 (empty image), 3 (30,000 ms of silence before "Starting to
// Download" or before "@00"); pellard::CWinException 1359 (a block refused, or a short read),
// 1460 (no answer to a block within 10,000 ms), 1223 (Stop); the port's own errors.
//
// Thread safety: as CFirmwareLoaderBase.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sendrel/loaders/modemfirmwareloader.h"

namespace corvel {

class CSorenFirmwareLoader final : public CModemFirmwareLoader {
 public:
  static constexpr std::uint32_t kSilenceMs = 30000;
  static constexpr std::uint32_t kPollMs = 100;

  CSorenFirmwareLoader(std::shared_ptr<IModem> modem, const wchar_t* imagePath)
      : CModemFirmwareLoader(std::move(modem), imagePath) {}

 private:
  void CheckImage(std::vector<std::uint8_t>& image) const override;
  void Exchange(const std::vector<std::uint8_t>& image) override;
  // Appends the next bytes the radio sends; CModemPyreloException 3 after kSilenceMs without any.
  void ReadMore(std::string& text);
  void Upload(const std::vector<std::uint8_t>& image);
  // Follows the radio's storing texts until "@00".
  void FollowStoring();
};

}  // namespace corvel
