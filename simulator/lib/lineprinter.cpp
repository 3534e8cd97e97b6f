#include "simulator/lib/lineprinter.h"

#include <iostream>
#include <utility>

namespace ferrox::sim {

CLinePrinter::CLinePrinter() : m_thread([this] { Run(); }) {}

CLinePrinter::~CLinePrinter() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_ready.notify_all();
  m_thread.join();
}

void CLinePrinter::Print(std::string line) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_lines.size() >= kMaxLines) {
      m_lines.pop_front();
      ++m_dropped;
    }
    m_lines.push_back(std::move(line));
  }
  m_ready.notify_one();
}

void CLinePrinter::Run() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_ready.wait(lock, [this] { return m_stop || !m_lines.empty(); });
    if (m_lines.empty()) return;
    std::string line = std::move(m_lines.front());
    m_lines.pop_front();
    const std::size_t dropped = std::exchange(m_dropped, 0);
    lock.unlock();
    if (dropped) std::cout << "(" << dropped << " command lines not printed)\n";
    std::cout << line << std::endl;
    lock.lock();
  }
}

}  // namespace ferrox::sim
