// ScopedFactory: a test's override of a library factory, installed for the life of the object.
// Overrides of one factory type nest; destroying one puts the previous back. The library that
// owns a factory instantiates ScopedFactory for it (template class ScopedFactory<F>;) in one of
// its own files, so the override slot exists once in the process, and reads it with
// FactoryOverride<F>() there.
//
// Thread safety: the slot may be read from any thread while an override is installed or removed;
// the override's function is called outside the slot's lock, so it may block.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace corvel::test {

template <class Factory>
class ScopedFactory {
 public:
  explicit ScopedFactory(Factory factory);
  ~ScopedFactory();
  ScopedFactory(const ScopedFactory&) = delete;
  ScopedFactory& operator=(const ScopedFactory&) = delete;

 private:
  std::shared_ptr<const Factory> m_previous;
};

}  // namespace corvel::test

namespace corvel::detail {

template <class F>
struct FactorySlot {
  static FactorySlot& Get() {
    static FactorySlot slot;
    return slot;
  }
  std::shared_ptr<const F> Exchange(std::shared_ptr<const F> next) {
    std::lock_guard lock(mutex);
    return std::exchange(current, std::move(next));
  }
  std::shared_ptr<const F> Current() {
    std::lock_guard lock(mutex);
    return current;
  }
  std::mutex mutex;
  std::shared_ptr<const F> current;
};

// The installed override of factory type F; empty when none is. Only for the owning library.
template <class F>
std::shared_ptr<const F> FactoryOverride() {
  return FactorySlot<F>::Get().Current();
}

}  // namespace corvel::detail

namespace corvel::test {

template <class Factory>
ScopedFactory<Factory>::ScopedFactory(Factory factory)
    : m_previous(detail::FactorySlot<Factory>::Get().Exchange(std::make_shared<const Factory>(std::move(factory)))) {}

template <class Factory>
ScopedFactory<Factory>::~ScopedFactory() {
  detail::FactorySlot<Factory>::Get().Exchange(std::move(m_previous));
}

}  // namespace corvel::test
