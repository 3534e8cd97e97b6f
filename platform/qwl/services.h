// The replaceable services of the window layer (message boxes, file dialogs, help viewer, key
// state, screen metrics, system colours, file icons, the wait cursor, ...).
//
// Each service is an interface I with a process-wide current instance. The program runs on the
// defaults (I::CreateDefault, made on first use); tests install doubles with ScopedService so that
// every box, dialog and key press is scripted and recorded.
//
// Thread safety: Get and Set may be called from any thread; the returned shared pointer keeps the
// instance alive for the caller. Whether the service's own members are thread-safe is stated at
// each interface.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace qwl {

template <class I>
class Service {
 public:
  static std::shared_ptr<I> Get() {
    std::lock_guard lock(mutex());
    auto& p = slot();
    if (!p) p = I::CreateDefault();
    return p;
  }
  // Installs instance (null: the default again at the next Get) and returns the previous one.
  static std::shared_ptr<I> Set(std::shared_ptr<I> instance) {
    std::lock_guard lock(mutex());
    auto previous = std::move(slot());
    slot() = std::move(instance);
    return previous;
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::shared_ptr<I>& slot() {
    static std::shared_ptr<I> p;
    return p;
  }
};

// Installs a service for the life of the object, then restores the previous one.
template <class I>
class ScopedService {
 public:
  explicit ScopedService(std::shared_ptr<I> instance)
      : m_instance(instance), m_previous(Service<I>::Set(instance)) {}
  ~ScopedService() { Service<I>::Set(std::move(m_previous)); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;
  I* operator->() const { return m_instance.get(); }
  I& operator*() const { return *m_instance; }
  const std::shared_ptr<I>& get() const { return m_instance; }

 private:
  std::shared_ptr<I> m_instance;
  std::shared_ptr<I> m_previous;
};

}  // namespace qwl
