/*
 * Implements the registry functions as thin calls on one process-wide settings store, which is
 * opened on first use in the configuration folder. Each call fetches the store through StoreFor
 * and ProcessSettingsStore, and holds its own reference while it works. The chosen folder and the
 * store slot share one mutex; changing the folder empties the slot, so the next call opens a store
 * in the new place. Command-line handling should come first, then AttachLogServerToSettings, which
 * reads the log's settings through these same functions and lets faults reach the log.
 */
#include "pellard/registry.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "pellard/log.h"
#include "pellard/store.h"
#include "report.h"

namespace pellard {

namespace store_detail {

namespace {
// Set as the last step of AttachLogServerToSettings. It is atomic because a fault may be reported
// from another thread at that moment.
std::atomic<bool> g_logAttached{false};
}  // namespace

// Standard error comes first, so a fault is visible even before the log is attached. Building the
// line can run out of memory; the report is then dropped, as nothing may escape a noexcept
// function.
void DefaultReport(std::wstring_view text) noexcept {
  try {
    const std::string line = "ferrox: settings: " + ustring(text).toUtf8() + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    if (g_logAttached.load()) CLogFileServer::Ref().Log(1, L"settings", text);
  } catch (...) {
  }
}

}  // namespace store_detail

// --- the process's store ---------------------------------------------------------------------

namespace {

// Never destroyed: objects whose destructors write settings may run during static
// destruction, after function-local statics made later than they were are gone. Every change
// is already on disk, so nothing is lost by not destroying the store at exit.
std::mutex& ProcessMutex() {
  static auto* m = new std::mutex;
  return *m;
}
// Guarded by ProcessMutex; an empty path means that the environment decides.
std::filesystem::path& ExplicitFolder() {
  static auto* p = new std::filesystem::path;
  return *p;
}
// Guarded by ProcessMutex; null means that the next ProcessSettingsStore call opens a store.
std::shared_ptr<SettingsStore>& ProcessStoreSlot() {
  static auto* s = new std::shared_ptr<SettingsStore>;
  return *s;
}

// The caller holds ProcessMutex. That mutex is not recursive, so code already under it must call
// this function and not ConfigFolder. With only HOME=/home/u set, the result is
// /home/u/.config/ZQV/Ferrox.
std::filesystem::path ConfigFolderLocked() {
  if (!ExplicitFolder().empty()) return ExplicitFolder();
  // Taken as it stands, without "ZQV/Ferrox" added, unlike the folders below.
  if (const char* env = std::getenv(kConfigFolderEnv); env && *env) return env;
  std::filesystem::path base;
  // A relative XDG_CONFIG_HOME is ignored and HOME is tried next.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".config";
  } else {
    // With no usable variable, the folder is relative to the working directory.
    base = ".config";
  }
  return base / "ZQV" / "Ferrox";
}

}  // namespace

std::filesystem::path ConfigFolder() noexcept {
  try {
    std::lock_guard lock(ProcessMutex());
    return ConfigFolderLocked();
  } catch (...) {
    return {};
  }
}

void SetConfigFolder(std::filesystem::path folder) noexcept {
  try {
    std::lock_guard lock(ProcessMutex());
    ExplicitFolder() = std::move(folder);
    // Dropped under the same lock as the folder change, so no thread can pair the new folder with
    // the old store. A caller that still holds the old store can finish with it.
    ProcessStoreSlot().reset();
  } catch (...) {
  }
}

std::shared_ptr<SettingsStore> ProcessSettingsStore() noexcept {
  try {
    // Opening reports a damaged file to the log, and the log's saver comes back here for the
    // process lock: the opening's reports wait until that lock is released.
    std::shared_ptr<SettingsStore> opened, store;
    {
      std::lock_guard lock(ProcessMutex());
      auto& slot = ProcessStoreSlot();
      // If opening throws, the slot stays null and the next call tries again.
      if (!slot) {
        StoreOptions o = SettingsStore::FolderOptions(ConfigFolderLocked());
        o.holdLoadReports = true;
        // Only the call that made the store has `opened` set, so the held reports are released
        // once, by that call.
        slot = opened = std::make_shared<SettingsStore>(std::move(o));
      }
      // Copied under the lock, so the store outlives a replacement of the slot by another thread.
      store = slot;
    }
    if (opened) opened->releaseLoadReports();
    return store;
  } catch (...) {
    // Out of memory: an empty store keeps callers on their defaults.
    static const auto* fallback =
        new std::shared_ptr<SettingsStore>(std::make_shared<SettingsStore>(StoreOptions{}));
    // Shared by all calls that fail this way. It has no file, so what is written to it is never
    // saved.
    return *fallback;
  }
}

