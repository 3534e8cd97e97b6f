// The settings store behind the registry functions (pellard/registry.h).
//
// A tree of keys; each key holds named values of three types (32-bit number, text, bytes).
// Key and value names compare case-insensitively with the one fold rule of pellard and keep
// the case they were first written with.
//
// A file-backed store is one UTF-8 text file in a REGEDIT-like form that a person can read:
//
//   Ferrox settings 1
//   [Software\ZQV\Ferrox\GlobalSettings\General]
//   "AppMode"=dword:00000001
//   "SiteName"="North \"A\" pillar"
//   "BthDevPIN"=hex:46,58,53,...
//
// Every change is saved at once: the whole tree goes to a temporary file of its own beside the
// store, is flushed to disk and then renamed over the old file, so a crash at any moment leaves
// either the old or the new file complete. A file that cannot be parsed is moved aside (its name
// gains ".corrupt-<n>"), the move is reported and the store starts empty, that is with every
// caller's default. A failed save is reported and dropped; the change stays in memory.
//
// Several stores may share one file (two in one process, the program and a command-line tool):
// a save holds an advisory lock on "<file>.lock" beside it, so one store writes at a time, and
// a store that finds the file saved by another since it last read or wrote it reads that file
// first and makes its change on it, so every store's saves reach the file.
//
// Thread safety: every member may be called from any thread; one internal mutex serialises
// them. No member but the two factories throws (an allocation failure counts as a failed read
// or write).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "pellard/secret.h"
#include "pellard/ustring.h"

namespace pellard {

// The program's key below HKEY_CURRENT_USER.
inline constexpr std::wstring_view kProgramKey = L"Software\\ZQV\\Ferrox";
// The store file's name inside the configuration folder, and the secret key's.
inline constexpr std::wstring_view kSettingsFileName = L"settings.reg";
inline constexpr std::wstring_view kSecretKeyFileName = L"secret.key";
// The environment variable that moves the configuration folder (as the --config option does).
inline constexpr const char* kConfigFolderEnv = "FERROX_CONFIG_DIR";

enum class RegType : std::uint32_t { Sz = 1, Binary = 3, Dword = 4 };

struct RegValue {
  RegType type = RegType::Sz;
  std::uint32_t dword = 0;
  ustring text;
  std::vector<std::uint8_t> bytes;

  static RegValue Dword(std::uint32_t v) { return {RegType::Dword, v, {}, {}}; }
  static RegValue Text(std::wstring_view v) { return {RegType::Sz, 0, ustring(v), {}}; }
  static RegValue Binary(std::span<const std::uint8_t> v) {
    return {RegType::Binary, 0, {}, std::vector<std::uint8_t>(v.begin(), v.end())};
  }
  bool operator==(const RegValue&) const = default;
};

// What opening a file-backed store found.
struct StoreLoadStatus {
  enum class Kind {
    Memory,  // no file behind the store
    NoFile,  // the file does not exist yet (a first run)
    Loaded,
    Corrupt,    // moved aside to `movedTo`; the store started empty
    Unreadable  // exists but cannot be read (permissions); the store is empty and saves nothing
  };
  Kind kind = Kind::Memory;
  std::filesystem::path movedTo;
  ustring detail;  // the first fault found, with its line number
};

// Points inside a save at which a test may stop the process.
enum class StoreFaultPoint { TempWritten, Renamed };

struct StoreOptions {
  // Empty: the store lives in memory only.
  std::filesystem::path file;
  // Protects the values written through setSecret; without one such writes fail.
  std::shared_ptr<SecretProtector> protector;
  // Where load and save faults are reported (already free of secrets). Default: standard error.
  std::function<void(std::wstring_view)> report;
  // Test seam: called at each fault point of a save.
  std::function<void(StoreFaultPoint)> faultHook;
  // Keeps what opening the file found from `report` until releaseLoadReports(), for an owner
  // that opens the store under a lock of its own (the reporter may take other locks).
  bool holdLoadReports = false;
};

class SettingsStore {
 public:
  explicit SettingsStore(StoreOptions options) noexcept;
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  static std::shared_ptr<SettingsStore> InMemory(
      std::shared_ptr<SecretProtector> protector = MakeMemoryProtector());
  // A store on `folder`/settings.reg with the key file protector on `folder`/secret.key.
  static std::shared_ptr<SettingsStore> InFolder(const std::filesystem::path& folder);
  // The options InFolder uses, for an owner that adds its own.
  static StoreOptions FolderOptions(const std::filesystem::path& folder);

  // Sends the reports held by StoreOptions::holdLoadReports (and any made since); call it with
  // no lock held.
  void releaseLoadReports() noexcept;

  const StoreLoadStatus& loadStatus() const noexcept { return m_status; }
  const std::filesystem::path& file() const noexcept { return m_options.file; }

  // A usable key path: segments of 1 to 255 characters without control characters, separated
  // by single "\"; one leading or trailing "\" is ignored. The empty path is not usable.
  static bool IsValidKeyPath(std::wstring_view path) noexcept;

