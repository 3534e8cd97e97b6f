// The store file: damage, crashes in the middle of a save, protected values, threads, several
// stores and processes saving one file at once.
#include "pellard/store.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "pellard/registry.h"
#include "support/store_fixture.h"

namespace {

using namespace pellard;
using ferrox::test::ConfigFolderTest;

// Transport is 3 here. Later tests take that number as the sign that the old content survived.
constexpr const char* kGood =
    "Ferrox settings 1\n"
    "\n"
    "[Software\\ZQV\\Ferrox\\Connect]\n"
    "\"Transport\"=dword:00000003\n";

class StoreFileTest : public ConfigFolderTest {
 protected:
  // Each call builds a new store and a new protector on the same paths, so calling it again acts
  // like a restart that has only the disk to go by. The callback keeps the reports pointer, so the
  // vector must outlive the store.
  std::shared_ptr<SettingsStore> open(std::vector<ustring>* reports = nullptr,
                                      std::function<void(StoreFaultPoint)> hook = {}) {
    StoreOptions o;
    o.file = settingsFile();
    o.protector = MakeKeyFileProtector(m_folder / "secret.key");
    o.report = [reports](std::wstring_view t) {
      if (reports) reports->emplace_back(t);
    };
    o.faultHook = std::move(hook);
    return std::make_shared<SettingsStore>(std::move(o));
  }
};

struct Damage {
  const char* what;
  // A std::string and not a char pointer, because the binary case begins with a zero byte and
  // needs its explicit length of 4.
  std::string bytes;
};

TEST_F(StoreFileTest, ADamagedFileIsMovedAsideReportedAndTheStoreStartsEmpty) {
  // Some cases are a single step over a limit: hex 100000000 is 4294967296, one more than 32 bits
  // hold; the bad key has an empty part between two backslashes; the last hex byte has one digit;
  // and C3 opens a two-byte UTF-8 sequence that 28 can't continue.
  const Damage cases[] = {
      {"no header", "[Software\\ZQV\\Ferrox\\Connect]\n\"Transport\"=dword:00000003\n"},
      {"truncated", "Ferrox settings 1\n[Software\\ZQV\\Ferrox\\Connect]\n\"Transp"},
      {"bad number", "Ferrox settings 1\n[A]\n\"Transport\"=dword:00x3\n"},
      {"number too wide", "Ferrox settings 1\n[A]\n\"Transport\"=dword:100000000\n"},
      {"open string", "Ferrox settings 1\n[A]\n\"Name\"=\"abc\n"},
      {"unknown escape", "Ferrox settings 1\n[A]\n\"Name\"=\"a\\qb\"\n"},
      {"value outside a key", "Ferrox settings 1\n\"Name\"=\"a\"\n"},
      {"bad key", "Ferrox settings 1\n[A\\\\B]\n"},
      {"odd hex", "Ferrox settings 1\n[A]\n\"B\"=hex:0a,b\n"},
      {"not UTF-8", std::string("Ferrox settings 1\n[A]\n\"N\"=\"\xC3\x28\"\n")},
      {"binary junk", std::string("\x00\x01\x02\xFF", 4)},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Wiping the folder for each case makes the number in the moved file's name start at 1 again.
    std::filesystem::remove_all(m_folder);
    WriteFile(settingsFile(), c.bytes);
    std::vector<ustring> reports;
    auto store = open(&reports);
    ASSERT_EQ(store->loadStatus().kind, StoreLoadStatus::Kind::Corrupt);
    const auto aside = m_folder / "settings.reg.corrupt-1";
    EXPECT_EQ(store->loadStatus().movedTo, aside);
    EXPECT_EQ(ReadFile(aside), c.bytes);
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(L"corrupt-1"), ustring::npos);
    // In the case without a header this very line is well formed, yet it must not be loaded.
    EXPECT_FALSE(store->get(L"Software\\ZQV\\Ferrox\\Connect", L"Transport"));
    // The next change starts a fresh, valid file; a second damage does not overwrite the first.
    ASSERT_TRUE(store->set(L"A", L"B", RegValue::Dword(1)));
    EXPECT_EQ(open()->loadStatus().kind, StoreLoadStatus::Kind::Loaded);
  }
  // The last round's folder is still there with its corrupt-1, so this damage has to take the next
  // free number.
  WriteFile(settingsFile(), "junk");
  EXPECT_EQ(open()->loadStatus().movedTo, m_folder / "settings.reg.corrupt-2");
}