// Compacts argv in place: {"ferrox", "--config", "/tmp/a", "x"} becomes {"ferrox", "x"} with argc
// 2 and argv[2] null. When the option is repeated, the last folder wins.
bool ConsumeConfigArgument(int& argc, char** argv) noexcept {
  try {
    static constexpr std::string_view kOption = "--config";
    if (argc < 1 || !argv) return true;
    bool ok = true;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
      const std::string_view a = argv[i];
      if (a == kOption) {
        if (i + 1 < argc) {
          SetConfigFolder(argv[++i]);
        } else {
          // The option is removed even when its folder is missing; only the result tells the
          // caller.
          ok = false;
        }
        continue;
      }
      // The "=" check leaves a longer option such as "--configure" in the list.
      if (a.starts_with(kOption) && a.size() > kOption.size() && a[kOption.size()] == '=') {
        const std::string_view folder = a.substr(kOption.size() + 1);
        // An empty path would make SetConfigFolder return to the default rule, so "--config="
        // counts as an error instead.
        if (folder.empty())
          ok = false;
        else
          SetConfigFolder(std::filesystem::path(folder));
        continue;
      }
      argv[out++] = argv[i];
    }
    argc = out;
    argv[out] = nullptr;
    return ok;
  } catch (...) {
    return false;
  }
}

void SetProcessSettingsStore(std::shared_ptr<SettingsStore> store) noexcept {
  try {
    std::lock_guard lock(ProcessMutex());
    ProcessStoreSlot() = std::move(store);
  } catch (...) {
  }
}

// --- registry functions ----------------------------------------------------------------------

namespace {

// The store for a call, or null when the root holds nothing here.
std::shared_ptr<SettingsStore> StoreFor(HKEY root) {
  // Null makes reads fall back to the default and writes return false, without opening the store.
  if (root != HKEY_CURRENT_USER) return nullptr;
  return ProcessSettingsStore();
}

std::optional<RegValue> Read(HKEY root, std::wstring_view path, std::wstring_view name) {
  auto store = StoreFor(root);
  if (!store) return std::nullopt;
  return store->get(path, name);
}

bool Write(HKEY root, std::wstring_view path, std::wstring_view name, const RegValue& v) {
  auto store = StoreFor(root);
  return store && store->set(path, name, v);
}

}  // namespace

bool RegGetDefaultKeyName(const wchar_t* company, const wchar_t* product, std::wstring_view section,
                          ustring& out) noexcept {
  try {
    out.clear();
    if ((company && *company) || (product && *product)) return false;
    ustring path(kProgramKey);
    if (!section.empty()) {
      // "LogServer" and "\LogServer" both give "Software\ZQV\Ferrox\LogServer".
      if (section.front() != L'\\') path += L'\\';
      path += section;
    }
    // Checks the joined path, so a section with an empty inner segment, such as "A\\B", fails here
    // and `out` stays empty.
    if (!SettingsStore::IsValidKeyPath(path)) return false;
    out = std::move(path);
    return true;
  } catch (...) {
    out.clear();
    return false;
  }
}

bool RegGetValue(HKEY root, std::wstring_view path, std::wstring_view name, std::uint32_t& out,
                 std::uint32_t def) noexcept {
  // Set first, so each failing path below already leaves the default.
  out = def;
  const auto v = Read(root, path, name);
  if (!v || v->type != RegType::Dword) return false;
  out = v->dword;
  return true;
}

bool RegGetValue(HKEY root, std::wstring_view path, std::wstring_view name, std::int32_t& out,
                 std::int32_t def) noexcept {
  std::uint32_t u = 0;
  // The default makes the round trip as unsigned: -1 goes in as 0xFFFFFFFF and comes back as -1,
  // whether or not the value was found.
  const bool ok = RegGetValue(root, path, name, u, static_cast<std::uint32_t>(def));
  out = static_cast<std::int32_t>(u);
  return ok;
}

bool RegGetValue(HKEY root, std::wstring_view path, std::wstring_view name, ustring& out,
                 std::wstring_view def) noexcept {
  try {
    // `def` may view `out` itself; copy before assigning.
    ustring fallback(def);
    const auto v = Read(root, path, name);
    if (!v || v->type != RegType::Sz) {
      out = std::move(fallback);
      return false;
    }
    out = v->text;
    return true;
  } catch (...) {
    return false;
  }
}

