// The help index file is read from the help folder as it is when a key is looked up: a program
// whose help folder changes (FERROX_HELP_DIR) finds the entries of the new folder, and entries
// given by hand stay what they are.
#include <gtest/gtest.h>

#include <fstream>

#include "qwl/help.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace {

void WriteIndex(const std::string& folder, const std::string& text) {
  std::ofstream(folder + "/contexthelp.map", std::ios::binary) << text;
}

TEST(HelpIndex, TheIndexOfTheCurrentHelpFolderIsRead) {
  auto& help = pellard::CContextHelpInstance::Ref();
  help.Reset();
  help.RegisterClassW(L"class One");
  ferrox::test::TempDir a, b;
  WriteIndex(a.path(), "# comment\nclass One\ta.htm#one\n");
  WriteIndex(b.path(), "class One\tb.htm\r\n");
  {
    ferrox::test::EnvGuard env("FERROX_HELP_DIR", a.path().c_str());
    EXPECT_EQ(help.GetHelpFileName(L"class One"), L"a.htm#one");
    EXPECT_EQ(help.GetHelpFileName(L"class Unregistered"), L"");
  }
  {
    ferrox::test::EnvGuard env("FERROX_HELP_DIR", b.path().c_str());
    EXPECT_EQ(help.GetHelpFileName(L"class One"), L"b.htm");
    help.SetEntry(L"class One", L"given.htm");
  }
  ferrox::test::EnvGuard env("FERROX_HELP_DIR", a.path().c_str());
  EXPECT_EQ(help.GetHelpFileName(L"class One"), L"given.htm");
  help.Reset();
}

}  // namespace
