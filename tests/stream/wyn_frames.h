// Builders of WYN frames and stream bytes for the stream tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "rcvlib/zqv/checksum.h"
#include "support/wyn_id.h"
#include "tavrin/wyn/registry.h"

namespace ferrox::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view s) {
  return Bytes(s.begin(), s.end());
}
inline std::string ToString(const Bytes& b) {
  return std::string(b.begin(), b.end());
}

inline std::string Hex(unsigned value, int digits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*X", digits, value);
  return buf;
}

// A correct frame of the id's registered kind around the payload.
inline std::string Frame(std::string_view id, std::string_view payload) {
  const int kind = corvel::CZqvMessageRegistry::Instance().KindOf(ferrox::test::WynId(id));
  const std::size_t extra = kind == 0 ? 0 : kind == 1 ? 1 : kind == 2 ? 3 : 2;
  std::string f =
      std::string(id) + Hex(static_cast<unsigned>(payload.size() + extra), 3) + std::string(payload);
  switch (kind) {
    case 1:
      f.push_back(static_cast<char>(corvel::CChecksum8::Of(f)));
      break;
    case 2:
      f.push_back(',');
      f += Hex(corvel::CChecksum8::Of(f), 2);
      break;
    case 3:
      f += Hex(corvel::CChecksum8::Of(f), 2);
      break;
    case 4: {
      const std::uint16_t crc = corvel::CChecksum16::Of(f);
      f.push_back(static_cast<char>(crc & 0xFF));
      f.push_back(static_cast<char>(crc >> 8));
      break;
    }
    default:
      break;
  }
  return f;
}

// Bytes that neither start a registered id nor are hexadecimal digits: text made of them can
// never begin a frame header or complete one.
inline std::string InertChars() {
  const auto& reg = corvel::CZqvMessageRegistry::Instance();
  std::string out;
  for (int b = 1; b < 256; ++b) {
    bool starts = false;
    for (const auto& e : reg.Entries()) starts = starts || (e.id & 0xFF) == b;
    const bool hex = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f');
    if (!starts && !hex) out.push_back(static_cast<char>(b));
  }
  return out;
}

}  // namespace ferrox::test
