#include "sendrel/loaders/sorenfirmwareloader.h"

#include <algorithm>

#include "pellard/clock.h"
#include "rcvlib/portmate/portmate.h"
#include "rcvlib/xmodem/xmodem.h"

namespace corvel {
namespace {

constexpr const wchar_t* kSorenfirmwareloaderCategory = L"SorenFirmwareLoader";
constexpr const char* kStartCommand = "XMOD IMAGE\r\n";
constexpr const char* kReady = "Starting to Download";
constexpr unsigned kDone = 0;  // the marker's stage: the radio has finished

struct Marker {
  const char* text;
  unsigned stage;
};
constexpr Marker kMarkers[] = {
    {"Saving File", IFirmwareLoader::STAGE_RESTART},  {"Erasing Flash", IFirmwareLoader::STAGE_ERASE},
    {"Storing Data", IFirmwareLoader::STAGE_IMAGE},   {"Writing to flash", IFirmwareLoader::STAGE_IMAGE},
    {"@00", kDone},
};

}  // namespace

void CSorenFirmwareLoader::CheckImage(std::vector<std::uint8_t>& image) const {
  if (image.empty()) THROW_MODEM_PYRELO(CModemFirmwareLoader::INVALID_IMAGE);
}

void CSorenFirmwareLoader::ReadMore(std::string& text) {
  const std::uint64_t since = pellard::NowMs();
  for (;;) {
    char buffer[128];
    const unsigned n = m_port->Read(buffer, sizeof(buffer));
    if (n > 0) {
      text.append(buffer, n);
      return;
    }
    if (pellard::NowMs() - since > kSilenceMs) THROW_MODEM_PYRELO(CModemFirmwareLoader::NO_RESPONSE);
    Pause(kPollMs);
  }
}

void CSorenFirmwareLoader::Upload(const std::vector<std::uint8_t>& image) {
  CXMODEM xmodem(m_port, &m_stopEvent, CXMODEM::START_IMMEDIATE);
  xmodem.Reset();
  for (std::size_t sent = 0; sent < image.size();) {
    const unsigned n = xmodem.SendBlock(image.data() + sent, static_cast<unsigned>(
                                                                 std::min<std::size_t>(xmodem.GetBlockSize(), image.size() - sent)));
    if (n == 0) THROW_WIN(kSorenfirmwareloaderCategory, 1359);
    sent += n;
    SetProgress(STAGE_COPY, static_cast<unsigned>(static_cast<std::uint64_t>(sent) * 100 / image.size()));
  }
  // The radio reports the outcome in its storing texts; an EOT it did not acknowledge says nothing more.
  xmodem.SendEndOfTransmission(false);
}

void CSorenFirmwareLoader::FollowStoring() {
  std::string text;
  for (;;) {
    ReadMore(text);
    // The earliest marker first, then the text after it: a marker split across reads still counts.
    for (;;) {
      const Marker* first = nullptr;
      std::size_t at = std::string::npos;
      for (const Marker& marker : kMarkers) {
        const std::size_t found = text.find(marker.text);
        if (found < at) {
          at = found;
          first = &marker;
        }
      }
      if (!first) break;
      text.erase(0, at + std::char_traits<char>::length(first->text));
      if (first->stage == kDone) return;
      SetProgress(first->stage, 0);
    }
  }
}

void CSorenFirmwareLoader::Exchange(const std::vector<std::uint8_t>& image) {
  CPortMate mate(m_port.get(), &m_stopEvent);
  mate.Write(kStartCommand, static_cast<unsigned>(std::char_traits<char>::length(kStartCommand)), CPortMate::kNoLimit);
  std::string text;
  while (text.find(kReady) == std::string::npos) ReadMore(text);
  SetProgress(STAGE_COPY, 0);
  Upload(image);
  FollowStoring();
  SetProgress(STAGE_DONE, 100);
}

}  // namespace corvel
