// The simulated receiver's epoch output on one port: as the receiver's clock runs, the frames of
// every epoch that falls due: the RT marker, the epoch's messages, then the ET and || markers, each
// only when the port's message output has it switched on ("em") and due by its period. The
// output list is the receiver's own (the port's "out" parameter, which "em" and "dm" keep); the
// stream is handed it with SetOutputs.
//
// Epochs lie on a fixed grid of the receiver's clock (every 50 ms unless the constructor says
// otherwise). A message with period P seconds and phase F is due in the epoch whose grid interval
// holds a multiple of P after F; a message switched on without a period (or with 0) follows the
// receiver's default of one second. An epoch in which nothing is due sends nothing.
//
// What an epoch reports comes from a script of epoch models, one model per epoch that sends
// something; after the script from the source (when one is set), which is asked for each epoch
// that sends something, with its clock reading and the messages due; else from the scene (when
// one is set). With none of them, nothing is sent.
//
// Thread safety: every member takes the object's mutex, so the output list may change on one thread
// while another advances the clock.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/lib/epochs/epoch_model.h"

namespace ferrox::sim {

class CEpochStream {
 public:
  static constexpr std::uint32_t kDefaultPeriodMs = 1000;
  static constexpr std::uint32_t kDefaultIntervalMs = 50;

  // startMs: the clock reading at which the receiver's time of day is startTimeOfDay.
  explicit CEpochStream(std::uint64_t startMs = 0, std::uint32_t startTimeOfDay = 0,
                        std::uint32_t intervalMs = kDefaultIntervalMs);

  // The port's message output as the receiver prints it: "{wyn/RT={1.00,0.00,0,0x0},...}" (RT, ET
  // and EE name the markers). It replaces the messages switched on before; an item that is not a
  // WYN message with a schedule is skipped. A message newly switched on is due only in epochs after
  // the clock reading nowMs (given: the moment it was switched on) and after the last epoch looked
  // at: it never brings a burst of epochs from before it was asked for.
  void SetOutputs(std::wstring_view list, std::optional<std::uint64_t> nowMs = std::nullopt);
  bool IsEnabled(std::uint16_t id) const;

  // Makes the model of an epoch: the clock reading the epoch lies at and the ids due in it. A
  // model may be shared with other streams (several ports of one sky); none sends nothing.
  using Source = std::function<std::shared_ptr<const EpochModel>(std::uint64_t clockMs,
                                                                 std::span<const std::uint16_t> due)>;

  void Append(EpochModel epoch);
  void SetScene(std::optional<EpochModel> scene);
  // Called with the stream's lock held: the source must not call back into the stream.
  void SetSource(Source source);
  // The clock reading at which the receiver's time of day is the start time of day.
  std::uint64_t StartMs() const { return m_startMs; }
  // Scripted epochs not sent yet.
  std::size_t Pending() const;

  // Appends the frames of every epoch due after the previous call up to the clock reading nowMs.
  // A clock far ahead skips the epochs older than a few seconds.
  void Advance(std::uint64_t nowMs, std::string& out);
  // The clock reading of the first epoch after the last one looked at in which some message is
  // due; none while nothing is switched on. Whoever advances on a timer waits for this.
  std::optional<std::uint64_t> NextDueMs() const;

 private:
  struct Schedule {
    std::uint64_t periodMs;
    std::uint64_t phaseMs;
    std::uint64_t fromEpoch = 0;  // due only in epochs after this grid index
  };

  bool Due(const Schedule& s, std::uint64_t t) const;
  void Emit(std::uint64_t k, std::string& out);

  mutable std::mutex m_mutex;
  const std::uint64_t m_startMs;
  const std::uint32_t m_startTimeOfDay;
  const std::uint32_t m_intervalMs;
  std::map<std::uint16_t, Schedule> m_enabled;
  std::deque<EpochModel> m_script;
  std::optional<EpochModel> m_scene;
  Source m_source;
  std::uint64_t m_lastEpoch = 0;  // grid index of the last epoch looked at
  std::uint16_t m_instance = 0;
};

}  // namespace ferrox::sim
