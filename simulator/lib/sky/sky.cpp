#include "simulator/lib/sky/sky.h"

#include <array>
#include <charconv>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "pellard/ustring.h"
#include "simulator/lib/sky/skymodel.h"
#include "simulator/lib/streams/lband_status.h"
#include "simulator/lib/streams/stream_bodies.h"
#include "simulator/lib/streams/stream_messages.h"

namespace ferrox::sim {

namespace {

double MaskOf(CSimReceiver& receiver) {
  const auto value = receiver.GetValue(L"/par/pos/elev");
  if (!value) return CSkyModel::kDefaultMaskDeg;
  // The tree holds the receiver's own text of the number, read whatever the locale.
  const std::string text = pellard::ustring(*value).toUtf8();
  double mask = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), mask);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && mask >= 0 && mask <= 90
             ? mask
             : CSkyModel::kDefaultMaskDeg;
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
  InstallSky(pump, MakeSkyModel(scenario, pump.Stream().StartMs()));
}

void InstallSky(CEpochPump& pump, std::shared_ptr<const CSkyModel> sky) {
  RegisterStreamMessages(pump);
  CSimReceiver& receiver = pump.Receiver();
  struct Tuned {
    std::mutex mutex;
    std::shared_ptr<const EpochModel> base, model;
    std::array<std::uint8_t, 25> lband{};
  };
  auto tuned = std::make_shared<Tuned>();
  pump.Stream().SetSource([sky, tuned, &receiver](std::uint64_t clockMs, std::span<const std::uint16_t> due) {
    const std::shared_ptr<const EpochModel> shared = sky->SharedEpoch(clockMs, MaskOf(receiver), due);
    // The L-band receiver reports with every epoch while it is tuned to a service: the shared
    // epoch with its status added, made once for every port that asks for the same epoch.
    StreamsModel streams;
    streams.lband = LBandStatus(receiver);
    if (!streams.lband) return shared;
    std::lock_guard lock(tuned->mutex);
    if (tuned->base != shared || tuned->lband != *streams.lband) {
      auto epoch = std::make_shared<EpochModel>(*shared);
      AddStreams(*epoch, streams);
      tuned->base = shared;
      tuned->lband = *streams.lband;
      tuned->model = std::move(epoch);
    }
    return tuned->model;
  });
}

}  // namespace ferrox::sim
