// PersonalizationBlock: the 14 bytes a Bluetooth LE module keeps about the receiver it sits in:
// three format bytes (2, 2, 5), the receiver's model code (16 bits), its serial number's digits
// as one number (32 bits, saturating), the flags 0x0023 and three reserved zeros, all numbers
// little-endian; and the module's friendly name made from the model and the serial number.
//
// Thread safety: a value; the functions are pure.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "pellard/ustring.h"

class PersonalizationBlock {
 public:
  static constexpr std::size_t kSize = 14;
  using Bytes = std::array<std::uint8_t, kSize>;

  // model and serial as the receiver's identity gives them.
  PersonalizationBlock(std::wstring_view model, std::wstring_view serial);

  const Bytes& GetBytes() const { return m_bytes; }
  // Two upper-case hexadecimal digits per byte, as the module takes it.
  pellard::ustring ToHex() const;

  // 1 "Arvex Q7", 3 "Arvex Q5", 4 "PLX6", 2 "PLC6", 5 "Arvex Q3" (letter case ignored), else 0.
  static std::uint16_t ModelCode(std::wstring_view model);
  // The digits of the serial number as one decimal number; 0 without digits, 2,147,483,647 at most.
  static std::int32_t SerialNumber(std::wstring_view serial);
  // "<prefix>-<serial>-L" without blanks: the prefix "AQ7" or "AQ5" for those models, else the
  // model itself; the receiver id stands in for an empty serial number.
  static pellard::ustring FriendlyName(std::wstring_view model, std::wstring_view serial,
                                       std::wstring_view receiverId);
  static pellard::ustring ToHex(const std::uint8_t* bytes, std::size_t count);

 private:
  Bytes m_bytes{};
};
