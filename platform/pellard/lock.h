// Locks of stateful objects.
//
// CCriticalSection is re-entrant for its owner thread. Blocking Lock never fails; the try and
// timed forms return false when the lock is busy (timed forms measure on the current Clock).
// CLocker holds a lock for a scope and raises CWinException 5 only when a try or timed enter fails.
// CLockerP<T> does the same over any object with Lock/Unlock (a receiver's client lock); its timed
// form needs T::TryLock(ms). CMutex is a plain (not re-entrant) mutex for guarding the creation of
// shared instances.
//
// Code on the UI thread never takes a lock that a worker may hold for long (a transfer) with the
// blocking form: it uses a try or timed locker.
//
// Thread safety: all of these are meant to be shared between threads; lockers themselves belong
// to the thread that made them.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

#include "pellard/exception.h"

namespace pellard {

// Thread safety: shared between threads by design; Unlock only by the owner.
//
// An uncontended enter or leave is one atomic operation on m_state. As soon as a thread has to
// wait, every change of the state goes through m_mutex until no waiter is left, so a leaving
// owner notifies under the mutex and no one can take the object (and destroy it) before that
// owner has let go of the mutex.
class CCriticalSection {
 public:
  CCriticalSection() = default;
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;

  void Lock();
  // Enters without waiting; false when another thread owns it.
  bool TryLock();
  // Enters within timeoutMs on the current clock (0: try); false on time-out.
  bool TryLock(std::uint32_t timeoutMs);
  void Unlock();
  // True when the calling thread owns it.
  bool IsOwned() const;

 private:
  static constexpr std::uint32_t kLocked = 1;
  // Set under m_mutex by a thread about to wait; cleared only by the owner under m_mutex once no
  // waiter is left. While set, neither enter nor leave may bypass the mutex.
  static constexpr std::uint32_t kContended = 2;

  // Acquires the state if it is free; call with m_mutex held.
  bool TryAcquireLocked();
  // Called by the new owner under m_mutex: clears kContended once no waiter is left.
  void SettleLocked();
  void ReleaseSlow();

  mutable std::mutex m_mutex;
  std::condition_variable m_released;
  std::atomic<std::uint32_t> m_state{0};
  // The owner's id while it holds the lock; only the owner writes its own id, so a thread reading
  // its own id here owns the lock.
  std::atomic<std::thread::id> m_owner{};
  unsigned m_depth = 0;    // touched only by the owner
  unsigned m_waiters = 0;  // guarded by m_mutex
};

// A plain mutex (not re-entrant) with the same interface. Thread safety: as CCriticalSection.
class CMutex {
 public:
  void Lock() { m_mutex.lock(); }
  bool TryLock() { return m_mutex.try_lock(); }
  void Unlock() { m_mutex.unlock(); }

 private:
  std::mutex m_mutex;
};

// The lock base of stateful objects: derive from CMultiThreadObject<CCriticalSection> and guard
// members with CLocker lock(this) or CLocker lock(GetLock()).
template <class L>
class CMultiThreadObject {
 public:
  void Lock() const { m_lock.Lock(); }
  bool TryLock() const { return m_lock.TryLock(); }
  bool TryLock(std::uint32_t timeoutMs) const requires requires(L& l) { l.TryLock(std::uint32_t{}); }
  { return m_lock.TryLock(timeoutMs); }
  void Unlock() const { m_lock.Unlock(); }
  L& GetLock() const { return m_lock; }

 protected:
  CMultiThreadObject() = default;
  ~CMultiThreadObject() = default;

 private:
  mutable L m_lock;
};

namespace detail {
[[noreturn]] void ThrowLockFailure();
template <class L>
concept Lockable = requires(L& l) {
  l.Lock();
  l.Unlock();
};
}  // namespace detail

// Holds any lock with Lock/Unlock for its scope. Thread safety: belongs to the thread that made it.
class CLocker {
 public:
  // Blocking enter.
  template <detail::Lockable L>
  explicit CLocker(L& lock) : m_object(Erase(&lock)), m_unlock(&UnlockThunk<L>) {
    lock.Lock();
  }
  template <class L>
  explicit CLocker(const CMultiThreadObject<L>* object) : CLocker(object->GetLock()) {}
  // Try (timeoutMs 0) or timed enter; CWinException 5 when the lock stays busy. A lock without a
  // timed TryLock (CMutex) is only tried.
  template <detail::Lockable L>
  CLocker(L& lock, std::uint32_t timeoutMs) : m_object(Erase(&lock)), m_unlock(&UnlockThunk<L>) {
    if (!TryEnter(lock, timeoutMs)) detail::ThrowLockFailure();
  }
  template <class L>
  CLocker(const CMultiThreadObject<L>* object, std::uint32_t timeoutMs)
      : CLocker(object->GetLock(), timeoutMs) {}

  ~CLocker() { Release(); }
  CLocker(const CLocker&) = delete;
  CLocker& operator=(const CLocker&) = delete;

  // Leaves early; the destructor then does nothing.
  void Release() {
    if (m_object) {
      m_unlock(m_object);
      m_object = nullptr;
    }
  }

 private:
  template <class L>
  static void* Erase(L* p) {
    return const_cast<void*>(static_cast<const void*>(p));
  }
  template <class L>
  static void UnlockThunk(void* p) {
    static_cast<L*>(p)->Unlock();
  }
  template <class L>
  static bool TryEnter(L& lock, std::uint32_t timeoutMs) {
    if constexpr (requires { lock.TryLock(timeoutMs); }) {
      return lock.TryLock(timeoutMs);
    } else {
      return lock.TryLock();  // no timed form (CMutex): a try
    }
  }

  void* m_object;
  void (*m_unlock)(void*);
};

// Holds an object's own Lock/Unlock for its scope (a receiver locked for a sequence of commands).
// A Lock that returns false, or a timed enter (T::TryLock(ms)) that fails, raises CWinException 5.
// The shared-pointer forms keep the object alive while it is locked.
// Thread safety: belongs to the thread that made it; T's Lock/Unlock must be thread-safe.
template <class T>
class CLockerP {
 public:
  explicit CLockerP(T* object) : m_object(object) { Enter(); }
  explicit CLockerP(std::shared_ptr<T> object) : m_keep(std::move(object)), m_object(m_keep.get()) {
    Enter();
  }
  CLockerP(T* object, std::uint32_t timeoutMs) : m_object(object) { EnterTimed(timeoutMs); }
  CLockerP(std::shared_ptr<T> object, std::uint32_t timeoutMs)
      : m_keep(std::move(object)), m_object(m_keep.get()) {
    EnterTimed(timeoutMs);
  }
  ~CLockerP() { Release(); }
  CLockerP(const CLockerP&) = delete;
  CLockerP& operator=(const CLockerP&) = delete;

  void Release() {
    if (m_locked) {
      m_locked = false;
      m_object->Unlock();
    }
    m_keep.reset();
  }

 private:
  void Enter() {
    if (!m_object) detail::ThrowLockFailure();
    if constexpr (std::is_same_v<decltype(m_object->Lock()), void>) {
      m_object->Lock();
    } else {
      if (!m_object->Lock()) detail::ThrowLockFailure();
    }
    m_locked = true;
  }
  void EnterTimed(std::uint32_t timeoutMs) {
    if (!m_object || !m_object->TryLock(timeoutMs)) detail::ThrowLockFailure();
    m_locked = true;
  }

  std::shared_ptr<T> m_keep;
  T* m_object;
  bool m_locked = false;
};

}  // namespace pellard
