// CModemCommandLog: what a simulated modem's host sends, as lines a person can read. A line ends
// at a CR or an LF, or where the device answers (an empty piece: the wire's observer hands one
// over then), so commands without a line end each get a line of their own (empty lines are not
// shown); bytes that are not printable show as \xNN; a line
// is shown once kMaxLine bytes have come without a line end (an upload's data), so memory stays
// bounded; secrets (a PIN, a password) are masked by pellard::RedactSecrets.
//
// Thread safety: Add may be called from any thread (the wire's reader and its answers' sender);
// print is called under the log's lock.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace ferrox::sim {

class CModemCommandLog {
 public:
  static constexpr std::size_t kMaxLine = 160;

  explicit CModemCommandLog(std::function<void(std::string line)> print) : m_print(std::move(print)) {}
  void Add(std::string_view bytes);

 private:
  void Flush();

  std::function<void(std::string)> m_print;
  std::mutex m_mutex;
  std::string m_line;
};

}  // namespace ferrox::sim
