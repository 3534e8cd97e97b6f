#include "simulator/lib/sky/sky.h"

#include <chrono>
#include <memory>
#include <stdexcept>

#include "simulator/lib/sky/skymodel.h"
#include "simulator/lib/streams/stream_messages.h"

namespace ferrox::sim {

namespace {

double MaskOf(CSimReceiver& receiver) {
  const auto value = receiver.GetValue(L"/par/pos/elev");
  if (!value) return CSkyModel::kDefaultMaskDeg;
  try {
    std::size_t used = 0;
    const double mask = std::stod(std::string(value->begin(), value->end()), &used);
    return used > 0 && mask >= 0 && mask <= 90 ? mask : CSkyModel::kDefaultMaskDeg;
  } catch (const std::exception&) {
    return CSkyModel::kDefaultMaskDeg;
  }
}

}  // namespace

std::shared_ptr<const CSkyModel> MakeSkyModel(const Scenario& scenario, std::uint64_t startMs) {
  std::vector<IssuedAlmanac> almanacs;
  std::string error;
  if (!IssueAlmanacs(DefaultAlmanacFolder(), scenario.constellations,
                     static_cast<std::int64_t>(startMs) + kLeapSeconds * 1000, almanacs, error))
    throw std::runtime_error(error);
  return std::make_shared<const CSkyModel>(scenario, std::move(almanacs), startMs);
}

void InstallSky(CEpochPump& pump, const Scenario& scenario) {
  const std::uint64_t startMs = pump.Stream().StartMs();
  std::shared_ptr<const CSkyModel> sky = MakeSkyModel(scenario, startMs);
  RegisterStreamMessages(pump);
  CSimReceiver& receiver = pump.Receiver();
  pump.Stream().SetSource([sky, &receiver](std::uint64_t clockMs, std::span<const std::uint16_t> due) {
    return sky->Epoch(clockMs, MaskOf(receiver), due);
  });
}

}  // namespace ferrox::sim