TEST_F(StoreFileTest, HandEditsThatStayInTheFormLoad) {
  WriteFile(settingsFile(),
            "\xEF\xBB\xBF"
            "Ferrox settings 1\r\n"
            "; edited by hand\r\n"
            "[software\\zqv\\ferrox\\connect]\r\n"
            "\"Transport\"=dword:5\r\n"
            "\"transport\"=dword:6\r\n"
            "@=\"root\"\r\n");
  auto store = open();
  ASSERT_EQ(store->loadStatus().kind, StoreLoadStatus::Kind::Loaded);
  // Names match without regard to case, so the two Transport lines are one value and the later
  // line wins: 6, not 5.
  EXPECT_EQ(store->get(L"Software\\ZQV\\Ferrox\\Connect", L"TRANSPORT"), RegValue::Dword(6));
  EXPECT_EQ(store->get(L"Software\\ZQV\\Ferrox\\Connect", L""), RegValue::Text(L"root"));
}

TEST_F(StoreFileTest, AFileThatCannotBeReadIsNeverOverwritten) {
  // A folder where the file should be cannot be read, by root either.
  std::filesystem::create_directories(settingsFile() / "keep");
  std::vector<ustring> reports;
  auto store = open(&reports);
  EXPECT_EQ(store->loadStatus().kind, StoreLoadStatus::Kind::Unreadable);
  EXPECT_FALSE(store->set(L"A", L"B", RegValue::Dword(1)));
  // The inner folder still being in place shows that the unreadable path was neither moved aside
  // nor replaced.
  EXPECT_TRUE(std::filesystem::is_directory(settingsFile() / "keep"));
  // One failed load and one refused change have happened by now, and the count covers both.
  EXPECT_EQ(reports.size(), 2u);
}

// A child process saves a change and is killed at a fault point of the save; the file it
// leaves must be the old one or the new one, whole.
struct KillCase {
  StoreFaultPoint point;
  // The Transport value a fresh store must read after the kill: 3 while the rename is still to
  // come, 9 once it is done.
  std::uint32_t expected;
};

TEST_F(StoreFileTest, AProcessKilledInTheMiddleOfASaveLeavesAWholeFile) {
  for (const KillCase c :
       {KillCase{StoreFaultPoint::TempWritten, 3}, KillCase{StoreFaultPoint::Renamed, 9}}) {
    std::filesystem::remove_all(m_folder);
    WriteFile(settingsFile(), kGood);
    // The child writes to ready when it reaches the fault point. Nobody writes to never, and its
    // write end stays open until after the kill, so the child's read neither returns data nor sees
    // an end of file.
    int ready[2], never[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(never), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The hook runs inside the child's save. Other fault points return at once, so only the
      // chosen one stops the save.
      auto store = open(nullptr, [&](StoreFaultPoint p) {
        if (p != c.point) return;
        char b = 1;
        (void)!::write(ready[1], &b, 1);
        (void)!::read(never[0], &b, 1);  // blocks until the parent kills us
      });
      store->set(L"Software\\ZQV\\Ferrox\\Connect", L"Transport", RegValue::Dword(9));
      ::_exit(0);
    }
    char b = 0;
    // Waiting for the byte makes sure that the kill lands while the child is held inside the save,
    // and not before or after it.
    ASSERT_EQ(::read(ready[0], &b, 1), 1);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that ended by itself would have completed its save, and the case would then prove
    // nothing about an interrupted one.
    ASSERT_TRUE(WIFSIGNALED(status));
    for (int fd : {ready[0], ready[1], never[0], never[1]}) ::close(fd);

    auto store = open();
    ASSERT_EQ(store->loadStatus().kind, StoreLoadStatus::Kind::Loaded);
    EXPECT_EQ(store->get(L"Software\\ZQV\\Ferrox\\Connect", L"Transport"), RegValue::Dword(c.expected));
    // The dead process's temporary file is cleared away at the next open.
    for (const auto& e : std::filesystem::directory_iterator(m_folder))
      EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << e.path();
  }
}

