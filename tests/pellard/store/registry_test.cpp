// The registry functions over a real store file in a private folder.
#include <sys/stat.h>

#include "pellard/log.h"
#include "pellard/registry.h"
#include "support/store_fixture.h"
#include "support/locale_guard.h"

namespace {

using namespace pellard;
using ferrox::test::ConfigFolderTest;

// Writes settings through the registry functions, reopens the store so that the values have to
// come back from the file, and compares values, names and in places the raw bytes. Key turns a
// section into the full path that the other calls take. Outputs are often filled beforehand with a
// value that differs from the expected one, so that a call which leaves them alone is noticed. The
// later tests cover where the configuration folder is found, how its option is taken from the
// command line, and how the log server and the store work together.
ustring Key(std::wstring_view section) {
  ustring k;
  EXPECT_TRUE(RegGetDefaultKeyName(nullptr, nullptr, section, k));
  return k;
}

class RegistryTest : public ConfigFolderTest {};

TEST_F(RegistryTest, GlobalSettingsDefaultsReloadEqualUnderCommaLocale) {
  // Stays in force for the writing, the reopening and the reading, so a decimal comma slipping in
  // at any stage would show.
  ferrox::test::CommaLocale comma;
  ASSERT_TRUE(comma.active());
  for (const auto& d : GlobalSettingsDefaults()) {
    const ustring key = Key(d.key);
    if (d.type == RegType::Dword)
      ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, key, d.name, d.dword)) << ustring(d.name).toUtf8();
    else
      ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, key, d.name, d.text));
  }
  // The settings write the antenna height with "%f" and read it with wtof.
  const ustring height = ustring::format(L"%f", 1.5);
  // A format that followed the locale would give "1,500000" here.
  ASSERT_EQ(height, L"1.500000");
  ASSERT_TRUE(
      RegWriteValue(HKEY_CURRENT_USER, Key(L"GlobalSettings\\SiteParameters"), L"AntennaHeight", height));

  Reopen();
  ASSERT_EQ(ProcessSettingsStore()->loadStatus().kind, StoreLoadStatus::Kind::Loaded);
  for (const auto& d : GlobalSettingsDefaults()) {
    const ustring key = Key(d.key);
    if (d.type == RegType::Dword) {
      // The start value and the default are the same odd number, so a value that was not read
      // cannot pass for a stored one.
      std::uint32_t v = 0xDEADBEEF;
      EXPECT_TRUE(RegGetValue(HKEY_CURRENT_USER, key, d.name, v, 0xDEADBEEF));
      EXPECT_EQ(v, d.dword) << ustring(d.name).toUtf8();
    } else if (d.name != L"AntennaHeight") {
      ustring v = L"unset";
      EXPECT_TRUE(RegGetValue(HKEY_CURRENT_USER, key, d.name, v, L"unset"));
      EXPECT_EQ(v, d.text) << ustring(d.name).toUtf8();
    }
  }
  // The loop above leaves this name out because its default was overwritten with 1.500000. It is
  // compared as a number, which is how the settings use it.
  ustring h;
  RegGetValue(HKEY_CURRENT_USER, Key(L"GlobalSettings\\SiteParameters"), L"AntennaHeight", h);
  EXPECT_EQ(wtof(h), 1.5);
  // Pins the form in the file: the type name, then eight lower-case hex digits, here 0x3e8 for
  // 1000.
  EXPECT_NE(fileBytes().find("\"ManualScalingRatioUI\"=dword:000003e8\n"), std::string::npos);
}

TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  const ustring key = Key(L"GlobalSettings\\General");
  ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, key, L"AppMode", 3u));
  // The path and the name differ from the first write only in case, so this must change the 3 to 4
  // in place and not add a second value.
  ASSERT_TRUE(
      RegWriteValue(HKEY_CURRENT_USER, L"SOFTWARE\\zqv\\FERROX\\globalsettings\\GENERAL", L"APPMODE", 4u));
  ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, key, L"Ärger", L"x"));

  Reopen();
  std::uint32_t v = 0;
  EXPECT_TRUE(
      RegGetValue(HKEY_CURRENT_USER, L"software\\ZQV\\ferrox\\GlobalSettings\\general", L"appmode", v, 0u));
  EXPECT_EQ(v, 4u);
  ustring t;
  // Ignoring case has to work beyond ASCII too: the name was written with a capital umlaut and
  // lower-case letters, and is asked for the other way round.
  EXPECT_TRUE(RegGetValue(HKEY_CURRENT_USER, key, L"äRGER", t));
  std::vector<ustring> names;
  ASSERT_TRUE(RegEnumValues(HKEY_CURRENT_USER, key, names));
  EXPECT_EQ(names, (std::vector<ustring>{L"AppMode", L"Ärger"}));
  const std::string file = fileBytes();
  EXPECT_NE(file.find("[Software\\ZQV\\Ferrox\\GlobalSettings\\General]"), std::string::npos);
  EXPECT_EQ(file.find("APPMODE"), std::string::npos);
}