bool RegGetValue(HKEY root, std::wstring_view path, std::wstring_view name,
                 std::vector<std::uint8_t>& out) noexcept {
  try {
    out.clear();
    const auto v = Read(root, path, name);
    if (!v || v->type != RegType::Binary) return false;
    out = v->bytes;
    return true;
  } catch (...) {
    return false;
  }
}

bool RegWriteValue(HKEY root, std::wstring_view path, std::wstring_view name, std::uint32_t value) noexcept {
  try {
    return Write(root, path, name, RegValue::Dword(value));
  } catch (...) {
    return false;
  }
}

bool RegWriteValue(HKEY root, std::wstring_view path, std::wstring_view name, std::int32_t value) noexcept {
  return RegWriteValue(root, path, name, static_cast<std::uint32_t>(value));
}

bool RegWriteValue(HKEY root, std::wstring_view path, std::wstring_view name,
                   std::wstring_view value) noexcept {
  try {
    return Write(root, path, name, RegValue::Text(value));
  } catch (...) {
    return false;
  }
}

bool RegWriteValue(HKEY root, std::wstring_view path, std::wstring_view name,
                   std::span<const std::uint8_t> value) noexcept {
  try {
    return Write(root, path, name, RegValue::Binary(value));
  } catch (...) {
    return false;
  }
}

bool RegGetProtectedValue(HKEY root, std::wstring_view path, std::wstring_view name, ustring& out,
                          std::wstring_view def) noexcept {
  try {
    ustring fallback(def);
    auto store = StoreFor(root);
    // This read can also save the file, since getSecret rewrites an older plain value in protected
    // form.
    auto v = store ? store->getSecret(path, name) : std::nullopt;
    if (!v) {
      out = std::move(fallback);
      return false;
    }
    out = std::move(*v);
    return true;
  } catch (...) {
    return false;
  }
}

bool RegWriteProtectedValue(HKEY root, std::wstring_view path, std::wstring_view name,
                            std::wstring_view value) noexcept {
  try {
    auto store = StoreFor(root);
    return store && store->setSecret(path, name, value);
  } catch (...) {
    return false;
  }
}

bool RegEnumSubKeys(HKEY root, std::wstring_view path, std::vector<ustring>& out) noexcept {
  try {
    out.clear();
    auto store = StoreFor(root);
    auto names = store ? store->subKeys(path) : std::nullopt;
    // Null means that the key does not exist; an existing key without subkeys gives true and an
    // empty list.
    if (!names) return false;
    out = std::move(*names);
    return true;
  } catch (...) {
    return false;
  }
}

bool RegEnumValues(HKEY root, std::wstring_view path, std::vector<ustring>& out) noexcept {
  try {
    out.clear();
    auto store = StoreFor(root);
    auto names = store ? store->valueNames(path) : std::nullopt;
    if (!names) return false;
    out = std::move(*names);
    return true;
  } catch (...) {
    return false;
  }
}

bool RegDeleteKeyW(HKEY root, std::wstring_view path) noexcept {
  try {
    auto store = StoreFor(root);
    return store && store->deleteKey(path);
  } catch (...) {
    return false;
  }
}

bool RegDeleteValue(HKEY root, std::wstring_view path, std::wstring_view name) noexcept {
  try {
    auto store = StoreFor(root);
    return store && store->deleteValue(path, name);
  } catch (...) {
    return false;
  }
}

// --- the log server's settings ------------------------------------------------------------

void AttachLogServerToSettings() noexcept {
  try {
    ustring key;
    if (!RegGetDefaultKeyName(nullptr, nullptr, L"LogServer", key)) return;
    std::uint32_t detail = 0;
    ustring folder;
    // The results are ignored on purpose: missing values leave detail 0 and an empty folder. This
    // may be the first use of the store, and faults found while opening it then go to standard
    // error only.
    RegGetValue(HKEY_CURRENT_USER, key, L"Detail", detail, 0u);
    RegGetValue(HKEY_CURRENT_USER, key, L"Folder", folder, L"");
    CLogFileServer& log = CLogFileServer::Ref();
    // Loaded before the saver is set, so this saver cannot write back the values just read.
    log.Load(static_cast<int>(detail), folder);
    // The key is captured by value because the saver outlives this call. Going through
    // RegWriteValue makes it follow a replaced store, but it also takes ProcessMutex, so nothing
    // may log while holding that mutex.
    log.SetSettingsSaver([key](int d, const ustring& f) {
      RegWriteValue(HKEY_CURRENT_USER, key, L"Detail", static_cast<std::uint32_t>(d));
      RegWriteValue(HKEY_CURRENT_USER, key, L"Folder", std::wstring_view(f));
    });
    store_detail::g_logAttached = true;
  } catch (...) {
  }
}

}  // namespace pellard