  std::optional<RegValue> get(std::wstring_view key, std::wstring_view name) const noexcept;
  // Creates the key and its parents. False for an unusable path or name, or when the save
  // failed (the value is then kept in memory).
  bool set(std::wstring_view key, std::wstring_view name, const RegValue& value) noexcept;
  bool createKey(std::wstring_view key) noexcept;
  bool keyExists(std::wstring_view key) const noexcept;
  // False when there was nothing to delete or the save failed.
  bool deleteValue(std::wstring_view key, std::wstring_view name) noexcept;
  bool deleteKey(std::wstring_view key) noexcept;
  // Direct children in case-insensitive name order; nullopt when the key does not exist.
  std::optional<std::vector<ustring>> subKeys(std::wstring_view key) const noexcept;
  std::optional<std::vector<ustring>> valueNames(std::wstring_view key) const noexcept;

  // Protected texts. A REG_BINARY value is opened with the protector; a REG_SZ value is an
  // older plain form: it is returned and at once rewritten protected. Handing out a value turns
  // the process's core dumps off (KeepSecretsOutOfCoreDumps).
  std::optional<ustring> getSecret(std::wstring_view key, std::wstring_view name) noexcept;
  bool setSecret(std::wstring_view key, std::wstring_view name, std::wstring_view value) noexcept;

  // The file text of the current tree (what the next save writes).
  std::string serialize() const noexcept;

 private:
  struct Node;
  Node* find(std::wstring_view key) const;
  Node* makePath(std::wstring_view key);
  std::string serializeLocked() const;
  // Which file the store last read or wrote: a file that differs at the next save was written by
  // another store meanwhile. All 0: there was none.
  struct FILE_STAMP {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FILE_STAMP&) const = default;
  };
  static FILE_STAMP Stamp(int fd);
  // 0 when the whole file was read (or more than a settings file may hold: tooBig), else the
  // system's error (ENOENT: no file).
  int readFile(std::string& data, bool& tooBig, FILE_STAMP& stamp) const;
  // Replaces the tree by the one in data; on a fault (returned, at lineNo) the tree stays as it was.
  ustring parseLocked(const std::string& data, bool tooBig, std::size_t& lineNo);
  bool putLocked(std::wstring_view key, std::wstring_view name, const RegValue& value);
  // Makes the change (false: nothing to change) and saves it.
  bool changeLocked(const std::function<bool()>& change);
  // Saves the tree; when another store saved the file since, its tree is read first and replay
  // makes this store's change on it again.
  bool saveLocked(const std::function<bool()>& replay) noexcept;
  void reloadChangedLocked(const std::function<bool()>& replay);
  void load() noexcept;
  class Locked;
  void reportLocked(std::wstring_view text) const noexcept;
  void emitFault(std::wstring_view text) const noexcept;

  StoreOptions m_options;
  StoreLoadStatus m_status;
  mutable std::mutex m_mutex;
  mutable std::vector<ustring> m_pending;  // reports made under the lock, sent after it
  std::unique_ptr<Node> m_root;
  FILE_STAMP m_seen;
};

// --- the process's store ---------------------------------------------------------------------
// The configuration folder: the one set by SetConfigFolder (the --config option), else
// $FERROX_CONFIG_DIR, else $XDG_CONFIG_HOME/ZQV/Ferrox, else $HOME/.config/ZQV/Ferrox.
std::filesystem::path ConfigFolder() noexcept;
// Moves the configuration folder; the process store is reopened there at its next use. An empty
// path returns to the default rule.
void SetConfigFolder(std::filesystem::path folder) noexcept;
// Takes "--config DIR" or "--config=DIR" out of the argument list (argc and argv are updated,
// argv[argc] stays null) and moves the configuration folder there. False when the option is
// given without a folder. Call it before the first use of any setting.
bool ConsumeConfigArgument(int& argc, char** argv) noexcept;
// Reads the log server's detail and folder from the settings (key "LogServer" below the
// program's key: "Detail", "Folder"), hands them to CLogFileServer and stores each later change
// there. From then on the store's own faults are logged as well. Call once at start, after
// ConsumeConfigArgument and before anything else uses the settings.
void AttachLogServerToSettings() noexcept;
// The store the registry functions use: made on first use in ConfigFolder(). Never null.
std::shared_ptr<SettingsStore> ProcessSettingsStore() noexcept;
// Replaces the process store (an in-memory store for tests); null returns to the default.
void SetProcessSettingsStore(std::shared_ptr<SettingsStore> store) noexcept;

// --- the global settings' defaults -----------------------------------------------------------
// One row per persistent global setting: its key below the program's key, its name, and the
// value an empty store yields and the settings object writes back at unload. "EnableKeyboard"
// shows the desktop default (no custom virtual keyboard); solution colours show the built-in
// colour that a missing value stands for.
struct SettingDefault {
  std::wstring_view key;
  std::wstring_view name;
  RegType type;
  std::uint32_t dword;
  std::wstring_view text;
};
std::span<const SettingDefault> GlobalSettingsDefaults() noexcept;

}  // namespace pellard