TEST_F(RegistryTest, AValueOfAnotherTypeGivesTheDefault) {
  const ustring key = Key(L"GlobalSettings\\General");
  RegWriteValue(HKEY_CURRENT_USER, key, L"AppMode", L"2");
  RegWriteValue(HKEY_CURRENT_USER, key, L"Name", 7u);
  const std::uint8_t blob[] = {1, 2, 3, 4};
  RegWriteValue(HKEY_CURRENT_USER, key, L"Blob", std::span<const std::uint8_t>(blob));

  std::uint32_t mode = 0;
  EXPECT_FALSE(RegGetValue(HKEY_CURRENT_USER, key, L"AppMode", mode, 1u));  // text "2" is not parsed
  EXPECT_EQ(mode, 1u);
  ustring name = L"keep";
  // The same variable is both output and default, so the function must not clear the output before
  // it has taken the default.
  EXPECT_FALSE(RegGetValue(HKEY_CURRENT_USER, key, L"Name", name, name));
  EXPECT_EQ(name, L"keep");
  // The blob has four bytes, as many as a number, yet the stored type decides and the default
  // comes back.
  EXPECT_FALSE(RegGetValue(HKEY_CURRENT_USER, key, L"Blob", mode, 9u));
  EXPECT_EQ(mode, 9u);
  // Filled beforehand, so the empty result shows that a type mismatch clears the output.
  std::vector<std::uint8_t> bytes{7};
  EXPECT_FALSE(RegGetValue(HKEY_CURRENT_USER, key, L"AppMode", bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(RegGetValue(HKEY_CURRENT_USER, key, L"Blob", bytes));
  EXPECT_EQ(bytes, std::vector<std::uint8_t>(std::begin(blob), std::end(blob)));
}

TEST_F(RegistryTest, SignedNumbersKeepTheirBits) {
  const ustring key = Key(L"Connect\\IPRegistry");
  // Stored as the 32-bit pattern 0xFFFFFFFF. The signed read below gives -1 again and the unsigned
  // read gives the raw pattern.
  RegWriteValue(HKEY_CURRENT_USER, key, L"SortedColumn", -1);
  RegWriteValue(HKEY_CURRENT_USER, Key(L"private\\CTerminalDlg"), L"TextSize", -2);
  Reopen();
  std::int32_t col = 0, size = 0;
  std::uint32_t raw = 0;
  EXPECT_TRUE(RegGetValue(HKEY_CURRENT_USER, key, L"SortedColumn", col, 0));
  EXPECT_TRUE(RegGetValue(HKEY_CURRENT_USER, key, L"SortedColumn", raw, 0u));
  EXPECT_TRUE(RegGetValue(HKEY_CURRENT_USER, Key(L"private\\CTerminalDlg"), L"TextSize", size, 0));
  EXPECT_EQ(col, -1);
  EXPECT_EQ(raw, 0xFFFFFFFFu);
  EXPECT_EQ(size, -2);
}

TEST_F(RegistryTest, AwkwardNamesAndTextsSurviveTheFile) {
  const ustring key = Key(L"private\\CUpdateFirmware_SelectFilesPP\\") + L"Receiver#LDP_TFI";
  // Holds the characters that a line-based file with quoted texts must escape, together with UTF-8
  // sequences of two, three and four bytes.
  const ustring text = L"C:\\path \"quoted\"\nline\ttab\r\x01 ü € 𝄞 ]";
  ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, key, L"File1Path", text));
  // The empty name is a value of its own under the key and must survive like any other.
  ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, key, L"", L"default value"));
  // An empty text is still a stored value. The read below passes "missing" as default and must get
  // the empty text instead.
  ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, key, L"Value#0 \"x\"\\y", L""));
  ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, key, L"Empty", std::span<const std::uint8_t>()));
  // The file puts key names in square brackets, so brackets inside a name must not end the heading
  // early.
  ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, Key(L"Connect\\BtRegistry\\00:11:22:AA:BB:[C]"), L"COD", -1));
  ASSERT_TRUE(SettingsStore::IsValidKeyPath(key));
  ASSERT_TRUE(ProcessSettingsStore()->createKey(Key(L"WindowPlacement")));

  Reopen();
  ASSERT_EQ(ProcessSettingsStore()->loadStatus().kind, StoreLoadStatus::Kind::Loaded);
  ustring v;
  EXPECT_TRUE(RegGetValue(HKEY_CURRENT_USER, key, L"File1Path", v));
  EXPECT_EQ(v, text);
  EXPECT_TRUE(RegGetValue(HKEY_CURRENT_USER, key, L"", v));
  EXPECT_EQ(v, L"default value");
  EXPECT_TRUE(RegGetValue(HKEY_CURRENT_USER, key, L"value#0 \"X\"\\Y", v, L"missing"));
  EXPECT_EQ(v, L"");
  std::vector<std::uint8_t> b{1};
  EXPECT_TRUE(RegGetValue(HKEY_CURRENT_USER, key, L"Empty", b));
  EXPECT_TRUE(b.empty());
  std::vector<ustring> bt;
  EXPECT_TRUE(RegEnumSubKeys(HKEY_CURRENT_USER, Key(L"Connect\\BtRegistry"), bt));
  EXPECT_EQ(bt, std::vector<ustring>{L"00:11:22:AA:BB:[C]"});
  // The key with no values still exists and can be deleted.
  std::vector<ustring> none{L"x"};
  EXPECT_TRUE(RegEnumValues(HKEY_CURRENT_USER, Key(L"WindowPlacement"), none));
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(RegDeleteKeyW(HKEY_CURRENT_USER, Key(L"WindowPlacement")));
  EXPECT_FALSE(RegDeleteKeyW(HKEY_CURRENT_USER, Key(L"WindowPlacement")));
}

