/*
 * Seals small byte blocks with AES-256-GCM and opens them again, under a key held in process
 * memory or kept in an owner-only file. Both protector methods take the mutex, obtain the key
 * through haveKey on first need, then hand the bytes to Seal or Open; a key once loaded stays
 * until the protector goes. Sealing may create a missing key file, opening may not. Fault texts
 * collect in a local list under the lock and are sent after it is released. Failure comes back as
 * false with an empty output.
 */
#include "pellard/secret.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "pellard/guarded_key.h"
#include "report.h"
#include "pellard/ustring.h"

namespace pellard {

namespace {

// Block layout: magic, nonce, cipher text, tag. The magic is also the additional authenticated
// data, so a block of another format or version never opens.
constexpr std::array<std::uint8_t, 4> kMagic = {'F', 'X', 'S', '1'};
constexpr std::size_t kNonce = 12;
constexpr std::size_t kTag = 16;
constexpr std::size_t kKey = store_detail::GuardedKey::kSize;

using store_detail::GuardedKey;

// Owns the cipher context so that the many early returns in Seal and Open need no cleanup of their
// own; freeing a null context is harmless.
struct CipherCtx {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

// Builds the whole block in a local buffer and moves it to the caller at the end, so a failed step
// leaves blob empty. Five plain bytes give 4 + 12 + 5 + 16 = 37 bytes. The nonce is drawn anew for
// each call, because GCM loses its protection when a nonce repeats under one key.
bool Seal(const GuardedKey& key, std::span<const std::uint8_t> plain, std::vector<std::uint8_t>& blob) {
  blob.clear();
  // Exactly 1 MiB is still accepted; the limit also keeps the later casts to int in range.
  if (plain.size() > (1u << 20)) return false;
  std::array<std::uint8_t, kNonce> nonce;
  if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1) return false;
  CipherCtx c;
  if (!c.ctx) return false;
  std::vector<std::uint8_t> out(kMagic.size() + kNonce + plain.size() + kTag);
  std::memcpy(out.data(), kMagic.data(), kMagic.size());
  std::memcpy(out.data() + kMagic.size(), nonce.data(), kNonce);
  int len = 0;
  std::uint8_t* ct = out.data() + kMagic.size() + kNonce;
  if (EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1) return false;
  // With a null output pointer OpenSSL takes the bytes as additional authenticated data. This has
  // to come before the plain text, and Open must feed the same bytes.
  if (EVP_EncryptUpdate(c.ctx, nullptr, &len, kMagic.data(), static_cast<int>(kMagic.size())) != 1)
    return false;
  if (!plain.empty() && EVP_EncryptUpdate(c.ctx, ct, &len, plain.data(), static_cast<int>(plain.size())) != 1)
    return false;
  if (EVP_EncryptFinal_ex(c.ctx, ct + plain.size(), &len) != 1) return false;
  // The tag exists only once the final step has run. GCM adds no padding, so the tag goes directly
  // behind the cipher text.
  if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTag, ct + plain.size()) != 1) return false;
  blob = std::move(out);
  return true;
}

bool Open(const GuardedKey& key, std::span<const std::uint8_t> blob, std::vector<std::uint8_t>& plain) {
  plain.clear();
  // The smallest block, one of empty text, is 4 + 12 + 16 = 32 bytes. Without this check the
  // subtraction for ctLen could wrap round.
  if (blob.size() < kMagic.size() + kNonce + kTag) return false;
  if (std::memcmp(blob.data(), kMagic.data(), kMagic.size()) != 0) return false;
  const std::uint8_t* nonce = blob.data() + kMagic.size();
  const std::uint8_t* ct = nonce + kNonce;
  const std::size_t ctLen = blob.size() - kMagic.size() - kNonce - kTag;
  std::array<std::uint8_t, kTag> tag;
  std::memcpy(tag.data(), ct + ctLen, kTag);
  CipherCtx c;
  if (!c.ctx) return false;
  std::vector<std::uint8_t> out(ctLen);
  int len = 0;
  if (EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1) return false;
  if (EVP_DecryptUpdate(c.ctx, nullptr, &len, kMagic.data(), static_cast<int>(kMagic.size())) != 1)
    return false;
  if (ctLen && EVP_DecryptUpdate(c.ctx, out.data(), &len, ct, static_cast<int>(ctLen)) != 1) return false;
  // The expected tag must be set before the final step, which is where it is compared. Until then
  // the bytes in out are unverified, so they stay local and are wiped on a mismatch.
  if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) != 1) return false;
  std::uint8_t tail[16];
  if (EVP_DecryptFinal_ex(c.ctx, tail, &len) != 1) {
    OPENSSL_cleanse(out.data(), out.size());
    return false;
  }
  plain = std::move(out);
  return true;
}

ustring SecretWide(const std::filesystem::path& p) {
  return ustring::fromUtf8(p.string());
}

// Opening errors that say nothing about the file itself: the next read may succeed.
bool IsPassingError(int err) {
  return err == EMFILE || err == ENFILE || err == ENOMEM || err == EINTR || err == EAGAIN;
}

class AesGcmProtector final : public SecretProtector {
 public:
  // Memory form: a fresh random key.
  AesGcmProtector() {
    auto k = std::make_unique<GuardedKey>();
    // If no random key could be made, m_key stays null and haveKey fails on every call, as there
    // is no file to turn to.
    if (k->valid() && RAND_bytes(k->data(), static_cast<int>(kKey)) == 1) m_key = std::move(k);
  }
  explicit AesGcmProtector(std::filesystem::path keyFile) : m_keyFile(std::move(keyFile)) {}

