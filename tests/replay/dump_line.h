// One dump record as text: "key=value" fields separated by spaces. Numbers are written the same
// way in every locale (shortest text that reads back to the same value), bytes as hex.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace ferrox::test {

class DumpLine {
 public:
  explicit DumpLine(std::string_view kind) : m_text(kind) {}

  template <class T>
  DumpLine& Add(std::string_view key, T value) {
    Key(key);
    Number(value);
    return *this;
  }
  template <class T, std::size_t N>
  DumpLine& Add(std::string_view key, const std::array<T, N>& values) {
    Key(key);
    for (std::size_t i = 0; i < N; ++i) {
      if (i) m_text += ',';
      Number(values[i]);
    }
    return *this;
  }
  DumpLine& Text(std::string_view key, std::string_view value) {
    Key(key);
    m_text += value;
    return *this;
  }
  DumpLine& Hex(std::string_view key, std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    Key(key);
    for (std::uint8_t b : bytes) {
      m_text += kDigits[b >> 4];
      m_text += kDigits[b & 15];
    }
    return *this;
  }
  const std::string& str() const { return m_text; }

 private:
  void Key(std::string_view key) {
    m_text += ' ';
    m_text += key;
    m_text += '=';
  }
  template <class T>
  void Number(T value) {
    char buf[64];
    if constexpr (std::is_same_v<T, bool>) {
      m_text += value ? '1' : '0';
      return;
    } else if constexpr (std::is_floating_point_v<T>) {
      const auto r = std::to_chars(buf, buf + sizeof buf, value);
      m_text.append(buf, r.ptr);
    } else if constexpr (sizeof(T) == 1) {
      // Bytes are numbers here, never characters.
      const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int>(value));
      m_text.append(buf, r.ptr);
    } else {
      const auto r = std::to_chars(buf, buf + sizeof buf, value);
      m_text.append(buf, r.ptr);
    }
  }

  std::string m_text;
};

}  // namespace ferrox::test