TEST_F(RegistryTest, EnumerationIsCaseInsensitiveNameOrderAndDeleteTakesTheSubtree) {
  const ustring key = Key(L"Connect\\IPRegistry");
  // Each write goes one level deeper, so the listed keys hold no values themselves and exist only
  // as parents of "Deeper".
  for (const wchar_t* n : {L"10", L"2", L"1", L"b", L"A"})
    RegWriteValue(HKEY_CURRENT_USER, key + L"\\" + n + L"\\Deeper", L"FriendlyName", ustring(n));
  std::vector<ustring> subs;
  ASSERT_TRUE(RegEnumSubKeys(HKEY_CURRENT_USER, key, subs));
  // Names are compared as text, so "10" comes before "2", and "A" comes before "b" although it was
  // written last.
  EXPECT_EQ(subs, (std::vector<ustring>{L"1", L"10", L"2", L"A", L"b"}));

  EXPECT_TRUE(RegDeleteKeyW(HKEY_CURRENT_USER, key + L"\\10"));
  Reopen();
  ASSERT_TRUE(RegEnumSubKeys(HKEY_CURRENT_USER, key, subs));
  EXPECT_EQ(subs, (std::vector<ustring>{L"1", L"2", L"A", L"b"}));
  ustring v;
  // Deleting "10" must take "Deeper" with it, and the reopening shows that the subtree is gone
  // from the file as well.
  EXPECT_FALSE(RegGetValue(HKEY_CURRENT_USER, key + L"\\10\\Deeper", L"FriendlyName", v, L"gone"));
  EXPECT_EQ(fileBytes().find("IPRegistry\\10"), std::string::npos);
  // Listing a key that does not exist fails and also empties the names left from the call before.
  EXPECT_FALSE(RegEnumSubKeys(HKEY_CURRENT_USER, key + L"\\10", subs));
  EXPECT_TRUE(subs.empty());
}

TEST_F(RegistryTest, HistoryRewriteDropsTheEntriesBeyondTheNewCount) {
  const ustring key = Key(L"TerminalComboContent");
  for (int i = 0; i < 3; ++i)
    RegWriteValue(HKEY_CURRENT_USER, key, ustring::format(L"%ls%d", L"Value#", i), L"old");
  RegWriteValue(HKEY_CURRENT_USER, key, L"ItemCount", 3u);
  // New list of one entry: written first, extras removed afterwards.
  RegWriteValue(HKEY_CURRENT_USER, key, L"Value#0", L"new");
  RegWriteValue(HKEY_CURRENT_USER, key, L"ItemCount", 1u);
  // Deleting ignores case like the other calls: the value was written as "Value#1".
  EXPECT_TRUE(RegDeleteValue(HKEY_CURRENT_USER, key, L"value#1"));
  EXPECT_TRUE(RegDeleteValue(HKEY_CURRENT_USER, key, L"Value#2"));
  // The first delete removed it, so a second one has nothing to remove and reports false.
  EXPECT_FALSE(RegDeleteValue(HKEY_CURRENT_USER, key, L"Value#2"));
  std::vector<ustring> names;
  RegEnumValues(HKEY_CURRENT_USER, key, names);
  EXPECT_EQ(names, (std::vector<ustring>{L"ItemCount", L"Value#0"}));
}

