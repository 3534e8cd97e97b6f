#include "simulator/lib/boot/bootstage.h"

#include <chrono>

namespace ferrox::sim {

void CBootStage::Configure(const BootConfig& config) {
  std::lock_guard<std::mutex> g(m_mutex);
  m_config = config;
}

BootConfig CBootStage::Config() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return m_config;
}

void CBootStage::RecordBoot(const CBootPeer::Result& result) {
  {
    std::lock_guard<std::mutex> g(m_mutex);
    m_boots.push_back(result);
  }
  m_changed.notify_all();
}

std::vector<CBootPeer::Result> CBootStage::Boots() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return m_boots;
}

bool CBootStage::WaitForBoots(std::size_t count, unsigned guardMs) const {
  std::unique_lock<std::mutex> g(m_mutex);
  return m_changed.wait_for(g, std::chrono::milliseconds(guardMs), [&] { return m_boots.size() >= count; });
}

void CBootStage::RecordInstall(const Install& install) {
  std::lock_guard<std::mutex> g(m_mutex);
  m_installs.push_back(install);
}

std::vector<CBootStage::Install> CBootStage::Installs() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return m_installs;
}

}  // namespace ferrox::sim
