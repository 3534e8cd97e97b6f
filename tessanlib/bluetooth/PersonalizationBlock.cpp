#include "tessanlib/bluetooth/PersonalizationBlock.h"

#include <climits>

namespace {

struct ModelRow {
  std::wstring_view model;
  std::uint16_t code;
  std::wstring_view prefix;  // empty: the model names the module
};

// Compared in this order.
constexpr ModelRow kModels[] = {
    {L"Arvex Q7", 1, L"AQ7"}, {L"Arvex Q5", 3, L"AQ5"}, {L"PLX6", 4, {}}, {L"PLC6", 2, {}}, {L"Arvex Q3", 5, {}},
};

const ModelRow* PersonalizationBlockRowOf(std::wstring_view model) {
  for (const ModelRow& row : kModels) {
    if (pellard::CompareNoCase(model, row.model) == 0) return &row;
  }
  return nullptr;
}

void PutLittleEndian(PersonalizationBlock::Bytes& bytes, std::size_t at, std::uint32_t value, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

PersonalizationBlock::PersonalizationBlock(std::wstring_view model, std::wstring_view serial) {
  m_bytes[0] = 2;
  m_bytes[1] = 2;
  m_bytes[2] = 5;
  PutLittleEndian(m_bytes, 3, ModelCode(model), 2);
  PutLittleEndian(m_bytes, 5, static_cast<std::uint32_t>(SerialNumber(serial)), 4);
  PutLittleEndian(m_bytes, 9, 0x0023, 2);
}

std::uint16_t PersonalizationBlock::ModelCode(std::wstring_view model) {
  const ModelRow* row = PersonalizationBlockRowOf(model);
  return row ? row->code : 0;
}

std::int32_t PersonalizationBlock::SerialNumber(std::wstring_view serial) {
  std::int64_t value = 0;
  for (const wchar_t c : serial) {
    if (c < L'0' || c > L'9') continue;
    value = std::min<std::int64_t>(value * 10 + (c - L'0'), INT_MAX);
  }
  return static_cast<std::int32_t>(value);
}

pellard::ustring PersonalizationBlock::FriendlyName(std::wstring_view model, std::wstring_view serial,
                                                    std::wstring_view receiverId) {
  const ModelRow* row = PersonalizationBlockRowOf(model);
  const std::wstring_view prefix = row && !row->prefix.empty() ? row->prefix : model;
  const std::wstring_view middle = serial.empty() ? receiverId : serial;
  pellard::ustring name;
  for (const std::wstring_view part : {prefix, std::wstring_view(L"-"), middle, std::wstring_view(L"-L")}) {
    for (const wchar_t c : part) {
      if (c != L' ') name += c;
    }
  }
  return name;
}

pellard::ustring PersonalizationBlock::ToHex(const std::uint8_t* bytes, std::size_t count) {
  static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
  pellard::ustring hex;
  for (std::size_t i = 0; i < count; ++i) {
    hex += kDigits[bytes[i] >> 4];
    hex += kDigits[bytes[i] & 0x0F];
  }
  return hex;
}

pellard::ustring PersonalizationBlock::ToHex() const {
  return ToHex(m_bytes.data(), m_bytes.size());
}
