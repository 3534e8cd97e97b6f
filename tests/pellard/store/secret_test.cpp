// Protected values and the process: core dumps, key memory, key file faults that pass.
#include "pellard/secret.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pellard/store.h"
#include "pellard/guarded_key.h"
#include "support/store_fixture.h"
#include "support/forked_child.h"

namespace {

using namespace pellard;
using ferrox::test::ConfigFolderTest;
using ferrox::test::RunInChild;

bool Dumpable() {
  // The flag can also be 0 or 2, and only 1 counts here, so a process set to the restricted mode 2
  // is reported as not dumpable.
  return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 1;
}

rlimit CoreLimit() {
  rlimit r{};
  ::getrlimit(RLIMIT_CORE, &r);
  return r;
}

struct DumpCase {
  const char* what;
  const char* keepEnv;  // FERROX_KEEP_CORE_DUMPS, or null for unset
  bool readSecret;
  // True expects the dumpable flag gone and both core limits at zero. False expects the flag still
  // set and both limits as they were before the store was used.
  bool dumpsOff;
};

TEST(CoreDumps, AreTurnedOffOnceAProtectedValueIsReadUnlessKeptForDebugging) {
  const DumpCase cases[] = {
      {"protected value read", nullptr, true, true},
      {"kept for debugging", "1", true, false},
      {"other value of the debug variable", "yes", true, true},
      {"only plain values", nullptr, false, false},
  };
  for (const auto& c : cases) {
    // The body runs in a child because a lowered hard limit can't be raised again without
    // privilege, and the environment and dumpable changes must not reach later tests.
    const auto outcome = RunInChild([&] {
      if (c.keepEnv)
        ::setenv(kKeepCoreDumpsEnv, c.keepEnv, 1);
      else
        ::unsetenv(kKeepCoreDumpsEnv);
      // An earlier test in this program may have read a secret already.
      ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
      // Taken before the store exists. The inherited limit may itself be zero, so the cases that
      // keep dumps on compare with this reading and not with a fixed number.
      const rlimit before = CoreLimit();
      auto store = SettingsStore::InMemory();
      store->set(L"A", L"Plain", RegValue::Text(L"x"));
      store->get(L"A", L"Plain");
      // The secret is written in every case, the plain one too, so that case also shows that
      // writing a secret without reading it back leaves core dumps on.
      if (!store->setSecret(L"A", L"PIN", L"1234")) return false;
      if (c.readSecret && store->getSecret(L"A", L"PIN") != L"1234") return false;
      const rlimit after = CoreLimit();
      if (c.dumpsOff) return !Dumpable() && after.rlim_cur == 0 && after.rlim_max == 0;
      return Dumpable() && after.rlim_cur == before.rlim_cur && after.rlim_max == before.rlim_max;
    });
    EXPECT_TRUE(outcome.finished && outcome.passed) << c.what << ": " << outcome.what;
  }
}

// The VmFlags line of the mapping that holds `address`.
std::optional<std::string> MappingFlags(const void* address) {
  std::ifstream smaps("/proc/self/smaps");
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t lo = 0, hi = 0;
    char dash = 0;
    std::istringstream head(line);
    // A mapping starts with a line like "7f10a000-7f10b000 rw-p", read as number, dash, number.
    // Detail lines fail this: "Size:" at its first letter, "Anonymous:" after taking A as a number
    // and n as the dash.
    if (head >> std::hex >> lo >> dash >> hi && dash == '-') {
      // The upper bound is exclusive, so an address equal to hi belongs to a later mapping. The
      // result holds for the detail lines that follow, up to the next range line.
      inside = lo <= at && at < hi;
      continue;
    }
    if (inside && line.starts_with("VmFlags:")) return line;
  }
  return std::nullopt;
}

TEST(GuardedKey, LivesOnAPageOfItsOwnThatCoreDumpsLeaveOut) {
  store_detail::GuardedKey key;
  ASSERT_TRUE(key.valid());
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(key.data()) % static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE)),
            0u);
  std::memset(key.data(), 0xA5, store_detail::GuardedKey::kSize);
  const auto flags = MappingFlags(key.data());
  ASSERT_TRUE(flags.has_value());
  // "dd" is the kernel's mark for a mapping left out of core dumps. The leading space ties the
  // match to the start of a flag.
  EXPECT_NE(flags->find(" dd"), std::string::npos) << *flags;
}

class KeyFileFaultTest : public ConfigFolderTest {};

struct KeyFault {
  const char* what;
  // Descriptors opened to cause the fault go into held, so that undo can close exactly those.
  std::function<void(const std::filesystem::path& key, std::vector<int>& held)> make;
  std::function<void(const std::filesystem::path& key, std::vector<int>& held)> undo;
  bool opensAfterwards;  // a passing fault fails one read only; a real one refuses for good
};

TEST_F(KeyFileFaultTest, APassingOpenErrorFailsOneReadAndARealOneRefusesTheKey) {
  const KeyFault cases[] = {
      {"too many open files",
       [](const std::filesystem::path&, std::vector<int>& held) {
         for (int fd; (fd = ::dup(0)) >= 0;) held.push_back(fd);
       },
       [](const std::filesystem::path&, std::vector<int>& held) {
         for (int fd : held) ::close(fd);
         held.clear();
       },
       true},
      {"a link in the key's place",
       [](const std::filesystem::path& key, std::vector<int>&) {
         // The link leads to the genuine key, so a refusal can only come from the link itself and
         // not from wrong key bytes.
         std::filesystem::rename(key, key.string() + ".real");
         std::filesystem::create_symlink(key.string() + ".real", key);
       },
       [](const std::filesystem::path& key, std::vector<int>&) {
         // Removing the link leaves its target alone, and the rename then restores the real key. A
         // refusal after this point is therefore one the protector remembered.
         std::filesystem::remove(key);
         std::filesystem::rename(key.string() + ".real", key);
       },
       false},
  };
  for (const auto& c : cases) {
    const std::filesystem::path keyFile = m_folder / c.what / "secret.key";
    const auto outcome = RunInChild([&] {
      std::vector<std::uint8_t> blob, plain;
      const std::vector<std::uint8_t> secret = {'4', '4', '5', '5'};
      if (!MakeKeyFileProtector(keyFile)->protect(secret, blob)) return false;
      // A fresh protector has not read the key yet.
      auto protector = MakeKeyFileProtector(keyFile);
      rlimit files{};
      ::getrlimit(RLIMIT_NOFILE, &files);
      // Only the soft limit drops, to 256 at most, which keeps the dup loop short. The hard limit
      // stays, so the old soft limit can be set again afterwards.
      const rlimit low{std::min<rlim_t>(files.rlim_cur, 256), files.rlim_max};
      ::setrlimit(RLIMIT_NOFILE, &low);
      std::vector<int> held;
      c.make(keyFile, held);
      const bool openedDuringFault = protector->unprotect(blob, plain);
      c.undo(keyFile, held);
      ::setrlimit(RLIMIT_NOFILE, &files);
      const bool openedAfter = protector->unprotect(blob, plain);
      // The read during the fault must fail in both cases. The second read must match the case,
      // and if it succeeds the bytes must equal the secret, so a wrong plaintext doesn't pass.
      return !openedDuringFault && openedAfter == c.opensAfterwards && (!openedAfter || plain == secret);
    });
    EXPECT_TRUE(outcome.finished && outcome.passed) << c.what << ": " << outcome.what;
  }
}

}  // namespace
