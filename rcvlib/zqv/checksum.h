// Checksums of the receiver's command lines, WYN frames and data-transfer blocks.
//
// Thread safety: a checksum object is a running value owned by one thread at a time; distinct
// objects are independent. The CRC-16 table is shared, built once and read-only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace corvel {

// A running hash: Reset sets the running value, Update folds bytes in and returns the running
// value, GetValue gives the current result. Thread safety: one owner thread per object.
template <class T>
class CHash {
 public:
  virtual ~CHash() = default;
  virtual void Reset(T value) = 0;
  virtual T Update(const void* data, std::size_t length) = 0;
  virtual T GetValue() const = 0;
};

// The 8-bit checksum of MIVO command lines, text frames and routed frames: for each byte b,
// s = b XOR rotl2(s); the value is rotl2(s). "abc" gives 0xF3. Thread safety: as CHash; the
// static helpers are pure.
class CChecksum8 : public CHash<std::uint8_t> {
 public:
  explicit CChecksum8(std::uint8_t start = 0) : m_state(start) {}
  void Reset(std::uint8_t value) override { m_state = value; }
  std::uint8_t Update(const void* data, std::size_t length) override {
    m_state = Fold(m_state, static_cast<const std::uint8_t*>(data), length);
    return GetValue();
  }
  std::uint8_t GetValue() const override { return Rotl2(m_state); }

  // The same computation without an object, for hot loops.
  static std::uint8_t Fold(std::uint8_t state, const std::uint8_t* data, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) state = static_cast<std::uint8_t>(data[i] ^ Rotl2(state));
    return state;
  }
  static std::uint8_t Rotl2(std::uint8_t v) { return static_cast<std::uint8_t>((v << 2) | (v >> 6)); }

  // Convenience for tests and one-off uses: the value of a fresh checksum over the bytes.
  static std::uint8_t Of(std::string_view bytes) {
    return Rotl2(Fold(0, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }

 private:
  std::uint8_t m_state;
};

// CRC-16, polynomial 0x1021, most significant bit first, no reflection, no final XOR (the XMODEM
// form). "123456789" gives 0x31C3. Thread safety: as CHash; Fold and Of are safe from any thread.
class CChecksum16 : public CHash<std::uint16_t> {
 public:
  explicit CChecksum16(std::uint16_t start = 0) : m_value(start) {}
  void Reset(std::uint16_t value) override { m_value = value; }
  std::uint16_t Update(const void* data, std::size_t length) override {
    m_value = Fold(m_value, static_cast<const std::uint8_t*>(data), length);
    return m_value;
  }
  std::uint16_t GetValue() const override { return m_value; }

  static std::uint16_t Fold(std::uint16_t crc, const std::uint8_t* data, std::size_t length);
  static std::uint16_t Of(std::string_view bytes) {
    return Fold(0, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }

 private:
  std::uint16_t m_value;
};

}  // namespace corvel
