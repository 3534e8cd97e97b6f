/*
 * Explicitly instantiates ScopedFactory for both factory types and reads their override slots
 * here, so the port layer holds the one slot of each.
 */
#include "corvelport/portseams.h"

namespace corvel {

namespace test {

template class ScopedFactory<PortFactory>;
template class ScopedFactory<LocatorFactory>;

}  // namespace test

namespace detail {

std::shared_ptr<const test::PortFactory> PortFactoryOverride() { return FactoryOverride<test::PortFactory>(); }
std::shared_ptr<const test::LocatorFactory> LocatorFactoryOverride() {
  return FactoryOverride<test::LocatorFactory>();
}

}  // namespace detail
}  // namespace corvel
