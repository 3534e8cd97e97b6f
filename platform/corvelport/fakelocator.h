// FakeLocator: a scripted device search for tests of the device lists.
//
// Each search reports the scripted results in order, each after its delay on pellard's clock
// (so a ManualClock decides when results come), then ends with event 8. A result may repeat an
// address (a device reported twice); one without an address only waits (a search that ends empty
// when the clock says). Stop ends a search early; its event 8 still comes last.
//
// Thread safety: as IPortLocator; the script may be changed between searches from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "corvel/IPortLocator.h"

namespace corvel::test {

class FakeLocator : public IPortLocator {
 public:
  struct Result {
    std::shared_ptr<const IPortAddr> address;
    std::uint32_t delayMs = 0;  // after the previous result (or the start)
  };

  static std::shared_ptr<FakeLocator> Create(int type = IPortAddr::Serial, bool available = true);
  virtual void SetScript(std::vector<Result> results) = 0;
  virtual void SetAvailable(bool available) = 0;
  // Searches started so far and the options of the last one.
  virtual unsigned GetStartCount() const = 0;
  virtual unsigned GetLastOptions() const = 0;
};

}  // namespace corvel::test
