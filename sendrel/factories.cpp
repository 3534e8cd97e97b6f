// The modem library's exported factories: modems of the registered models, detectors, registries
// and modem firmware loaders.
#include <memory>
#include <utility>
#include <vector>

#include "corvel/IFirmwareLoader.h"
#include "corvel/IModem.h"
#include "corvel/IModemDetector.h"
#include "corvel/IModemRegistry.h"
#include "pellard/exception.h"
#include "pellard/workerthread.h"
#include "rcvlib/zqv/tables.h"
#include "sendrel/detector/modemdetector.h"
#include "sendrel/loaders/loadertable.h"
#include "sendrel/modemseams.h"
#include "sendrel/registry/modemregistry.h"

namespace corvel {

namespace {

constexpr const wchar_t* kFactoriesCategory = L"ModemBase";


std::shared_ptr<IModem> CreateModem(std::shared_ptr<IPort> port, std::shared_ptr<IReceiver> receiver,
                                    const std::shared_ptr<const IDeviceDescription>& description) {
  if (const auto seam = detail::FactoryOverride<test::ModemFactory>(); seam && seam->modem)
    return seam->modem(std::move(port), std::move(receiver), description);
  const auto prototype = CModemRegistry::Shared()->FindSharedByDescription(description);
  if (!prototype) throw pellard::CWinException(PELLARD_HERE, kFactoriesCategory, 87, L"no model has that UID");
  std::shared_ptr<CModem> modem(prototype->Clone());
  modem->Attach(std::move(port), std::move(receiver), description);
  return modem;
}

}  // namespace

namespace test {
template class ScopedFactory<ModemFactory>;
}  // namespace test

std::shared_ptr<IModem> IModem::CreateInstance(const std::shared_ptr<IPort>& port,
                                               const std::shared_ptr<const IDeviceDescription>& description) {
  if (!port) throw pellard::CWinException(PELLARD_HERE, kFactoriesCategory, 87, L"no port");
  return CreateModem(port, nullptr, description);
}

std::shared_ptr<IModem> IModem::CreateInstance(const std::shared_ptr<IReceiver>& receiver,
                                               const std::shared_ptr<const IDeviceDescription>& description) {
  if (!receiver) throw pellard::CWinException(PELLARD_HERE, kFactoriesCategory, 87, L"no receiver");
  return CreateModem(receiver->GetPort(), receiver, description);
}

std::shared_ptr<IModemDetector> IModemDetector::CreateInstance(const std::shared_ptr<IPort>& port, unsigned flags,
                                                               const std::shared_ptr<const IModem>& primary) {
  if (const auto seam = detail::FactoryOverride<test::ModemFactory>(); seam && seam->detectorOnPort)
    return seam->detectorOnPort(port, flags, primary);
  return pellard::ShareStoppable<IModemDetector>(std::make_shared<CModemDetector>(port, flags, primary),
                                                 &CModemDetector::Stop);
}

std::shared_ptr<IModemDetector> IModemDetector::CreateInstance(const std::shared_ptr<IReceiver>& receiver,
                                                               const wchar_t* receiverPort, unsigned flags,
                                                               const std::shared_ptr<const IModem>& primary) {
  if (const auto seam = detail::FactoryOverride<test::ModemFactory>(); seam && seam->detectorOnReceiver)
    return seam->detectorOnReceiver(receiver, receiverPort, flags, primary);
  const zqv::EDev port = receiverPort ? zqv::MakeDevFromPath(receiverPort) : zqv::DEV_NULL;
  return pellard::ShareStoppable<IModemDetector>(std::make_shared<CModemDetector>(receiver, port, flags, primary),
                                                 &CModemDetector::Stop);
}

std::shared_ptr<const IModemRegistry> IModemRegistry::CreateInstance() {
  if (const auto seam = detail::FactoryOverride<test::ModemFactory>(); seam && seam->registry) return seam->registry();
  return std::make_shared<const CModemRegistry>();
}

std::shared_ptr<IFirmwareLoader> CreateModemFirmwareLoaderInstance(const std::shared_ptr<IModem>& modem,
                                                                   const wchar_t* imagePath) {
  return CreateModemLoader(modem, imagePath);
}

}  // namespace corvel