TEST_F(StoreFileTest, ProtectedValuesNeverReachTheFileInClear) {
  const ustring key = L"Software\\ZQV\\Ferrox\\Connect\\Receiver";
  // The password has a letter outside ASCII, so its UTF-8 and UTF-16 forms differ in more than
  // added zero bytes.
  const ustring pin = L"8342", password = L"Pässw0rd!";
  {
    auto store = open();
    ASSERT_TRUE(store->setSecret(key, L"BthDevPIN", pin));
    ASSERT_TRUE(store->setSecret(key, L"TCPDevPassword", password));
  }
  const std::string file = fileBytes();
  // Writes bytes the way the file writes binary values, in lower-case hex with commas. The PIN
  // 8342 becomes 38,33,34,32 from UTF-8 and 38,00,33,00,34,00,32,00 from UTF-16LE, so a merely
  // encoded secret is found as well.
  auto hexOf = [](const std::string& bytes) {
    std::string h;
    for (unsigned char ch : bytes) {
      static const char* d = "0123456789abcdef";
      if (!h.empty()) h += ',';
      h += d[ch >> 4];
      h += d[ch & 15];
    }
    return h;
  };
  for (const ustring& secret : {pin, password}) {
    for (const std::string& form :
         {secret.toUtf8(), secret.toUtf16LE(), hexOf(secret.toUtf16LE()), hexOf(secret.toUtf8())})
      EXPECT_EQ(file.find(form), std::string::npos) << form;
  }
  // Without this check the searches above would also succeed if the value had not been saved at
  // all.
  EXPECT_NE(file.find("\"BthDevPIN\"=hex:"), std::string::npos);

  auto again = open();
  EXPECT_EQ(again->getSecret(key, L"bthdevpin"), pin);
  EXPECT_EQ(again->getSecret(key, L"TCPDevPassword"), password);
  struct stat st {};
  ASSERT_EQ(::stat((m_folder / "secret.key").c_str(), &st), 0);
  // The mask drops the file type bits. What remains must be read and write for the owner and
  // nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(StoreFileTest, APlainLegacySecretIsReadAndRewrittenProtectedAtOnce) {
  WriteFile(settingsFile(),
            "Ferrox settings 1\n[Software\\ZQV\\Ferrox\\Connect\\BtRegistry\\00:11:22:33:44:55]\n"
            "\"PIN\"=\"731904\"\n\"FriendlyName\"=\"Rover\"\n");
  auto store = open();
  EXPECT_EQ(store->getSecret(L"Software\\ZQV\\Ferrox\\Connect\\BtRegistry\\00:11:22:33:44:55", L"PIN"),
            L"731904");
  // The file is read while the store is still open, so the rewrite must have happened during
  // getSecret and not when the store closed.
  const std::string file = fileBytes();
  EXPECT_EQ(file.find("731904"), std::string::npos);
  EXPECT_NE(file.find("\"PIN\"=hex:"), std::string::npos);
  // The plain value beside the PIN must come through the rewrite still as text.
  EXPECT_NE(file.find("\"Rover\""), std::string::npos);
  EXPECT_EQ(open()->getSecret(L"Software\\ZQV\\Ferrox\\Connect\\BtRegistry\\00:11:22:33:44:55", L"PIN"),
            L"731904");
}

TEST_F(StoreFileTest, ABlockUnderAnotherKeyOrAnUnsafeKeyFileOpensNothing) {
  const ustring key = L"Software\\ZQV\\Ferrox\\Connect";
  ASSERT_TRUE(open()->setSecret(key, L"TCPDevPassword", L"pw"));
  // Another machine's key: the block does not open, the caller keeps its default.
  std::filesystem::remove(m_folder / "secret.key");
  // The first block stays in the file but was made under the deleted key. From here the file holds
  // blocks of two keys, and only the later one can be opened.
  ASSERT_TRUE(open()->setSecret(key, L"Other", L"x"));  // makes a new key
  EXPECT_EQ(open()->getSecret(key, L"TCPDevPassword"), std::nullopt);
  EXPECT_EQ(open()->getSecret(key, L"Other"), L"x");

  // A key file others could read is refused: nothing is written, in clear or otherwise.
  ::chmod((m_folder / "secret.key").c_str(), 0644);
  // A new store is needed after the mode change, so that its protector has to read the key file as
  // it now stands.
  auto store = open();
  EXPECT_FALSE(store->setSecret(key, L"BthDevPIN", L"4455"));
  EXPECT_EQ(store->getSecret(key, L"Other"), std::nullopt);
  // The search is for the value's name, so even an entry without usable data would fail the test.
  EXPECT_EQ(fileBytes().find("BthDevPIN"), std::string::npos);
}

TEST_F(StoreFileTest, RegistryProtectedFunctionsGoThroughTheProcessStore) {
  const ustring key = L"Software\\ZQV\\Ferrox\\Connect\\IPRegistry\\1";
  ASSERT_TRUE(RegWriteProtectedValue(HKEY_CURRENT_USER, key, L"TCPPassword", L"hunter2"));
  Reopen();
  ustring pw;
  EXPECT_TRUE(RegGetProtectedValue(HKEY_CURRENT_USER, key, L"TCPPassword", pw));
  EXPECT_EQ(pw, L"hunter2");
  EXPECT_FALSE(RegGetProtectedValue(HKEY_CURRENT_USER, key, L"Password", pw, L""));
  // The failed read must replace what pw still held from the successful one with the default
  // passed in the call.
  EXPECT_EQ(pw, L"");
  EXPECT_EQ(fileBytes().find("hunter2"), std::string::npos);
}