TEST_F(RegistryTest, AKeyThatCannotBeFormedReadsDefaultsAndWritesNothing) {
  // Filled beforehand to show that a refused key clears the output, so a caller that ignores the
  // result cannot go on with an old path.
  ustring k = L"stale";
  EXPECT_FALSE(RegGetDefaultKeyName(L"Company", nullptr, L"Connect", k));
  EXPECT_TRUE(k.empty());
  // The doubled backslash leaves an empty part in the middle of the path. The next two calls are
  // refused for a line break and for a part of 256 characters.
  EXPECT_FALSE(RegGetDefaultKeyName(nullptr, nullptr, L"private\\\\CTerminalDlg", k));
  EXPECT_FALSE(RegGetDefaultKeyName(nullptr, nullptr, L"private\\Bad\nName", k));
  EXPECT_FALSE(RegGetDefaultKeyName(nullptr, nullptr, ustring(256, L'x'), k));
  EXPECT_TRUE(k.empty());

  std::uint32_t v = 0;
  // The key is empty after the refusals above. Writes to it must fail and reads must give the
  // default, so code that did not check the key still gets usable values.
  EXPECT_FALSE(RegWriteValue(HKEY_CURRENT_USER, k, L"Mode", 1u));
  EXPECT_FALSE(RegWriteValue(HKEY_CURRENT_USER, L"a\\\\b", L"Mode", 1u));
  EXPECT_FALSE(RegGetValue(HKEY_CURRENT_USER, k, L"Mode", v, 5u));
  EXPECT_EQ(v, 5u);
  // Nothing was written, so not even the folder exists.
  EXPECT_FALSE(std::filesystem::exists(m_folder));
}

TEST_F(RegistryTest, ClassesRootIsReadAsEmptyAndNeverWritten) {
  ustring cmd = L"before";
  EXPECT_FALSE(RegGetValue(HKEY_CLASSES_ROOT, L"htmlfile\\Shell\\Open\\Command", L"", cmd, L""));
  EXPECT_TRUE(cmd.empty());
  EXPECT_FALSE(RegWriteValue(HKEY_CLASSES_ROOT, L"htmlfile\\Shell\\Open\\Command", L"", L"viewer %1"));
  // Asks again after the refused write, to show that nothing was kept in memory either.
  EXPECT_FALSE(RegGetValue(HKEY_CLASSES_ROOT, L"htmlfile\\Shell\\Open\\Command", L"", cmd, L""));
}

