// Memory for a secret key that never reaches a core dump and is wiped when released.
//
// The key gets a page of its own (an anonymous mapping, so nothing else shares the page):
// the page is excluded from core dumps, locked into memory where the limits allow it (so it
// is never written to swap), and cleansed before it is unmapped.
//
// Thread safety: one owner; the object itself is not shared between threads unguarded.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pellard::store_detail {

class GuardedKey {
 public:
  static constexpr std::size_t kSize = 32;

  GuardedKey() noexcept;
  ~GuardedKey();
  GuardedKey(const GuardedKey&) = delete;
  GuardedKey& operator=(const GuardedKey&) = delete;

  // False when no page could be had; data() is then null.
  bool valid() const noexcept { return m_page != nullptr; }
  std::uint8_t* data() noexcept { return static_cast<std::uint8_t*>(m_page); }
  const std::uint8_t* data() const noexcept { return static_cast<const std::uint8_t*>(m_page); }
  // Whether the page is kept out of swap (mlock may be refused by RLIMIT_MEMLOCK).
  bool locked() const noexcept { return m_locked; }

 private:
  void* m_page = nullptr;
  std::size_t m_pageSize = 0;
  bool m_locked = false;
};

}  // namespace pellard::store_detail
