#include "corvelui/TerminalLine.h"

#include <cstdio>

#include "pellard/ustring.h"
#include "rcvlib/zqv/checksum.h"

namespace terminal_line {

std::string_view Suffix(int suffix) {
  switch (suffix) {
    case 1:
      return "\r";
    case 2:
      return "\n";
    case 3:
      return "";
    default:
      return "\r\n";
  }
}

std::string TestPattern(std::size_t byteCount) {
  std::string out;
  out.reserve(byteCount * 24 * 18);
  char record[40];
  for (std::size_t i = 0; i < byteCount; ++i) {
    for (unsigned j = 1; j <= 24; ++j) {
      const unsigned long number = j == 24 ? i + 1 : i;
      const int n = std::snprintf(record, sizeof record, "%%%06lu|%02u%%\r\n\r\n\r\n\n", number, j == 24 ? 0u : j);
      out.append(record, static_cast<std::size_t>(n));
    }
  }
  return out;
}

std::optional<std::string> Frame(std::string_view bytes) {
  if (bytes.size() > kMaxFramed) return std::nullopt;
  char head[8];
  std::snprintf(head, sizeof head, ">>%03zX", bytes.size() + 2);
  std::string frame = head;
  frame.append(bytes);
  corvel::CChecksum8 sum;
  const std::uint8_t value = sum.Update(frame.data(), frame.size());
  char tail[4];
  std::snprintf(tail, sizeof tail, "%02X\r", value);
  frame += tail;
  return frame;
}

LineBytes Build(const std::wstring& text, int suffix, bool ctrl, bool alt) {
  LineBytes out;
  const std::string utf8 = pellard::ustring(text).toUtf8();
  if (ctrl) {
    out.bytes = TestPattern(utf8.size());
  } else {
    out.bytes = utf8;
    out.bytes += Suffix(suffix);
  }
  if (alt) {
    auto framed = Frame(out.bytes);
    if (!framed) return {{}, true};
    out.bytes = std::move(*framed);
  }
  return out;
}

}  // namespace terminal_line
