// A private configuration folder per test, so that the process store and the registry
// functions never touch the user's settings.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "pellard/store.h"
#include "support/file_bytes.h"

namespace ferrox::test {

// The private folder for as long as the scope lives, for fixtures that derive from another rig.
class ConfigFolderScope {
 public:
  ConfigFolderScope() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ferrox-store-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    root = tmpl;
    folder = root / "cfg";
    pellard::SetConfigFolder(folder);
  }
  ~ConfigFolderScope() {
    pellard::SetConfigFolder({});
    pellard::SetProcessSettingsStore(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  ConfigFolderScope(const ConfigFolderScope&) = delete;
  ConfigFolderScope& operator=(const ConfigFolderScope&) = delete;

  std::filesystem::path root;
  std::filesystem::path folder;
};

class ConfigFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_scope = std::make_unique<ConfigFolderScope>();
    m_root = m_scope->root;
    m_folder = m_scope->folder;
  }
  void TearDown() override { m_scope.reset(); }

  // Drops the process store, so the next registry call reads the file again.
  void Reopen() { pellard::SetConfigFolder(m_folder); }

  std::filesystem::path settingsFile() const { return m_folder / "settings.reg"; }
  std::string fileBytes() const { return ReadFile(settingsFile()); }

  static std::string ReadFile(const std::filesystem::path& p) { return ReadWhole(p); }
  static void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  std::unique_ptr<ConfigFolderScope> m_scope;
  std::filesystem::path m_root;
  std::filesystem::path m_folder;
};

}  // namespace ferrox::test
