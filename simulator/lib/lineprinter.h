// CLinePrinter: prints the simulator programs' lines (the commands they receive) on a thread of
// its own, so a reader that stops reading a program's output never holds up the simulated
// device; beyond kMaxLines waiting lines the oldest are dropped and counted.
//
// Thread safety: Print may be called from any thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace ferrox::sim {

class CLinePrinter {
 public:
  static constexpr std::size_t kMaxLines = 10000;

  CLinePrinter();
  ~CLinePrinter();
  CLinePrinter(const CLinePrinter&) = delete;
  CLinePrinter& operator=(const CLinePrinter&) = delete;

  void Print(std::string line);

 private:
  void Run();

  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::deque<std::string> m_lines;
  std::size_t m_dropped = 0;
  bool m_stop = false;
  std::thread m_thread;
};

}  // namespace ferrox::sim
