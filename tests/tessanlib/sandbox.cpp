// Keeps the whole test program away from the user's settings: the default configuration folder is
// a private one, and the settings instance that the hooks build writes into memory when the
// program ends.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "pellard/store.h"

namespace {

class ConfigSandbox : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ferrox-tessan-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    m_folder = tmpl;
    ::setenv(pellard::kConfigFolderEnv, m_folder.c_str(), 1);
  }
  void TearDown() override {
    pellard::SetProcessSettingsStore(pellard::SettingsStore::InMemory());
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }

 private:
  std::filesystem::path m_folder;
};

const ::testing::Environment* const kSandbox = ::testing::AddGlobalTestEnvironment(new ConfigSandbox);

}  // namespace
