#include "sendrel/loaders/satelfirmwareloader.h"

#include <array>
#include <string>

#include "rcvlib/portmate/portmate.h"
#include "sendrel/modem/modem.h"

namespace corvel {
namespace {

constexpr const wchar_t* kSatelfirmwareloaderCategory = L"SatelFirmwareLoader";
constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kEnquiry = 0x05;
constexpr std::uint8_t kEraseError = 0xD8;
constexpr std::uint8_t kProgramError = 0xD0;
constexpr std::uint8_t kLastSector = 0xFF;
constexpr unsigned kSectors = 16;
constexpr std::uint32_t kSettleBeforeMs = 150;
constexpr std::uint32_t kSettleAfterMs = 500;
constexpr std::uint32_t kPurgeRx = 8;

constexpr std::array<std::uint16_t, 256> MakeTable() {
  std::array<std::uint16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned r = i << 8;
    for (int bit = 0; bit < 8; ++bit) r = (r & 0x8000) ? (r << 1) ^ 0x1021 : r << 1;
    table[i] = static_cast<std::uint16_t>(r);
  }
  return table;
}
constexpr std::array<std::uint16_t, 256> kTable = MakeTable();

// What the radio's error byte after an answer means; 4 for any byte not listed.
struct ErrorRow {
  std::uint8_t answer;
  std::uint8_t error;
  std::uint32_t code;
};
constexpr ErrorRow kErrors[] = {
    {kEraseError, 0x11, CModemFirmwareLoader::CHECKSUM_ERROR},
    {kEraseError, 0x29, CModemFirmwareLoader::UNKNOWN},
    {kEraseError, 0x51, CModemFirmwareLoader::UNKNOWN},
    {kProgramError, 0x11, CModemFirmwareLoader::CHECKSUM_ERROR},
    {kProgramError, 0x53, CModemFirmwareLoader::PROGRAMMING_ERROR},
};

void Write(CPortMate& mate, const std::string& text) {
  mate.Write(text.data(), static_cast<unsigned>(text.size()), CPortMate::kNoLimit);
}

std::uint8_t ReadByte(CPortMate& mate, std::uint32_t ms) {
  char c = 0;
  mate.Read(&c, 1, ms);
  return static_cast<std::uint8_t>(c);
}

}  // namespace

std::uint16_t CSatelFirmwareLoader::Crc(const std::uint8_t* data, std::size_t length) {
  std::uint16_t r = 0xFFFF;
  for (std::size_t i = 0; i < length; ++i) {
    r = static_cast<std::uint16_t>(kTable[r >> 8] ^ data[i] ^ (r << 8));
  }
  return r;
}

std::uint8_t CSatelFirmwareLoader::CheckValue(const std::vector<std::uint8_t>& record) {
  std::uint8_t sum = 0;
  for (std::uint8_t b : record) sum = static_cast<std::uint8_t>(sum + b);
  return static_cast<std::uint8_t>(0x100 - sum);
}

void CSatelFirmwareLoader::CheckImage(std::vector<std::uint8_t>& image) const {
  if (image.size() % kRecord != 2 || image.size() < kRecord + 2) THROW_MODEM_PYRELO(CModemFirmwareLoader::INVALID_IMAGE);
  const std::size_t body = image.size() - 2;
  const std::uint16_t stored = static_cast<std::uint16_t>((image[body] << 8) | image[body + 1]);
  if (Crc(image.data(), body) != stored) THROW_MODEM_PYRELO(CModemFirmwareLoader::INVALID_IMAGE);
  image.resize(body);
}

