/*
 * Checks the library's entry points without running a detection: its factories create objects,
 * refuse empty pointers with a Win32 code and resolve port paths, and its string table returns the
 * loader texts. The port pairs are never opened, so creating an object must not depend on a
 * working connection.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "corvel/IAlmanacListener.h"
#include "corvel/IBaseDistanceListener.h"
#include "corvel/IBluetoothDeviceDiscoveryListener.h"
#include "corvel/ICPULoadListener.h"
#include "corvel/IDataLinkListener.h"
#include "corvel/IHIMUListener.h"
#include "corvel/IPPPAndLBandListener.h"
#include "corvel/IRawListener.h"
#include "corvel/IReceiver.h"
#include "corvel/IReceiverDetector.h"
#include "corvel/IShortTermBaseListener.h"
#include "corvel/IStatusListener.h"
#include "corvel/IStringListener.h"
#include "corvel/IUTCParametersListener.h"
#include "corvelport/portpair.h"
#include "pellard/exception.h"
#include "tavrin/detector/receiverdetector.h"
#include "tavrin/library.h"
#include "tavrin/transfer/IDataAccessor.h"
#include "tavrin/transfer/IFileCopier.h"
#include "tavrin/wyn/recorder.h"

namespace {

// Returns 0 when nothing is thrown, so a call that wrongly succeeds differs from the expected
// code. Exceptions of other types pass through and fail the test.
template <class F>
std::uint32_t CodeOf(F&& f) {
  try {
    f();
  } catch (const pellard::CWinException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

TEST(Factories, EveryFactoryCreatesItsObject) {
  corvel::test::PortPair pair;
  auto receiver = corvel::IReceiver::CreateInstance(pair.SystemPort());
  // Declared outside the list so that the buffer outlives the accessor created over it.
  std::vector<std::uint8_t> bytes;
  // The factories run while the list is built, and each object is released again within its own
  // expression. Only the receiver stays, since the file copier needs it.
  const std::vector<bool> created = {
      receiver != nullptr,
      corvel::IReceiverDetector::CreateInstance(pair.SystemPort()) != nullptr,
      corvel::IFileCopier::CreateInstance(receiver) != nullptr,
      corvel::IDataAccessor::CreateInstance(bytes) != nullptr,
      corvel::IZQVFileRecorder::CreateInstance() != nullptr,
      corvel::IStatusListener::CreateInstance(10, 1.0, 1.0, 1.0, {}) != nullptr,
      corvel::IStringListener::CreateInstance(10, L",") != nullptr,
      corvel::IRawListener::CreateInstance(10) != nullptr,
      corvel::IDataLinkListener::CreateInstance(10, 1.0) != nullptr,
      corvel::IBaseDistanceListener::CreateInstance(10, 1.0) != nullptr,
      corvel::IBluetoothDeviceDiscoveryListener::CreateInstance(10) != nullptr,
      corvel::IHIMUListener::CreateInstance(10) != nullptr,
      corvel::IAlmanacListener::CreateInstance(10) != nullptr,
      corvel::IUTCParametersListener::CreateInstance(10) != nullptr,
      corvel::IPPPAndLBandListener::CreateInstance(10, 1.0) != nullptr,
      corvel::IShortTermBaseListener::CreateInstance(10) != nullptr,
      corvel::ICPULoadListener::CreateInstance(10, 1.0) != nullptr,
  };
  EXPECT_EQ(std::count(created.begin(), created.end(), false), 0);
}

TEST(Factories, EmptyPointersGive87) {
  // 87 is the Win32 ERROR_INVALID_PARAMETER.
  EXPECT_EQ(CodeOf([] { corvel::IReceiver::CreateInstance(nullptr); }), 87u);
  // The empty pointer is typed to select the factory that takes a port. The next call does the
  // same for the one that takes a receiver and a path.
  EXPECT_EQ(CodeOf([] { corvel::IReceiverDetector::CreateInstance(std::shared_ptr<corvel::IPort>()); }), 87u);
  EXPECT_EQ(CodeOf([] {
              corvel::IReceiverDetector::CreateInstance(std::shared_ptr<corvel::IReceiver>(), L"dev/ser/a");
            }),
            87u);
}

TEST(Factories, DetectorOverAReceiverLooksThePortUp) {
  corvel::test::PortPair pair;
  auto receiver = corvel::IReceiver::CreateInstance(pair.SystemPort());
  // The leading slash is optional. An unknown path and a null path both give DEV_NULL, and the
  // detector is still created.
  const std::pair<const wchar_t*, corvel::zqv::EDev> cases[] = {{L"dev/ser/b", corvel::zqv::DEV_SER_B},
                                                                {L"/dev/ser/c", corvel::zqv::DEV_SER_C},
                                                                {L"dev/nowhere", corvel::zqv::DEV_NULL},
                                                                {nullptr, corvel::zqv::DEV_NULL}};
  for (const auto& [path, port] : cases) {
    auto detector = corvel::IReceiverDetector::CreateInstance(receiver, path);
    // The cast is not checked at run time. It relies on the factory returning a
    // CZqvReceiverDetector.
    EXPECT_EQ(static_cast<corvel::CZqvReceiverDetector&>(*detector).GetTargetPort(), port);
  }
}

TEST(Factories, TheLibraryStringTableHoldsTheLoaderTexts) {
  EXPECT_EQ(corvel::LoadTavrinString(200), L"Pyrelo");
  EXPECT_EQ(corvel::LoadTavrinString(206), L"The Loader file checksum is incorrect.");
  EXPECT_EQ(corvel::LoadTavrinString(208), L"Unable to capture the device.");
  // An identifier without a text gives an empty string, not an exception.
  EXPECT_EQ(corvel::LoadTavrinString(209), L"");
}

}  // namespace
