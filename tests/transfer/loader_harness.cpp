#include "loader_harness.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <fstream>

#include "pellard/wait.h"
#include "tavrin/transfer/pyreloexception.h"

namespace ferrox::test {

namespace {
std::atomic<unsigned> g_folders{0};
}  // namespace

TempFolder::TempFolder() {
  m_path = std::filesystem::temp_directory_path() /
           ("ferrox-transfer-" + std::to_string(::getpid()) + "-" + std::to_string(++g_folders));
  std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

std::wstring TempFolder::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  const std::filesystem::path file = m_path / name;
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file.wstring();
}

}  // namespace ferrox::test