  bool protect(std::span<const std::uint8_t> plain, std::vector<std::uint8_t>& blob) noexcept override {
    std::vector<ustring> reports;
    bool ok = false;
    try {
      std::lock_guard lock(m_mutex);
      blob.clear();
      ok = haveKey(true, reports) && Seal(*m_key, plain, blob);
    } catch (...) {
      blob.clear();
    }
    Send(reports);
    return ok;
  }

  bool unprotect(std::span<const std::uint8_t> blob, std::vector<std::uint8_t>& plain) noexcept override {
    std::vector<ustring> reports;
    bool ok = false;
    try {
      std::lock_guard lock(m_mutex);
      plain.clear();
      // A missing key file is not created here: a fresh key could not open a block sealed under
      // the lost one.
      ok = haveKey(false, reports) && Open(*m_key, blob, plain);
    } catch (...) {
      plain.clear();
    }
    Send(reports);
    return ok;
  }

 private:
  // Missing is the one result that lets haveKey create a key. Failed covers passing errors, which
  // are tried again at the next call, and refusals, which are not.
  enum class KeyRead { Ok, Missing, Failed };

  // Reports go out after the protector's lock is released: the log has a lock of its own.
  static void Send(const std::vector<ustring>& reports) noexcept {
    for (const auto& r : reports) store_detail::DefaultReport(r);
  }

  bool haveKey(bool create, std::vector<ustring>& reports) {
    if (m_key) return true;
    if (m_keyFile.empty() || m_refused) return false;
    switch (readKey(reports)) {
      case KeyRead::Ok:
        return true;
      case KeyRead::Failed:
        return false;
      case KeyRead::Missing:
        break;
    }
    if (!create) return false;
    // When another process linked its key first, createKey returns false and the second read picks
    // up that key.
    return createKey() || readKey(reports) == KeyRead::Ok;
  }

  // Reads an existing key file; refuses (for the process's life) one that others could read.
  KeyRead readKey(std::vector<ustring>& reports) {
    const int fd = ::open(m_keyFile.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      const int err = errno;
      if (err == ENOENT) return KeyRead::Missing;
      if (IsPassingError(err)) {
        reports.push_back(L"the secret key file " + SecretWide(m_keyFile) + L" cannot be opened now (" +
                          ustring::fromUtf8(std::strerror(err)) + L"); this protected value is not read");
      } else {
        refuse(L"cannot be opened", reports);
      }
      return KeyRead::Failed;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    // The checks use the open descriptor, so the file examined is the file read. Mode 0640 masked
    // with 077 leaves 040 and is refused; 0600 leaves 0 and passes.
    if (ok && (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)) {
      ::close(fd);
      refuse(L"is not an owner-only file of this user", reports);
      return KeyRead::Failed;
    }
    auto k = std::make_unique<GuardedKey>();
    ok = ok && k->valid() && st.st_size == static_cast<off_t>(kKey) &&
         ::read(fd, k->data(), kKey) == static_cast<ssize_t>(kKey);
    ::close(fd);
    if (!ok) {
      // An invalid GuardedKey says nothing about the file, so this case does not set m_refused.
      if (k->valid()) {
        refuse(L"is damaged", reports);
      } else {
        reports.push_back(L"no memory for the secret key; this protected value is not read");
      }
      return KeyRead::Failed;
    }
    m_key = std::move(k);
    return KeyRead::Ok;
  }

  // Writes a new key under a temporary name and links it into place, so a second process that
  // races us either wins (and we read its key) or loses; nobody sees a half-written key.
  bool createKey() {
    const std::filesystem::path dir = m_keyFile.parent_path();
    std::error_code ec;
    if (!dir.empty()) {
      std::filesystem::path p;
      for (const auto& part : dir) {
        p /= part;
        if (!std::filesystem::is_directory(p, ec) && ::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST)
          return false;
      }
    }
    auto k = std::make_unique<GuardedKey>();
    if (!k->valid() || RAND_bytes(k->data(), static_cast<int>(kKey)) != 1) return false;
    std::filesystem::path tmp = m_keyFile;
    // With process id 42 the name ends in ".tmp.42". It stays in the key file's folder because a
    // hard link cannot cross file systems.
    tmp += ".tmp." + std::to_string(::getpid());
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = ::fchmod(fd, 0600) == 0 &&
                         ::write(fd, k->data(), kKey) == static_cast<ssize_t>(kKey) && ::fsync(fd) == 0;
    ::close(fd);
    // Unlike a rename, link fails when the target exists, so a key already in use is not replaced
    // and its blocks stay readable. The fsync above comes first so that the final name refers to
    // data already on disk.
    const bool linked = written && ::link(tmp.c_str(), m_keyFile.c_str()) == 0;
    ::unlink(tmp.c_str());
    if (linked) {
      m_key = std::move(k);
      const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
      }
    }
    return linked;
  }

  void refuse(const wchar_t* why, std::vector<ustring>& reports) {
    m_refused = true;
    reports.push_back(L"the secret key file " + SecretWide(m_keyFile) + L" " + why +
                      L"; protected values are neither read nor written");
  }

  std::mutex m_mutex;
  std::filesystem::path m_keyFile;
  std::unique_ptr<GuardedKey> m_key;  // wiped and unmapped with the protector
  bool m_refused = false;
};

}  // namespace

std::shared_ptr<SecretProtector> MakeKeyFileProtector(std::filesystem::path keyFile) {
  return std::make_shared<AesGcmProtector>(std::move(keyFile));
}

std::shared_ptr<SecretProtector> MakeMemoryProtector() {
  return std::make_shared<AesGcmProtector>();
}

}  // namespace pellard
