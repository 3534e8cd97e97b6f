// The Bluetooth LE module's personalisation from the receiver's identity: one table of model and
// serial number giving the friendly name and the 14 bytes, and the hexadecimal text of a block.
#include <gtest/gtest.h>

#include <climits>

#include "tessanlib/bluetooth/PersonalizationBlock.h"

namespace {

struct PersonalizationCase {
  const wchar_t* model;
  const wchar_t* serial;
  const wchar_t* name;
  std::uint16_t code;
  std::int32_t number;
};

const PersonalizationCase kPersonalizationCases[] = {
    {L"Arvex Q7", L"1234-5678", L"AQ7-1234-5678-L", 1, 12345678},
    {L"arvex q5", L"77", L"AQ5-77-L", 3, 77},
    {L"Arvex Q3", L"42", L"ArvexQ3-42-L", 5, 42},
    {L"PLX6", L"SN 9", L"PLX6-SN9-L", 4, 9},
    {L"PLC6", L"ABC", L"PLC6-ABC-L", 2, 0},
    {L"ARVEX_Q4", L"99999999999", L"ARVEX_Q4-99999999999-L", 0, INT_MAX},
    {L"Arvex Q7", L"", L"AQ7-RID7-L", 1, 0},
};

TEST(BluetoothPersonalization, FriendlyNameAndBlockFollowTheModelAndTheSerialNumber) {
  for (const PersonalizationCase& c : kPersonalizationCases) {
    SCOPED_TRACE(pellard::ustring(c.model).toUtf8() + " / " + pellard::ustring(c.serial).toUtf8());
    EXPECT_EQ(PersonalizationBlock::FriendlyName(c.model, c.serial, L"RID7"), c.name);
    const auto b = PersonalizationBlock(c.model, c.serial).GetBytes();
    const auto number = static_cast<std::uint32_t>(c.number);
    const PersonalizationBlock::Bytes expected = {
        2, 2, 5, static_cast<std::uint8_t>(c.code), static_cast<std::uint8_t>(c.code >> 8),
        static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
        static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24), 0x23, 0, 0, 0, 0};
    EXPECT_EQ(b, expected);
  }
}

TEST(BluetoothPersonalization, TheBlockGoesAsUpperCaseHexadecimal) {
  const std::uint8_t bytes[] = {0x02, 0x0A, 0xFF};
  EXPECT_EQ(PersonalizationBlock::ToHex(bytes, 3), L"020AFF");
  EXPECT_EQ(PersonalizationBlock(L"Arvex Q7", L"1234-5678").ToHex(), L"02020501004E61BC002300000000");
}

}  // namespace