void CSatelFirmwareLoader::Expect(CPortMate& mate, std::vector<std::uint8_t> record, bool checked,
                                  std::uint32_t answerMs) {
  if (checked) record.push_back(CheckValue(record));
  mate.Write(reinterpret_cast<const char*>(record.data()), static_cast<unsigned>(record.size()), CPortMate::kNoLimit);
  const std::uint8_t answer = ReadByte(mate, answerMs);
  if (answer == kAck) return;
  if (answer != kEraseError && answer != kProgramError) THROW_MODEM_PYRELO(CModemFirmwareLoader::INVALID_RESPONSE);
  // Only the record's own error answer is understood: an erase error after a data record is not.
  const bool erase = record[0] == 'X';
  if ((answer == kEraseError) != erase) THROW_MODEM_PYRELO(CModemFirmwareLoader::INVALID_RESPONSE);
  const std::uint8_t error = ReadByte(mate, kShortMs);
  for (const ErrorRow& row : kErrors) {
    if (row.answer == answer && row.error == error) THROW_MODEM_PYRELO(row.code);
  }
  THROW_MODEM_PYRELO(CModemFirmwareLoader::INVALID_RESPONSE);
}

void CSatelFirmwareLoader::Capture(CPortMate& mate) {
  Write(mate, "SL%P=1");
  char ok[2] = {};
  mate.Read(ok, 2, kLongMs);
  if (ok[0] != 'O' || ok[1] != 'K') THROW_MODEM_PYRELO(CModemFirmwareLoader::INVALID_RESPONSE);
  SetProgress(STAGE_CAPTURE, 25);
  while (ReadByte(mate, kLongMs) != '>') {
  }
  SetProgress(STAGE_CAPTURE, 50);
  Write(mate, "SLFLOEM");
  std::string text;
  while (text.find(kImageId) == std::string::npos) {
    char c = 0;
    if (!mate.Read(&c, 1, kShortMs, CPortMate::FLAG_TIMEOUT_AS_FALSE)) {
      THROW_MODEM_PYRELO(text.empty() ? CModemFirmwareLoader::NO_RESPONSE
                                      : CModemFirmwareLoader::UNSUPPORTED_HARDWARE);
    }
    text += c;
  }
  SetProgress(STAGE_CAPTURE, 75);
}

void CSatelFirmwareLoader::Exchange(const std::vector<std::uint8_t>& image) {
  auto* modem = dynamic_cast<CModem*>(m_modem.get());
  if (!modem) THROW_WIN(kSatelfirmwareloaderCategory, 1359);
  CPortMate mate(m_port.get(), &m_stopEvent);
  Capture(mate);
  Pause(kSettleBeforeMs);
  modem->ChangePortSettings(kProgramRate, false, true);
  Pause(kSettleAfterMs);
  m_port->Purge(kPurgeRx);
  Expect(mate, {kEnquiry}, false, kShortMs);
  SetProgress(STAGE_CAPTURE, 100);
  Expect(mate, {'H'}, false, kShortMs);
  SetProgress(STAGE_ERASE, 0);
  for (unsigned i = 0; i <= kSectors; ++i) {
    const std::uint8_t sector = i < kSectors ? static_cast<std::uint8_t>(i) : kLastSector;
    Expect(mate, {'X', 0x01, sector}, true, kLongMs);
    SetProgress(STAGE_ERASE, i * 100 / kSectors);
  }
  Expect(mate, {'C'}, false, kLongMs);
  SetProgress(STAGE_COPY, 0);
  for (std::size_t sent = 0; sent < image.size();) {
    std::vector<std::uint8_t> record{'P'};
    const auto from = image.begin() + static_cast<std::ptrdiff_t>(sent);
    record.insert(record.end(), from, from + static_cast<std::ptrdiff_t>(kRecord));
    Expect(mate, std::move(record), true, kLongMs);
    sent += kRecord;
    SetProgress(STAGE_COPY, static_cast<unsigned>(static_cast<std::uint64_t>(sent) * 100 / image.size()));
  }
  Expect(mate, {'P', 0x55, 0xAA, 0x55, 0xAA}, true, kLongMs);
  SetProgress(STAGE_DONE, 100);
}

}  // namespace corvel
