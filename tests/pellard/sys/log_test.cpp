/*
 * Checks the log file writer: which records pass the detail level, how they are formatted and
 * masked, how files rotate, and when settings are handed to the saver. The fixture puts a manual
 * clock in place, so time stamps are exact, and logs into a temporary folder. A test calls Load
 * first to set detail and folder, then logs and reads the resulting file back as text.
 */
#include "pellard/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "pellard/clock.h"
#include "support/temp_dir.h"

namespace {

using namespace pellard;
using ferrox::test::TempDir;

std::string LogGet(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Member order matters. Members are destroyed in reverse, so the log goes first, then its folder,
// then the scoped clock and last the clock itself.
class LogTest : public testing::Test {
 protected:
  // 2024-03-05 06:07:08.009 UTC
  std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>(0, 1709618828009);
  ScopedClock m_scoped{m_clock};
  TempDir m_dir;
  CLogFileServer m_log;
  std::string File(const std::string& name = "ferrox.log") const { return LogGet(m_dir.native(name)); }
};

TEST_F(LogTest, DetailSelectsLevels) {
  m_log.Load(CLogFileServer::kDetailOff, m_dir.wide());
  m_log.Log(1, L"Port", L"nothing while off");
  // While the detail is off, not even an empty file is created.
  EXPECT_FALSE(std::filesystem::exists(m_dir.native("ferrox.log")));

  m_log.SetDetail(1);
  m_log.Log(1, L"Port", L"opened");
  m_log.Log(2, L"Port", L"detail");
  m_log.Log(0, L"Port", L"level 0 is no level");
  m_log.SetDetail(2);
  // One second on the manual clock moves the next stamp from 08.009 to 09.009.
  m_clock->Advance(1000);
  m_log.Log(2, L"Port", L"detail");
  m_log.Log(3, L"Port", L"too fine");
  EXPECT_EQ(File(),
            "2024-03-05 06:07:08.009 [1] Port: opened\n"
            "2024-03-05 06:07:09.009 [2] Port: detail\n");
  EXPECT_EQ(m_log.GetFilePath(), m_dir.wide("ferrox.log"));
}

TEST_F(LogTest, SecretsAreMaskedAndRecordsStayOneRecord) {
  m_log.Load(2, m_dir.wide());
  m_log.Log(1, L"Modem", L"AT+CPIN=4711");
  m_log.Log(1, L"Receiver", L"set,/par/net/ftp/passwd,hunter2");
  m_log.Log(1, L"Receiver", L"error\n2024-01-01 00:00:00.000 [1] Fake: record");
  const std::string text = File();
  EXPECT_EQ(text.find("4711"), std::string::npos) << text;
  EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
  EXPECT_NE(text.find("AT+CPIN="), std::string::npos) << text;
  // The text after an embedded line break is indented by four blanks, so it cannot pass for a
  // record of its own, which would start with its stamp in the first column.
  EXPECT_NE(text.find("error\n    2024-01-01 00:00:00.000 [1] Fake: record\n"), std::string::npos) << text;
}

TEST_F(LogTest, RotatesBySizeKeepingTheNewestFiles) {
  m_log.Load(1, m_dir.wide());
  m_log.SetRotation(200, 2);
  for (int i = 0; i < 40; ++i) {
    const std::string line = "line " + std::to_string(i);
    m_log.Log(1, L"T", ustring::fromUtf8(line));
  }
  const std::string current = File(), first = File("ferrox.1.log"), second = File("ferrox.2.log");
  EXPECT_FALSE(std::filesystem::exists(m_dir.native("ferrox.3.log")));
  for (const auto* f : {&current, &first, &second}) {
    EXPECT_LE(f->size(), 200u);
    EXPECT_FALSE(f->empty());
  }
  // Oldest to newest, the kept files hold one unbroken run of records ending with the last one.
  const std::string kept = second + first + current;
  EXPECT_EQ(kept.substr(kept.size() - 8), "line 39\n");
  std::istringstream lines(kept);
  // A negative value means no record seen yet. The first kept number sets the start, because how
  // many records survive is not fixed here.
  int expected = -1;
  for (std::string l; std::getline(lines, l);) {
    const int n = std::stoi(l.substr(l.rfind(' ') + 1));
    if (expected >= 0) {
      EXPECT_EQ(n, expected);
    }
    expected = n + 1;
  }
  // The last number 39 leaves 40 here. An empty run would leave -1 and fail.
  EXPECT_EQ(expected, 40);
}

TEST_F(LogTest, SettingsGoToTheSaver) {
  std::vector<std::pair<int, ustring>> saved;
  m_log.SetSettingsSaver([&](int d, const ustring& f) { saved.emplace_back(d, f); });
  m_log.Load(2, L"/loaded");  // values read back at start are not written again
  EXPECT_TRUE(saved.empty());
  // The unknown detail is stored as 0 and is still passed to the saver, together with the current
  // folder.
  m_log.SetDetail(7);  // unknown details mean off
  EXPECT_EQ(m_log.GetDetail(), 0);
  const ustring nested = m_dir.wide("a/b/logs");
  // With true the missing folders a, b and logs are created on the way.
  m_log.SetFolder(nested, true);
  bool folder = false;
  EXPECT_TRUE(FileExists(nested, &folder) && folder);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0], (std::pair<int, ustring>(0, L"/loaded")));
  EXPECT_EQ(saved[1], (std::pair<int, ustring>(0, nested)));
}

TEST_F(LogTest, UnwritableFolderLosesRecordsQuietly) {
  // The folder does not exist, so the record is dropped without an exception. Once a usable folder
  // is set below, logging works again.
  m_log.Load(2, m_dir.wide("missing/folder"));
  EXPECT_NO_THROW(m_log.Log(1, L"T", L"lost"));
  m_log.SetFolder(m_dir.wide(), false);
  m_log.Log(1, L"T", L"kept");
  EXPECT_NE(File().find("T: kept\n"), std::string::npos);
}

}  // namespace
