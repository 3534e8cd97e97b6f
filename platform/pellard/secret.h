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
// opened with it, and the reason goes to the log.
std::shared_ptr<SecretProtector> MakeKeyFileProtector(std::filesystem::path keyFile);

// The same cipher under a random key held only in memory: blocks do not outlive the object.
// For unit tests and hermetic windows tests.
std::shared_ptr<SecretProtector> MakeMemoryProtector();

}  // namespace pellard
