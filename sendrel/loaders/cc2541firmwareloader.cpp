#include "sendrel/loaders/cc2541firmwareloader.h"

#include <algorithm>

#include "pellard/clock.h"
#include "pellard/variant.h"
#include "pellard/wait.h"
#include "sendrel/loaders/bootloaderframe.h"
#include "sendrel/modem/modem.h"

namespace corvel {
namespace {

constexpr const wchar_t* kCc2541firmwareloaderCategory = L"CC2541FirmwareLoader";
using Cc2541firmwareloaderFrame = CBootLoaderFrame;

// The answers to the requests this loader sends.
bool IsOwnAnswer(std::uint8_t answer) {
  for (const std::uint8_t command : {Cc2541firmwareloaderFrame::CMD_WRITE, Cc2541firmwareloaderFrame::CMD_ENABLE, Cc2541firmwareloaderFrame::CMD_HANDSHAKE}) {
    if (answer == (command | Cc2541firmwareloaderFrame::CMD_ANSWER)) return true;
  }
  return false;
}

}  // namespace

void CCC2541FirmwareLoader::CheckImage(std::vector<std::uint8_t>& image) const {
  // Beyond the last address unit the address would wrap and overwrite the start of flash.
  if (image.empty() || image.size() > Cc2541firmwareloaderFrame::kMaxImage) THROW_MODEM_PYRELO(CModemFirmwareLoader::INVALID_IMAGE);
}

void CCC2541FirmwareLoader::RequestBoot() {
  try {
    std::shared_ptr<IPropertySet> arguments = m_modem->EscapeFunction(L"BOOT", nullptr, nullptr);
    if (arguments && arguments->SetValueById(L"Configuration", pellard::Variant(L"UPDATE"))) {
      int reboot = 0;
      m_modem->EscapeFunction(L"BOOT", arguments, &reboot);
    }
  } catch (const pellard::CStdException&) {
    // A module already in its boot loader, or one that did not confirm, is tried all the same.
  }
}

void CCC2541FirmwareLoader::Exchange(const std::vector<std::uint8_t>& image) {
  RequestBoot();
  if (auto* modem = dynamic_cast<CModem*>(m_modem.get())) modem->ChangePortSettings(kBootRate, false, true);
  Transact(Cc2541firmwareloaderFrame::CMD_HANDSHAKE, {});
  std::uint16_t address = 0;
  for (std::size_t offset = 0; offset < image.size(); offset += Cc2541firmwareloaderFrame::kChunk) {
    SetProgress(STAGE_IMAGE, static_cast<unsigned>(offset * 100 / image.size()));
    const std::size_t n = std::min(Cc2541firmwareloaderFrame::kChunk, image.size() - offset);
    std::vector<std::uint8_t> data(2 + n);
    data[0] = static_cast<std::uint8_t>(address & 0xFF);
    data[1] = static_cast<std::uint8_t>(address >> 8);
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(offset), n, data.begin() + 2);
    Transact(Cc2541firmwareloaderFrame::CMD_WRITE, data);
    address = static_cast<std::uint16_t>(address + Cc2541firmwareloaderFrame::kChunk / Cc2541firmwareloaderFrame::kAddressUnit);
  }
  SetProgress(STAGE_IMAGE, 100);
  Transact(Cc2541firmwareloaderFrame::CMD_ENABLE, {});
  SetProgress(STAGE_DONE, 100);
}

std::vector<std::uint8_t> CCC2541FirmwareLoader::Transact(std::uint8_t command, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> request;
  Cc2541firmwareloaderFrame::Build(command, data, request);
  // What arrived stays through the tries: an answer late for one try may complete in the next.
  std::vector<std::uint8_t> received;
  for (unsigned attempt = 0; attempt < kTries; ++attempt) {
    if (m_stopEvent.IsSet()) THROW_WIN(kCc2541firmwareloaderCategory, 1223);
    for (std::size_t at = 0; at < request.size();) {
      const unsigned n = m_port->Write(request.data() + at, static_cast<unsigned>(request.size() - at));
      at += n;
      if (n == 0 && pellard::Sleep(kPollMs, &m_stopEvent)) THROW_WIN(kCc2541firmwareloaderCategory, 1223);
    }
    std::uint64_t since = pellard::NowMs();
    for (;;) {
      std::uint8_t buffer[128];
      const unsigned n = m_port->Read(buffer, sizeof(buffer));
      if (n == 0) {
        if (pellard::NowMs() - since > kAnswerSilenceMs) break;
        if (pellard::Sleep(kPollMs, &m_stopEvent)) THROW_WIN(kCc2541firmwareloaderCategory, 1223);
        continue;
      }
      since = pellard::NowMs();
      received.insert(received.end(), buffer, buffer + n);
      std::uint8_t answer = 0;
      std::vector<std::uint8_t> answerData;
      Cc2541firmwareloaderFrame::EParse result;
      for (;;) {
        result = Cc2541firmwareloaderFrame::Parse(received, answer, answerData);
        if (result == Cc2541firmwareloaderFrame::PARSE_NO_START) {
          received.erase(received.begin());
        } else if (result == Cc2541firmwareloaderFrame::PARSE_COMPLETE && answer != (command | Cc2541firmwareloaderFrame::CMD_ANSWER) && IsOwnAnswer(answer)) {
          // A try that timed out may still be answered, after the next request has gone: that
          // answer belongs to no one now, and taking it would fail a load that is going well.
          received.erase(received.begin(),
                         received.begin() + static_cast<std::ptrdiff_t>(Cc2541firmwareloaderFrame::FrameSize(answerData.size())));
        } else {
          break;
        }
      }
      if (result == Cc2541firmwareloaderFrame::PARSE_INCOMPLETE) continue;
      if (result == Cc2541firmwareloaderFrame::PARSE_BAD_CHECK) THROW_MODEM_PYRELO(CModemFirmwareLoader::CHECKSUM_ERROR);
      if (answer != (command | Cc2541firmwareloaderFrame::CMD_ANSWER) || answerData.empty() || answerData[0] != 0) {
        THROW_MODEM_PYRELO(CModemFirmwareLoader::INVALID_RESPONSE);
      }
      answerData.erase(answerData.begin());
      return answerData;
    }
  }
  THROW_MODEM_PYRELO(CModemFirmwareLoader::NO_RESPONSE);
}

}  // namespace corvel
