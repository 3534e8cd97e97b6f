// Scoped overrides of the port and locator factories, for tests of windows that create their own
// port or locator: while an override is installed, IPort::CreateInstance and
// IPortLocator::CreateInstance hand back what it returns (a PortPair end, a FakeLocator, or empty
// to play a driver that cannot be created). Overrides nest; destroying one puts the previous back.
//
// Thread safety: the factories may be called from any thread while an override is installed or
// removed; an override's function is called outside the seam's lock, so it may block.
#pragma once

#include <functional>
#include <memory>

#include "corvel/IPort.h"
#include "corvel/IPortLocator.h"
#include "corvelport/scopedfactory.h"

namespace corvel::test {

using PortFactory = std::function<std::shared_ptr<IPort>(const std::shared_ptr<const IPortAddr>& address,
                                                         unsigned driver)>;
using LocatorFactory = std::function<std::shared_ptr<IPortLocator>(int transport, unsigned driver)>;

using ScopedPortFactory = ScopedFactory<PortFactory>;
using ScopedLocatorFactory = ScopedFactory<LocatorFactory>;
// Instantiated once, in the port layer, which holds their slots.
extern template class ScopedFactory<PortFactory>;
extern template class ScopedFactory<LocatorFactory>;

}  // namespace corvel::test

namespace corvel::detail {

// The installed overrides; empty when none is.
std::shared_ptr<const test::PortFactory> PortFactoryOverride();
std::shared_ptr<const test::LocatorFactory> LocatorFactoryOverride();

}  // namespace corvel::detail
