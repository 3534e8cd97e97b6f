// The program as installed: every data file of the source tree's data folder is beside the
// program (DATA/), found by the program's own lookup by name and extension, and byte-equal to
// its source, so no window reads a file the build left out; the help pages written from the help
// topics are beside it too (Help/), each page the help index file names among them.
#include <gtest/gtest.h>

#include <pellard/module.h>
#include <pellard/ustring.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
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

TEST(InstalledData, TheHelpPagesAreBesideTheProgram) {
  const std::filesystem::path help = FERROX_INSTALLED_HELP_DIR;
  const std::filesystem::path topics = std::filesystem::path(FERROX_SHIPPED_DATA_DIR) / "help" / "topics.txt";
  ASSERT_TRUE(std::filesystem::is_regular_file(topics));
  EXPECT_TRUE(std::filesystem::is_regular_file(help / "index.htm"));
  std::istringstream map(Bytes(help / "contexthelp.map"));
  int entries = 0;
  for (std::string line; std::getline(map, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::string page = line.substr(tab + 1, line.find('#', tab) - tab - 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(help / page)) << line;
    ++entries;
  }
  // One entry per topic of the source.
  std::istringstream source(Bytes(topics));
  int topicLines = 0;
  for (std::string line; std::getline(source, line);) topicLines += line.rfind("topic\t", 0) == 0 ? 1 : 0;
  EXPECT_EQ(entries, topicLines);
  EXPECT_GE(entries, 150);
}

}  // namespace
