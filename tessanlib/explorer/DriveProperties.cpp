/*
 * Walks the table kProperties in order, reads each property of one drive from the receiver's cache
 * and turns the raw text into a translated name and a display value according to the property's
 * kind. DriveProperties runs the walk and gathers the sections, Property makes a single row, and
 * FormatDriveSize picks the unit for sizes. A value that is absent, or no number where one is
 * needed, travels up as an empty optional, and DriveProperties then skips the row. Nothing is kept
 * between calls.
 */
#include "tessanlib/explorer/DriveProperties.h"

#include <charconv>
#include <optional>
#include <string>

#include "pellard/systime.h"
#include "pellard/translator.h"
#include "rcvlib/zqv/text.h"

namespace {

enum class EKind { Title, Text, Number, Time, Size };

// For a property, subPath is what follows /par/dev/blk/<letter>/ in the cache, except for
// kPhysical, which marks the computed size. A Title's subPath is not read.
struct DRIVE_PROPERTY {
  const wchar_t* name;
  const wchar_t* subPath;
  EKind kind;
};

// "&size" is computed: block size times block count.
constexpr wchar_t kPhysical[] = L"&size";

// The order here is the order shown, and a Title opens a section that runs to the next Title.
// Names are the texts looked up for translation. Only Size names are used as format strings, so
// they need exactly one "%ls", while the bare "%" of "Progress, %" is harmless in a Number.
const DRIVE_PROPERTY kProperties[] = {
    {L"File System Info", L"", EKind::Title},
    {L"Physical Size, %ls", kPhysical, EKind::Size},
    {L"Available Size, %ls", L"size", EKind::Size},
    {L"Free Size, %ls", L"free", EKind::Size},
    {L"Block Size, B", L"block_size", EKind::Number},
    {L"Block Count", L"blocks", EKind::Number},
    {L"Bad Block Count", L"bad_blocks", EKind::Number},
    {L"File Count", L"files", EKind::Number},
    {L"Maximum File Count", L"max_files", EKind::Number},
    {L"Last Init Time", L"tfmt", EKind::Time},
    {L"Firmware File System Version", L"verFmt", EKind::Number},
    {L"Media File System Version", L"ver", EKind::Number},
    {L"Storage Info", L"", EKind::Title},
    {L"Manufacturer Id", L"mnfid", EKind::Text},
    {L"Serial Number", L"sernum", EKind::Text},
    {L"Application Id", L"applid", EKind::Text},
    {L"Product Name", L"prodname", EKind::Text},
    {L"Product Revision", L"prodrev", EKind::Text},
    {L"Status", L"", EKind::Title},
    {L"Mode", L"status/mode", EKind::Text},
    {L"Progress, %", L"status/prog", EKind::Number},
    {L"Error", L"status/error", EKind::Number},
    {L"Error Checking", L"", EKind::Title},
    {L"Last Check", L"check/last", EKind::Time},
    {L"Result", L"check/result", EKind::Text},
    {L"Auto", L"check/auto", EKind::Text},
};

pellard::ustring DrivePropertiesXlate(const wchar_t* text) {
  return pellard::CTranslatorInstance::Ref().Xlate(text);
}

pellard::ustring DrivePropertiesTrimmed(const pellard::ustring& text) {
  pellard::ustring t = text;
  t.trim();
  return t;
}

}  // namespace

