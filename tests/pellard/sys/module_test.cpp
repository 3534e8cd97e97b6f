/*
 * Checks where the program finds itself and its folders, how the data folder is chosen, and how a
 * desktop menu entry is written. The data folder comes from the command line override, then the
 * environment, then a folder beside the program. That override and the environment are state of
 * the whole process, so tests guard the variables and clear the override when done.
 */
#include "pellard/module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "pellard/path.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace {

using namespace pellard;
using ferrox::test::EnvGuard;
using ferrox::test::TempDir;

std::string ModuleGet(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Module, ProgramAndLibraryFiles) {
  const ustring exe = GetModuleFileName();
  // The kernel's own link to the running binary serves as the independent reference.
  EXPECT_EQ(exe, ustring::fromUtf8(std::filesystem::canonical("/proc/self/exe").string()));
  // The test program has no extension, so its file name and its base name are the same.
  EXPECT_EQ(GetModuleFileName(nullptr, MODULE_FILE_NAME), L"test_pellard_sys");
  EXPECT_EQ(GetModuleFileName(nullptr, MODULE_BASE_NAME), L"test_pellard_sys");
  EXPECT_EQ(GetModuleFolder() + L"test_pellard_sys", exe);

  // An address inside the program names the program; one inside a shared library that library.
  EXPECT_EQ(GetModuleFileName(reinterpret_cast<const void*>(&ModuleGet)), exe);
  const ustring libc = GetModuleFileName(reinterpret_cast<const void*>(&::getpid), MODULE_FILE_NAME);
  // A match at position 0 means the name starts with "libc"; what follows differs between systems.
  EXPECT_EQ(libc.rfind(L"libc", 0), 0u) << libc.toUtf8();
  EXPECT_EQ(GetModuleFileName(reinterpret_cast<const void*>(&::getpid), MODULE_FULL_PATH).front(), L'/');
}

TEST(Module, DataFolderPrecedence) {
  EnvGuard env("FERROX_DATA_DIR", nullptr);
  EnvGuard help("FERROX_HELP_DIR", nullptr);
  // The default beside the program shows only when neither an override nor a variable is set.
  SetDataFolderOverride({});
  EXPECT_EQ(GetDataFolder(), GetModuleFolder() + L"DATA/");
  // The extension may come with or without its dot; both forms give the same path.
  EXPECT_EQ(GetDataPath(L"Periphery", L"xml"), GetModuleFolder() + L"DATA/Periphery.xml");
  EXPECT_EQ(GetDataPath(L"Periphery", L".xml"), GetModuleFolder() + L"DATA/Periphery.xml");
  EXPECT_EQ(GetHelpFolder(), GetModuleFolder() + L"Help/");

  ::setenv("FERROX_DATA_DIR", "/env/data", 1);
  EXPECT_EQ(GetDataFolder(), L"/env/data/");
  SetDataFolderOverride(L"/cli/data/");
  EXPECT_EQ(GetDataPath(L"Satellites", L"xml"), L"/cli/data/Satellites.xml");
  // Clearing the override uncovers the environment value again; it was hidden, not replaced.
  SetDataFolderOverride({});
  EXPECT_EQ(GetDataFolder(), L"/env/data/");
}

TEST(Module, HelpFolderFromTheEnvironmentOrBesideTheProgram) {
  EnvGuard env("FERROX_HELP_DIR", "/env/help");
  EXPECT_EQ(GetHelpFolder(), L"/env/help/");
  ::setenv("FERROX_HELP_DIR", "", 1);
  // A variable that is set but empty counts as not set.
  EXPECT_EQ(GetHelpFolder(), GetModuleFolder() + L"Help/");
}

TEST(Module, DataDirArgumentIsTakenOut) {
  char a0[] = "prog", a1[] = "--data-dir", a2[] = "/d", a3[] = "-x", a4[] = "--data-dir=/e";
  char* argv[] = {a0, a1, a2, a3, a4, nullptr};
  int argc = 5;
  EXPECT_TRUE(ConsumeDataDirArgument(argc, argv));
  // Of five arguments the pair "--data-dir /d" and the single "--data-dir=/e" are taken out: 5 - 2
  // - 1 = 2. The list stays closed by a null pointer, and the later option wins.
  ASSERT_EQ(argc, 2);
  EXPECT_STREQ(argv[1], "-x");
  EXPECT_EQ(argv[2], nullptr);
  EXPECT_EQ(GetDataFolder(), L"/e/");

  char b0[] = "prog", b1[] = "--data-dir";
  char* argv2[] = {b0, b1, nullptr};
  argc = 2;
  // An option without its value gives false, but it is still removed, leaving only the program
  // name.
  EXPECT_FALSE(ConsumeDataDirArgument(argc, argv2));
  EXPECT_EQ(argc, 1);
  // Without this, "/e/" would stay the data folder for later tests in the same process.
  SetDataFolderOverride({});
}

TEST(Module, ShortcutIsWrittenOnlyWhenMissing) {
  TempDir dir;
  // The menu folder is derived from this variable, so the entries land in the temporary folder and
  // not in the user's real menu.
  EnvGuard xdg("XDG_DATA_HOME", dir.path().c_str());
  ustring menu;
  ASSERT_TRUE(GetSpecialFolderLocation(CSIDL_PROGRAMS, menu));
  EXPECT_EQ(menu, dir.wide("applications"));
  EXPECT_FALSE(GetSpecialFolderLocation(5, menu));

  const ustring link = MakePath({}, dir.wide("applications"), L"Ferrox Field", kShortcutExtension);
  ASSERT_TRUE(CreateShortcut(link, L"/opt/my tools/ferrox$1"));
  const std::string first = ModuleGet(link.toUtf8());
  EXPECT_NE(first.find("Name=Ferrox Field\n"), std::string::npos);
  // The file holds two backslashes before the dollar sign: quoting an Exec argument adds one, and
  // the escaping of string values in a desktop entry doubles it. The quotes keep the path with a
  // blank together.
  EXPECT_NE(first.find("Exec=\"/opt/my tools/ferrox\\\\$1\"\n"), std::string::npos) << first;

  // An existing entry is never replaced.
  EXPECT_FALSE(CreateShortcut(link, L"/elsewhere/ferrox"));
  EXPECT_EQ(ModuleGet(link.toUtf8()), first);

  // A line break in a name cannot add keys to the entry.
  const ustring evil = MakePath({}, dir.wide("applications"), L"a\nExec=rm", kShortcutExtension);
  ASSERT_TRUE(CreateShortcut(evil, L"/bin/true"));
  const std::string text = ModuleGet(evil.toUtf8());
  EXPECT_EQ(text.find("\nExec=rm"), std::string::npos) << text;

  // A folder that is missing gives false, not an exception.
  EXPECT_FALSE(CreateShortcut(dir.wide("no/such/folder/x.desktop"), L"/bin/true"));
  static_assert(!IsWindows10OrGreater());
}

}  // namespace
