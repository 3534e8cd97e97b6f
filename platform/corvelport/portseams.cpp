#include "corvelport/portseams.h"

#include <mutex>
#include <utility>

namespace corvel {
namespace {

std::mutex& SeamMutex() {
  static std::mutex m;
  return m;
}

template <class F>
std::shared_ptr<const F>& Slot() {
  static std::shared_ptr<const F> slot;
  return slot;
}

template <class F>
std::shared_ptr<const F> Exchange(std::shared_ptr<const F> next) {
  std::lock_guard lock(SeamMutex());
  return std::exchange(Slot<F>(), std::move(next));
}

template <class F>
std::shared_ptr<const F> Current() {
  std::lock_guard lock(SeamMutex());
  return Slot<F>();
}

}  // namespace

namespace test {

template <class Factory>
ScopedFactory<Factory>::ScopedFactory(Factory factory)
    : m_previous(Exchange<Factory>(std::make_shared<const Factory>(std::move(factory)))) {}

template <class Factory>
ScopedFactory<Factory>::~ScopedFactory() {
  Exchange<Factory>(std::move(m_previous));
}

template class ScopedFactory<PortFactory>;
template class ScopedFactory<LocatorFactory>;

}  // namespace test

namespace detail {

std::shared_ptr<const test::PortFactory> PortFactoryOverride() { return Current<test::PortFactory>(); }
std::shared_ptr<const test::LocatorFactory> LocatorFactoryOverride() {
  return Current<test::LocatorFactory>();
}

}  // namespace detail
}  // namespace corvel
