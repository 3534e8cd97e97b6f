// The factories of this library that no implementation file of its own defines, and the library's
// string table. Every other object is created by the CreateInstance next to its class.
#include <array>
#include <memory>
#include <utility>

#include "corvel/IReceiverDetector.h"
#include "pellard/stringtable.h"
#include "rcvlib/zqv/tables.h"
#include "tavrin/detector/detectorseams.h"
#include "tavrin/detector/receiverdetector.h"
#include "tavrin/library.h"

namespace corvel {

namespace {

constexpr std::array<pellard::StringRow, 9> kStrings = {{
    {200, L"Pyrelo"},
    {201, L"No error."},
    {202, L"Unknown error."},
    {203, L"The Loader file is not compatible with the hardware."},
    {204, L"The Image file is not compatible with the hardware."},
    {205, L"The specified device requires a newer version of the loader."},
    {206, L"The Loader file checksum is incorrect."},
    {207, L"No response from the device."},
    {208, L"Unable to capture the device."},
}};

// Registered while the library loads, before any of its code runs.
const pellard::StringTableRegistrar kFactoriesRegistrar(kTavrinModule, kStrings);

}  // namespace

pellard::ustring LoadTavrinString(unsigned id) {
  auto text = pellard::FindString(kTavrinModule, id);
  return text ? *text : pellard::ustring();
}

namespace test {
template class ScopedFactory<ReceiverDetectorFactory>;
}  // namespace test

std::shared_ptr<IReceiverDetector> IReceiverDetector::CreateInstance(std::shared_ptr<IPort> port) {
  if (const auto seam = detail::FactoryOverride<test::ReceiverDetectorFactory>(); seam && seam->onPort)
    return seam->onPort(std::move(port));
  return pellard::ShareStoppable<IReceiverDetector>(std::make_shared<CZqvReceiverDetector>(std::move(port)),
                                                    &CZqvReceiverDetector::Stop);
}

std::shared_ptr<IReceiverDetector> IReceiverDetector::CreateInstance(std::shared_ptr<IReceiver> receiver,
                                                                     const wchar_t* portPath) {
  if (const auto seam = detail::FactoryOverride<test::ReceiverDetectorFactory>(); seam && seam->onReceiver)
    return seam->onReceiver(std::move(receiver), portPath);
  const zqv::EDev port = portPath ? zqv::MakeDevFromPath(portPath) : zqv::DEV_NULL;
  return pellard::ShareStoppable<IReceiverDetector>(
      std::make_shared<CZqvReceiverDetector>(std::move(receiver), port), &CZqvReceiverDetector::Stop);
}

}  // namespace corvel