// The whole trimmed text has to be consumed: "-5" and " 42 " are read, but "12 KB", "+5", an empty
// text and a value beyond 64 bits give nothing. It stands outside the unnamed namespace because
// the drive view calls it too.
std::optional<std::int64_t> DriveNumber(const pellard::ustring& text) {
  const std::string digits = DrivePropertiesTrimmed(text).toUtf8();
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

namespace {

std::optional<std::int64_t> DrivePropertiesNumber(const pellard::ustring& text) {
  return DriveNumber(text);
}

std::optional<pellard::ustring> Cached(const corvel::IFirmwareCache* cache, const pellard::ustring& path) {
  if (!cache) return std::nullopt;
  auto value = cache->GetRawParameterValue(path);
  if (value) value = pellard::ustring(corvel::zqv::UnquoteValue(*value));
  return value;
}

// The row's name and value, or nothing when the cache has no value (or one that is no number
// where a number belongs).
std::optional<PROPERTY_ROW> Property(const corvel::IFirmwareCache* cache, wchar_t letter,
                                     const DRIVE_PROPERTY& p) {
  std::optional<pellard::ustring> text;
  // This compares addresses, not characters, so a computed row has to name kPhysical itself and
  // not an equal literal.
  if (p.subPath == kPhysical) {
    const auto size = Cached(cache, pellard::ustring::format(L"/dev/blk/%lc&block_size", letter));
    const auto blocks = Cached(cache, pellard::ustring::format(L"/dev/blk/%lc&blocks", letter));
    const std::int64_t a = size ? DrivePropertiesNumber(*size).value_or(0) : 0;
    const std::int64_t b = blocks ? DrivePropertiesNumber(*blocks).value_or(0) : 0;
    // Without both factors above zero the text stays unset and the row is left out. A block size
    // of 4096 and 1000000 blocks give 4096000000, shown as 3.81 GB.
    if (a > 0 && b > 0) text = pellard::ustring::i64toa(a * b);
  } else {
    text = Cached(cache, pellard::ustring::format(L"/par/dev/blk/%lc/%ls", letter, p.subPath));
  }
  if (!text) return std::nullopt;
  const bool blank = DrivePropertiesTrimmed(*text).empty();
  switch (p.kind) {
    case EKind::Text:
      return PROPERTY_ROW{DrivePropertiesXlate(p.name), *text, 1};
    case EKind::Number: {
      if (blank) return PROPERTY_ROW{DrivePropertiesXlate(p.name), L"", 1};
      const auto n = DrivePropertiesNumber(*text);
      if (!n) return std::nullopt;
      return PROPERTY_ROW{DrivePropertiesXlate(p.name), pellard::ustring::i64toa(*n), 1};
    }
    case EKind::Time: {
      if (blank) return PROPERTY_ROW{DrivePropertiesXlate(p.name), L"", 1};
      // The text is checked as a number before it is converted, so any other text drops the row
      // instead of reaching the time conversion.
      if (!DrivePropertiesNumber(*text)) return std::nullopt;
      const pellard::CSystemTime time = corvel::zqv::ReceiverSecondsToTime(DrivePropertiesTrimmed(*text));
      return PROPERTY_ROW{
          DrivePropertiesXlate(p.name),
          pellard::ustring::format(
              L"%ls %ls", time.GetDateFormatW(pellard::LOCALE_USER_DEFAULT, pellard::DATE_SHORTDATE).c_str(),
              time.GetTimeFormatW(pellard::LOCALE_USER_DEFAULT, 0).c_str()),
          1};
    }
    case EKind::Size: {
      if (!blank && !DrivePropertiesNumber(*text)) return std::nullopt;
      const SIZE_TEXT size = FormatDriveSize(*text);
      // The translated name takes the unit in place of its "%ls", as in "Free Size, MB"; a
      // translation has to keep that placeholder.
      return PROPERTY_ROW{pellard::ustring::format(DrivePropertiesXlate(p.name).c_str(), DrivePropertiesXlate(size.unit.c_str()).c_str()),
                          size.value, 1};
    }
    case EKind::Title:
      break;
  }
  return std::nullopt;
}

}  // namespace

SIZE_TEXT FormatDriveSize(const pellard::ustring& text) {
  const auto n = DrivePropertiesNumber(text);
  if (!n) return {L"B", L""};
  if (*n <= 1023) return {L"B", pellard::ustring::i64toa(*n)};
  const struct {
    int shift;
    const wchar_t* unit;
  } units[] = {{40, L"TB"}, {30, L"GB"}, {20, L"MB"}, {10, L"KB"}};
  // Largest unit first, so the first match decides. 1610612736 bytes hold one whole GB, which is
  // too few, but 1536 whole MB, so the result is "1536.00" with unit MB.
  for (const auto& u : units) {
    if ((*n >> u.shift) >= 2)
      return {u.unit, pellard::ustring::fcvt(double(*n) / double(std::int64_t{1} << u.shift), 2)};
  }
  // 1024 to 2047 bytes: below two kilobytes, still in bytes.
  return {L"B", pellard::ustring::i64toa(*n)};
}

std::vector<PROPERTY_ROW> DriveProperties(const corvel::IFirmwareCache* cache, wchar_t letter) {
  std::vector<PROPERTY_ROW> rows;
  if (letter == 0) return rows;
  std::vector<PROPERTY_ROW> section;
  // A section holding only its title has size 1 and is dropped here, which is how empty sections
  // disappear.
  auto close = [&] {
    if (section.size() > 1) rows.insert(rows.end(), section.begin(), section.end());
    section.clear();
  };
  for (const DRIVE_PROPERTY& p : kProperties) {
    if (p.kind == EKind::Title) {
      close();
      section.push_back({DrivePropertiesXlate(p.name), L"", 0});
      continue;
    }
    if (auto row = Property(cache, letter, p)) section.push_back(std::move(*row));
  }
  // No Title follows the last section, so without this call "Error Checking" would be lost.
  close();
  return rows;
}