TEST_F(RegistryTest, FirstWriteCreatesOwnerOnlyFoldersAndFile) {
  // None of these three folders exists yet, so the first write has to create the parents too.
  m_folder = m_root / "a" / "b" / "cfg";
  Reopen();
  ustring v;
  // A read alone must leave the disk untouched; the check below finds not even the outermost
  // folder.
  RegGetValue(HKEY_CURRENT_USER, Key(L"Connect"), L"Transport", v);
  EXPECT_FALSE(std::filesystem::exists(m_root / "a"));
  ASSERT_TRUE(RegWriteValue(HKEY_CURRENT_USER, Key(L"Connect"), L"Transport", 3u));
  struct stat st {};
  // Looks at the outermost folder, because the owner-only mode must hold for the created parents
  // and not just for the last folder.
  ASSERT_EQ(::stat((m_root / "a").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(settingsFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// One set of sources in falling order of precedence, with the folder that must win. An empty
// string stands for a source that is not given.
struct LocationCase {
  const char* explicitFolder;
  const char* env;
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST(ConfigFolder, OptionThenEnvironmentThenXdgThenHome) {
  // Each row takes away the strongest source of the row before. In the fourth the XDG path is
  // relative, so it is passed over and the home folder is used.
  const LocationCase cases[] = {
      {"/opt/x", "/env", "/xdg", "/home/u", "/opt/x"},
      {"", "/env", "/xdg", "/home/u", "/env"},
      {"", "", "/xdg", "/home/u", "/xdg/ZQV/Ferrox"},
      {"", "", "relative", "/home/u", "/home/u/.config/ZQV/Ferrox"},
      {"", "", "", "/home/u", "/home/u/.config/ZQV/Ferrox"},
  };
  // An unset variable is remembered as the text "\x01", so that it can be unset again at the end.
  auto saved = [](const char* n) {
    const char* v = std::getenv(n);
    return v ? std::string(v) : std::string("\x01");
  };
  const std::string env = saved(kConfigFolderEnv), xdg = saved("XDG_CONFIG_HOME"), home = saved("HOME");
  auto put = [](const char* n, const std::string& v) {
    if (v == "\x01" || v.empty())
      ::unsetenv(n);
    else
      ::setenv(n, v.c_str(), 1);
  };
  for (const auto& c : cases) {
    put(kConfigFolderEnv, c.env);
    put("XDG_CONFIG_HOME", c.xdg);
    put("HOME", c.home);
    SetConfigFolder(c.explicitFolder);
    EXPECT_EQ(ConfigFolder(), std::filesystem::path(c.expected)) << c.expected;
  }
  // The folder and the environment belong to the whole process, so both are put back for the tests
  // that follow.
  SetConfigFolder({});
  put(kConfigFolderEnv, env);
  put("XDG_CONFIG_HOME", xdg);
  put("HOME", home);
}

}  // namespace

namespace {

// The option must vanish from the arguments even when its folder is missing, though the call then
// returns false. "--configure" merely begins like the option and has to stay.
TEST(ConfigFolder, TheConfigOptionIsTakenOutOfTheArguments) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::vector<std::string> rest;
    const char* folder;
  } cases[] = {
      {{"ferrox", "--config", "/tmp/a", "-x"}, true, {"ferrox", "-x"}, "/tmp/a"},
      {{"ferrox", "--config=/tmp/b"}, true, {"ferrox"}, "/tmp/b"},
      {{"ferrox", "-x", "--config"}, false, {"ferrox", "-x"}, nullptr},
      {{"ferrox", "--config="}, false, {"ferrox"}, nullptr},
      {{"ferrox", "--configure"}, true, {"ferrox", "--configure"}, nullptr},
  };
  for (auto& c : cases) {
    // Set anew for each case, so that a case without a usable folder can show that the earlier
    // choice stands.
    pellard::SetConfigFolder("/unchanged");
    std::vector<char*> argv;
    // The pointers lead into the strings of the case, which therefore have to stay unchanged in
    // number and alive until the checks are done.
    for (auto& a : c.args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(c.args.size());
    EXPECT_EQ(pellard::ConsumeConfigArgument(argc, argv.data()), c.ok);
    std::vector<std::string> rest(argv.begin(), argv.begin() + argc);
    EXPECT_EQ(rest, c.rest);
    // The list must still end with a null pointer at its new length, as the arguments of main do.
    EXPECT_EQ(argv[argc], nullptr);
    EXPECT_EQ(pellard::ConfigFolder(), std::filesystem::path(c.folder ? c.folder : "/unchanged"));
  }
  pellard::SetConfigFolder({});
}

}  // namespace

namespace {

TEST_F(RegistryTest, TheLogServerKeepsItsSettingsHereAndLogsStoreFaults) {
  using pellard::CLogFileServer;
  const ustring logs = ustring::fromUtf8((m_root / "logs").string());
  // Written before the log server is attached, because attaching is what reads them.
  RegWriteValue(HKEY_CURRENT_USER, Key(L"LogServer"), L"Detail", 2u);
  RegWriteValue(HKEY_CURRENT_USER, Key(L"LogServer"), L"Folder", logs);
  AttachLogServerToSettings();
  CLogFileServer& log = CLogFileServer::Ref();
  EXPECT_EQ(log.GetDetail(), 2);
  EXPECT_EQ(log.GetFolder(), logs);
  log.SetFolder(logs, true);
  // Changing the detail must also store it: the read below finds 1 where the test wrote 2.
  log.SetDetail(1);
  std::uint32_t detail = 0;
  RegGetValue(HKEY_CURRENT_USER, Key(L"LogServer"), L"Detail", detail, 0u);
  EXPECT_EQ(detail, 1u);

  // A store that cannot save reports to the log (a folder stands where the file should be).
  m_folder = m_root / "broken";
  std::filesystem::create_directories(settingsFile());
  Reopen();
  EXPECT_FALSE(RegWriteValue(HKEY_CURRENT_USER, Key(L"Connect"), L"TCPDevPassword", L"not logged"));
  const std::string text = ReadFile(std::filesystem::path(log.GetFilePath().toUtf8()));
  EXPECT_NE(text.find("settings not saved"), std::string::npos) << text;
  // The report of the failed write may say that saving failed, but must not contain the text that
  // was to be stored, here under a password name.
  EXPECT_EQ(text.find("not logged"), std::string::npos);
  // The log server is shared by the whole process. Without its saver, the Load that follows cannot
  // write into the store.
  log.SetSettingsSaver(nullptr);
  log.Load(0, L"");
}

}  // namespace