// Saves of one writer: value "W<writer>_<i>" under one key, each answered true or reported.
struct WriterRun {
  // Entry i is the answer to save i. vector<bool> packs several entries into one word, so a run
  // must be filled by a single thread.
  std::vector<bool> saved;
  std::vector<ustring> reports;
};

constexpr int kSaves = 1000;
constexpr wchar_t kSharedKey[] = L"Software\\ZQV\\Ferrox\\Shared";

// The writer number keeps the two writers' names apart: W0_5 and W1_5 are separate values. A
// missing one is thus a lost save and can't be explained by the other writer overwriting it.
ustring WriterValue(int writer, int i) {
  return ustring::format(L"W%d_%d", writer, i);
}

// Failures are recorded and the loop goes on, so a refused save doesn't end the run. The caller
// may look at the run only after the writer has finished.
void RunWriter(SettingsStore& store, int writer, WriterRun& run) {
  run.saved.resize(kSaves);
  for (int i = 0; i < kSaves; ++i)
    run.saved[i] = store.set(kSharedKey, WriterValue(writer, i), RegValue::Dword(static_cast<std::uint32_t>(i)));
}

// Every save that was answered true is in the file; one that was not was reported.
void ExpectEverySaveInTheFileOrReported(SettingsStore& final, int writer, const WriterRun& run) {
  int failed = 0;
  for (int i = 0; i < kSaves; ++i) {
    if (!run.saved[i]) {
      ++failed;
      continue;
    }
    // A failed ASSERT returns from this helper only. The check stops at this writer's first lost
    // save, and the caller still goes on to the next writer.
    ASSERT_EQ(final.get(kSharedKey, WriterValue(writer, i)), RegValue::Dword(static_cast<std::uint32_t>(i)))
        << "writer " << writer << " save " << i << " is lost";
  }
  // At least one report is needed for each failed save: two failures with one report do not pass,
  // while extra reports do.
  EXPECT_LE(static_cast<std::size_t>(failed), run.reports.size()) << "writer " << writer;
}

TEST_F(StoreFileTest, TwoStoresOfOneFileSavingAtOnceLoseNothingAndTheFileIsAlwaysWhole) {
  WriteFile(settingsFile(), kGood);
  WriterRun runs[2];
  // The stores share nothing in the test but the file, so each one's saves must keep the values
  // the other has written in the meantime.
  std::shared_ptr<SettingsStore> stores[2] = {open(&runs[0].reports), open(&runs[1].reports)};
  std::atomic<bool> writing{true};
  std::atomic<int> broken{0};
  // A reader that finds a half-written file sees it as damaged. Each state of the file it meets is
  // loaded once: the same bytes load the same way, and a load again would only slow the writers.
  std::thread reader([&] {
    // The reader loads a copy because loading a damaged file moves it aside, which on the real
    // path would disturb the writers.
    const std::filesystem::path copy = m_root / "copy.reg";
    std::string last;
    bool first = true;
    while (writing) {
      std::string bytes = fileBytes();
      // The flag lets the first read through even if it is empty, since it would otherwise equal
      // the initial value of last and be skipped.
      if (!first && bytes == last) continue;
      first = false;
      WriteFile(copy, bytes);
      last = std::move(bytes);
      StoreOptions o;
      o.file = copy;
      o.report = [](std::wstring_view) {};
      if (SettingsStore(std::move(o)).loadStatus().kind != StoreLoadStatus::Kind::Loaded) ++broken;
      std::filesystem::remove(copy);
    }
  });
  std::thread second([&] { RunWriter(*stores[1], 1, runs[1]); });
  RunWriter(*stores[0], 0, runs[0]);
  second.join();
  // Cleared only after both writers are done, so the reader keeps sampling for the whole run. The
  // join that follows makes the count of broken reads final.
  writing = false;
  reader.join();
  EXPECT_EQ(broken, 0) << "a reader found the file not whole";
  // A third store reads the result from disk, so values that exist only in a writer's memory don't
  // count as saved.
  auto final = open();
  ASSERT_EQ(final->loadStatus().kind, StoreLoadStatus::Kind::Loaded);
  for (int w = 0; w < 2; ++w) ExpectEverySaveInTheFileOrReported(*final, w, runs[w]);
  // Neither writer touches this value, so it must come through both runs of saves unchanged.
  EXPECT_EQ(final->get(L"Software\\ZQV\\Ferrox\\Connect", L"Transport"), RegValue::Dword(3));
  // Every temporary file went with its save.
  for (const auto& e : std::filesystem::directory_iterator(m_folder))
    EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << e.path();
}

