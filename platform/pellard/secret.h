// Protection of stored secrets (PINs, passwords).
//
// A protector turns plain bytes into an opaque block that only this user on this machine can
// open again, and back. The settings store keeps only such blocks for protected values.
//
// Thread safety: every protector may be used from several threads at once; no call throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace pellard {

class SecretProtector {
 public:
  virtual ~SecretProtector() = default;
  // False (and `blob` empty) when no block can be made, for example without a usable key.
  virtual bool protect(std::span<const std::uint8_t> plain, std::vector<std::uint8_t>& blob) noexcept = 0;
  // False (and `plain` empty) for a block that is damaged, foreign or made under another key.
  virtual bool unprotect(std::span<const std::uint8_t> blob, std::vector<std::uint8_t>& plain) noexcept = 0;
};

// AES-256-GCM under a random key kept in `keyFile`. The file is created on the first protect,
// owner-only (0600), atomically, so two processes starting together agree on one key. A key
// file that others can read or that is not the user's own is refused: nothing is protected or
// opened with it, and the reason goes to the log. An opening error that passes (too many open
// files, no memory) fails only that one call. The key is held in memory that core dumps leave
// out and that is wiped when the protector goes.
std::shared_ptr<SecretProtector> MakeKeyFileProtector(std::filesystem::path keyFile);

// The same cipher under a random key held only in memory: blocks do not outlive the object.
// For unit tests and hermetic windows tests.
std::shared_ptr<SecretProtector> MakeMemoryProtector();

// Set to "1" to keep core dumps for debugging after a protected value has been read.
inline constexpr const char* kKeepCoreDumpsEnv = "FERROX_KEEP_CORE_DUMPS";

// Turns core dumps off for the rest of the process (core size limit 0, not dumpable), unless
// kKeepCoreDumpsEnv is "1". The settings store calls it when it hands out a protected value,
// since the plain text then lives in the caller's memory.
void KeepSecretsOutOfCoreDumps() noexcept;

}  // namespace pellard
