// The log server keeps its settings in the store, and the store reports its faults to the log
// server: neither may call the other while holding its own lock.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "pellard/log.h"
#include "pellard/registry.h"
#include "support/store_fixture.h"
#include "support/forked_child.h"

namespace {

using namespace pellard;
using ferrox::test::ConfigFolderTest;
using ferrox::test::RunInChild;

class LockOrderTest : public ConfigFolderTest {};

// One thread changes the log settings while another opens a damaged settings file for the
// first time. The file is a FIFO, so the opening thread is held inside the open (holding
// whatever the store takes there) until the other thread is inside the log's settings saver;
// only then does the damaged content arrive and get reported.
TEST_F(LockOrderTest, ChangingTheLogWhileADamagedFileOpensDoesNotDeadlock) {
  const ustring logs = ustring::fromUtf8((m_root / "logs").string());
  const auto outcome = RunInChild([&] {
    SetProcessSettingsStore(SettingsStore::InMemory());
    AttachLogServerToSettings();
    CLogFileServer& log = CLogFileServer::Ref();
    log.Load(CLogFileServer::kDetailAll, logs);
    std::filesystem::create_directories(m_root / "logs");

    std::filesystem::create_directories(m_folder);
    if (::mkfifo(settingsFile().c_str(), 0600) != 0) return false;
    SetConfigFolder(m_folder);

    std::promise<void> inSaver;
    ustring key;
    RegGetDefaultKeyName(nullptr, nullptr, L"LogServer", key);
    log.SetSettingsSaver([&](int d, const ustring&) {
      inSaver.set_value();
      RegWriteValue(HKEY_CURRENT_USER, key, L"Detail", static_cast<std::uint32_t>(d));
    });

    std::thread opener([] { ProcessSettingsStore(); });
    // Returns once the opener has the file open, that is inside the store's opening.
    const int fifo = ::open(settingsFile().c_str(), O_WRONLY);
    if (fifo < 0) return false;
    std::thread changer([&] { log.SetDetail(CLogFileServer::kDetailErrors); });
    inSaver.get_future().wait();
    static constexpr char kJunk[] = "this is not a settings file\n";
    (void)!::write(fifo, kJunk, sizeof kJunk - 1);
    ::close(fifo);
    opener.join();
    changer.join();

    const auto store = ProcessSettingsStore();
    const std::string logged = ReadFile(std::filesystem::path(log.GetFilePath().toUtf8()));
    std::uint32_t detail = 0;
    RegGetValue(HKEY_CURRENT_USER, key, L"Detail", detail, 0u);
    return store->loadStatus().kind == StoreLoadStatus::Kind::Corrupt &&
           logged.find("was damaged") != std::string::npos && detail == 1u;
  }, 30);
  EXPECT_TRUE(outcome.finished && outcome.passed) << outcome.what;
}

}  // namespace
