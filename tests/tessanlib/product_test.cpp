#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "pellard/exception.h"
#include "pellard/module.h"
#include "pellard/systime.h"
#include "qwl/harness/services.h"
#include "qwl/hooks.h"
#include "tessanlib/TessanLibApp.h"
#include "tessanlib/TessanLibDoc.h"

namespace {

using pellard::ustring;

TEST(TessanProductFacts, NamesAndVersionComeFromTheLibrarysStringTable) {
  EXPECT_EQ(CTessanLibDoc::GetApplicationVersion(false), L"Version 3.6.2, build 170189");
  EXPECT_EQ(CTessanLibDoc::GetApplicationVersion(true), L"Version 3.6.2, build 170189");
  EXPECT_EQ(CTessanLibDoc::GetLongApplicationName(false), L"Kestrival");
  EXPECT_EQ(CTessanLibDoc::GetShortApplicationName(false), L"Delvar");
  EXPECT_EQ(CTessanLibDoc::GetShortApplicationName(true), L"Delvar");
  EXPECT_EQ(CTessanLibDoc::GetCompanyName(false), L"Brenlow");
  EXPECT_EQ(g_TessanLibApp.LoadStringW(3368), L"Delvar");
  EXPECT_EQ(g_TessanLibApp.XLoadString(2), L"Kestrival");
  EXPECT_EQ(g_TessanLibApp.XLoadString(60000), L"");
}

// Gives one text for every date, or fails, and counts its calls.
class ScriptedDateFormatter final : public pellard::DateFormatter {
 public:
  explicit ScriptedDateFormatter(std::optional<ustring> text) : m_text(std::move(text)) {}
  ustring FormatDate(const pellard::SYSTEMTIME& t, std::uint32_t flags, std::wstring_view) const override {
    EXPECT_EQ(flags, pellard::DATE_LONGDATE);
    EXPECT_EQ(t.wYear, 2023);
    EXPECT_EQ(t.wMonth, 4);
    EXPECT_EQ(t.wDay, 24);
    if (!m_text) throw pellard::CStdException(PELLARD_HERE, L"Test", L"no such locale");
    return *m_text;
  }
  ustring FormatTime(const pellard::SYSTEMTIME&, std::uint32_t, std::wstring_view) const override { return {}; }

 private:
  std::optional<ustring> m_text;
};

TEST(TessanProductFacts, TheBuildDateIsTheInstalledFormattersLongDate) {
  struct Case {
    std::shared_ptr<const pellard::DateFormatter> formatter;
    const wchar_t* expected;
  } const cases[] = {
      {nullptr, L"Monday, April 24, 2023"},
      {std::make_shared<ScriptedDateFormatter>(ustring(L"Montag, 24. April 2023")), L"Montag, 24. April 2023"},
      {std::make_shared<ScriptedDateFormatter>(std::nullopt), L"2023-04-24"},
  };
  for (const Case& c : cases) {
    pellard::SetUserDateFormatter(c.formatter);
    EXPECT_EQ(CTessanLibDoc::GetBuildDate(), c.expected);
  }
  pellard::SetUserDateFormatter(nullptr);
}

// Restores FERROX_DATA_DIR and the --data-dir folder after a test.
class TessanDataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = std::getenv("FERROX_DATA_DIR")) m_saved = v;
    ::unsetenv("FERROX_DATA_DIR");
  }
  void TearDown() override {
    pellard::SetDataFolderOverride({});
    if (m_saved) ::setenv("FERROX_DATA_DIR", m_saved->c_str(), 1);
  }
  std::optional<std::string> m_saved;
};

TEST_F(TessanDataFolderTest, DataFilesLieInDataBesideTheProgramOrInTheGivenFolder) {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  const ustring beside = ustring::fromUtf8((program.parent_path() / "DATA" / "Satellites.xml").string());
  EXPECT_EQ(CTessanLibApp::GetDataPath(L"Satellites", L"xml"), beside);
  EXPECT_EQ(CTessanLibApp::GetDataPath(L"Satellites", L".xml"), beside);
  EXPECT_EQ(CTessanLibApp::GetHelpPath(L"index", L"htm"),
            ustring::fromUtf8((program.parent_path() / "Help" / "index.htm").string()));

  ::setenv("FERROX_DATA_DIR", "/srv/ferrox-env-data", 1);
  EXPECT_EQ(CTessanLibApp::GetDataPath(L"Satellites", L"xml"), L"/srv/ferrox-env-data/Satellites.xml");

  char arg0[] = "ferrox", arg1[] = "--data-dir", arg2[] = "/srv/ferrox data";
  char* argv[] = {arg0, arg1, arg2, nullptr};
  int argc = 3;
  ASSERT_TRUE(pellard::ConsumeDataDirArgument(argc, argv));
  EXPECT_EQ(argc, 1);
  EXPECT_EQ(CTessanLibApp::GetDataPath(L"Satellites", L".xml"), L"/srv/ferrox data/Satellites.xml");
}

TEST(TessanLibApp, TheLibraryStartsWithTheApplicationAndNamesItself) {
  qwl::testing::WindowTestEnv env;
  qwl::InstallHooks();
  EXPECT_EQ(g_TessanLibApp.GetAppName(), L"Delvar") << "no caller ran InitInstance";
}

TEST(TessanLibApp, BoxesCarryTheShortApplicationName) {
  qwl::testing::WindowTestEnv env;
  EXPECT_EQ(g_TessanLibApp.InitInstance(), qwl::TRUE);
  EXPECT_EQ(g_TessanLibApp.GetAppName(), L"Delvar");
  env.boxes().Answer(qwl::IDCANCEL);
  EXPECT_EQ(g_TessanLibApp.MessageBoxW(nullptr, L"Disconnect?", pellard::MB_OKCANCEL), qwl::IDCANCEL);
  ASSERT_EQ(env.boxes().Boxes().size(), 1u);
  EXPECT_EQ(env.boxes().Boxes()[0].text, L"Disconnect?");
  EXPECT_EQ(env.boxes().Boxes()[0].caption, L"Delvar");
  EXPECT_EQ(env.boxes().Boxes()[0].style, pellard::MB_OKCANCEL);
  EXPECT_NE(g_TessanLibApp.GetModuleState(), nullptr);
  EXPECT_EQ(g_TessanLibApp.GetModuleState()->Name(), "TessanLib");
}

}  // namespace