TEST_F(StoreFileTest, TwoProcessesSavingOneFileAtOnceLoseNothing) {
  WriteFile(settingsFile(), kGood);
  // The pipe is a starting gate. A read on it ends only when the last write end is closed, which
  // is why each child closes its own copy before it waits.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  pid_t children[2];
  for (int w = 0; w < 2; ++w) {
    children[w] = ::fork();
    ASSERT_GE(children[w], 0);
    if (children[w] == 0) {
      ::alarm(300);  // a hang guard: a child that deadlocks is ended by the signal
      ::close(go[1]);
      char b = 0;
      (void)!::read(go[0], &b, 1);  // both start together once the parent closes the pipe
      WriterRun run;
      // Opened after the fork, so each process has its own store and protector and the two meet
      // only through the file.
      auto store = open(&run.reports);
      RunWriter(*store, w, run);
      // The exit code is all the parent learns: 0 when every save succeeded, 2 when there were
      // failures with at least as many reports, 1 when failures outnumber the reports.
      int failed = 0;
      for (const bool saved : run.saved) failed += saved ? 0 : 1;
      ::_exit(failed == 0 ? 0 : static_cast<std::size_t>(failed) <= run.reports.size() ? 2 : 1);
    }
  }
  ::close(go[0]);
  ::close(go[1]);
  int codes[2];
  for (int w = 0; w < 2; ++w) {
    int status = 0;
    ::waitpid(children[w], &status, 0);
    // This is also where the alarm shows: a child ended by that signal has no exit code, so the
    // test stops before it reads one.
    ASSERT_TRUE(WIFEXITED(status)) << "writer " << w << " did not end by itself";
    codes[w] = WEXITSTATUS(status);
    EXPECT_NE(codes[w], 1) << "writer " << w << " had a save fail unreported";
  }
  auto final = open();
  ASSERT_EQ(final->loadStatus().kind, StoreLoadStatus::Kind::Loaded);
  for (int w = 0; w < 2; ++w) {
    if (codes[w] != 0) continue;  // its failed saves were reported; which ones the child knew
    for (int i = 0; i < kSaves; ++i)
      ASSERT_EQ(final->get(kSharedKey, WriterValue(w, i)), RegValue::Dword(static_cast<std::uint32_t>(i)))
          << "writer " << w << " save " << i << " is lost";
  }
}

TEST(MemoryStore, SecretsAndValuesStayInMemory) {
  auto store = SettingsStore::InMemory();
  EXPECT_EQ(store->loadStatus().kind, StoreLoadStatus::Kind::Memory);
  ASSERT_TRUE(store->setSecret(L"A", L"PIN", L"1234"));
  // Setting a text secret leaves a binary value under the same name, so a plain get yields the
  // protected block. The lower-case lookup finds it too.
  EXPECT_EQ(store->get(L"a", L"pin")->type, RegType::Binary);
  EXPECT_EQ(store->serialize().find("1234"), std::string::npos);
  EXPECT_EQ(store->getSecret(L"A", L"PIN"), L"1234");
  // A block made by another protector instance does not open here.
  std::vector<std::uint8_t> plain;
  EXPECT_FALSE(MakeMemoryProtector()->unprotect(store->get(L"A", L"PIN")->bytes, plain));
}

TEST(MemoryStore, ConcurrentWritersAndReadersLoseNothing) {
  auto store = SettingsStore::InMemory();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (std::uint32_t i = 0; i < 200; ++i) {
        // Each thread writes under its own T key and spreads its values over seven subkeys: i = 15
        // goes to K1 as V15. No two writes hit the same value, so a missing one at the end is a
        // real loss.
        store->set(ustring::format(L"T%d\\K%u", t, i % 7), ustring::format(L"V%u", i), RegValue::Dword(i));
        // The results are ignored. These reads are there to overlap with writes, on keys that
        // threads 0 and 1 are filling at the same time.
        store->get(L"T0\\K0", L"V0");
        store->subKeys(L"T1");
      }
    });
  for (auto& th : threads) th.join();
  // Runs after the joins, so it sees the final state. The names are in lower case here, which
  // checks case-blind lookup on all 800 values.
  for (int t = 0; t < 4; ++t)
    for (std::uint32_t i = 0; i < 200; ++i)
      ASSERT_EQ(store->get(ustring::format(L"t%d\\k%u", t, i % 7), ustring::format(L"v%u", i)),
                RegValue::Dword(i));
}

}  // namespace
