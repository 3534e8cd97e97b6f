// A private configuration folder per test, so that the process store and the registry
// functions never touch the user's settings.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "pellard/store.h"

namespace ferrox::test {

class ConfigFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ferrox-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    m_root = tmpl;
    m_folder = m_root / "cfg";
    pellard::SetConfigFolder(m_folder);
  }
  void TearDown() override {
    pellard::SetConfigFolder({});
    pellard::SetProcessSettingsStore(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
  }

  // Drops the process store, so the next registry call reads the file again.
  void Reopen() { pellard::SetConfigFolder(m_folder); }

  std::filesystem::path settingsFile() const { return m_folder / "settings.reg"; }
  std::string fileBytes() const { return ReadFile(settingsFile()); }

  static std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  static void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  std::filesystem::path m_root;
  std::filesystem::path m_folder;
};

}  // namespace ferrox::test
