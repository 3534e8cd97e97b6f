// Byte fixtures for the status tests: little-endian writers and message ids, written out by hand
// so that decoders are checked against the layouts rather than against the simulator's encoders.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace ferrox::test {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t Id(char a, char b) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(a) | (static_cast<unsigned char>(b) << 8));
}

class LE {
 public:
  LE& u8(unsigned v) {
    m_b.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  LE& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
  LE& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  LE& f32(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return u32(bits);
  }
  LE& f64(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    return u32(static_cast<std::uint32_t>(bits)).u32(static_cast<std::uint32_t>(bits >> 32));
  }
  LE& bytes(std::initializer_list<std::uint8_t> list) {
    m_b.insert(m_b.end(), list.begin(), list.end());
    return *this;
  }
  LE& zeros(std::size_t n) {
    m_b.resize(m_b.size() + n, 0);
    return *this;
  }
  LE& text(std::string_view s) {
    m_b.insert(m_b.end(), s.begin(), s.end());
    return *this;
  }
  Bytes get() const { return m_b; }
  operator Bytes() const { return m_b; }

 private:
  Bytes m_b;
};

}  // namespace ferrox::test
