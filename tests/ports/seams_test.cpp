// The factories' test overrides: what they hand out, how they nest and that they go again.
#include <gtest/gtest.h>

#include "corvelport/fakelocator.h"
#include "corvelport/portpair.h"
#include "corvelport/portseams.h"

namespace corvel::test {
namespace {

TEST(PortSeams, OverridesNestAndTheDriversComeBackWhenTheyGo) {
  const auto address = IPortAddr::CreateInstance_TCP(L"127.0.0.1", L"8000");
  PortPair pair;
  auto locator = FakeLocator::Create(IPortAddr::Bluetooth);
  {
    ScopedPortFactory outer([&](const std::shared_ptr<const IPortAddr>& a, unsigned driver) {
      EXPECT_EQ(a, address);
      EXPECT_EQ(driver, 1u);
      return pair.SystemPort();
    });
    // Returns null for every transport but Bluetooth. The factory must pass that null on instead
    // of falling back to its own driver, which the Serial request below checks.
    ScopedLocatorFactory locators([&](int transport, unsigned) -> std::shared_ptr<IPortLocator> {
      return transport == IPortAddr::Bluetooth ? locator : nullptr;
    });
    EXPECT_EQ(IPort::CreateInstance(address, 1), pair.SystemPort());
    EXPECT_EQ(IPortLocator::CreateInstance(IPortAddr::Bluetooth, 1), locator);
    EXPECT_EQ(IPortLocator::CreateInstance(IPortAddr::Serial, 1), nullptr) << "the override decides alone";
    {
      // While inner lives, only its function decides, so a null port reaches the caller although
      // outer could supply one. Its destructor brings back outer, not the driver.
      ScopedPortFactory inner([](const std::shared_ptr<const IPortAddr>&, unsigned) {
        return std::shared_ptr<IPort>();
      });
      EXPECT_EQ(IPort::CreateInstance(address, 1), nullptr) << "a driver that cannot be made";
    }
    EXPECT_EQ(IPort::CreateInstance(address, 1), pair.SystemPort()) << "the outer one is back";
  }
  // Both overrides are gone here, so the TCP driver makes the port. It is created but never
  // opened, so nothing has to listen on port 8000.
  auto real = IPort::CreateInstance(address, 1);
  ASSERT_NE(real, nullptr);
  EXPECT_NE(real, pair.SystemPort());
  EXPECT_FALSE(real->IsOpen());
  auto serialLocator = IPortLocator::CreateInstance(IPortAddr::Serial, 1);
  ASSERT_NE(serialLocator, nullptr);
  EXPECT_NE(serialLocator, locator);
}

}  // namespace
}  // namespace corvel::test
