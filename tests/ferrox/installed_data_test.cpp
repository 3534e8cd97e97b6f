// The program as installed: every data file of the source tree's data folder is beside the
// program (DATA/), found by the program's own lookup by name and extension, and byte-equal to
// its source, so no window reads a file the build left out.
#include <gtest/gtest.h>

#include <pellard/module.h>
#include <pellard/ustring.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct OverrideScope {
  explicit OverrideScope(const std::wstring& folder) { pellard::SetDataFolderOverride(folder); }
  ~OverrideScope() { pellard::SetDataFolderOverride(L""); }
};

TEST(InstalledData, EveryDataFileIsBesideTheProgramAndOpensByItsName) {
  const std::filesystem::path source = FERROX_SHIPPED_DATA_DIR;
  const std::filesystem::path installed = FERROX_INSTALLED_DATA_DIR;
  OverrideScope scope(pellard::ustring::fromUtf8(installed.string() + "/"));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    const std::filesystem::path& file = entry.path();
    SCOPED_TRACE(file.filename().string());
    // The extension as the program's readers name it (".xml" and "tpl" alike).
    const pellard::ustring found = pellard::GetDataPath(pellard::ustring::fromUtf8(file.stem().string()),
                                                        pellard::ustring::fromUtf8(file.extension().string()));
    const std::filesystem::path path = found.toUtf8();
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path;
    const std::string bytes = Bytes(path);
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, Bytes(file));
    ++files;
  }
  EXPECT_GE(files, 10);
  EXPECT_TRUE(std::filesystem::is_regular_file(installed / "Modems.tpl"));
}

}  // namespace
