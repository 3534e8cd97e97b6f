#include "pellard/guarded_key.h"

#include <sys/mman.h>
#include <unistd.h>

#include <openssl/crypto.h>

namespace pellard::store_detail {

GuardedKey::GuardedKey() noexcept {
  const long page = ::sysconf(_SC_PAGESIZE);
  m_pageSize = page > 0 ? static_cast<std::size_t>(page) : 4096;
  void* p = ::mmap(nullptr, m_pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return;
  // A page that would appear in a dump is no place for the key.
  if (::madvise(p, m_pageSize, MADV_DONTDUMP) != 0) {
    ::munmap(p, m_pageSize);
    return;
  }
  m_locked = ::mlock(p, m_pageSize) == 0;
  m_page = p;
}

GuardedKey::~GuardedKey() {
  if (!m_page) return;
  OPENSSL_cleanse(m_page, m_pageSize);
  if (m_locked) ::munlock(m_page, m_pageSize);
  ::munmap(m_page, m_pageSize);
}

}  // namespace pellard::store_detail
