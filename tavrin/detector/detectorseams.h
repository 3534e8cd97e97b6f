// A test's override of the two receiver detector factories, for windows that create their own
// detector: while one is installed, IReceiverDetector::CreateInstance hands back what it returns
// (a scripted detector, or an exception to play a factory that fails). Either function may be
// empty: that form then creates the real detector.
//
// Thread safety: as ScopedFactory.
#pragma once

#include <functional>
#include <memory>

#include "corvel/IReceiverDetector.h"
#include "corvelport/scopedfactory.h"

namespace corvel::test {

struct ReceiverDetectorFactory {
  std::function<std::shared_ptr<IReceiverDetector>(std::shared_ptr<IPort> port)> onPort;
  std::function<std::shared_ptr<IReceiverDetector>(std::shared_ptr<IReceiver> receiver, const wchar_t* portPath)>
      onReceiver;
};

using ScopedReceiverDetectorFactory = ScopedFactory<ReceiverDetectorFactory>;
extern template class ScopedFactory<ReceiverDetectorFactory>;

}  // namespace corvel::test
