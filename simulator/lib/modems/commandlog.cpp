/*
 * Gathers the host's bytes in m_line and prints one escaped, masked line at each line end, device
 * answer or full buffer.
 */
#include "simulator/lib/modems/commandlog.h"

#include <cstdio>

#include "pellard/redact.h"
#include "pellard/ustring.h"

namespace ferrox::sim {

void CModemCommandLog::Add(std::string_view bytes) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (bytes.empty()) return Flush();  // the device answers: what came before was one command
  for (const char c : bytes) {
    if (c == '\r' || c == '\n') {
      Flush();
      continue;
    }
    m_line += c;
    if (m_line.size() >= kMaxLine) Flush();
  }
}

void CModemCommandLog::Flush() {
  if (m_line.empty()) return;
  std::string shown;
  for (const char c : m_line) {
    const auto byte = static_cast<unsigned char>(c);
    // A backslash is escaped too, as \x5C, so a \xNN shown stands for one byte sent.
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      shown += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      shown += hex;
    }
  }
  m_line.clear();
  // Add still holds m_mutex here, so print must not call Add on the same log.
  m_print(pellard::RedactSecrets(pellard::ustring::fromUtf8(shown)).toUtf8());
}

}  // namespace ferrox::sim
